// The headless return-file commands: a saved ".NY2" return written as JSON in the output shape
// of --calc, and a --calc input built, computed and saved as a ".NY2" the program recalls.
#pragma once
#include <filesystem>

namespace ny92 {

// ny92 --export FILE.NY2 [--as-saved] [--out FILE]: loads the file as recall does, recomputes
// every copy (calc_all, as the return shows once opened, so that it agrees with --calc of the
// same return; with as_saved only a header that asks for it recomputes, and lines the file
// does not store stay 0) and writes the return as one line of JSON to out_file or the
// standard output (as cmdio's write_output writes). Returns the exit status: 0 written; 2 with one line on standard error for
// a file that cannot be read or loaded (the loader's message) or output that cannot be
// written; 8 when the session cannot start.
int export_command(const std::filesystem::path& home, const char* ny2_file, const char* out_file,
                   bool as_saved = false);

// ny92 --import IN.json OUT.NY2: builds and computes IN's return as --calc does, refreshes
// the copies' identifications (set_formid), and saves it with the header's date and time of
// now and IN's description. A given value the file cannot keep (a member no screen field
// holds, a text longer than its field) is refused naming it, never dropped. OUT is written as
// cmdio's write_output writes: a file only whole (the old one kept when the save fails), a
// FIFO or device as a stream. Returns 0, 2 with one line on standard error for an input that
// cannot be read or is refused, or a save that fails, 8 when the session cannot start.
int import_command(const std::filesystem::path& home, const char* json_file, const char* ny2_file);

}  // namespace ny92
