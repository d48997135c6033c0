// Host files named on the command line of the headless commands: an input read as a stream of
// bytes under a limit, and an output that appears whole or not at all (a regular file) or is
// written as a stream (standard output, a FIFO, a device), never replaced.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace ny92::platform {

// ---- writes -------------------------------------------------------------------------------

// Writes all n bytes to fd, going on after interrupted and short writes (a non-blocking
// descriptor is waited on); false with errno when a write fails. Once a stop signal was
// caught (stop_asked in workers.h) it never blocks: it gives up (EINTR) as soon as the
// stream takes no more at once, so a stuck output cannot hold a stopping program.
// Async-signal-safe.
bool write_all(int fd, const char* p, size_t n);

// ---- inputs -------------------------------------------------------------------------------

enum class InputStatus {
  ok,
  cannot_open,   // missing, no permission, ... (error_number says which)
  not_a_stream,  // a directory, or anything else read() does not give bytes of
  too_large,     // more than the limit asked for
  read_error,    // a read failed part way (error_number says why)
};

// One named input ("-": standard input, left open at the end): a regular file, a FIFO or a
// device, read front to back. A FIFO is opened as its writer allows (open may wait for one).
class InputStream {
 public:
  InputStream() = default;
  ~InputStream();
  InputStream(const InputStream&) = delete;
  InputStream& operator=(const InputStream&) = delete;

  // ok, cannot_open or not_a_stream.
  InputStatus open(const char* name);
  // The rest of the stream appended to out: ok at its end; too_large as soon as more than
  // limit bytes would have been taken (out then holds a part).
  InputStatus read_all(std::string& out, size_t limit);
  // The next line into line, without its line feed (a CR before it is kept): ok; too_long
  // when the line has more than limit bytes (line then empty; the rest of it is skipped, so
  // the next call reads the next line); end at the end of the stream (no line: the empty text
  // after a last line feed is no line); read_error.
  enum class Line { ok, too_long, end, read_error };
  Line read_line(std::string& line, size_t limit);
  int error_number() const { return errno_; }
  // For a caller that waits on the descriptor itself (a batch read in blocks): the
  // descriptor, the bytes of a regular file (-1 for a pipe, a terminal or the like), and up
  // to n bytes read at once into buf: the count, 0 at the end, -1 on an error, -2 when a
  // signal came first or nothing is there yet (nothing read). Not mixed with read_line.
  int fd() const { return fd_; }
  long long size() const { return size_; }
  long read_some(char* buf, size_t n);

 private:
  int fill();  // more bytes into buf_: their count, 0 at the end, -1 on error

  int fd_ = -1;
  bool owned_ = false;
  int errno_ = 0;
  long long size_ = -1;
  std::string buf_;  // bytes read ahead by read_line
  size_t pos_ = 0;
};

// The whole input into out, at most limit bytes; error_number set for cannot_open and
// read_error.
InputStatus read_input_file(const char* name, size_t limit, std::string& out, int& error_number);

// ---- outputs ------------------------------------------------------------------------------

// One named output (nullptr or "-": standard output). A name that leads (through any
// symlinks, which stay) to a regular file or to nothing is written into a temporary file
// beside its target, forced to the disk and renamed over it only by commit(): until then, and
// when anything fails, the old file stays as it was and the temporary file is removed (also
// when a signal ends the program). Anything else (standard output, a FIFO, a character or
// block device) is written as a stream, never unlinked, replaced or truncated. A directory
// or a socket is refused.
class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();  // discard() unless committed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // false when it cannot be written (error_number says why: EISDIR for a directory).
  bool open(const char* name);
  // false once any write failed (EFBIG past a file size limit, EPIPE, ENOSPC ...); later
  // writes then do nothing.
  bool write(std::string_view bytes);
  // Completes the output: a file forced to the disk and renamed into place (the directory
  // forced too), a stream closed (standard output flushed, left open). false, nothing
  // replaced, when anything failed.
  bool commit();
  // Abandons the output: the temporary file removed, a stream left as it is.
  void discard();
  bool is_stream() const { return temp_.empty(); }
  int error_number() const { return errno_; }

 private:
  int fd_ = -1;
  bool owned_ = false;   // fd_ is ours to close (not standard output)
  bool failed_ = false;
  int errno_ = 0;
  int cleanup_slot_ = -1;
  std::string target_;   // the regular file replaced by commit
  std::string temp_;     // the temporary file beside it ("" for a stream)
};

// open, write and commit in one; false with error_number when any step failed.
bool write_output_file(const char* name, std::string_view bytes, int& error_number);

// Places bytes as a new file `path`, whole or not at all: written beside it, forced to the
// disk and linked into place only when no file of that name is there (an existing one is
// never replaced: EEXIST). false with error_number when any step failed; nothing is left.
bool write_new_file(const std::string& path, std::string_view bytes, int& error_number);

// Gives each of standard input, output and error that is closed a stand-in that reads as
// empty and fails every write (one end of a pipe), so that no file the program opens later
// takes its number and receives what was meant for it.
void guard_standard_fds();

}  // namespace ny92::platform
