// Screen loading: reading screen definitions from the .S92 screen files into the screen
// arrays of the system slot (kind 0) or of the one form screen in memory, keeping other form
// screens in the memory pool, the field type codes, file-name building and the clearing of a
// freshly loaded form's values.
#pragma once
#include <cstddef>
#include <cstdint>

namespace ny92 {

struct table1a;

// Field letters by type code 0 to 9 (kind codes 12 to 15 of a screen file read as A).
inline constexpr char kFieldLetters[] = "ABYIN$%Z@X";

inline constexpr const char* formext = ".S92";
inline constexpr const char* menuscr = "NYSCRN1.S92";   // menus
inline constexpr const char* printscr = "NYSCRN2.S92";  // printing
inline constexpr const char* optscr = "NYSCRN3.S92";    // options
inline constexpr const char* formscr = "NY92.S92";      // the form screens

// Name of the system screen file that is (or is to be) in slot 0.
extern char screen[14];
// 1 once a screen file was found only on a diskette drive; form screens are then read from
// drive A: directly. Never cleared.
extern int16_t diskflag;

// The dcode byte: type code of the letter (A 0 ... X 9; an unknown letter gives X), bit 6 when
// option is exactly 1 (window field), bit 7 when prot is 'Y'.
uint8_t encode(char prot, int option, char letter);
// The field letter of a dcode's type code: A B Y I N $ % Z @ for 0 to 8, X for every other.
char decode_type(uint8_t dcode);

// Reads the definition at form[kind].scroffset of the DOS file path into the arrays of kind
// (duser/tuser/buff_scr for 0, dsupp/tsupp/buff_supp otherwise) and fills the entry's page
// tables, dsize, tsize, lpg and labeloff. Returns 1; 0 when the file cannot be opened or
// seeked, or when it holds a record the arrays cannot take (more than 255 fields or text
// items, a page above 28, text or labels beyond their storage, a row, column or width out of
// range, a truncated record). On 0 the entry's counts and page tables are unchanged (the
// arrays may have been partly written).
int load_screen(int kind, const char* path);

// Makes the screen of catalogue entry kind current and present in its arrays: 1, or 0 when
// it could not be read. Kind 0 reads `screen` (current directory, then B:) unless
// form[0].inuse; form kinds come from the pool or from NY92.S92 (current directory, then A:).
// A form whose load failed is not left as frminmem.
int load_forms(int kind);

// Makes system screen file name the one in slot 0 and reads it (marked not loaded first): 1,
// or 0 when it cannot be read.
int load_system_screen(const char* name);

// Field i of page p of the system screen in slot 0, or nullptr when that page has no such
// field.
table1a* system_field(int p, int i);
// Binding a system-screen field to storage the caller owns, only when the field's letter and
// width fit it: text storage of `room` bytes takes an A field of width room - 1 at most, or a
// B or Y field; an int16 takes an I field; an int32 takes N $ % Z @ X. A field that does not
// fit is left unbound, so it is never read or written. true when bound.
bool bind_text(table1a& d, char* value, size_t room);
bool bind_int16(table1a& d, int16_t* value);
bool bind_amount(table1a& d, int32_t* value);
// Binds field i of page p of the system screen to text storage of `room` bytes (bind_text);
// false when there is no such field or it does not fit.
bool bind_system_text(int p, int i, char* value, size_t room);
template <size_t N>
bool bind_system_text(int p, int i, char (&value)[N]) {
  return bind_system_text(p, i, value, N);
}

// Save / restore the form screen arrays of kind in its pool space. swap_out gives the kind
// pool space on its first call when the pool has room, and saves nothing without it.
void swap_out(int kind);
void swap_in(int kind);

// dst = dir, a backslash unless the blank-free dir is at most 3 characters or already ends in
// one, name and ext, every blank removed; cut to dstsize - 1 characters.
void build_fname(char* dst, size_t dstsize, const char* dir, const char* name, const char* ext);
template <size_t N>
void build_fname(char (&dst)[N], const char* dir, const char* name, const char* ext) {
  build_fname(dst, N, dir, name, ext);
}

// Clears every value and marker byte of the current form's fields 0 to dsize (none when dsize
// is 255): A = len blanks, B a blank, Y "_", numbers 0; one character for B and Y. Kinds 1 to
// 3 then get the main form's defaults (init_1040).
void init_input(int kind);

}  // namespace ny92
