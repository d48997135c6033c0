// layoutdump: prints a ".P92" print layout in the source syntax of docs/LAYOUT_SOURCES.md, so
// that compiling the dump gives the same bytes. The form whose fields the layout names comes
// from --form (a kind number or name) or else from the file name ("WS1.P92", "GXNY201.P92").
//
//   layoutdump [--form KIND] FILE.P92
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "print/layout_src.h"

int main(int argc, char** argv) {
  using namespace ny92::layoutsrc;
  std::string file, form;
  bool bad = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--form" && i + 1 < argc) form = argv[++i];
    else if (file.empty() && !a.empty() && a[0] != '-') file = a;
    else bad = true;
  }
  if (bad || file.empty()) {
    std::cerr << "usage: layoutdump [--form KIND] FILE.P92\n";
    return 2;
  }
  int kind = kind_of_name(form.empty() ? std::filesystem::path(file).stem().string() : form);
  if (kind == 0) {
    std::cerr << file << ": no form kind " << (form.empty() ? "in the file name (give --form)" : form) << "\n";
    return 2;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::cerr << file << ": cannot be read\n";
    return 1;
  }
  std::ostringstream s;
  s << in.rdbuf();
  std::string out, error;
  if (!dump(s.str(), kind, out, error)) {
    std::cerr << file << ": " << error << "\n";
    return 1;
  }
  std::cout << out;
  return 0;
}
