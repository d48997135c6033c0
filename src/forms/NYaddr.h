// Return records and the binding of screen fields to them. Each form kind 1 to 18 has one
// field table, in binding order: descriptor index i of the kind's screen is bound to row i.
// The binding routines, the screen compiler's field-order check, the return file and priming
// all read these tables; nothing else lists the fields of a form.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "forms/NYaddr_records.h"

namespace ny92 {

// Fields of each kind's screen (kind 0, the system screens, has no table).
inline constexpr uint8_t kFieldCount[19] = {0,  140, 88, 162, 73, 32, 38, 69, 42, 60,
                                            57, 17,  86, 85,  7,  12, 7,  99, 36};

enum class FieldType : uint8_t { text, character, int16, int32 };

// One row of a field table: the record member a descriptor is bound to.
struct FieldDef {
  char name[16] = {};    // member name, without an element index
  FieldType type = FieldType::int32;
  uint8_t size = 0;      // text: characters (the member holds size + 1 bytes); else value bytes
  uint16_t offset = 0;   // offsetof the member in its record
  int8_t element = -1;   // element of an array member; -1 for a plain member
  // Bytes of the value (a text with its NUL).
  constexpr uint16_t bytes() const { return type == FieldType::text ? size + 1 : size; }
  // Offset of the value in its record.
  constexpr uint16_t at() const { return offset + (element < 0 ? 0 : element) * bytes(); }
};

// The field table of one form kind.
struct FormTable {
  int kind;
  const char* form;        // short name the kind's routines carry: "NY201", "NY214", "LIST" ...
  const FieldDef* fields;  // count rows in binding order
  int count;
};

// The table of kind 1 to 18; nullptr for any other kind.
const FormTable* form_table(int kind);
// kFieldCount[kind] for 1 to 18, else 0.
int field_count(int kind);
// "name" for a plain member, "name[element]" for an array element.
std::string field_name(const FieldDef& f);
// Descriptor indices of kind bound to name ("line1", "lamt[44]"), ascending; several only for
// the repeated LIST header; empty when the kind has no such field.
std::vector<int> find_fields(int kind, std::string_view name);
// True when a screen field of letter (A B Y I N $ % Z @ X) and width len may be bound to f:
// A needs a text of at least len characters, B and Y a character or a text, I an int16,
// every other letter an int32.
bool field_fits(const FieldDef& f, char letter, int len);

// The record kind's fields live in: fNY201 for kinds 1 to 3, the kind's member of u for 4 to
// 18; nullptr for other kinds.
void* record_of(int kind);
// Size in bytes of kind's record (kinds 1 to 3: xNY201); 0 for kind 0 and unknown kinds.
uint16_t record_size(int kind);
// Address of field index of kind inside its record; nullptr outside the table.
void* field_address(int kind, int index);

// Field flag bytes: bits 0-6 the copy entry attached to the line, bit 7 the override.
extern uint8_t pNY201[256];  // shared by kinds 1 to 3
extern uint8_t pNY112R[kFieldCount[4]], pNY201ATT[kFieldCount[5]], pNY203ATT[kFieldCount[6]];
extern uint8_t pNY214[kFieldCount[7]], pNY220[kFieldCount[8]], pNYC203[kFieldCount[9]];
extern uint8_t pNYY203[kFieldCount[10]], pNYA[kFieldCount[11]], pNY2105[kFieldCount[12]];
extern uint8_t pNY21059[kFieldCount[13]], pNYWS1[kFieldCount[14]], pNYWS2[kFieldCount[15]];
extern uint8_t pNYWS3[kFieldCount[16]], pLIST[kFieldCount[17]], pNOTES[kFieldCount[18]];
// The flag table of kind 1 to 18 (pNY201 for 1 to 3, which holds 256 bytes; the others hold
// field_count(kind) bytes); nullptr for other kinds.
uint8_t* flag_table(int kind);

// Binds dsupp: descriptor i (i below the kind's field count) gets the address of its table
// row's member, when the descriptor's letter and width fit the member (field_fits), else
// nullptr; every descriptor past the table gets nullptr. Kinds other than 1 to 18: nothing.
void adr_form(int kind);
void adr_NY201();
void adr_NY200();
void adr_NY203();
void adr_NY112R();
void adr_NY201ATT();
void adr_NY203ATT();
void adr_NY214();
void adr_NY220();
void adr_NYC203();
void adr_NYY203();
void adr_NYA();
void adr_NY2105();
void adr_NY21059();
void adr_NYWS1();
void adr_NYWS2();
void adr_NYWS3();
void adr_LIST();
void adr_NOTES();

// Per-return reset: the copy bookkeeping of kinds 1 to 18 (inuse, firstcpy, lastcpy,
// copyinmem) := 0, fSAVE cleared (numbers 0, the NYC-203 and Y-203 answer slots of copies 1
// and 2 blank), cfile := 8 blanks, cdesc := 25 blanks, saved := 1.
void zap_values();
// The main form's default once its fields are blanked: filstat := '1'.
void init_1040();
// 0 for every kind: a zero amount shows as blanks, not underscores.
int dash_fill(int kind);

}  // namespace ny92
