// The headless backend: keys from a queue (pushed by a test or read from a key script), the
// screen read back as text and attributes, beeps counted. When the program waits for a key
// and the queue is empty the run ends by OutOfKeys, so no scripted run can hang.
//
// Key script syntax: tokens separated by blanks or line ends; "#" starts a comment to the end
// of the line. A token is a key name from the key table (Tab, Enter, Esc, F1 to F12, Alt+Q,
// Shift+Tab, Ctrl+End, Home, Up, PgDn, ... letter case ignored), a single printable
// character (typed as itself), or a double-quoted text typed character by character (\" and
// \\ inside it stand for " and \; UTF-8 is converted to code page 437).
#pragma once
#include <deque>
#include <string>
#include <string_view>

#include "platform/backend.h"

namespace ny92::platform {

class HeadlessBackend : public Backend {
 public:
  void present() override { ++presents_; }
  bool next_key(int timeout_ms, KeyPair& out) override;
  void beep() override { ++beeps_; }
  void suspend(bool) override { ++suspends_; }
  void resume() override {}

  void push(KeyPair key) { keys_.push_back(key); }
  void type(std::string_view cp437_text);  // each byte as its own key
  // Queues the keys of a script; throws std::invalid_argument naming the bad token.
  void push_script(std::string_view script);
  size_t pending() const { return keys_.size(); }

  int beeps() const { return beeps_; }
  int presents() const { return presents_; }
  int suspends() const { return suspends_; }

 private:
  std::deque<KeyPair> keys_;
  int beeps_ = 0, presents_ = 0, suspends_ = 0;
};

// Installs a fresh headless backend and returns it (owned by the platform).
HeadlessBackend& install_headless();

// Parses a key script into keys (the syntax above); throws std::invalid_argument.
std::deque<KeyPair> parse_key_script(std::string_view script);

// The screen as 25 lines of 80 characters in UTF-8, each ended by "\n".
std::string screen_text();
// One row (1-based) as UTF-8, trailing blanks kept.
std::string screen_row(int row);
// The character byte and attribute of a cell (1-based row and column).
uint8_t screen_char(int row, int col);
uint8_t screen_attr(int row, int col);

}  // namespace ny92::platform
