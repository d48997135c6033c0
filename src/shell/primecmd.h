// The headless priming command: a new return of a main form, or the return of a --calc input,
// primed from a federal return file, computed, and written in the --calc output shape.
#pragma once
#include <filesystem>

namespace ny92 {

// ny92 --prime FED [--main IT-201|IT-200|IT-203] [--into IN.json] [--out FILE]: at least one
// of main and into; both only when into's "main" is main. The federal file is read through
// the same priming as F3 (a private copy in the session's work directory). Returns the exit
// status: 0 written; 2 with one line on standard error for bad arguments, a file that cannot
// be read or written, a refused input return, or a federal file priming refused (its
// message); 8 when the session cannot start.
int prime_command(const std::filesystem::path& home, const char* fed_file, const char* main_name,
                  const char* into_file, const char* out_file);

}  // namespace ny92
