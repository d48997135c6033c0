// The lines of a batch: cutting, one line's output, and the worker frames (see calccmd_lines.h).
#include "shell/calccmd_lines.h"

#include <nlohmann/json.hpp>

#include <cstring>

#include "platform/workers.h"
#include "shell/calccmd.h"

namespace ny92 {
namespace {

// Turns streamed bytes into numbered lines, a line into one line of JSON output, and chunks and
// results into binary frames for a pipe. Bytes enter through feed, which hands each ended line to
// complete; finish must follow the last feed, or a last line without a line feed is lost.
// put_chunk and read_chunk must agree field for field, as must result_head and take_result_head.
// Integers travel in the machine's own byte order, so both ends must share it.
void put_u64(std::string& s, uint64_t v) { s.append(reinterpret_cast<const char*>(&v), sizeof v); }
void put_u32(std::string& s, uint32_t v) { s.append(reinterpret_cast<const char*>(&v), sizeof v); }
template <class T>
T get(const char* p) {
  // Copied rather than read through a cast pointer, since p may be unaligned: the text length in a
  // line's head starts at byte 9.
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

constexpr uint32_t kStartFailed = 0xFFFFFFFF;

}  // namespace

void LineSplitter::feed(std::string_view bytes, std::deque<BatchLine>& out) {
  taken_ += static_cast<int64_t>(bytes.size());
  while (!bytes.empty()) {
    started_ = true;
    size_t end = bytes.find('\n');
    std::string_view piece = bytes.substr(0, end);
    if (!too_long_) {
      // Tested before appending, so partial_ never outgrows the cap. A CR counts too: with a cap
      // of 4, "abc" and CR fit, "abcd" and CR do not.
      if (partial_.size() + piece.size() > cap_) {
        too_long_ = true;
        // The swap gives the memory back, where clear() would usually keep the capacity.
        std::string().swap(partial_);
      } else {
        partial_.append(piece);
      }
    }
    if (end == std::string_view::npos) return;
    bytes.remove_prefix(end + 1);
    complete(out);
  }
}

void LineSplitter::finish(std::deque<BatchLine>& out) {
  if (started_) complete(out);
}

void LineSplitter::complete(std::deque<BatchLine>& out) {
  BatchLine line;
  line.number = next_++;
  line.too_long = too_long_;
  if (!too_long_) {
    // Done on the whole line, since the CR and its line feed may come in different feeds.
    if (!partial_.empty() && partial_.back() == '\r') partial_.pop_back();
    line.text = std::move(partial_);
  }
  partial_.clear();
  too_long_ = started_ = false;
  out.push_back(std::move(line));
}

bool batch_line(CalcSession& session, const BatchLine& line, std::string& out) {
  std::string result;
  if (!line.too_long && session.calc(line.text, result)) {
    out += result;
    out += '\n';
    return true;
  }
  if (line.too_long) result = "the line is longer than 64 MB";
  nlohmann::ordered_json error = {{"line", line.number}, {"error", result}};
  // The replace handler turns bytes that are not UTF-8 into U+FFFD; the default one would throw.
  out += error.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  out += '\n';
  return false;
}

// A chunk: u32 count, then for each line u64 number, u8 too_long, u64 length and the text.
void put_chunk(const std::vector<BatchLine>& lines, std::string& frame) {
  put_u32(frame, static_cast<uint32_t>(lines.size()));
  for (const BatchLine& line : lines) {
    put_u64(frame, static_cast<uint64_t>(line.number));
    frame += static_cast<char>(line.too_long);
    put_u64(frame, line.text.size());
    frame += line.text;
  }
}

bool read_chunk(int fd, std::vector<BatchLine>& lines) {
  lines.clear();
  bool end = false;
  char head[sizeof(uint64_t) + 1 + sizeof(uint64_t)];
  if (!platform::read_exact(fd, head, sizeof(uint32_t), end)) return false;
  lines.resize(get<uint32_t>(head));
  for (BatchLine& line : lines) {
    // A false from here on leaves lines partly filled, so the caller must not use them.
    if (!platform::read_exact(fd, head, sizeof head, end)) return false;
    line.number = static_cast<int64_t>(get<uint64_t>(head));
    line.too_long = head[sizeof(uint64_t)] != 0;
    line.text.resize(get<uint64_t>(head + sizeof(uint64_t) + 1));
    if (!platform::read_exact(fd, line.text.data(), line.text.size(), end)) return false;
  }
  return true;
}

// A result: u32 refused count (all ones: the start failed), u64 length and the bytes.
std::string result_head(const ChunkResult& result) {
  std::string head;
  put_u32(head, result.start_failed ? kStartFailed : result.failed);
  put_u64(head, result.output.size());
  return head;
}

void take_result_head(const char* head, ChunkResult& result, uint64_t& length) {
  uint32_t failed = get<uint32_t>(head);
  length = get<uint64_t>(head + sizeof(uint32_t));
  result.start_failed = failed == kStartFailed;
  result.failed = result.start_failed ? 0 : failed;
}

}  // namespace ny92
