// scrc: the screen compiler. Turns screen sources (docs/SCREEN_SOURCES.md) into .S92 files.
//
//   scrc -o NYSCRN1.S92 NYSCRN1.scr                a system screen file
//   scrc --forms -o NY92.S92 forms/*.scr           the form screens of kinds 1 to 18
//
// Exit status 0, or 1 after printing every error ("FILE:LINE: message") on standard error.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "screen/scrsrc.h"

namespace {

int usage() {
  std::cerr << "usage: scrc [--forms] -o OUTPUT.S92 SOURCE.scr...\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace ny92::scrsrc;
  bool forms = false;
  std::string output;
  std::vector<SourceFile> sources;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--forms") {
      forms = true;
    } else if (a == "-o" && i + 1 < argc) {
      output = argv[++i];
    } else if (!a.empty() && a[0] == '-') {
      return usage();
    } else {
      std::ifstream in(a, std::ios::binary);
      if (!in) {
        std::cerr << a << ": cannot be read\n";
        return 1;
      }
      std::ostringstream text;
      text << in.rdbuf();
      sources.push_back(SourceFile{a, text.str()});
    }
  }
  if (output.empty() || sources.empty() || (!forms && sources.size() != 1)) return usage();

  std::string bytes;
  std::vector<std::string> errors;
  bool ok = forms ? compile_forms(sources, bytes, errors) : compile_system(sources[0], bytes, errors);
  if (!ok) {
    for (const auto& e : errors) std::cerr << e << "\n";
    return 1;
  }
  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::cerr << output << ": cannot be written\n";
    std::remove(output.c_str());
    return 1;
  }
  return 0;
}
