// The batch output's writing thread (see calccmd_writer.h).
#include "shell/calccmd_writer.h"

#include <chrono>

#include "platform/workers.h"
#include "shell/calccmd_batch.h"

namespace ny92 {
namespace {

// Bytes waiting to be written before the parent waits: room for the writes of a busy machine
// to fall behind for a while (the parent then keeps reading the workers' results and feeding
// them) without holding more than a few chunks per job.
constexpr size_t kQueuedBytes = size_t{16} << 20;
constexpr size_t kSpares = 8;  // written buffers kept for new outputs
// How often a wait for the writing thread looks whether a stop was asked.
constexpr auto kStopTick = std::chrono::milliseconds(50);

}  // namespace

SinkWriter::SinkWriter(BatchSink& sink) : sink_(sink) {
  thread_ = std::thread([this] { run(); });
}

SinkWriter::~SinkWriter() {
  {
    std::lock_guard lock(m_);
    stop_ = true;
  }
  work_.notify_one();
  thread_.join();
}

bool SinkWriter::write(std::string bytes) {
  std::unique_lock lock(m_);
  while (!room_.wait_for(lock, kStopTick, [&] { return queued_bytes_ < kQueuedBytes || failed_; }))
    if (platform::stop_asked()) return false;
  if (failed_) return false;
  queued_bytes_ += bytes.size();
  queue_.push_back(std::move(bytes));
  lock.unlock();
  work_.notify_one();
  return true;
}

void SinkWriter::flush() {
  {
    std::lock_guard lock(m_);
    flush_ = true;
  }
  work_.notify_one();
}

bool SinkWriter::drain() {
  std::unique_lock lock(m_);
  // After a stop the thread writes nothing more, and a write it is blocked in is interrupted
  // (again each tick, for one entered just as the signal came).
  while (!room_.wait_for(lock, kStopTick, [&] { return (queue_.empty() && !busy_) || failed_; }))
    if (platform::stop_asked()) platform::interrupt_thread(thread_);
  return !failed_;
}

std::string SinkWriter::spare() {
  std::lock_guard lock(m_);
  if (spare_.empty()) return {};
  std::string s = std::move(spare_.back());
  spare_.pop_back();
  return s;
}

void SinkWriter::run() {
  std::unique_lock lock(m_);
  for (;;) {
    work_.wait(lock, [&] { return !queue_.empty() || flush_ || stop_; });
    if (queue_.empty()) {
      if (flush_ && !failed_) failed_ = !sink_.flush();
      flush_ = false;
      room_.notify_all();
      if (stop_) return;
      continue;
    }
    std::string bytes = std::move(queue_.front());
    queue_.pop_front();
    queued_bytes_ -= bytes.size();
    busy_ = true;
    const bool skip = failed_ || platform::stop_asked();
    lock.unlock();
    room_.notify_all();
    const bool ok = skip || sink_.write(bytes);
    bytes.clear();
    lock.lock();
    busy_ = false;
    if (!ok) failed_ = true;
    if (spare_.size() < kSpares) spare_.push_back(std::move(bytes));
    room_.notify_all();
  }
}

}  // namespace ny92
