// Buffered DOS streams: host files in text or binary mode, and the printer devices.
//
// Text mode: a line feed is written as CR LF; every CR is dropped on reading. Binary mode
// moves bytes unchanged. Each write call (fputc, fputs, fwrite) is one write for the injected
// faults: it fails whole, with nothing written, when a fault applies.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <unordered_set>

#include "platform/dos.h"
#include "platform/dos_internal.h"
#include "platform/printer.h"

namespace ny92::platform {

class DosStream {
 public:
  FILE* file = nullptr;  // the host file; nullptr for a printer port
  int port = -1;         // printer port, when a device
  bool text = true;
  bool eof = false;
  bool error = false;
  bool closed = false;   // closed by dos_fcloseall: every use fails until dos_fclose frees it
};

namespace {

// Every stream not yet freed, so that dos_fcloseall can reach them.
std::unordered_set<DosStream*>& live_streams() {
  static std::unordered_set<DosStream*> set;
  return set;
}

DosStream* track(DosStream* s) {
  live_streams().insert(s);
  return s;
}

struct OpenMode {
  char kind = 'r';  // r, w or a
  bool plus = false;
  bool text = true;
};

std::optional<OpenMode> parse_mode(std::string_view m) {
  if (m.empty() || (m[0] != 'r' && m[0] != 'w' && m[0] != 'a')) return std::nullopt;
  OpenMode r;
  r.kind = m[0];
  bool chosen = false;  // t or b given
  for (char c : m.substr(1)) {
    if (c == '+' && !r.plus) {
      r.plus = true;
    } else if ((c == 't' || c == 'b') && !chosen) {
      chosen = true;
      r.text = c == 't';
    } else {
      return std::nullopt;
    }
  }
  return r;
}

// The open(2) flags of a mode, as fopen takes them.
int host_flags(const OpenMode& m) {
  int access = m.plus ? O_RDWR : m.kind == 'r' ? O_RDONLY : O_WRONLY;
  if (m.kind == 'w') return access | O_CREAT | O_TRUNC;
  if (m.kind == 'a') return access | O_CREAT | O_APPEND;
  return access;
}

// The DOS critical-error code for a printer status that refused a byte.
int printer_error_code(uint8_t status) {
  if (status & 0x20) return 9;   // out of paper
  if (status & 0x01) return 2;   // time-out: not ready
  return 10;                     // write fault
}

bool send_to_port(DosStream* s, const char* p, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    uint8_t status = 0x90;
    if (s->text && p[i] == '\n') status = printer_write(s->port, '\r');
    if (status == 0x90) status = printer_write(s->port, static_cast<uint8_t>(p[i]));
    if (status != 0x90) {
      dos_critical_error(printer_error_code(status));
      return false;
    }
  }
  return true;
}

bool send_to_file(DosStream* s, const char* p, size_t n) {
  if (!s->text) return std::fwrite(p, 1, n, s->file) == n;
  while (n > 0) {
    const void* lf = std::memchr(p, '\n', n);
    size_t run = lf ? static_cast<const char*>(lf) - p : n;
    if (std::fwrite(p, 1, run, s->file) != run) return false;
    if (lf && std::fwrite("\r\n", 1, 2, s->file) != 2) return false;
    size_t used = lf ? run + 1 : run;
    p += used;
    n -= used;
  }
  return true;
}

// One write call: all of it, translated, or (under a fault) nothing.
bool put_bytes(DosStream* s, const char* p, size_t n) {
  if (!s || s->closed) return false;
  if (n == 0) return true;
  if (!detail::dos_write_permitted()) {
    s->error = true;
    return false;
  }
  bool ok = s->port >= 0 ? send_to_port(s, p, n) : send_to_file(s, p, n);
  if (!ok) {
    s->error = true;
    return false;
  }
  detail::dos_write_done();
  return true;
}

int get_byte(DosStream* s) {
  if (!s || !s->file) return -1;
  for (;;) {
    int c = std::getc(s->file);
    if (c == EOF) {
      if (std::ferror(s->file)) s->error = true;
      else s->eof = true;
      return -1;
    }
    if (!(s->text && c == '\r')) return c;
  }
}

}  // namespace

DosStream* dos_fopen(std::string_view dos_path, std::string_view mode) {
  auto m = parse_mode(mode);
  if (!m) return nullptr;
  if (int port = printer_port_of(dos_path); port >= 0) {
    if (m->kind == 'r' && !m->plus) return nullptr;  // a printer cannot be read
    auto* s = new DosStream;
    s->port = port;
    s->text = m->text;
    return track(s);
  }
  auto r = detail::dos_resolve(dos_path);
  if (!r) return nullptr;
  int fd = detail::dos_open_file(*r, host_flags(*m));
  if (fd < 0) return nullptr;
  std::string host_mode(1, m->kind);
  if (m->plus) host_mode += '+';
  host_mode += 'b';  // binary: the translation is ours (the descriptor is close-on-exec)
  FILE* f = ::fdopen(fd, host_mode.c_str());
  if (!f) {
    ::close(fd);
    return nullptr;
  }
  auto* s = new DosStream;
  s->file = f;
  s->text = m->text;
  return track(s);
}

namespace {
// Closes the host side of a stream; the object stays until dos_fclose frees it.
int close_host(DosStream* s) {
  if (s->closed) return -1;
  int rc = 0;
  if (s->file) rc = std::fclose(s->file) == 0 ? 0 : -1;
  else printer_close(s->port);
  s->file = nullptr;
  s->port = -1;
  s->closed = true;
  s->error = true;
  return rc;
}
}  // namespace

int dos_fclose(DosStream* s) {
  if (!s || !live_streams().erase(s)) return -1;
  int rc = close_host(s);
  delete s;
  return rc;
}

int dos_fcloseall() {
  int n = 0;
  for (DosStream* s : live_streams())
    if (!s->closed) { close_host(s); ++n; }
  return n;
}

int dos_fgetc(DosStream* s) { return get_byte(s); }

int dos_fputc(int c, DosStream* s) {
  char b = static_cast<char>(c);
  return put_bytes(s, &b, 1) ? static_cast<unsigned char>(b) : -1;
}

size_t dos_fread(void* buf, size_t size, size_t count, DosStream* s) {
  if (!s || !s->file || size == 0 || count == 0) return 0;
  if (!s->text) {
    size_t n = std::fread(buf, size, count, s->file);
    if (n < count) (std::ferror(s->file) ? s->error : s->eof) = true;
    return n;
  }
  auto* out = static_cast<unsigned char*>(buf);
  size_t total = size * count, got = 0;
  for (int c; got < total && (c = get_byte(s)) >= 0;) out[got++] = static_cast<unsigned char>(c);
  return got / size;
}

size_t dos_fwrite(const void* buf, size_t size, size_t count, DosStream* s) {
  if (size == 0 || count == 0) return 0;
  return put_bytes(s, static_cast<const char*>(buf), size * count) ? count : 0;
}

int dos_fputs(std::string_view text, DosStream* s) {
  return put_bytes(s, text.data(), text.size()) ? 0 : -1;
}

char* dos_fgets(char* buf, int n, DosStream* s) {
  if (!buf || n <= 0) return nullptr;
  int i = 0;
  while (i < n - 1) {
    int c = get_byte(s);
    if (c < 0) break;
    buf[i++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  if (i == 0 && n > 1) return nullptr;
  buf[i] = '\0';
  return buf;
}

int dos_fseek(DosStream* s, long offset, int whence) {
  if (!s || !s->file || std::fseek(s->file, offset, whence) != 0) return -1;
  s->eof = false;
  return 0;
}

long dos_ftell(DosStream* s) { return s && s->file ? std::ftell(s->file) : -1; }

int dos_fflush(DosStream* s) {
  if (!s || s->closed) return -1;
  if (!s->file) return 0;  // printer streams are unbuffered
  if (std::fflush(s->file) == 0) return 0;
  s->error = true;
  return -1;
}

int dos_fsync(DosStream* s) {
  if (dos_fflush(s) != 0) return -1;
  if (!s->file) return 0;
  if (!detail::dos_op_permitted() || ::fsync(::fileno(s->file)) != 0) {
    s->error = true;
    return -1;
  }
  detail::dos_op_done();
  return 0;
}

bool dos_feof(DosStream* s) { return s && s->eof; }
bool dos_ferror(DosStream* s) { return !s || s->error; }

}  // namespace ny92::platform
