// drvc: the printer driver compiler. Turns a driver source (docs/DRIVERS.md) into a ".DRV"
// driver file, or prints a driver file back as source.
//
//   drvc -o EPSON9.DRV EPSON9.drvsrc       compile
//   drvc --dump EPSON9.DRV                 print as source on standard output
//
// Exit status 0; 1 after printing every error ("FILE:LINE: message") on standard error;
// 2 for bad arguments.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "print/print_drvsrc.h"

namespace {

int usage() {
  std::cerr << "usage: drvc -o OUTPUT.DRV SOURCE.drvsrc | drvc --dump FILE.DRV\n";
  return 2;
}

bool read_all(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string output, input;
  bool dump = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--dump") dump = true;
    else if (a == "-o" && i + 1 < argc) output = argv[++i];
    else if (input.empty() && !a.empty() && a[0] != '-') input = a;
    else return usage();
  }
  if (input.empty() || dump == !output.empty()) return usage();
  std::string text;
  if (!read_all(input, text)) {
    std::cerr << input << ": cannot be read\n";
    return 1;
  }
  if (dump) {
    std::cout << ny92::drvsrc::dump(text);
    return 0;
  }
  std::string bytes;
  std::vector<std::string> errors;
  if (!ny92::drvsrc::compile(input, text, bytes, errors)) {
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
