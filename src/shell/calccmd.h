// The headless compute commands: a return described in JSON built with the form routines the
// screens use, computed with calc_all and written back as JSON, one return (--calc) or one
// return per line (--calc-batch). No terminal, no options file read or written, and a private
// work directory for TEMP!.S92 for each run.
#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

namespace ny92 {

// One run of the headless computation: drive C: is the program's home (catalogue and form
// screens), drive W: a fresh private work directory holding TEMP!.S92; the catalogue is read
// and the memory pool laid out as at start-up. The work directory is removed by the
// destructor (or at exit, or when a signal ends the program). Throws std::runtime_error when the work directory cannot be made
// or the catalogue or form screens are missing from home. One session at a time.
class CalcSession {
 public:
  explicit CalcSession(const std::filesystem::path& home);
  // The same with a work directory made by the caller (make_work_dir), removed all the same.
  CalcSession(const std::filesystem::path& home, const std::filesystem::path& work_dir);
  ~CalcSession();
  CalcSession(const CalcSession&) = delete;
  CalcSession& operator=(const CalcSession&) = delete;

  // Computes one return from its JSON text. true with the computed return (one line of JSON,
  // no line feed) in out; false with a one-line message naming the copy and field (or the
  // top-level key) in out. Nothing of an earlier return is left in the result.
  bool calc(std::string_view json, std::string& out);

  // Computes every line of text (JSON Lines, cut as LineSplitter does) and writes one line
  // per input line to out (batch_line): the computed return, or {"line": N, "error":
  // MESSAGE} with N counted from 1. Returns the number of lines not computed.
  int batch(std::string_view text, std::ostream& out);

  // Loads every form screen once, so that a session computing many returns reads none of them
  // again from NY92.S92 for each return; a session of one return does without (it loads the
  // screens it needs, once each). Results are the same either way.
  void warm_screens();

  const std::filesystem::path& work_dir() const { return work_; }

 private:
  std::filesystem::path work_;
  int cleanup_slot_ = -1;  // the work directory's slot among what a signal removes
  bool warm_ = false;
};

// A fresh private work directory under the host's temporary directory; throws
// std::runtime_error when it cannot be made.
std::filesystem::path make_work_dir();
// Throws std::runtime_error, as CalcSession would, when home lacks the catalogue or the form
// screens.
void check_calc_home(const std::filesystem::path& home);

// ny92 --calc IN [--out FILE] (batch false) and ny92 --calc-batch IN [--out FILE] [--jobs N]
// (batch true, jobs the number of processes computing: calccmd_batch.h); IN "-" is standard
// input, no out_file is standard output. Returns the exit status: 0 every return computed; 2
// a refused return (--calc: one line on standard error, nothing written) or any refused line
// (--calc-batch), or input or output that cannot be read or written; 8 when the session
// cannot start.
int calc_command(const std::filesystem::path& home, bool batch, const char* in_file, const char* out_file,
                 int jobs = 1);

}  // namespace ny92
