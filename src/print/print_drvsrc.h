// Printer driver sources (docs/DRIVERS.md): the readable syntax of data/drivers/*.drvsrc,
// compiled into the bytes of a ".DRV" driver file, and a driver file printed back in that
// syntax (drvc is a thin main over this). Compiling a dump gives the same bytes.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace ny92::drvsrc {

// Compiles a driver source into the driver file's bytes. true, or false with every error
// ("FILE:LINE: message", file as given) in errors and out left empty. A source is refused
// when the driver would not fit the program's command store or graphic table, when a
// command holds a byte the driver reader cannot carry (NUL, LF, CR or the double quote),
// or when a command letter or graphic list index is given twice.
bool compile(std::string_view file, std::string_view source, std::string& out,
             std::vector<std::string>& errors);

// Prints a driver file in source syntax, line by line as the driver reader takes it: lines
// without "=" and a last line without a line feed are left out (the reader ignores them).
std::string dump(std::string_view driver);

// The bytes of a command written in source syntax ("ESC \"@\"", "27 64", "SI"); used by
// tests and tools. true, or false with a message in error.
bool parse_bytes(std::string_view tokens, std::string& bytes, std::string& error);

// The bytes written in source syntax: printable runs quoted; a byte right after such a run
// (a command's parameter) in decimal unless it is ESC; other control bytes by their ASCII
// names, the rest in decimal.
std::string show_bytes(std::string_view bytes);

}  // namespace ny92::drvsrc
