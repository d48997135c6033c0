// ny92 --calc-batch IN.jsonl [--out FILE] [--jobs N]: the input read as a stream, each line
// computed in this process (one job) or by worker processes (calccmd_pool.h), the output lines
// written in input order as they are ready, through one sink, and a progress line on a
// terminal's standard error.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/hostio.h"

namespace ny92 {

// Where a batch's output goes, in input order, through the headless commands' output file
// (platform/hostio.h): a regular file appears whole, and only when the run ends as a run
// (refused lines included); standard output, a FIFO or a device is written as a stream.
// Bytes are gathered and handed on in blocks.
class BatchSink {
 public:
  // out_file nullptr: standard output. ok() false when the output cannot be made.
  explicit BatchSink(const char* out_file);
  bool ok() const { return ok_; }
  // false once any byte could not be written.
  bool write(std::string_view bytes);
  // Hands what was gathered on, while the run waits for more input.
  bool flush();
  // Completes the output (a file renamed into place); false when any byte did not reach it.
  bool finish();
  // The run stopped before its end (a signal, a worker that died, input that could not be
  // read): a stream keeps what was written; a file is not made and the old one stays.
  void abandon();
  // Whether what was written before a stop stays (a stream) or goes (a file).
  bool streams() const { return file_.is_stream(); }
  // "FILE" or "the standard output", for a refusal.
  std::string name() const;

 private:
  const char* file_name_;
  platform::OutputFile file_;
  std::string pending_;  // gathered bytes not yet handed on
  bool ok_ = true;
};

// The progress line: returns done, returns a second and, when the input's size is known, the
// time left. Shown only on a terminal's standard error and only once the run has lasted a
// second; cleared by clear().
class BatchProgress {
 public:
  BatchProgress(bool shown, int64_t input_bytes);
  ~BatchProgress() { clear(); }
  // Lines written so far and the input bytes they took; redraws at most five times a second.
  void update(int64_t lines, int64_t bytes);
  void clear();

 private:
  bool shown_;
  int64_t total_;
  double start_, last_ = 0;
  bool drawn_ = false;
};

// How a batch ended: refused lines, or a stop with a message (and exit status), or a signal.
struct BatchOutcome {
  int64_t failed = 0;
  int status = 0;       // non-zero: the run stopped with message
  std::string message;
  int signal = 0;       // a stop signal ended the run
};

// The whole command; returns the exit status (0, 2 refused lines or files or a worker that
// died, 8 the session cannot start) or ends the process by the stop signal that came.
int batch_command(const std::filesystem::path& home, const char* in_file, const char* out_file, int jobs);

}  // namespace ny92
