// The input of the headless computation: one return as its JSON text describes it, checked
// for everything that does not need the return itself (names, types, widths, code page 437,
// the shape of parent links). Attachment and overrides are checked while the return is built.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "shell/calccmd_members.h"

namespace ny92 {

// A refusal of the input: what() is one line naming the place ("copies[2].fields.nyc11: ...",
// "main: ...", "malformed JSON: ...").
struct BadInput : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// Throws BadInput with "where: what".
[[noreturn]] void refuse(const std::string& where, const std::string& what);
// A name from the input as messages show it: JSON-escaped (no quotes; a control character or
// a NUL as \u00XX, bytes that are not UTF-8 as U+FFFD) and cut to 48 characters and "...".
std::string shown_name(std::string_view name);
std::string quoted_name(std::string_view name);  // the same in double quotes

// A given member: its values in element order (a shorter array leaves the rest blank).
struct FieldInput {
  const Member* member = nullptr;
  std::vector<int32_t> numbers;    // 16- and 32-bit members
  std::vector<std::string> texts;  // texts and characters: code page 437, blank-padded to width
};

struct CopyInput {
  int kind = 0;
  int parent_copy = -1;      // index in the input list, -1 without a parent
  std::string parent_field;  // member name (array element as name[k]) on the parent copy
  std::vector<FieldInput> fields;
  std::vector<std::string> overrides;  // member names, array elements as name[k]
};

// The preparer block of the options, in the contract's key order.
inline constexpr int kPreparerKeys = 11;
struct PreparerKey {
  const char* key;
  int width;
};
extern const PreparerKey preparer_keys[kPreparerKeys];

struct ReturnInput {
  int main = 0;                             // 1, 2 or 3
  std::string desc;                         // code page 437, 25 characters blank-padded
  char whole_dol = 'N';                     // 'Y' or 'N'
  std::string preparer[kPreparerKeys];      // blank-padded to each key's width
  std::vector<CopyInput> copies;            // copies[0] is the main form
};

// Parses and checks one return; throws BadInput. Nothing global is touched.
ReturnInput parse_return(std::string_view json);

}  // namespace ny92
