// Puts a text into a record member the way the screens store it: blank-padded to the
// member's size - 1 characters, NUL-terminated, cut when longer.
#pragma once
#include <algorithm>
#include <cstring>
#include <string>

namespace ny92::testing {

template <size_t N>
void put_text(char (&member)[N], const std::string& text) {
  std::memset(member, ' ', N - 1);
  member[N - 1] = '\0';
  std::memcpy(member, text.data(), std::min(text.size(), N - 1));
}

}  // namespace ny92::testing
