// Printer driver sources: the readable .drvsrc syntax compiled into ".DRV" driver files, and
// driver files printed back as source.
#include "print/print_drvsrc.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

#include "print/print_drv.h"

namespace ny92::drvsrc {
namespace {

// ASCII names of the bytes 0 to 32, and 127.
constexpr const char* kControlNames[33] = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
    "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US",  "SP"};

// The table is in code order, so the index found is the byte itself: "esc" in either case gives
// 27. A word that is no name gives -1, which lets parse_bytes try it as a number.
int control_code(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (int i = 0; i < 33; ++i)
    if (upper == kControlNames[i]) return i;
  return upper == "DEL" ? 127 : -1;
}

// Why a byte cannot stand in a command of a driver file, or nullptr when it can.
const char* unstorable(unsigned char b) {
  switch (b) {
    case 0: return "byte 0 (NUL) would end the command";
    case '\n': return "byte 10 (LF) would end the driver line";
    case '\r': return "byte 13 (CR) is dropped by the driver reader";
    case '"': return "byte 34 (\") would end the command";
    default: return nullptr;
  }
}

// text in double quotes (built by appending: GCC 12 warns wrongly on "..." + std::string).
std::string quoted(std::string_view text) {
  std::string q(1, '"');
  q.append(text);
  q += '"';
  return q;
}

// Strips blanks and tabs only. The result is a view into the caller's text and must not outlive
// it.
std::string_view trim(std::string_view s) {
  size_t a = s.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

// The line without its comment: a line whose first non-blank character is "#" is all
// comment; otherwise a "#" after the "=" and outside double quotes starts one (a label and a
// graphic key may hold "#").
std::string_view strip_comment(std::string_view line) {
  std::string_view t = trim(line);
  if (t.empty() || t[0] == '#') return {};
  size_t eq = line.find('=');
  // Kept whole, "#" included, so that split_entry reports the missing "=" instead of the line
  // being passed over.
  if (eq == std::string_view::npos) return line;
  bool quoted = false;
  // An unclosed quote keeps the rest of the line, "#" and all, and parse_bytes then refuses it.
  for (size_t i = eq + 1; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    else if (line[i] == '#' && !quoted) return line.substr(0, i);
  }
  return line;
}

// A whole number in decimal or 0x hexadecimal; false when the text is not one.
bool parse_number(std::string_view text, long& value) {
  std::string s(text);
  if (s.empty()) return false;
  char* end = nullptr;
  bool hex = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
  bool negative = s[0] == '-';
  // strtol alone would also take leading blanks and a plus sign; this check refuses them.
  if (!hex && !negative && !std::isdigit(static_cast<unsigned char>(s[0]))) return false;
  // Base 10 is forced without 0x, so "010" is 10 and not octal, and "-0x10" fails at the x. A
  // number too large for long comes back clamped and is left to the callers' range checks.
  value = std::strtol(s.c_str(), &end, hex ? 16 : 10);
  return end && *end == 0;
}

// One source line of a command or graphic list: key, label, value tokens.
struct Entry {
  char key = 0;
  bool graphic = false;
  std::string label;
  std::string value;  // the tokens after "="
};

// Splits "A label = tokens" / "graphic K label = numbers". false with an error.
bool split_entry(std::string_view text, Entry& e, std::string& error) {
  // The first "=" splits the line, so neither a graphic key nor a label can hold one.
  size_t eq = text.find('=');
  if (eq == std::string_view::npos) {
    error = "expected \"KEY [label] = value\"";
    return false;
  }
  std::string_view head = text.substr(0, eq);
  e.value = std::string(trim(text.substr(eq + 1)));
  // The blank belongs to the test: "graphic" followed by a tab falls through to the command branch
  // and is refused there.
  if (head.starts_with("graphic ")) {
    std::string_view rest = trim(head.substr(8));
    if (rest.empty() || std::isspace(static_cast<unsigned char>(rest[0]))) {
      error = "a graphic list needs its key character";
      return false;
    }
    e.graphic = true;
    e.key = rest[0];
    e.label = std::string(trim(rest.substr(1)));
    // In a driver line only the key tells the two kinds apart, and dump reads A to O as commands,
    // so a list under such a key would come back as one.
    if (e.key >= 'A' && e.key <= 'O') {
      error = std::string("key ") + e.key + " is a command letter, not a graphic list";
      return false;
    }
    return true;
  }
  // The key must stand alone: "A reset = ..." and "A=27" pass, while "Reset = ..." is refused
  // rather than read as a command with a label.
  if (head.empty() || head[0] < 'A' || head[0] > 'O' ||
      (head.size() > 1 && head[1] != ' ' && head[1] != '\t')) {
    error = "a line starts with a command letter A to O, \"graphic\" or \"#\"";
    return false;
  }
  e.key = head[0];
  e.label = std::string(trim(head.substr(1)));
  return true;
}

bool label_ok(const std::string& label, std::string& error) {
  for (unsigned char c : label)
    if (c < 32 || c > 126 || c == '"') {
      error = "a label holds printable characters other than \" only";
      return false;
    }
  return true;
}

// The numbers of a graphic list ("1, 2, -3"). false with an error.
bool parse_numbers(std::string_view text, std::vector<long>& numbers, std::string& error) {
  // An empty value gives an empty list, and a comma after the last number is accepted. An empty
  // item between two commas fails in parse_number.
  while (!trim(text).empty()) {
    size_t comma = text.find(',');
    std::string_view item = trim(text.substr(0, comma));
    long v = 0;
    if (!parse_number(item, v) || v < -32768 || v > 32767) {
      error = quoted(item) + " is not a number from -32768 to 32767";
      return false;
    }
    if (v == kGraphicEnd) {
      error = "9999 ends a graphic list and cannot stand in it";
      return false;
    }
    numbers.push_back(v);
    if (comma == std::string_view::npos) break;
    text = text.substr(comma + 1);
  }
  return true;
}

// The driver line of an entry, as the reader takes it.
std::string driver_line(const Entry& e, const std::string& bytes, const std::vector<long>& numbers) {
  std::string line(1, e.key);
  if (!e.label.empty()) (line += ' ') += e.label;
  line += "=";
  if (e.graphic) {
    // The last number gets its comma too, since dump counts a number only when a comma follows it:
    // 1 and 2 are written as "1,2,".
    for (long v : numbers) line += std::to_string(v) + ",";
  } else {
    // The bytes go in raw, with no escaping, which is why compile tests them with unstorable
    // first.
    line += quoted(bytes);
  }
  return line + "\r\n";
}

}  // namespace

// Quoted text, control names and numbers may be mixed, with blanks, tabs or commas between them:
// ESC "A" 0x0C gives 27, 65, 12. On failure, bytes keeps what was read before the error.
bool parse_bytes(std::string_view tokens, std::string& bytes, std::string& error) {
  bytes.clear();
  size_t i = 0;
  while (i < tokens.size()) {
    char c = tokens[i];
    if (c == ' ' || c == '\t' || c == ',') {
      ++i;
    } else if (c == '"') {
      size_t end = tokens.find('"', i + 1);
      if (end == std::string_view::npos) {
        error = "a quoted text is not closed";
        return false;
      }
      for (size_t k = i + 1; k < end; ++k) {
        unsigned char b = static_cast<unsigned char>(tokens[k]);
        if (b < 32 || b > 126) {
          error = "a quoted text holds printable ASCII only; write other bytes as numbers";
          return false;
        }
        bytes += static_cast<char>(b);
      }
      i = end + 1;
    } else {
      // A quote also ends a word, so ESC"@" reads the same as ESC "@".
      size_t end = tokens.find_first_of(" \t,\"", i);
      std::string_view word = tokens.substr(i, end == std::string_view::npos ? end : end - i);
      long v = control_code(word);
      // Names are tried first; only when control_code gave -1 does parse_number replace v. Byte 0
      // passes here and is refused later by compile, because other callers may want it.
      if (v < 0 && (!parse_number(word, v) || v < 0 || v > 255)) {
        error = quoted(word) + " is neither a byte 0 to 255 nor an ASCII control name";
        return false;
      }
      bytes += static_cast<char>(v);
      i = end == std::string_view::npos ? tokens.size() : end;
    }
  }
  return true;
}

// Printable bytes gather in run until another byte or the end flushes them in quotes. Bytes 27,
// 65, 12 come out as ESC "A" 12, but a 12 with no text before it as FF.
std::string show_bytes(std::string_view bytes) {
  std::string out, run;
  auto flush = [&] {
    if (run.empty()) return;
    if (!out.empty()) out += ' ';
    out += quoted(run);
    run.clear();
  };
  for (unsigned char b : bytes) {
    if (b >= 33 && b <= 126 && b != '"') {
      run += static_cast<char>(b);
      continue;
    }
    if (b == ' ' && !run.empty()) {  // a blank inside a printable run stays in it
      run += ' ';
      continue;
    }
    // Must be read before flush empties run. Only the first byte after the text counts as its
    // parameter; the one after that gets its name again.
    bool parameter = !run.empty();  // a byte right after text is read as its parameter
    flush();
    if (!out.empty()) out += ' ';
    if (b == 27 || (b <= 32 && !parameter)) out += kControlNames[b];
    else if (b == 127 && !parameter) out += "DEL";
    else out += std::to_string(b);
  }
  flush();
  return out;
}

// Works line by line and goes on after an error, so one pass collects the faults of the whole
// source. The errors list is not cleared here: pass it in empty, or old entries make the result
// false.
bool compile(std::string_view file, std::string_view source, std::string& out,
             std::vector<std::string>& errors) {
  out.clear();
  // Gathered apart from out, which is filled only when no line failed.
  std::string bytes_out;
  std::set<char> letters;
  std::set<int> lists;
  int command_room = kCommandBuffer;
  int graphic_room = kGraphicNumbers - 2;  // the reset list of index 0 takes the first two
  int number = 0;
  auto fail = [&](const std::string& message) {
    errors.push_back(std::string(file) + ":" + std::to_string(number) + ": " + message);
  };
  size_t at = 0;
  while (at < source.size()) {
    size_t nl = source.find('\n', at);
    std::string_view raw = source.substr(at, nl == std::string_view::npos ? nl : nl - at);
    at = nl == std::string_view::npos ? source.size() : nl + 1;
    // Counts blank and comment lines as well, so messages give the line as an editor shows it.
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    std::string_view text = trim(strip_comment(raw));
    if (text.empty()) continue;
    Entry e;
    std::string error, bytes;
    std::vector<long> numbers;
    if (!split_entry(text, e, error) || !label_ok(e.label, error)) {
      fail(error);
      continue;
    }
    if (e.graphic) {
      int index = gbb_index(static_cast<unsigned char>(e.key));
      if (!parse_numbers(e.value, numbers, error)) {
        fail(error);
        continue;
      }
      // Lists are told apart by the index from gbb_index, not by the key character, so two keys
      // sharing an index would clash.
      if (!lists.insert(index).second) {
        fail("graphic list index " + std::to_string(index) += " is given twice");
        continue;
      }
      // Each list costs its numbers plus one for the end mark: three numbers take four places.
      // Once below zero the room stays there, so later lists are reported too.
      graphic_room -= static_cast<int>(numbers.size()) + 1;
      if (graphic_room < 0) fail("the graphic table holds 475 numbers in all (list ends included)");
    } else {
      if (!parse_bytes(e.value, bytes, error)) {
        fail(error);
        continue;
      }
      for (unsigned char b : bytes)
        if (const char* why = unstorable(b)) {
          fail(why);
          // One message per command is enough; the line still goes on to the duplicate and room
          // checks.
          break;
        }
      if (!letters.insert(e.key).second) {
        fail(std::string("command ") + e.key + " is given twice");
        continue;
      }
      // A command takes its bytes plus a closing NUL, but at least kCommandMin, so many short
      // commands can fill the store before their bytes add up to its size.
      command_room -= std::max(static_cast<int>(bytes.size()) + 1, kCommandMin);
      if (command_room < 0) fail("the commands take more than the 200 bytes of the command store");
    }
    bytes_out += driver_line(e, bytes, numbers);
  }
  if (!errors.empty()) return false;
  out = bytes_out;
  return true;
}

std::string dump(std::string_view driver) {
  std::string out;
  size_t at = 0;
  while (true) {
    size_t nl = driver.find('\n', at);
    if (nl == std::string_view::npos) break;  // a last line without LF is not read
    std::string line;
    // A CR is dropped wherever it stands in the line, not just before the LF.
    for (char c : driver.substr(at, nl - at))
      if (c != '\r') line += c;
    at = nl + 1;
    // Starts at 1 because the first character is the key, whatever it is; a line with no "=" after
    // it is skipped.
    size_t eq = line.empty() ? std::string::npos : line.find('=', 1);
    if (eq == std::string::npos) continue;
    char key = line[0];
    std::string label(trim(std::string_view(line).substr(1, eq - 1)));
    size_t v = line.find_first_not_of(' ', eq + 1);
    v = v == std::string::npos ? line.size() : v;
    if (v < line.size() && line[v] == '"') ++v;
    std::string value = line.substr(v);
    if (key >= 'A' && key <= 'O') {
      // The value ends at the next quote, or at the end of the line when there is none; text
      // behind the quote is lost.
      value = value.substr(0, value.find('"'));
      out += key;
      if (!label.empty()) (out += ' ') += label;
      ((out += " = ") += show_bytes(value)) += '\n';
      continue;
    }
    std::string list;
    size_t start = 0;
    // Only numbers with a comma behind them are taken: "1,2,9" gives 1 and 2.
    for (size_t c = value.find(','); c != std::string::npos; c = value.find(',', start)) {
      if (!list.empty()) list += ", ";
      // The cast wraps to 16 bits, so 65535 is shown as -1. Text that is no number, or nothing
      // between two commas, shows as 0.
      list += std::to_string(static_cast<int16_t>(std::atoi(value.substr(start, c - start).c_str())));
      start = c + 1;
    }
    (out += "graphic ") += key;
    if (!label.empty()) (out += ' ') += label;
    ((out += " = ") += list) += '\n';
  }
  return out;
}

}  // namespace ny92::drvsrc
