// The key decoder: turns the bytes a terminal sends (xterm, tmux, the Linux console, rxvt)
// into the BIOS key pairs of keys.h. Pure: the caller feeds bytes with the time they arrived
// and calls tick() when deadline() passes, so tests control the clock.
//
// An ESC starts a sequence; an ESC with nothing after it for esc_delay_ms is the Esc key, an
// ESC followed by a key within the delay is Alt+key. Complete sequences that mean no key are
// swallowed whole. UTF-8 characters become their code page 437 byte, or nothing when the code
// page lacks them. Decoding does not depend on how the bytes were split between feeds.
#pragma once
#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <string_view>

#include "platform/backend.h"

namespace ny92::platform {

class KeyDecoder {
 public:
  static constexpr int64_t kEscDelayMs = 25;
  static constexpr int64_t kNoDeadline = std::numeric_limits<int64_t>::max();

  explicit KeyDecoder(int64_t esc_delay_ms = kEscDelayMs) : delay_(esc_delay_ms) {}

  // One byte read from the terminal at now_ms (a pending sequence whose time ran out is
  // settled first, as tick(now_ms) would).
  void feed(uint8_t byte, int64_t now_ms);
  void feed(std::string_view bytes, int64_t now_ms);
  // Settles a pending ESC or sequence when its deadline has passed.
  void tick(int64_t now_ms);
  // The oldest decoded key; false when none is waiting.
  bool pop(KeyPair& out);
  bool has_key() const { return !keys_.empty(); }
  // When tick() must next be called; kNoDeadline when nothing is pending.
  int64_t deadline() const;
  // Forgets pending bytes and keys (after another program had the terminal).
  void reset();

 private:
  enum class State { Ground, Esc, Csi, Ss3, LinuxFkey, Utf8 };

  void ground(uint8_t b, int64_t now);
  void after_esc(uint8_t b, int64_t now);
  void in_sequence(uint8_t b, int64_t now);
  void linux_fkey(uint8_t b, int64_t now);
  void utf8(uint8_t b, int64_t now);
  void abort_and_refeed(uint8_t b, int64_t now);
  void emit(KeyPair k) { keys_.push_back(k); }

  int64_t delay_;
  State state_ = State::Ground;
  int64_t last_ = 0;       // time of the last byte of a pending ESC sequence
  std::string seq_;        // parameter and intermediate bytes of a pending CSI or SS3
  char32_t cp_ = 0;        // UTF-8 character being assembled
  int need_ = 0;           // continuation bytes still expected
  char32_t min_ = 0;       // smallest code point the lead byte allows (no overlong forms)
  std::deque<KeyPair> keys_;
};

}  // namespace ny92::platform
