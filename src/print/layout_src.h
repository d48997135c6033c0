// Layout sources (docs/LAYOUT_SOURCES.md): compiling the readable syntax into the byte stream
// of a ".P92" print layout, and printing a ".P92" back as source (layoutc and layoutdump are
// thin mains over this). Field commands name record members; the form's field table turns
// them into descriptor indices, so a layout cannot name a field its form does not have.
//
// Errors are texts "FILE:LINE: message" naming the source file and line.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace ny92::layoutsrc {

constexpr int kMaxColumn = 199;  // col N: 1 to 199
constexpr int kMaxRepeat = 256;  // repeat N: 1 to 256
constexpr size_t kMaxImageName = 8;

struct SourceFile {
  std::string name;  // the path as given (used in messages)
  std::string text;
};

// The form kind (1 to 18) a layout name stands for: the short name of the kind's field table
// ("NY201", "NYWS1", "LIST"), or that name without its leading "NY" ("WS1"); a leading "GX"
// (the Graphic layouts) is passed over, case does not matter, and a name may be a number
// "1" to "18". 0 when it names no kind.
int kind_of_name(std::string_view name);

// Compiles one layout source into bytes. false, with every error appended, on any error.
bool compile(const SourceFile& src, std::string& bytes, std::vector<std::string>& errors);

// The source of a layout's bytes for form kind `kind`, such that compiling it gives the same
// bytes. false with error (naming the byte offset) for bytes no source can say: a field index
// the form does not have, a command cut off by the end of the file, a "/" just after a section
// marker that is followed by another "/".
bool dump(std::string_view bytes, int kind, std::string& out, std::string& error);

}  // namespace ny92::layoutsrc
