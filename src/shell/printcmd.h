// The headless print command: a saved return printed with the print run the screens use, the
// bytes the printer would receive (or the laser-forms data file) written to a file.
#pragma once
#include <filesystem>

namespace ny92 {

// ny92 --print FILE.NY2 [options] --to OUT|-: every argument of the command line (argv[0]
// included). Returns the exit status: 0 printed; 2 after a one-line message for a bad
// argument, a return that cannot be read or loaded, or a run that stopped (a layout missing);
// 8 when the session cannot start.
int print_command(const std::filesystem::path& home, int argc, char** argv);

// True when the command line asks for --print.
bool wants_print(int argc, char** argv);

}  // namespace ny92
