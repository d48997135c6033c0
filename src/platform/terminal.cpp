// The terminal backend. ncursesw sets the terminal's modes up and restores them; the bytes
// in and out are ours: keys are read from the tty and decoded by KeyDecoder, the screen is
// drawn by Renderer. The terminal is given back on every way out: suspend(), exit (atexit),
// every terminating signal that can be caught, and stop/continue.
#include "platform/terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

#include "platform/cleanup.h"
#include "platform/hostio.h"
#include "platform/keydecode.h"
#include "platform/render.h"
#include "platform/video.h"

namespace ny92::platform {
namespace {

// State the signal handlers use: plain data, set up before the handlers are installed.
volatile sig_atomic_t g_active = 0;  // 1 while the program owns the terminal
constexpr int kIn = STDIN_FILENO, kOut = STDOUT_FILENO;
termios g_shell_modes, g_prog_modes;
char g_leave[256];  // bytes that give the screen back (modes, cursor, alternate screen off)
size_t g_leave_len = 0;
char g_enter[256];  // bytes that take it again after a stop
size_t g_enter_len = 0;
int g_wake[2] = {-1, -1};  // self-pipe: 'W' the size changed, 'C' continued after a stop

// Our own modes on top of ncurses': normal cursor keys, numeric keypad.
constexpr const char* kKeyModes = "\x1b[?1l\x1b>";
// Attributes off, autowrap back on, cursor shown.
constexpr const char* kPlainModes = "\x1b[0m\x1b[?7h\x1b[?25h";

// The terminal's bytes go out through platform::write_all (hostio.h, async-signal-safe); a
// terminal that is gone takes nothing more and the program goes on to its end.
using ny92::platform::write_all;
void write_all(const std::string& s) { write_all(kOut, s.data(), s.size()); }

void wake(char why) {
  int saved = errno;
  if (g_wake[1] >= 0) { ssize_t r = write(g_wake[1], &why, 1); (void)r; }
  errno = saved;
}

// Async-signal-safe: the terminal back to the shell, leaving the program's screen.
void leave_in_handler() {
  if (!g_active) return;
  g_active = 0;
  write_all(kOut, g_leave, g_leave_len);
  tcsetattr(kIn, TCSADRAIN, &g_shell_modes);
}

void on_winch(int) { wake('W'); }

// Terminating signals: restore, then die of the same signal (the handler was reset).
void on_terminate(int sig) {
  leave_in_handler();
  raise(sig);
}

void on_stop(int) {
  int saved = errno;
  bool was_active = g_active;
  leave_in_handler();
  signal(SIGTSTP, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(SIGTSTP);  // stopped here until continued
  struct sigaction sa {};
  sa.sa_handler = on_stop;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTSTP, &sa, nullptr);
  if (was_active) {
    tcsetattr(kIn, TCSADRAIN, &g_prog_modes);
    write_all(kOut, g_enter, g_enter_len);
    g_active = 1;
    wake('C');
  }
  errno = saved;
}

void install_handlers() {
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = on_winch;
  sa.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &sa, nullptr);
  sa.sa_handler = on_stop;
  sa.sa_flags = 0;
  sigaction(SIGTSTP, &sa, nullptr);
  sa.sa_handler = on_terminate;
  sa.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (int sig : terminating_signals()) take_signal(sig, sa);  // one ignored at start stays so
  // A write past a file size limit or into a closed pipe fails (a save then reports it)
  // instead of ending the program.
  catch_write_error_signals();
}

void append_fixed(char* buf, size_t& len, size_t cap, const char* s) {
  if (!s) return;
  size_t n = std::strlen(s);
  if (len + n > cap) return;
  std::memcpy(buf + len, s, n);
  len += n;
}

// A terminfo string capability, nullptr when absent.
const char* cap(const char* name) {
  char* s = tigetstr(name);
  return (s == nullptr || s == reinterpret_cast<char*>(-1)) ? nullptr : s;
}

int64_t now_ms() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

class TerminalBackend;
TerminalBackend* g_backend = nullptr;

class TerminalBackend final : public Backend {
 public:
  explicit TerminalBackend(bool (*unsaved_work)()) : unsaved_work_(unsaved_work) {}
  ~TerminalBackend() override {
    if (!suspended_) suspend(true);
    if (g_backend == this) g_backend = nullptr;
  }

  bool start(std::string& error);
  void present() override;
  bool next_key(int timeout_ms, KeyPair& out) override;
  void beep() override { write_all(kOut, "\a", 1); }
  void suspend(bool keep_screen) override;
  void resume() override;

 private:
  void read_size();
  void check_size();
  void show_too_small();
  void take_keys_while_small();
  void handle_wake();
  void read_input();
  void redraw() { renderer_.invalidate(); shown_ = 0; present(); }

  SCREEN* screen_ = nullptr;
  bool sixteen_ = true;
  bool has_alternate_screen_ = false;
  bool suspended_ = true;
  bool too_small_ = false;
  bool leave_asked_ = false;  // Q pressed once at the too-small message with work unsaved
  int rows_ = 0, cols_ = 0;
  uint64_t shown_ = 0;  // video_generation() of what the terminal shows; 0 none
  KeyDecoder keys_;
  Renderer renderer_;
  bool (*unsaved_work_)() = nullptr;
};

void at_exit() {
  if (g_backend) g_backend->suspend(true);
}

bool TerminalBackend::start(std::string& error) {
  if (!isatty(kIn)) { error = "standard input is not a terminal"; return false; }
  if (!isatty(kOut)) { error = "standard output is not a terminal"; return false; }
  // Only the character type: number formatting stays in the C locale. ncursesw needs a
  // UTF-8 character type or it drops every non-ASCII character.
  if (!std::setlocale(LC_CTYPE, "") || std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
    std::setlocale(LC_CTYPE, "C.UTF-8");
  if (tcgetattr(kIn, &g_shell_modes) != 0) { error = "cannot read the terminal's modes"; return false; }
  const char* term = std::getenv("TERM");
  screen_ = newterm(nullptr, stdout, stdin);
  if (!screen_) {
    error = std::string("cannot set up the terminal (TERM=") + (term ? term : "") + ")";
    return false;
  }
  if (!cap("cup")) {
    endwin();
    error = std::string("the terminal (TERM=") + (term ? term : "") + ") cannot move its cursor";
    return false;
  }
  raw();
  noecho();
  nonl();
  sixteen_ = tigetnum("colors") >= 16;
  renderer_ = Renderer(sixteen_);
  const char* smcup = cap("smcup");
  const char* rmcup = cap("rmcup");
  has_alternate_screen_ = rmcup != nullptr && *rmcup != 0;

  g_leave_len = g_enter_len = 0;
  append_fixed(g_leave, g_leave_len, sizeof g_leave, kPlainModes);
  append_fixed(g_leave, g_leave_len, sizeof g_leave, rmcup);
  append_fixed(g_enter, g_enter_len, sizeof g_enter, smcup);
  append_fixed(g_enter, g_enter_len, sizeof g_enter, kKeyModes);
  if (g_wake[0] < 0 && pipe2(g_wake, O_NONBLOCK | O_CLOEXEC) != 0) {
    endwin();
    error = "cannot create a pipe";
    return false;
  }

  refresh();  // ncurses' set-up output: the alternate screen, cleared
  write_all(kOut, kKeyModes, std::strlen(kKeyModes));
  tcgetattr(kIn, &g_prog_modes);
  install_handlers();  // after newterm, which may have installed its own
  static bool registered = false;
  if (!registered) { std::atexit(at_exit); registered = true; }
  g_backend = this;
  g_active = 1;
  suspended_ = false;
  check_size();
  redraw();
  return true;
}

void TerminalBackend::present() {
  if (suspended_ || too_small_) return;
  if (shown_ != 0 && video_generation() == shown_) return;
  const uint8_t* cells = video_cells();
  CursorState cursor;
  video_get_cursor_pos(cursor.row, cursor.col);
  cursor.visible = video_cursor_visible();
  write_all(renderer_.update(cells, cursor));
  shown_ = video_generation();
}

void TerminalBackend::read_size() {
  winsize ws{};
  if (ioctl(kOut, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    rows_ = ws.ws_row;
    cols_ = ws.ws_col;
  } else {
    rows_ = LINES;
    cols_ = COLS;
  }
  resizeterm(rows_, cols_);  // ncurses' own idea of the size, for endwin()
}

// Reads the size; when too small shows lines saying so and how to leave (the next redraw is
// full).
void TerminalBackend::check_size() {
  read_size();
  too_small_ = rows_ < kRows || cols_ < kCols;
  if (!too_small_) leave_asked_ = false;
  if (too_small_) show_too_small();
}

void TerminalBackend::show_too_small() {
  std::string msg = "\x1b[0m\x1b[?25l\x1b[H\x1b[2JThe terminal is " + std::to_string(cols_) + "x" +
                    std::to_string(rows_) + "; ny92 needs at least 80x25.\r\n";
  if (leave_asked_)
    msg += "The return in memory is not saved.\r\nEnlarge the window to save it, or press Q or\r\n"
           "Ctrl+C again to leave without saving.";
  else
    msg += "Enlarge the window, or press Q or Ctrl+C to leave.";
  write_all(msg);
  renderer_.invalidate();
  shown_ = 0;
}

// While the terminal is too small nothing can be seen, so keys are not handed on; Q or
// Ctrl+C leaves (after a second press when work would be lost).
void TerminalBackend::take_keys_while_small() {
  KeyPair k;
  bool leave = false;
  while (keys_.pop(k))
    if (k.ascii == 'Q' || k.ascii == 'q' || k.ascii == 0x03) leave = true;
  if (!leave) return;
  if (leave_asked_ || !unsaved_work_ || !unsaved_work_()) throw LeaveRequested();
  leave_asked_ = true;
  show_too_small();
}

void TerminalBackend::handle_wake() {
  char buf[64];
  bool any = false;
  while (read(g_wake[0], buf, sizeof buf) > 0) any = true;
  if (!any || suspended_) return;
  check_size();
  if (!too_small_) redraw();
}

void TerminalBackend::read_input() {
  char buf[256];
  ssize_t n = read(kIn, buf, sizeof buf);
  if (n > 0) {
    keys_.feed(std::string_view(buf, static_cast<size_t>(n)), now_ms());
    if (too_small_) take_keys_while_small();
    return;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  raise(SIGHUP);  // the terminal has gone away
}

bool TerminalBackend::next_key(int timeout_ms, KeyPair& out) {
  const int64_t until = timeout_ms < 0 ? KeyDecoder::kNoDeadline : now_ms() + timeout_ms;
  for (;;) {
    keys_.tick(now_ms());
    if (too_small_) take_keys_while_small();
    if (keys_.pop(out)) return true;
    int64_t now = now_ms();
    int64_t wake_at = std::min(until, keys_.deadline());
    int wait = wake_at == KeyDecoder::kNoDeadline ? -1
               : static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(wake_at - now, 1 << 30)));
    pollfd fds[2] = {{kIn, POLLIN, 0}, {g_wake[0], POLLIN, 0}};
    int n = poll(fds, 2, wait);
    if (n < 0 && errno != EINTR) return false;
    if (n > 0 && fds[1].revents) handle_wake();
    if (n > 0 && fds[0].revents) read_input();
    if (keys_.has_key()) continue;
    if (now_ms() >= until) {
      keys_.tick(now_ms());
      if (too_small_) take_keys_while_small();
      return keys_.pop(out);
    }
  }
}

void TerminalBackend::suspend(bool keep_screen) {
  if (suspended_) return;
  suspended_ = true;
  write_all(kOut, kPlainModes, std::strlen(kPlainModes));
  endwin();  // the shell's modes and the normal screen back
  g_active = 0;
  if (keep_screen) {
    // The last screen stays where it was drawn: on the normal screen it is printed again
    // from the top left, down to the row above the program's cursor (the farewell's blank
    // rows below it are not printed), and the shell's prompt follows there; without an
    // alternate screen it is still there.
    if (!has_alternate_screen_) {
      write_all(std::string("\r\n"));
    } else if (!too_small_) {
      int row = 0, col = 0;
      video_get_cursor_pos(row, col);
      const uint8_t* cells = video_cells();
      write_all("\x1b[H\x1b[J" + render_lines(cells, sixteen_, rows_to_leave(cells, row)));
    }
  }
}

void TerminalBackend::resume() {
  if (!suspended_) return;
  read_size();
  refresh();  // ncurses' modes and the alternate screen again, cleared
  write_all(kOut, kKeyModes, std::strlen(kKeyModes));
  g_active = 1;
  suspended_ = false;
  keys_.reset();
  check_size();
  if (!too_small_) redraw();
}

}  // namespace

bool install_terminal(std::string& error, bool (*unsaved_work)()) {
  auto backend = std::make_unique<TerminalBackend>(unsaved_work);
  if (!backend->start(error)) return false;
  set_backend(std::move(backend));
  return true;
}

}  // namespace ny92::platform
