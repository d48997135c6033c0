// Shared pieces of the headless commands (see cmdio.h).
#include "shell/cmdio.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/headless.h"
#include "tools/scnhdlr.h"

namespace ny92 {

std::string one_line(std::string s) {
  for (char& c : s)
    if (c == '\n' || c == '\r') c = ' ';
  return s;
}

int refuse(const std::string& message) {
  std::fprintf(stderr, "ny92: %s\n", one_line(message).c_str());
  return kBadInput;
}

bool read_input(const char* name, std::string& out) {
  std::ostringstream text;
  if (!std::strcmp(name, "-")) {
    text << std::cin.rdbuf();
  } else {
    std::ifstream in(name, std::ios::binary);
    if (!in) return false;
    text << in.rdbuf();
    if (in.bad()) return false;
  }
  out = text.str();
  return true;
}

std::string shown_message() {
  if (!errflag) return "";
  errflag = 0;
  std::string row = platform::screen_row(24);
  size_t first = row.find_first_not_of(' '), last = row.find_last_not_of(' ');
  clear_status_line();
  return first == std::string::npos ? "" : row.substr(first, last - first + 1);
}

}  // namespace ny92
