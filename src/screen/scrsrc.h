// Screen sources (docs/SCREEN_SOURCES.md): parsing the readable syntax into the records of a
// screen definition, checking them against what the loader can hold, writing the binary
// screen files, and printing a binary file back as source (scrc and scrdump are thin mains
// over this).
//
// Errors are texts "FILE:LINE: message" naming the source file and line.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ny92::scrsrc {

constexpr int kMaxPage = 28, kMaxWidth = 89, kMaxRow = 25, kMaxCol = 80;
constexpr int kMaxRep = 80;   // largest count of {rep N C}

// One record of a screen definition, as the binary stores it.
struct Record {
  enum Type : uint8_t { kPage, kText, kField };
  Type type = kPage;
  int line = 0;            // source line; 0 for a record read from a binary file
  uint8_t page = 0;        // page record
  uint8_t row = 0, col = 0;
  uint8_t typebyte = 0;    // item kind (low 4 bits) | option nibble << 4
  std::string text;        // text item: the stored bytes (dictionary-encoded), without the 255
  uint8_t lenbyte = 0;     // field: width | 0x80 when protected
  bool has_supp = false;   // field: a supporting-form byte is stored
  uint8_t supp = 0;
  std::string label;       // field: label bytes; empty = none
  std::string bind;        // field: the bind=MEMBER of the source (not stored in the binary)
};

// One screen definition: a system screen file, or the screen of one form kind.
struct Definition {
  std::string file;        // source file, for messages
  int kind = 0;            // 0 system screen, 1 to 18 form kind
  int line = 0;            // line that started it (the form line), 0 when implied
  std::vector<Record> records;
};

struct SourceFile {
  std::string name;        // the path as given (used in messages and for the NN- kind)
  std::string text;
};

// Parses one source. forms = a form screen source (kinds from `form K` lines, or from a file
// name starting "NN-"), else a system screen source (one definition, kind 0). Appends the
// definitions; false with errors appended on any error.
bool parse_source(const SourceFile& src, bool forms, std::vector<Definition>& out,
                  std::vector<std::string>& errors);

// Refuses, with errors, what the loader cannot hold: more than 255 fields or text items, text
// storage (bytes plus a NUL per item) over 4500 (system) or 6800 (form) bytes, labels (bytes
// plus a NUL each) over 100 bytes in a system file or, counted in label_total across all form
// kinds, over 2600 bytes. Page, width, row and column ranges are checked by the parser.
bool check_limits(const Definition& def, int& label_total, std::vector<std::string>& errors);

// The binding check of a form screen: its fields, in order, name (bind=MEMBER) exactly the
// members of the kind's field table, each with a letter and width that fit the member, and
// there are exactly as many fields as the table has rows.
bool check_bindings(const Definition& def, std::vector<std::string>& errors);

// The bytes of one definition: its records, then "~".
std::string write_definition(const Definition& def);

// A system screen file (NYSCRN1.S92 ...) from its source. false with errors.
bool compile_system(const SourceFile& src, std::string& bytes, std::vector<std::string>& errors);
// NY92.S92 from the sources of form kinds 1 to 18 (each kind exactly once): 19 little-endian
// 32-bit offsets (value k: where kind k starts; the 19th: the end of the file), then the
// definitions in kind order. false with errors. check_binds = false skips the binding check
// (for test fixtures whose fields bind nothing).
bool compile_forms(const std::vector<SourceFile>& sources, std::string& bytes,
                   std::vector<std::string>& errors, bool check_binds = true);

// Reads one binary definition starting at offset, up to "~" or the end of the bytes.
// false with error on a truncated record.
bool read_definition(std::string_view bytes, size_t offset, Definition& def, std::string& error);

// True when the bytes start like NY92.S92 (a header whose first offset is 76).
bool is_forms_file(std::string_view bytes);

// Source text of a definition's records; false with error when a record has no source form
// (item kinds 12 to 15, bytes a text cannot hold, a window in non-canonical form).
bool dump_definition(const Definition& def, std::string& out, std::string& error);
// A whole file as source: a system file, or NY92.S92 as one `form K` section per kind.
bool dump_system(std::string_view bytes, std::string& out, std::string& error);
bool dump_forms(std::string_view bytes, std::string& out, std::string& error);

}  // namespace ny92::scrsrc
