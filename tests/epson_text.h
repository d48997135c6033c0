// The text of a print stream for the Epson 9-pin driver: its printer commands (reset, pitch,
// condensed, underline, emphasis, double-strike, line spacing) taken out, everything else kept.
#pragma once
#include <cstring>
#include <string>

namespace ny92::test {

inline std::string without_epson_commands(const std::string& bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c == '\x0f' || c == '\x12') continue;  // condensed on, off
    if (c == '\x1b' && i + 1 < bytes.size()) {
      char k = bytes[i + 1];
      if (k && std::strchr("@EFGHMP2", k)) {
        ++i;
        continue;
      }
      if ((k == '-' || k == 'x') && i + 2 < bytes.size()) {  // underline, letter quality
        i += 2;
        continue;
      }
    }
    out += c;
  }
  return out;
}

}  // namespace ny92::test
