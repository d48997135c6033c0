// What the headless commands share: their one-line refusals on standard error, reading a
// named input (or standard input) under a limit, writing a named output whole or as a stream,
// and the status-line message a routine left on the screen.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace ny92 {

inline constexpr int kBadInput = 2;  // exit status of a refused command
inline constexpr int kNoStart = 8;   // exit status when the session cannot start

// The text with its line ends turned into blanks.
std::string one_line(std::string s);
// Writes "ny92: MESSAGE" as one line on standard error; returns kBadInput.
int refuse(const std::string& message);
// The most a named input may hold (a return, a key script, a federal file, a line of a
// batch): far above any real one, and a bound on the memory an endless input can take.
inline constexpr size_t kInputLimit = size_t{64} << 20;
// The whole content of the input name ("-": standard input; a FIFO or a device is read as a
// stream) into out: "" when read, else the refusal naming the input (it cannot be opened, is
// a directory, holds more than limit bytes, or a read failed; out then undefined).
std::string read_input(const char* name, std::string& out, size_t limit = kInputLimit);
// How an output is named in messages: "the standard output" for nullptr or "-".
std::string output_name(const char* name);
// Writes text to the output name (nullptr or "-": standard output) as platform::OutputFile
// does: a file whole or not at all, a FIFO or a device as a stream. 0 when written, else
// refuse("cannot write NAME: why").
int write_output(const char* name, std::string_view text);
// The refusal text for an output that failed with error_number, and its reason alone.
std::string output_failure(const char* name, int error_number);
std::string failure_text(int error_number);
// The status-line message on show, trimmed ("" when none), then cleared with errflag.
std::string shown_message();

}  // namespace ny92
