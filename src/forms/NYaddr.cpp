// The return records, the field flag tables, binding screen fields to the records through the
// field tables, and the per-return reset.
#include "forms/NYaddr.h"

#include <cstring>

#include "forms/save_state.h"
#include "forms/NYroot.h"
#include "forms/scnhdlr_load.h"

namespace ny92 {

// Holds the return's values in memory and points screen descriptors at them. Kinds 1 to 3 share
// one main record and one flag table, while the supporting kinds overlay each other in u, so
// loading one copy there replaces another. Binding goes from a kind's field table to an address
// inside its record, and reads letters and widths already in dsupp, so the screen's descriptors
// must be there first.
xNY201 fNY201;
taxvalues u;
xSAVE fSAVE;

uint8_t pNY201[256];
uint8_t pNY112R[kFieldCount[4]], pNY201ATT[kFieldCount[5]], pNY203ATT[kFieldCount[6]];
uint8_t pNY214[kFieldCount[7]], pNY220[kFieldCount[8]], pNYC203[kFieldCount[9]];
uint8_t pNYY203[kFieldCount[10]], pNYA[kFieldCount[11]], pNY2105[kFieldCount[12]];
uint8_t pNY21059[kFieldCount[13]], pNYWS1[kFieldCount[14]], pNYWS2[kFieldCount[15]];
uint8_t pNYWS3[kFieldCount[16]], pLIST[kFieldCount[17]], pNOTES[kFieldCount[18]];

uint8_t* flag_table(int kind) {
  static uint8_t* const tables[kFormKinds] = {
      nullptr, pNY201,  pNY201,  pNY201, pNY112R, pNY201ATT, pNY203ATT, pNY214, pNY220, pNYC203,
      pNYY203, pNYA,    pNY2105, pNY21059, pNYWS1, pNYWS2,   pNYWS3,    pLIST,  pNOTES};
  return kind >= 1 && kind < kFormKinds ? tables[kind] : nullptr;
}

namespace {

// Binds dsupp to the table of kind (see adr_form).
void bind(int kind) {
  // Not checked for null: the callers pass only the constants 1 to 18.
  const FormTable* t = form_table(kind);
  char* base = static_cast<char*>(record_of(kind));
  for (int i = 0; i < kMaxItems; ++i) {
    table1a& d = dsupp[i];
    // Cleared before any test, so a descriptor past the table or of the wrong type keeps no
    // address from the screen bound before.
    d.uval.any = nullptr;
    if (i >= t->count) continue;
    const FieldDef& f = t->fields[i];
    // For an array row, at() adds whole elements: element 2 of propssn26, 11 characters plus a
    // NUL, lies 2 * 12 = 24 bytes past the member's offset.
    if (field_fits(f, decode_type(d.dcode), d.len)) d.uval.any = base + f.at();
  }
}

}  // namespace

void adr_NY201() { bind(1); }
void adr_NY200() { bind(2); }
void adr_NY203() { bind(3); }
void adr_NY112R() { bind(4); }
void adr_NY201ATT() { bind(5); }
void adr_NY203ATT() { bind(6); }
void adr_NY214() { bind(7); }
void adr_NY220() { bind(8); }
void adr_NYC203() { bind(9); }
void adr_NYY203() { bind(10); }
void adr_NYA() { bind(11); }
void adr_NY2105() { bind(12); }
void adr_NY21059() { bind(13); }
void adr_NYWS1() { bind(14); }
void adr_NYWS2() { bind(15); }
void adr_NYWS3() { bind(16); }
void adr_LIST() { bind(17); }
void adr_NOTES() { bind(18); }

void adr_form(int kind) {
  static void (*const adr[kFormKinds])() = {
      nullptr,     adr_NY201,    adr_NY200,  adr_NY203,   adr_NY112R, adr_NY201ATT, adr_NY203ATT,
      adr_NY214,   adr_NY220,    adr_NYC203, adr_NYY203,  adr_NYA,    adr_NY2105,   adr_NY21059,
      adr_NYWS1,   adr_NYWS2,    adr_NYWS3,  adr_LIST,    adr_NOTES};
  if (kind >= 1 && kind < kFormKinds) adr[kind]();
}

void zap_values() {
  for (int kind = 1; kind < kFormKinds; ++kind) {
    table4& f = form[kind];
    // Entry 0 is the main form, so 0 can mean no copy here; the loader tests firstcpy == 0 to
    // recognise a kind's first copy.
    f.inuse = f.firstcpy = f.lastcpy = f.copyinmem = 0;
  }
  // Every slot of both copies is cleared, whatever the catalogue allows.
  fSAVE = xSAVE{};
  // Must follow the clear, which leaves NULs in these slots; the unused element 0 keeps its NUL.
  for (int copy = 1; copy <= 2; ++copy) fSAVE.sv_nycwho[copy] = fSAVE.sv_ykwho[copy] = ' ';
  std::memset(cfile, ' ', 8);
  cfile[8] = '\0';
  std::memset(cdesc, ' ', 25);
  cdesc[25] = '\0';
  saved = 1;
}

void init_1040() { fNY201.filstat = '1'; }

int dash_fill(int) { return 0; }

}  // namespace ny92
