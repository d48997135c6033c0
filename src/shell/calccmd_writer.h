// The output of a batch computed by workers, written through its sink on a thread of its own:
// the parent's work is reading the workers' results and writing them out, and the two then go
// on side by side. The thread touches nothing but the sink (no return state). Once a stop
// signal was caught nothing waits on a stuck output: the thread writes no more, and a write it
// is blocked in is interrupted.
#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ny92 {

class BatchSink;

class SinkWriter {
 public:
  explicit SinkWriter(BatchSink& sink);
  // Waits for everything handed over to be written.
  ~SinkWriter();
  SinkWriter(const SinkWriter&) = delete;
  SinkWriter& operator=(const SinkWriter&) = delete;

  // Hands bytes over to be written after those handed before; waits while some megabytes are
  // queued.
  // false once a write failed (nothing more is written then), or when a stop came while it
  // waited.
  bool write(std::string bytes);
  // Asks for what was written to be flushed once the queue is empty.
  void flush();
  // Waits until everything handed over is written (after a stop: until the thread gave up);
  // false when a write failed.
  bool drain();
  // A buffer already written, emptied, for the next output (empty when none is kept).
  std::string spare();

 private:
  void run();

  BatchSink& sink_;
  std::mutex m_;
  std::condition_variable work_, room_;
  std::deque<std::string> queue_;
  size_t queued_bytes_ = 0;
  std::vector<std::string> spare_;
  bool busy_ = false, flush_ = false, stop_ = false, failed_ = false;
  std::thread thread_;
};

}  // namespace ny92
