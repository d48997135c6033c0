// The seam between the program and whatever shows its screen and gives it keys: the terminal
// (ncursesw) or the headless backend of tests and scripted runs. Exactly one is installed.
#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace ny92::platform {

// A key as the BIOS keyboard service returns it: the character code, or 0 with the scan code
// of an extended key.
struct KeyPair {
  uint8_t ascii = 0;
  uint8_t scan = 0;
  bool operator==(const KeyPair&) const = default;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Bring what the user sees up to date with the video buffer and cursor.
  virtual void present() = 0;
  // Wait at most timeout_ms (0: only look) for a key; true with the key in out.
  // The headless backend throws OutOfKeys when asked to wait with nothing queued.
  virtual bool next_key(int timeout_ms, KeyPair& out) = 0;
  virtual void beep() = 0;
  // Give the terminal back to its normal state (before running another program, at the
  // end) and take it again. keep_screen leaves the last screen visible after the end.
  virtual void suspend(bool keep_screen) = 0;
  virtual void resume() = 0;
};

// Thrown by the headless backend when the program waits for a key and the script is done.
// It carries the screen as it stood at that moment (25 lines of UTF-8): windows taken down
// while the throw unwinds them are still in it, as a terminal would show them.
struct OutOfKeys : std::runtime_error {
  explicit OutOfKeys(std::string screen_then = {})
      : std::runtime_error("ran out of keys"), screen(std::move(screen_then)) {}
  std::string screen;
};

// Thrown by the terminal backend when the user asks to leave while the terminal is too small
// to show the program (Q or Ctrl+C at the waiting message): the caller ends the program as
// after Q at the main menu, with the terminal given back.
struct LeaveRequested : std::runtime_error {
  LeaveRequested() : std::runtime_error("left while the terminal was too small") {}
};

// Installs the backend (replacing any earlier one). Until one is installed a headless
// backend with an empty queue stands in.
void set_backend(std::unique_ptr<Backend> backend);
Backend& backend();

}  // namespace ny92::platform
