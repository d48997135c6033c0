// The form model's state: the catalogue of the nineteen form kinds (`form`), the copy table of
// the return in progress (`actforms`), the attachment table and form orders, and the screen
// arrays every loaded screen fills (field descriptors, text items, flag bytes, text and label
// storage). One instance of each, for the run; "current form" pointers select among them.
#pragma once
#include <cstdint>

namespace ny92 {

constexpr int kFormKinds = 19;     // 0 system screens, 1-3 main forms, 4-18 supporting forms
constexpr int kMaxCopies = 100;    // entries of actforms
constexpr int kMaxItems = 255;     // fields or text items of one screen definition
constexpr int kMaxPages = 30;      // dpg/tpg entries (pages 0 to 28, plus one past the last)
constexpr int kSysTextBytes = 4500, kFormTextBytes = 6800;
constexpr int kSysLabelBytes = 100, kFormLabelBytes = 2600;

// Field descriptor: one screen field and the record member it is bound to.
struct table1a {
  uint8_t drow = 0;      // row 1-25
  uint8_t dcol = 0;      // column of the first character
  uint8_t dcode = 0;     // bits 0-3 type (A0 B1 Y2 I3 N4 $5 %6 Z7 @8 X9), bit 6 window, bit 7 protected
  uint8_t len = 0;       // width in characters
  uint8_t supform = 0;   // kind of the supporting form that feeds this line, 0 none
  const char* label = nullptr;  // label text in the label storage, or null
  union {
    int16_t* ival;       // I
    int32_t* dval;       // N $ % Z @ X
    char* sval;          // A B Y
    void* any;
  } uval = {nullptr};
};

// dcode bits.
constexpr uint8_t kTypeMask = 0x0F, kWindowField = 0x40, kProtected = 0x80;

// Text item of a screen: style (bits 0-4 row, bit 5 menu choice, bits 6-7 colour class),
// column, and the NUL-terminated text in the text storage.
struct textitem {
  uint8_t style = 0;
  uint8_t col = 0;
  char* text = nullptr;
};
constexpr uint8_t kRowMask = 0x1F, kChoiceFlag = 0x20;
inline int text_row(const textitem& t) { return t.style & kRowMask; }
inline bool text_is_choice(const textitem& t) { return (t.style & kChoiceFlag) != 0; }
inline int text_class(const textitem& t) { return t.style >> 6; }

// Catalogue entry of one form kind.
struct table4 {
  const char* name = nullptr;      // short name (file-name stem of its print layouts)
  const char* longdesc = nullptr;  // title on row 1 and text of its form-list entries
  const char* realname = nullptr;  // full name shown while highlighted in the forms list
  char worksheet = 0;              // 'Y' for a worksheet
  uint8_t maxcopy = 0;             // most copies a return may hold
  uint8_t inuse = 0;               // copies in the return (main forms, slot 0: 1 once loaded)
  uint8_t firstcpy = 0, lastcpy = 0;  // copy entry of copy 1 and of the last copy, 0 none
  uint8_t copyinmem = 0;           // copy entry whose record is in the kind's memory, 0 none
  uint8_t lpg = 0;                 // last page number
  uint8_t dpg[kMaxPages] = {};     // first field index of page p; page p runs to dpg[p+1]-1
  uint8_t tpg[kMaxPages] = {};     // first text item index of page p, the same way
  uint8_t dsize = 0, tsize = 0;    // last field / text item index (255 when none)
  uint16_t textseg = 0, textoff = 0;  // pool copy of the text storage while swapped out
  uint16_t tarrseg = 0, tarroff = 0;  // pool copy of the text items
  uint16_t dataseg = 0, dataoff = 0;  // pool copy of the field descriptors
  uint16_t fldseg = 0, fldoff = 0;    // parking area of the kind's record (kinds 2-18)
  uint16_t fldsize = 0;            // record size in bytes, 0 for slot 0
  char* labeloff = nullptr;        // start of this kind's labels in the label storage
  uint16_t buffsize = 0;           // text storage bytes in use while swapped out
  int32_t scroffset = 0;           // offset of the kind's screen in NY92.S92
};

// Copy entry: one copy of one form in the return.
struct table5 {
  uint8_t aform = 0;     // form kind; 0 marks an entry being deleted
  uint8_t copy = 0;      // copy number within its kind, from 1
  uint8_t supf = 0;      // parent form kind, 0 for the main form
  uint8_t supc = 0;      // parent copy number
  uint8_t supl = 0;      // parent field index this copy feeds
  uint8_t supl2 = 0;     // second parent field fed (= supl unless the attachment names another)
  char suplabel[4] = {}; // parent line label, "   " for the main form
  uint8_t nextcpy = 0;   // next copy of the kind; the last copy points to itself
  uint8_t lvl = 0;       // nesting level, 0 main form, at most 9
  char formid[21] = {};  // identification in copy lists, 20 characters blank-padded
  int32_t diskadr = -1;  // offset of the copy's data in the temporary work file, -1 none
};

// Attachment table entry: a supporting form that attaches to a fixed line of its parent.
struct xref {
  uint8_t supform;   // supporting form kind; 0xFF ends the table
  uint8_t parent;    // parent form kind
  int16_t field;     // parent field index
};

extern table4 form[kFormKinds];
extern table5 actforms[kMaxCopies];
extern int16_t ctr5;          // last copy entry in use; entries 0..ctr5 are contiguous
extern int16_t frminmem;      // form kind whose screen fills dsupp/tsupp/buff_supp, 0 none
extern int16_t datainbuff;    // supporting kind whose record occupies u, 0 none
extern int16_t formseq[kMaxCopies];  // working list filled before a list screen is shown
extern int16_t fctr;          // last filled formseq entry, -1 empty

extern const xref ref[];      // ends with supform 0xFF
extern const uint8_t display_seq[];  // ends with 0xFF
extern const uint8_t print_seq[];    // ends with 0xFF; 254 is a marker for the print run

// Screen arrays: slot 0 (system screens) and the one form screen in memory.
extern table1a duser[kMaxItems], dsupp[kMaxItems];
extern textitem tuser[kMaxItems], tsupp[kMaxItems];
extern uint8_t puser[kMaxItems];
extern char buff_scr[kSysTextBytes], buff_supp[kFormTextBytes];
extern char menu_lblbuff[kSysLabelBytes], form_lblbuff[kFormLabelBytes];
extern char* form_lblptr;     // next free byte of form_lblbuff
extern char* menu_lblptr;     // start of the system label area

// The current form, set by set_addr.
extern table1a* actd;
extern textitem* actt;
extern uint8_t* actp;
extern void* dataptr;
extern uint16_t databytes;

// String pools of the catalogue.
extern char name_buff[500], desc_buff[1000], long_buff[2500];

}  // namespace ny92
