// A batch computed by worker processes (see calccmd_pool.h). The parent reads the input,
// cuts it into chunks of lines, hands each chunk to a worker holding fewer than two, and
// writes the chunks' output in input order as the oldest one comes back (on the writing
// thread of calccmd_writer.h); at most a few chunks per worker are under way, so memory stays
// bounded for a batch of any length.
#include "shell/calccmd_pool.h"

#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/homes.h"
#include "platform/hostio.h"
#include "platform/workers.h"
#include "shell/calccmd.h"
#include "shell/calccmd_lines.h"
#include "shell/calccmd_writer.h"
#include "shell/cmdio.h"

namespace ny92 {
namespace {

namespace fs = std::filesystem;

constexpr size_t kChunkLines = 64;        // lines in a chunk once the run is under way
constexpr int64_t kChunkBytes = 1 << 20;  // input bytes in a chunk, unless one line is longer
constexpr size_t kReadBlock = 256 << 10;  // input read at a time
constexpr size_t kDepth = 2;              // chunks a worker holds: one computed, one waiting
constexpr size_t kWindowPerJob = 4;       // chunks under way or waiting to be written, per job
constexpr int kTickMs = 200;              // the progress line's pace while nothing comes

struct Chunk {
  int64_t first = 0, last = 0;  // its line numbers
  int64_t bytes = 0;            // input bytes, for the time left
  bool done = false;
  uint32_t failed = 0;
  std::string output;
};

struct Worker {
  platform::Child child;
  fs::path dir;
  std::deque<uint64_t> held;  // chunks sent whose output has not come back, oldest first
  std::string to_send;        // frames not yet taken by the pipe
  size_t sent = 0;
  char head[kResultHead];     // the result frame being received
  size_t head_got = 0, body_got = 0;
  bool in_body = false;
  ChunkResult result;
  bool gone = false;          // its pipe ended: the process was reaped
};

int worker_main(const fs::path& home, const fs::path& dir, int in, int out) {
  const std::string hook = platform::env_value(kWorkerDiesAt);
  const int64_t dies_at = hook.empty() ? 0 : std::atoll(hook.c_str());
  ChunkResult r;
  std::optional<CalcSession> session;
  try {
    session.emplace(home, dir);
  } catch (const std::exception& e) {
    r.start_failed = true;
    r.output = one_line(e.what());
    std::string head = result_head(r);
    platform::write_all(out, head.data(), head.size());
    platform::write_all(out, r.output.data(), r.output.size());
    return kNoStart;
  }
  session->warm_screens();
  std::vector<BatchLine> lines;
  while (read_chunk(in, lines)) {
    r.output.clear();
    r.failed = 0;
    for (const BatchLine& line : lines) {
      if (line.number == dies_at) platform::kill_this_process();
      r.failed += !batch_line(*session, line, r.output);
    }
    std::string head = result_head(r);
    if (!platform::write_all(out, head.data(), head.size()) ||
        !platform::write_all(out, r.output.data(), r.output.size()))
      break;
  }
  return 0;
}

std::string line_range(int64_t first, int64_t last) {
  return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}

class Pool {
 public:
  Pool(const fs::path& home, BatchIO& io, int jobs) : home_(home), io_(io), jobs_(static_cast<size_t>(jobs)) {}
  ~Pool() { stop_workers(); }
  BatchOutcome run();

 private:
  bool want_input() const {
    return !input_end_ && pending_.size() < 2 * kChunkLines && pending_bytes_ < kChunkBytes;
  }
  size_t chunk_limit() const { return std::min(kChunkLines, 1 + static_cast<size_t>(dispatched_) / (2 * jobs_)); }
  void read_input();
  void dispatch();
  Worker* pick_worker();
  Worker* spawn();
  void send(Worker& w);
  void receive(Worker& w);
  void worker_gone(Worker& w);
  void drain();
  void fail(int status, std::string message) {
    if (outcome_.status) return;
    outcome_.status = status;
    outcome_.message = std::move(message);
  }
  Chunk& chunk(uint64_t id) { return window_[id - first_id_]; }
  // Where the body of the result frame being received goes.
  std::string& body(Worker& w) { return w.result.start_failed ? w.result.output : chunk(w.held.front()).output; }
  void stop_workers();

  fs::path home_;
  BatchIO& io_;
  size_t jobs_;
  LineSplitter splitter_;
  std::deque<BatchLine> pending_;
  int64_t pending_bytes_ = 0;
  bool input_end_ = false, input_idle_ = false, read_error_ = false;
  std::vector<char> block_ = std::vector<char>(kReadBlock);
  std::deque<Chunk> window_;  // chunk first_id_ first
  uint64_t first_id_ = 0;
  int64_t dispatched_ = 0, written_lines_ = 0, written_bytes_ = 0;
  std::vector<std::unique_ptr<Worker>> workers_;
  std::optional<uint64_t> lost_from_;  // the first chunk a dead worker held
  std::string lost_message_;
  BatchOutcome outcome_;
  SinkWriter writer_{io_.sink};  // last: the other members outlive its thread
};

BatchOutcome Pool::run() {
  std::vector<platform::PollItem> items;
  while (!outcome_.status) {
    if (int sig = io_.stop.caught()) {
      outcome_.signal = sig;
      break;
    }
    dispatch();
    drain();
    if (outcome_.status) break;
    if (input_end_ && pending_.empty() && window_.empty()) {
      if (read_error_) fail(kBadInput, std::string("cannot read ") + io_.in_name);
      break;
    }

    // Everything read is written: it goes out while the run waits for more input.
    if (window_.empty()) writer_.flush();
    items.clear();
    items.push_back({io_.stop.wake_fd(), true});
    items.push_back({want_input() ? io_.in.fd() : -1, true});
    for (auto& w : workers_)
      items.push_back({w->gone ? -1 : w->child.from, true, !w->gone && w->sent < w->to_send.size()});
    if (!platform::poll_all(items, kTickMs)) {
      fail(kBadInput, "cannot wait for the workers");
      break;
    }
    if (items[1].readable || items[1].hangup) read_input();
    for (size_t i = 0; i < workers_.size(); ++i) {
      Worker& w = *workers_[i];
      if (items[i + 2].writable) send(w);
      if (items[i + 2].readable || items[i + 2].hangup) receive(w);
    }
    io_.progress.update(written_lines_, written_bytes_);
  }
  stop_workers();
  if (!writer_.drain()) fail(kBadInput, "cannot write " + io_.sink.name());
  return outcome_;
}

void Pool::read_input() {
  long n = io_.in.read_some(block_.data(), block_.size());
  if (n == -2) return;
  if (n < 0) {
    // The lines read so far are computed and written, as one process would, then the run fails.
    input_end_ = read_error_ = true;
    return;
  }
  size_t before = pending_.size();
  if (n == 0) {
    splitter_.finish(pending_);
    input_end_ = true;
  } else {
    splitter_.feed(std::string_view(block_.data(), static_cast<size_t>(n)), pending_);
  }
  input_idle_ = static_cast<size_t>(n) < block_.size();
  for (size_t i = before; i < pending_.size(); ++i) pending_bytes_ += static_cast<int64_t>(pending_[i].text.size()) + 1;
}

void Pool::dispatch() {
  std::vector<BatchLine> lines;
  while (!pending_.empty() && !lost_from_ && window_.size() < kWindowPerJob * jobs_) {
    const size_t limit = chunk_limit();
    if (pending_.size() < limit && pending_bytes_ < kChunkBytes && !input_end_ && !input_idle_) return;
    Worker* w = pick_worker();
    if (!w) return;
    Chunk c;
    c.output = writer_.spare();
    lines.clear();
    while (!pending_.empty() && lines.size() < limit && (lines.empty() || c.bytes < kChunkBytes)) {
      c.bytes += static_cast<int64_t>(pending_.front().text.size()) + 1;
      lines.push_back(std::move(pending_.front()));
      pending_.pop_front();
    }
    pending_bytes_ -= c.bytes;
    c.first = lines.front().number;
    c.last = lines.back().number;
    dispatched_ += static_cast<int64_t>(lines.size());
    w->held.push_back(first_id_ + window_.size());
    window_.push_back(std::move(c));
    put_chunk(lines, w->to_send);
    send(*w);
  }
}

// An idle worker, else a new one while fewer than jobs run, else the least busy with room.
Worker* Pool::pick_worker() {
  Worker* best = nullptr;
  size_t live = 0;
  for (auto& w : workers_) {
    if (w->gone) continue;
    ++live;
    if (!best || w->held.size() < best->held.size()) best = w.get();
  }
  if (best && best->held.empty()) return best;
  if (live < jobs_)
    if (Worker* w = spawn()) return w;
  return best && best->held.size() < kDepth ? best : nullptr;
}

// A new worker; when none can be had and none is left, the run cannot go on.
Worker* Pool::spawn() {
  const bool none_left =
      std::none_of(workers_.begin(), workers_.end(), [](const std::unique_ptr<Worker>& w) { return !w->gone; });
  auto w = std::make_unique<Worker>();
  try {
    w->dir = make_work_dir();
  } catch (const std::exception& e) {
    if (none_left) fail(kNoStart, e.what());
    return nullptr;
  }
  std::vector<int> others;
  for (auto& o : workers_)
    for (int fd : {o->child.to, o->child.from})
      if (fd >= 0) others.push_back(fd);
  if (io_.in.fd() > 2) others.push_back(io_.in.fd());
  const fs::path home = home_, dir = w->dir;
  // Forked with the writing thread idle: the child has no half-written buffer of the output.
  writer_.drain();
  if (!platform::spawn_child([&](int in, int out) { return worker_main(home, dir, in, out); }, others, w->child)) {
    std::error_code ec;
    fs::remove_all(w->dir, ec);
    if (none_left) fail(kNoStart, "cannot start a worker process");
    return nullptr;
  }
  workers_.push_back(std::move(w));
  return workers_.back().get();
}

void Pool::send(Worker& w) {
  while (w.sent < w.to_send.size()) {
    long n = platform::write_some(w.child.to, w.to_send.data() + w.sent, w.to_send.size() - w.sent);
    if (n <= 0) {
      // A pipe that takes no more: the worker ended, which its other pipe tells.
      if (n < 0) w.sent = w.to_send.size();
      break;
    }
    w.sent += static_cast<size_t>(n);
  }
  if (w.sent == w.to_send.size()) {
    w.to_send.clear();
    w.sent = 0;
  }
}

void Pool::receive(Worker& w) {
  while (!w.gone) {
    char* into = w.head + w.head_got;
    size_t room = kResultHead - w.head_got;
    if (w.in_body) {
      std::string& b = body(w);
      into = b.data() + w.body_got;
      room = b.size() - w.body_got;
    }
    bool end = false;
    long n = room ? platform::read_some(w.child.from, into, room, end) : 0;
    if (n < 0) return worker_gone(w);
    if (n == 0 && room) return;  // nothing more for now
    if (!w.in_body) {
      w.head_got += static_cast<size_t>(n);
      if (w.head_got < kResultHead) continue;
      uint64_t length = 0;
      take_result_head(w.head, w.result, length);
      if (!w.result.start_failed && w.held.empty()) return worker_gone(w);  // output no chunk asked for
      body(w).resize(length);
      w.in_body = true;
      w.body_got = 0;
      continue;
    }
    w.body_got += static_cast<size_t>(n);
    if (w.body_got < body(w).size()) continue;
    w.in_body = false;
    w.head_got = 0;
    if (w.result.start_failed) return fail(kNoStart, w.result.output);
    Chunk& c = chunk(w.held.front());
    c.done = true;
    c.failed = w.result.failed;
    w.held.pop_front();
  }
}

// The worker's pipe from it ended (it died, or broke the frames: then it is ended here).
void Pool::worker_gone(Worker& w) {
  platform::close_fd(w.child.to);
  platform::close_fd(w.child.from);
  platform::signal_child(w.child.pid, SIGKILL);
  const std::string how = platform::reap_child(w.child.pid);
  w.child.pid = -1;
  w.gone = true;
  std::error_code ec;
  fs::remove_all(w.dir, ec);
  if (w.held.empty()) return;
  std::string lines;
  for (uint64_t id : w.held) lines += (lines.empty() ? "" : ", ") + line_range(chunk(id).first, chunk(id).last);
  if (!lost_from_ || w.held.front() < *lost_from_) {
    lost_from_ = w.held.front();
    lost_message_ = "a worker process ended, " + how + ", while computing lines " + lines +
                    (io_.sink.streams() ? "; the output ends before line " + std::to_string(chunk(w.held.front()).first)
                                         : "; " + io_.sink.name() + " was not written");
  }
  w.held.clear();
}

void Pool::drain() {
  while (!window_.empty() && window_.front().done) {
    Chunk& c = window_.front();
    if (!writer_.write(std::move(c.output))) return fail(kBadInput, "cannot write " + io_.sink.name());
    written_lines_ += c.last - c.first + 1;
    written_bytes_ += c.bytes;
    outcome_.failed += c.failed;
    window_.pop_front();
    ++first_id_;
    io_.progress.update(written_lines_, written_bytes_);
  }
  if (lost_from_ && first_id_ >= *lost_from_) fail(kBadInput, lost_message_);
}

// Ends every worker: its input closed (a worker between chunks then ends by itself), SIGTERM
// unless the run came to its end, then reaped and its work directory removed.
void Pool::stop_workers() {
  const bool finished = !outcome_.status && !outcome_.signal;
  for (auto& w : workers_) {
    platform::close_fd(w->child.to);
    if (!finished) platform::signal_child(w->child.pid, SIGTERM);
  }
  for (auto& w : workers_) {
    if (w->gone) continue;
    platform::close_fd(w->child.from);
    platform::reap_child(w->child.pid);
    w->gone = true;
    std::error_code ec;
    fs::remove_all(w->dir, ec);
  }
}

}  // namespace

BatchOutcome run_pool(const fs::path& home, BatchIO& io, int jobs) {
  Pool pool(home, io, jobs);
  return pool.run();
}

}  // namespace ny92
