// The headless print command: a saved return printed with the print run the screens use, the
// bytes the printer would receive (or the laser-forms data file) written to a file.
#pragma once
#include <filesystem>
#include <map>
#include <string>

namespace ny92 {

class CalcSession;

// The command's arguments: the return file, the output, --ldt, and the print options given
// (option name such as "--format" -> its value, already checked).
struct PrintArgs {
  const char* file = nullptr;
  const char* to = nullptr;
  const char* pdf = nullptr;  // the printed pages as a PDF file
  const char* png = nullptr;  // the printed pages as PNG images in this directory
  bool ldt = false;
  std::map<std::string, std::string> given;
};

// Prints the saved return `bytes` (a .NY2 file's content) under the name `name` (cfile, at
// most 8 characters of a DOS name) in the session with the options of a over their defaults.
// "" with the bytes the printer received (or the laser data file) in out; else why not, in
// one line.
std::string print_saved(CalcSession& session, const std::string& bytes, const std::string& name,
                        const PrintArgs& a, std::string& out);

// ny92 --print FILE.NY2 [options] --to OUT|- | --pdf OUT.pdf | --png DIR: every argument of the command line (argv[0]
// included). Returns the exit status: 0 printed; 2 after a one-line message for a bad
// argument, a return that cannot be read or loaded, or a run that stopped (a layout missing);
// 8 when the session cannot start.
int print_command(const std::filesystem::path& home, int argc, char** argv);

// True when the command line asks for --print.
bool wants_print(int argc, char** argv);

}  // namespace ny92
