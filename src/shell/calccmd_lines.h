// The lines of a batch (--calc-batch): the input cut into numbered lines as it streams in,
// each line's result as one output line, and the frames that carry chunks of lines to a
// worker process and their results back. One line's output is made here for every way of
// running a batch, so that any number of workers writes the same bytes as one process.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace ny92 {

class CalcSession;

// The longest line a batch reads: a longer one is a refused line and the run goes on.
inline constexpr size_t kBatchLineCap = size_t{64} << 20;

// One line of the input: its number (from 1) and its text without the line feed and the CR
// before it; a line over the cap keeps no text.
struct BatchLine {
  int64_t number = 0;
  bool too_long = false;
  std::string text;
};

// Cuts bytes into lines as they come (JSON Lines: a CR before the line feed is dropped, the
// empty text after a last line feed is no line). A line of more than cap bytes before its
// line feed is given as too_long, its bytes not kept.
class LineSplitter {
 public:
  explicit LineSplitter(size_t cap = kBatchLineCap) : cap_(cap) {}
  // Appends the lines the bytes complete to out.
  void feed(std::string_view bytes, std::deque<BatchLine>& out);
  // The end of the input: the last line when it had no line feed.
  void finish(std::deque<BatchLine>& out);
  // Bytes taken so far (line feeds included).
  int64_t bytes_taken() const { return taken_; }

 private:
  void complete(std::deque<BatchLine>& out);
  size_t cap_;
  int64_t next_ = 1;
  int64_t taken_ = 0;
  bool too_long_ = false;
  bool started_ = false;  // bytes of the current line were seen
  std::string partial_;
};

// Computes the line and appends its output line (with its line feed) to out: the computed
// return, or {"line": N, "error": MESSAGE}. Returns false for a refused line.
bool batch_line(CalcSession& session, const BatchLine& line, std::string& out);

// ---- frames between the batch and its workers ----
// To a worker: a chunk of lines. From a worker: the chunk's output, with its count of refused
// lines, or (once, then the worker ends) why it could not start.
void put_chunk(const std::vector<BatchLine>& lines, std::string& frame);
struct ChunkResult {
  bool start_failed = false;
  uint32_t failed = 0;
  std::string output;  // the output lines, or the start failure's message
};
// The head of a result frame; its output follows it.
std::string result_head(const ChunkResult& result);
// A result frame opens with a head of kResultHead bytes, read by take_result_head into
// result (all but the output) and the length of the output that follows.
inline constexpr size_t kResultHead = sizeof(uint32_t) + sizeof(uint64_t);
void take_result_head(const char* head, ChunkResult& result, uint64_t& length);
// Blocking reads of one chunk from a worker's input: false at the end of the input (or on an
// error).
bool read_chunk(int fd, std::vector<BatchLine>& lines);

}  // namespace ny92
