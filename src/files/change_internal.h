// Helpers shared by the returns list and file maintenance: the directory the table was read
// from, file paths of table entries, the key tables and system screen kept across a list or a
// menu, and drawing a text into a system screen field.
#pragma once
#include <cstddef>
#include <cstdint>

#include "screen/chgdsply_draw.h"
#include "screen/scnhdlr_keys.h"

namespace ny92::change {

// Room for any path built here: a 25-character directory, a backslash, an 8-character name,
// an extension and a NUL.
constexpr size_t kPathSize = 64;

// The directory and extension the table dir was read from ("" before the first read).
const char* table_dir();
const char* table_ext();

// dst := directory + name + ext (blanks removed, a backslash put between when needed).
void file_path(char (&dst)[kPathSize], const char* directory, const char* name, const char* ext);

// The key tables kept across a list or a menu (KeptKeys) and a system field shown as a text
// (show_field) are the copy lists' helpers of screen/chgdsply_draw.h.
using chgdsply::KeptKeys;
using chgdsply::show_field;

// Puts the menu screens in the system slot for its lifetime; when another system screen file
// was there, it is read back at destruction. ok() is false when the menu screens could not
// be read.
class MenuScreen {
 public:
  MenuScreen();
  ~MenuScreen();
  MenuScreen(const MenuScreen&) = delete;
  MenuScreen& operator=(const MenuScreen&) = delete;
  bool ok() const { return ok_; }

 private:
  char before_[14];
  bool switched_ = false;
  bool ok_ = false;
};

// Field `n` of system screen `page`, or -1 when the page has fewer fields.
int page_field(int page, int n);

// Shows text from (row, col) up to column last, blank-padded, with attr.
void show_clipped(int row, int col, int last, const char* text, uint8_t attr);

}  // namespace ny92::change
