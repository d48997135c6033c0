// Writes federal returns (".R92") for the priming tests and the fuzz corpus from a readable
// description, one record per line:
//
//   H text            header record; text (25 characters, blank-padded) is the description
//   F kind [copy]     federal form kind of the records that follow
//   $ field amount    4-byte amount in cents, written as dollars: 1234.50, -12.00, 7
//   I field n         2-byte number
//   B field c         one character (also Y); "B field" alone writes a blank
//   A field text      text bytes and a NUL; the text is the rest of the line, or "quoted"
//   S                 end record
//   bytes hh hh ...   raw bytes, written as they are (for malformed files)
//
// Blank lines and lines starting with # are skipped. A field record is: a kind byte "D", the
// field number (2 bytes), the type letter, a flag byte 0, the value; every record is
// preceded by its length word (data bytes + 2, little-endian).
#pragma once
#include <algorithm>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ny92::test {

namespace r92_detail {

inline void put16(std::string& out, int v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

inline void record(std::string& out, const std::string& data) {
  if (data.size() > 255) throw std::invalid_argument("record longer than 255 data bytes");
  put16(out, static_cast<int>(data.size()) + 2);
  out += data;
}

inline std::string field_head(int field, char type) {
  std::string d = "D";
  put16(d, field);
  d += type;
  d += '\0';
  return d;
}

// "1234.50" -> 123450; "-7" -> -700.
inline int32_t cents(const std::string& text) {
  std::string s = text;
  bool negative = !s.empty() && s[0] == '-';
  if (negative) s.erase(0, 1);
  size_t dot = s.find('.');
  std::string whole = s.substr(0, dot), frac = dot == std::string::npos ? "" : s.substr(dot + 1);
  if (whole.empty() && frac.empty()) throw std::invalid_argument("not an amount: " + text);
  frac = (frac + "00").substr(0, 2);
  int64_t v = (whole.empty() ? 0 : std::stoll(whole)) * 100 + std::stoll(frac);
  return static_cast<int32_t>(negative ? -v : v);
}

// The rest of a line after its leading blank, without enclosing quotes.
inline std::string rest(std::istringstream& in) {
  std::string s;
  std::getline(in, s);
  if (!s.empty() && s[0] == ' ') s.erase(0, 1);
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
  return s;
}

}  // namespace r92_detail

// The bytes of the federal return the description gives; throws std::invalid_argument on a
// line it does not understand.
inline std::string r92(std::string_view description) {
  using namespace r92_detail;
  std::string out;
  std::istringstream lines{std::string(description)};
  std::string line;
  while (std::getline(lines, line)) {
    size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream in(line.substr(first));
    std::string op;
    in >> op;
    if (op == "H") {
      std::string d(39, ' ');
      d[0] = 'H';
      std::string text = rest(in);
      d.replace(14, std::min<size_t>(text.size(), 25), text, 0, 25);
      record(out, d);
    } else if (op == "F") {
      int kind = 0, copy = 1;
      in >> kind;
      if (!(in >> copy)) copy = 1;
      record(out, std::string{'F', static_cast<char>(kind), static_cast<char>(copy)});
    } else if (op == "S") {
      record(out, "S");
    } else if (op == "$" || op == "I" || op == "B" || op == "Y" || op == "A") {
      int field = -1;
      if (!(in >> field)) throw std::invalid_argument("no field number: " + line);
      std::string d = field_head(field, op[0]);
      if (op == "$") {
        std::string amount;
        in >> amount;
        int32_t v = cents(amount);
        put16(d, static_cast<int>(v & 0xFFFF));
        put16(d, static_cast<int>((static_cast<uint32_t>(v) >> 16) & 0xFFFF));
      } else if (op == "I") {
        int v = 0;
        in >> v;
        put16(d, v);
      } else if (op == "A") {
        d += rest(in);
        d += '\0';
      } else {
        std::string c = rest(in);
        d += c.empty() ? ' ' : c[0];
      }
      record(out, d);
    } else if (op == "bytes") {
      std::string hex;
      while (in >> hex) out += static_cast<char>(std::stoi(hex, nullptr, 16));
    } else {
      throw std::invalid_argument("unknown record: " + line);
    }
  }
  return out;
}

}  // namespace ny92::test
