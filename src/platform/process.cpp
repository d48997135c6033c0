// Starting another program in place of this one, and the clock (real or fixed).
#include "platform/process.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>

#include "platform/backend.h"
#include "platform/dos.h"
#include "platform/printer.h"

namespace ny92::platform {
namespace {

// A file the host can run: an ELF image or a script with "#!".
bool runnable_format(const std::filesystem::path& path) {
  // A file that cannot be opened or is empty yields a count of 0 and so false. The count also lets
  // a two-byte "#!" file pass while an ELF match needs all four bytes.
  char head[4] = {};
  std::ifstream in(path, std::ios::binary);
  in.read(head, sizeof head);
  std::streamsize n = in.gcount();
  if (n >= 4 && head[0] == '\x7f' && head[1] == 'E' && head[2] == 'L' && head[3] == 'F') return true;
  return n >= 2 && head[0] == '#' && head[1] == '!';
}

// The DOS error number for a failed host exec.
int exec_error(int err) {
  // Whatever has no case of its own, EACCES and ENOEXEC among them, becomes 8, the answer dos_exec
  // also gives for a file that fails its own checks.
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      return 2;
    case ENOMEM:
      return 12;
    case E2BIG:
      return 7;
    default:
      return 8;
  }
}

// Two fields are needed because an empty fixed has two meanings: nothing looked up yet, or the
// real clock chosen.
struct Clock {
  bool decided = false;  // the environment was read or the clock was set
  std::optional<DosDateTime> fixed;
};

Clock& clock_state() {
  static Clock c;
  return c;
}

}  // namespace

// Returns only on failure, since a successful execv replaces the process. The checks come first so
// that a missing or unsuitable file is refused before printers and screen are touched.
int dos_exec(std::string_view dos_path, const std::vector<std::string>& args) {
  auto host = dos_host_path(dos_path);
  struct stat st {};
  if (!host || ::stat(host->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 2;
  if (::access(host->c_str(), X_OK) != 0 || !runnable_format(*host)) return 8;

  // The program sees the DOS path as its argv[0], not the host path. argv points into these
  // strings, so words must be complete before the pointers are taken.
  std::vector<std::string> words{std::string(dos_path)};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  // Exit handlers do not run across an exec, so print runs and pipes are finished here; this can
  // wait for a pipe's command to end. Stdio buffers would be lost likewise, hence the flush.
  for (int port = 0; port < 4; ++port) printer_close(port);
  std::fflush(nullptr);
  backend().suspend(false);
  ::execv(host->c_str(), argv.data());
  // Saved at once, because calls made inside resume() could overwrite errno.
  int err = errno;
  backend().resume();
  return exec_error(err);
}

// Accepts exactly "YYYY-MM-DD HH:MM", as in "2024-02-29 13:05"; out is left untouched on failure.
bool dos_parse_clock(std::string_view text, DosDateTime& out) {
  if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':')
    return false;
  // Digits only, so signs and blanks fail; at most four digits are read, so v cannot overflow.
  auto num = [&](size_t at, size_t len, int& v) {
    v = 0;
    for (size_t i = at; i < at + len; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      v = v * 10 + (text[i] - '0');
    }
    return true;
  };
  DosDateTime t{};
  if (!num(0, 4, t.year) || !num(5, 2, t.month) || !num(8, 2, t.day) || !num(11, 2, t.hour) ||
      !num(14, 2, t.minute))
    return false;
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (t.year % 4 == 0 && t.year % 100 != 0) || t.year % 400 == 0;
  // The month must be proved 1 to 12 before it indexes days. February 2024 then allows 28 + 1 = 29
  // days, February 2023 only 28.
  if (t.year < 1980 || t.year > 2099 || t.month < 1 || t.month > 12 || t.hour > 23 || t.minute > 59) return false;
  int month_days = days[t.month - 1] + (t.month == 2 && leap ? 1 : 0);
  if (t.day < 1 || t.day > month_days) return false;
  out = t;
  return true;
}

DosDateTime dos_now() {
  Clock& c = clock_state();
  if (!c.decided) {
    // Set even when NY92_CLOCK is absent or malformed, so the variable is consulted at most once
    // and a bad value means the real clock.
    c.decided = true;
    DosDateTime t{};
    if (const char* env = std::getenv("NY92_CLOCK"); env && dos_parse_clock(env, t)) c.fixed = t;
  }
  if (c.fixed) return *c.fixed;
  time_t now = std::time(nullptr);
  struct tm lt {};
  localtime_r(&now, &lt);
  // struct tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
  return {lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday, lt.tm_hour, lt.tm_min, lt.tm_sec};
}

void dos_set_fixed_clock(const DosDateTime* fixed) {
  Clock& c = clock_state();
  // Marks the choice as made, so a null argument selects the real clock and NY92_CLOCK is not read
  // afterwards.
  c.decided = true;
  c.fixed = fixed ? std::optional<DosDateTime>(*fixed) : std::nullopt;
}

}  // namespace ny92::platform
