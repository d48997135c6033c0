// scrdump: prints a .S92 screen file in the source syntax of docs/SCREEN_SOURCES.md, so that
// compiling the dump gives the same bytes. NY92.S92 (recognised by its header, or --forms)
// prints as one "form K" section per kind.
//
//   scrdump [--forms | --system] FILE.S92
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "screen/scrsrc.h"

int main(int argc, char** argv) {
  using namespace ny92::scrsrc;
  int mode = 0;  // 0 by the header, 1 forms, 2 system
  std::string file;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--forms") mode = 1;
    else if (a == "--system") mode = 2;
    else if (file.empty() && !a.empty() && a[0] != '-') file = a;
    else file.clear(), i = argc;
  }
  if (file.empty()) {
    std::cerr << "usage: scrdump [--forms | --system] FILE.S92\n";
    return 2;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::cerr << file << ": cannot be read\n";
    return 1;
  }
  std::ostringstream s;
  s << in.rdbuf();
  std::string bytes = s.str(), out, error;
  bool forms = mode == 1 || (mode == 0 && is_forms_file(bytes));
  if (!(forms ? dump_forms(bytes, out, error) : dump_system(bytes, out, error))) {
    std::cerr << file << ": " << error << "\n";
    return 1;
  }
  std::cout << out;
  return 0;
}
