// layoutc: the layout compiler. Turns a layout source (docs/LAYOUT_SOURCES.md) into a ".P92"
// print layout.
//
//   layoutc -o WS1.P92 WS1.lay
//
// Exit status 0, 1 after printing every error ("FILE:LINE: message") on standard error, 2 for
// a bad command line.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "print/layout_src.h"

int main(int argc, char** argv) {
  using namespace ny92::layoutsrc;
  std::string output, input;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-o" && i + 1 < argc) output = argv[++i];
    else if (input.empty() && !a.empty() && a[0] != '-') input = a;
    else output.clear(), i = argc;
  }
  if (output.empty() || input.empty()) {
    std::cerr << "usage: layoutc -o OUTPUT.P92 SOURCE.lay\n";
    return 2;
  }
  std::ifstream in(input, std::ios::binary);
  if (!in) {
    std::cerr << input << ": cannot be read\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string bytes;
  std::vector<std::string> errors;
  if (!compile(SourceFile{input, text.str()}, bytes, errors)) {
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
