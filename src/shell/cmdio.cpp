// Shared pieces of the headless commands (see cmdio.h).
#include "shell/cmdio.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/headless.h"
#include "platform/hostio.h"
#include "tools/scnhdlr.h"

namespace ny92 {

// Works on its own copy of the text. Each line-end character becomes one blank, so the length
// stays the same and "a\r\nb" becomes "a", two blanks, "b".
std::string one_line(std::string s) {
  for (char& c : s)
    if (c == '\n' || c == '\r') c = ' ';
  return s;
}

int refuse(const std::string& message) {
  std::fprintf(stderr, "ny92: %s\n", one_line(message).c_str());
  return kBadInput;
}

std::string read_input(const char* name, std::string& out, size_t limit) {
  out.clear();
  int error = 0;
  const std::string shown = !std::strcmp(name, "-") ? "the standard input" : name;
  switch (platform::read_input_file(name, limit, out, error)) {
    case platform::InputStatus::ok: return "";
    case platform::InputStatus::not_a_stream: return "cannot read " + shown + ": it is a directory, not a file";
    case platform::InputStatus::too_large:
      // What was read before the limit was hit is dropped, so a caller never sees a cut input as a
      // whole one.
      out.clear();
      // The shift turns bytes into megabytes: the default limit of 64 << 20 is shown as 64.
      return shown + " holds more than " + std::to_string(limit >> 20) + " MB, more than any return: refused";
    default: return "cannot read " + shown + ": " + std::strerror(error);
  }
}

std::string output_name(const char* name) {
  return !name || !std::strcmp(name, "-") ? "the standard output" : name;
}

std::string failure_text(int error_number) {
  return error_number == EFBIG ? "larger than the file size limit allows" : std::strerror(error_number);
}

std::string output_failure(const char* name, int error_number) {
  return "cannot write " + output_name(name) + ": " + failure_text(error_number);
}

int write_output(const char* name, std::string_view text) {
  int error = 0;
  return platform::write_output_file(name, text, error) ? 0 : refuse(output_failure(name, error));
}

std::string shown_message() {
  // With errflag at 0 the screen is neither read nor cleared.
  if (!errflag) return "";
  errflag = 0;
  // The row is copied before clear_status_line runs, since the returned text is cut from this
  // copy.
  std::string row = platform::screen_row(24);
  size_t first = row.find_first_not_of(' '), last = row.find_last_not_of(' ');
  clear_status_line();
  // An all-blank row gives npos and must not reach substr. For two blanks, "AB" and a blank, first
  // is 2 and last is 3, so two characters are taken.
  return first == std::string::npos ? "" : row.substr(first, last - first + 1);
}

}  // namespace ny92
