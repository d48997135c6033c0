// Headless backend and key scripts.
#include "platform/headless.h"

#include <stdexcept>

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/keys.h"
#include "platform/video.h"

namespace ny92::platform {

// A timeout of 0 is a poll, so an empty queue just answers false; every other timeout throws
// OutOfKeys, carrying the screen text as it stands at that moment.
bool HeadlessBackend::next_key(int timeout_ms, KeyPair& out) {
  if (keys_.empty()) {
    if (timeout_ms == 0) return false;
    throw OutOfKeys(screen_text());
  }
  out = keys_.front();
  keys_.pop_front();
  return true;
}

void HeadlessBackend::type(std::string_view text) {
  for (unsigned char c : text) keys_.push_back({c, 0});
}

void HeadlessBackend::push_script(std::string_view script) {
  // The whole script is parsed before the first key is queued, so a bad token throws with the
  // queue unchanged.
  for (KeyPair k : parse_key_script(script)) keys_.push_back(k);
}

std::deque<KeyPair> parse_key_script(std::string_view s) {
  std::deque<KeyPair> keys;
  size_t i = 0;
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (i < s.size()) {
    if (blank(s[i])) { ++i; continue; }
    // A comment starts only where a token could start: in "a#b" the # belongs to the token, and a
    // # to be typed must be quoted.
    if (s[i] == '#') {
      while (i < s.size() && s[i] != '\n') ++i;
      continue;
    }
    if (s[i] == '"') {
      std::string utf8;
      size_t j = i + 1;
      // A backslash takes the following byte literally, so \" does not end the text.
      for (; j < s.size() && s[j] != '"'; ++j) {
        if (s[j] == '\\' && j + 1 < s.size()) ++j;
        utf8 += s[j];
      }
      if (j >= s.size()) throw std::invalid_argument("unterminated text in key script");
      std::string bytes;
      if (!utf8_to_cp437(utf8, bytes))
        throw std::invalid_argument("text not in code page 437: \"" + utf8 + "\"");
      for (unsigned char c : bytes) keys.push_back({c, 0});
      i = j + 1;
      continue;
    }
    // A bare token runs to the next blank, quotes included; after a quoted text no blank is
    // needed, so "ab"Enter gives a, b and Enter.
    size_t j = i;
    while (j < s.size() && !blank(s[j])) ++j;
    std::string_view token = s.substr(i, j - i);
    if (auto k = key_by_name(token)) keys.push_back(*k);
    else if (token.size() == 1 && token[0] > ' ' && token[0] < 127)
      keys.push_back({static_cast<uint8_t>(token[0]), 0});
    else
      throw std::invalid_argument("unknown key in key script: " + std::string(token));
    i = j;
  }
  return keys;
}

HeadlessBackend& install_headless() {
  auto b = std::make_unique<HeadlessBackend>();
  // The reference is taken before the move and stays good until another set_backend replaces the
  // object.
  HeadlessBackend& ref = *b;
  set_backend(std::move(b));
  return ref;
}

// Cells are byte pairs, character then attribute: row 2, column 1 is at (80 + 0) * 2 = 160, its
// attribute at 161.
uint8_t screen_char(int row, int col) { return video_cells()[((row - 1) * kCols + col - 1) * 2]; }
uint8_t screen_attr(int row, int col) { return video_cells()[((row - 1) * kCols + col - 1) * 2 + 1]; }

std::string screen_row(int row) {
  std::string out;
  for (int c = 1; c <= kCols; ++c) append_utf8(out, cp437_to_unicode(screen_char(row, c)));
  return out;
}

std::string screen_text() {
  std::string out;
  for (int r = 1; r <= kRows; ++r) { out += screen_row(r); out += '\n'; }
  return out;
}

namespace {
std::unique_ptr<Backend> current;
}  // namespace

void set_backend(std::unique_ptr<Backend> b) {
  current = std::move(b);
  keyboard_reset();
}

Backend& backend() {
  if (!current) current = std::make_unique<HeadlessBackend>();
  return *current;
}

}  // namespace ny92::platform
