// ny92 --calc-batch: the files, the sink, the progress line and the run in one process (see
// calccmd_batch.h; the worker processes are calccmd_pool.cpp).
#include "shell/calccmd_batch.h"

#include <cinttypes>
#include <cstdio>
#include <deque>
#include <iostream>
#include <optional>
#include <vector>

#include "platform/workers.h"
#include "shell/calccmd.h"
#include "shell/calccmd_lines.h"
#include "shell/calccmd_pool.h"
#include "shell/cmdio.h"

namespace ny92 {
namespace {

// One read takes at most 256 KiB (256 << 10 = 262,144 bytes), so a block may hold many lines or
// only part of one.
constexpr size_t kReadBlock = 256 << 10;
constexpr int kTickMs = 200;  // the progress line's pace while the input keeps us waiting

// 1234567 as "1,234,567".
std::string grouped(int64_t n) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where a multiple of three digits is left: in 1234567 at i = 1 (six left) and
    // i = 4 (three left). The test on i keeps "123456" from starting with one.
    if (i && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// Seconds as "M:SS" or "H:MM:SS".
std::string clock_text(double seconds) {
  // Rounded before it is split, so 59.6 shows as "1:00" and not "0:60"; 3725 shows as "1:02:05".
  int64_t s = static_cast<int64_t>(seconds + 0.5);
  char text[32];
  if (s >= 3600)
    std::snprintf(text, sizeof text, "%" PRId64 ":%02d:%02d", s / 3600, static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
  else
    std::snprintf(text, sizeof text, "%d:%02d", static_cast<int>(s / 60), static_cast<int>(s % 60));
  return text;
}

}  // namespace

// ---- sink ------------------------------------------------------------------------------------

BatchSink::BatchSink(const char* out_file) : file_name_(out_file) { ok_ = file_.open(out_file); }

// Small pieces gather in pending_ and go out once 256 KiB wait. True therefore means accepted, not
// yet written: a failure may show only at a later write, flush or finish, and ok_ never turns true
// again.
bool BatchSink::write(std::string_view bytes) {
  constexpr size_t kBlock = 256 * 1024;
  constexpr size_t kDirect = 64 * 1024;  // a piece worth a write of its own
  if (!ok_) return false;
  // A large piece goes on as it is, without a copy, when nothing waits before it.
  if (pending_.empty() && bytes.size() >= kDirect) {
    if (!file_.write(bytes)) ok_ = false;
    return ok_;
  }
  // A large piece also comes here when smaller ones wait, since going straight out would put it
  // ahead of them.
  pending_.append(bytes);
  return pending_.size() < kBlock || flush();
}

bool BatchSink::flush() {
  if (ok_ && !pending_.empty() && !file_.write(pending_)) ok_ = false;
  // Cleared after a failure too; the bytes are lost, but ok_ stays false and finish() reports it.
  pending_.clear();
  return ok_;
}

// The commit runs only after a good flush, so a file that lacks bytes never takes the old one's
// place.
bool BatchSink::finish() { return flush() && file_.commit(); }

void BatchSink::abandon() {
  // Only a stream gets the gathered bytes; for a file they would be discarded at once.
  if (streams()) flush();
  file_.discard();
}

std::string BatchSink::name() const { return file_name_ ? file_name_ : "the standard output"; }

// ---- progress --------------------------------------------------------------------------------

BatchProgress::BatchProgress(bool shown, int64_t input_bytes)
    : shown_(shown), total_(input_bytes), start_(platform::monotonic_seconds()) {}

void BatchProgress::update(int64_t lines, int64_t bytes) {
  if (!shown_) return;
  const double now = platform::monotonic_seconds(), spent = now - start_;
  // The first second passes without a line, which also keeps the division by spent away from zero.
  if (spent < 1.0 || now - last_ < 0.2) return;
  last_ = now;
  std::string text = "ny92: " + grouped(lines) + " returns done, " +
                     grouped(static_cast<int64_t>(static_cast<double>(lines) / spent)) + " a second";
  // The time left assumes an even pace per byte: 30 s for 2,000 of 10,000 bytes gives 30 * 8,000 /
  // 2,000 = 120 s, "2:00". Each line counts one byte for its line feed, so a last line without one
  // can pass the total; the estimate is then left off.
  if (total_ > 0 && bytes > 0 && bytes <= total_)
    text += ", about " + clock_text(spent * static_cast<double>(total_ - bytes) / static_cast<double>(bytes)) + " left";
  // The return to the line's start and the erase to its end keep a shorter text from leaving the
  // tail of a longer one.
  std::fprintf(stderr, "\r%s\033[K", text.c_str());
  std::fflush(stderr);
  drawn_ = true;
}

void BatchProgress::clear() {
  // Makes a second call harmless, as when the destructor follows batch_command's own clear(), and
  // keeps escape codes out of a standard error that is no terminal.
  if (!drawn_) return;
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
  drawn_ = false;
}

// ---- one process -----------------------------------------------------------------------------

BatchOutcome run_inline(CalcSession& session, BatchIO& io) {
  BatchOutcome outcome;
  LineSplitter splitter;
  std::deque<BatchLine> lines;
  std::vector<char> block(kReadBlock);
  std::string out;
  int64_t done = 0, bytes = 0;
  // The order counts: the loop below reads the input's state from wait[1]. The stop descriptor is
  // there so that a signal ends the wait early.
  std::vector<platform::PollItem> wait{{io.stop.wake_fd(), true}, {io.in.fd(), true}};
  for (bool end = false; !end;) {
    if (!platform::poll_all(wait, kTickMs)) {
      outcome.status = kBadInput;
      outcome.message = std::string("cannot read ") + io.in_name;
      return outcome;
    }
    if (!wait[1].readable && !wait[1].hangup) {
      // Nothing to read yet: what is computed goes out, and the progress line stays current.
      if ((outcome.signal = io.stop.caught())) return outcome;
      // The result can be ignored: the sink remembers a failure, and the next write() or finish()
      // returns false.
      io.sink.flush();
      io.progress.update(done, bytes);
      continue;
    }
    long n = io.in.read_some(block.data(), block.size());
    if (n == -2) {
      if ((outcome.signal = io.stop.caught())) return outcome;
      continue;
    }
    if (n < 0) {
      outcome.status = kBadInput;
      outcome.message = std::string("cannot read ") + io.in_name;
      return outcome;
    }
    // At the end of input the lines finish() yields are still computed below, as the loop tests
    // end only on its next round.
    end = n == 0;
    if (end) splitter.finish(lines);
    else splitter.feed(std::string_view(block.data(), static_cast<size_t>(n)), lines);
    if (!lines.empty()) session.warm_screens();
    for (; !lines.empty(); lines.pop_front()) {
      // Asked before each line, because one block can hold many returns.
      if ((outcome.signal = io.stop.caught())) return outcome;
      out.clear();
      // A refused line is counted and the run goes on; what batch_line put in out is written all
      // the same.
      outcome.failed += !batch_line(session, lines.front(), out);
      if (!io.sink.write(out)) {
        outcome.status = kBadInput;
        outcome.message = "cannot write " + io.sink.name();
        return outcome;
      }
      bytes += static_cast<int64_t>(lines.front().text.size()) + 1;
      io.progress.update(++done, bytes);
    }
  }
  return outcome;
}

// ---- the command -----------------------------------------------------------------------------

int batch_command(const std::filesystem::path& home, const char* in_file, const char* out_file, int jobs) {
  platform::InputStream in;
  switch (in.open(in_file)) {
    case platform::InputStatus::ok:
      break;
    case platform::InputStatus::not_a_stream:
      return refuse(std::string("cannot read ") + in_file + ": it is a directory");
    default:
      return refuse(std::string("cannot read ") + in_file);
  }
  if (jobs <= 0) jobs = platform::usable_cores();
  // Filled only for one job; whether it holds a session later chooses between run_inline and
  // run_pool. It is made before the sink, so a session that cannot start leaves the output
  // unopened.
  std::optional<CalcSession> session;
  try {
    if (jobs == 1) session.emplace(home);
    else check_calc_home(home);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ny92: %s\n", one_line(e.what()).c_str());
    return kNoStart;
  }
  BatchSink sink(out_file);
  if (!sink.ok()) return refuse("cannot write " + sink.name());

  platform::StopSignals stop;
  BatchProgress progress(platform::stderr_is_terminal(), in.size());
  BatchIO io{in, in_file, sink, progress, stop};
  BatchOutcome outcome = session ? run_inline(*session, io) : run_pool(home, io, jobs);
  if (!outcome.signal) outcome.signal = stop.caught();  // a stop asked for as the run ended
  progress.clear();
  if (outcome.signal) {
    // The work directories go, then the signal ends the process.
    sink.abandon();
    // Reset by hand, since ending the process by a signal runs no destructors.
    session.reset();
    platform::die_of(outcome.signal);
  }
  if (outcome.status) {
    sink.abandon();
    std::fprintf(stderr, "ny92: %s\n", one_line(outcome.message).c_str());
    return outcome.status;
  }
  const bool written = sink.finish();
  if (!written) return refuse("cannot write " + sink.name());
  // Refused lines do not stop the output from being completed; only the exit status tells of them.
  return outcome.failed ? kBadInput : 0;
}

}  // namespace ny92
