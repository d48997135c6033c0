// What the headless commands share: their one-line refusals on standard error, reading an
// input file (or standard input), and the status-line message a routine left on the screen.
#pragma once
#include <string>

namespace ny92 {

inline constexpr int kBadInput = 2;  // exit status of a refused command
inline constexpr int kNoStart = 8;   // exit status when the session cannot start

// The text with its line ends turned into blanks.
std::string one_line(std::string s);
// Writes "ny92: MESSAGE" as one line on standard error; returns kBadInput.
int refuse(const std::string& message);
// The whole content of the file name ("-": standard input) into out; false when it cannot be
// read (out then undefined).
bool read_input(const char* name, std::string& out);
// The status-line message on show, trimmed ("" when none), then cleared with errflag.
std::string shown_message();

}  // namespace ny92
