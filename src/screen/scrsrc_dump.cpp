// Screen sources: binary screen definitions read back and printed in the source syntax.
#include <cctype>
#include <cstdio>

#include "forms/NYroot.h"
#include "platform/cp437.h"
#include "screen/scnhdlr_dict.h"
#include "forms/scnhdlr_load.h"
#include "screen/scrsrc.h"

namespace ny92::scrsrc {
namespace {

// Turns binary screen definitions back into source text. read_definition splits the bytes into
// Records, dump_definition prints a line per record through text_source and field_source, and
// dump_system and dump_forms apply the pair to a whole file. A record that the source syntax can't
// express is an error, not an approximation. Output is appended to out as it is made, so on
// failure out may hold part of the text. The byte 255 ends a stored text, and also a field's
// optional tail.
constexpr unsigned char kEndByte = 255;
constexpr uint32_t kHeaderSize = 4 * kFormKinds;

std::string utf8_of(unsigned char b) { return platform::cp437_to_utf8(std::string(1, static_cast<char>(b))); }

// A character inside a quoted source text.
std::string quoted_char(unsigned char b) {
  // Written bare, these three would end the text, start an escape or start a command; '}' needs no
  // escape because it means nothing outside a command.
  if (b == '"' || b == '\\' || b == '{') return std::string("\\") + static_cast<char>(b);
  return utf8_of(b);
}

bool digits2(std::string_view s, size_t at, int& v) {
  if (at + 2 > s.size() || s[at] < '0' || s[at] > '9' || s[at + 1] < '0' || s[at + 1] > '9') return false;
  v = (s[at] - '0') * 10 + (s[at + 1] - '0');
  return true;
}

// The canonical window prefix "@,TT,LL,BB,RR" as {window T L B R}, or false.
bool window_prefix(std::string_view t, std::string& out) {
  // In "@,02,05,20,76" the commas stand at 1, 4, 7 and 10 and the numbers at 2, 5, 8 and 11, which
  // makes 13 characters.
  if (t.size() < 13 || t[0] != '@') return false;
  int v[4];
  for (int k = 0; k < 4; ++k)
    if (t[1 + 3 * k] != ',' || !digits2(t, 2 + 3 * k, v[k])) return false;
  // These are the limits window_cmd applies in the parser, so a printed window is accepted there.
  if (v[0] < 1 || v[2] > kMaxRow || v[0] > v[2] || v[1] < 1 || v[3] > kMaxCol || v[1] > v[3]) return false;
  out += "{window " + std::to_string(v[0]) + " " + std::to_string(v[1]) + " " + std::to_string(v[2]) + " " +
         std::to_string(v[3]) + "}";
  return true;
}

bool text_source(const Record& r, bool first_on_page, std::string& out, std::string& error) {
  const std::string& t = r.text;
  size_t i = 0;
  out += '"';
  // '@' opens a window only in a page's first text; elsewhere it is printed as a plain character.
  if (first_on_page && !t.empty() && t[0] == '@') {
    if (!window_prefix(t, out)) {
      error = "an '@' window that is not in the form {window T L B R}";
      return false;
    }
    i = 13;
  }
  for (; i < t.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(t[i]);
    if (b == '<') {
      // The two bytes after '<' are a count and a character whatever their values, so they are
      // consumed here and not decoded by the loop: '<', 40, '-' becomes {rep 40 -}.
      if (i + 2 >= t.size()) {
        error = "a '<' without its count and character";
        return false;
      }
      unsigned char n = static_cast<unsigned char>(t[i + 1]), c = static_cast<unsigned char>(t[i + 2]);
      if (n < 1 || n > kMaxRep || c == 0) {
        error = "a repeat '<' " + std::to_string(n) + " " + std::to_string(c) + " that {rep N C} cannot write";
        return false;
      }
      out += "{rep " + std::to_string(n) + " " + quoted_char(c) + "}";
      i += 2;
    } else if (b == kArrowCode) {
      out += "{arrow}";
    } else if (const char* w = dict_word(b)) {
      // Must come before the range test below, which is left with the dictionary codes that have
      // no word.
      out += w;
    } else if (b == 0 || (b >= kDictFirst && b <= kDictLast)) {
      error = "text byte " + std::to_string(b) + " cannot be written in a source";
      return false;
    } else {
      out += quoted_char(b);
    }
  }
  out += '"';
  return true;
}

bool plain_label(const std::string& l) {
  // A blank, '#', '=' or a quote isn't in this list, so a label holding one gets quotes.
  for (unsigned char c : l)
    if (!(std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '!' || c == '?' || c == '/' || c == '$' ||
          c == '%' || c == '&' || c == '*' || c == '+' || c == ':'))
      return false;
  return !l.empty();
}

std::string label_source(const std::string& l) {
  if (plain_label(l)) return l;
  std::string out = "\"";
  for (unsigned char c : l) {
    // Only these two are escaped, as read_label accepts no other escape; '{' stays bare in a
    // label.
    if (c == '"' || c == '\\') out += '\\';
    out += utf8_of(c);
  }
  return out + "\"";
}

bool field_source(const Record& r, std::string& out, std::string& error) {
  int kind = r.typebyte & 0x0F, option = r.typebyte >> 4;
  if (kind > 9) {
    error = "item kind " + std::to_string(kind) + " has no source form";
    return false;
  }
  out += "field " + std::to_string(r.row) + " " + std::to_string(r.col) + " " + kFieldLetters[kind] + " " +
         std::to_string(r.lenbyte & 0x7F);
  if (r.lenbyte & 0x80) out += " protected";
  if (option == 1) out += " window";
  else if (option != 0) out += " opt=" + std::to_string(option);
  // A stored label always follows a supp byte, so a zero byte is left out when there is a label.
  // Without one, supp=0 is printed to tell a stored zero from no byte at all.
  if (r.has_supp && (r.supp != 0 || r.label.empty())) out += " supp=" + std::to_string(r.supp);
  if (!r.label.empty()) out += " label=" + label_source(r.label);
  out += '\n';
  return true;
}

}  // namespace

bool read_definition(std::string_view bytes, size_t offset, Definition& def, std::string& error) {
  def.records.clear();
  size_t i = offset;
  auto truncated = [&]() {
    error = "record at byte " + std::to_string(i) + " is cut off by the end of the file";
    return false;
  };
  auto next = [&](unsigned char& b) {
    if (i >= bytes.size()) return false;
    b = static_cast<unsigned char>(bytes[i++]);
    return true;
  };
  while (i < bytes.size()) {
    size_t start = i;
    unsigned char b = static_cast<unsigned char>(bytes[i++]);
    // '-' is 45 and '~' is 126, both above the highest row, 25, so the first byte tells a page,
    // the end and an item apart.
    if (b == '~') break;
    Record r;
    if (b == '-') {
      if (!next(r.page)) return truncated();
      r.type = Record::kPage;
      def.records.push_back(r);
      continue;
    }
    r.row = b;
    // i goes back to the start of the record so that the message names that byte.
    if (!next(r.col) || !next(r.typebyte)) return i = start, truncated();
    int kind = r.typebyte & 0x0F;
    unsigned char c = 0;
    // Kinds 10 and 11 are text and choice. The others share the field layout, even 12 to 15, which
    // field_source refuses later.
    if (kind == 10 || kind == 11) {
      r.type = Record::kText;
      for (;;) {
        if (!next(c)) return i = start, truncated();
        if (c == kEndByte) break;
        r.text += static_cast<char>(c);
      }
    } else {
      r.type = Record::kField;
      if (!next(r.lenbyte) || !next(c)) return i = start, truncated();
      // 255 straight after the length byte means no supp byte and no label. Example: 5, 10, 0x12,
      // 0x88, 255 is a protected field at row 5, column 10, of kind 2, option 1 and width 8.
      if (c != kEndByte) {
        r.has_supp = true;
        r.supp = c;
        for (;;) {
          if (!next(c)) return i = start, truncated();
          if (c == kEndByte) break;
          r.label += static_cast<char>(c);
        }
      }
    }
    def.records.push_back(r);
  }
  return true;
}

bool is_forms_file(std::string_view bytes) {
  return bytes.size() >= kHeaderSize && static_cast<unsigned char>(bytes[0]) == kHeaderSize && bytes[1] == 0 &&
         bytes[2] == 0 && bytes[3] == 0;
}

bool dump_definition(const Definition& def, std::string& out, std::string& error) {
  bool first_text = true;
  for (const Record& r : def.records) {
    if (r.type == Record::kPage) {
      out += "page " + std::to_string(r.page) + "\n";
      // Follows the parser's rule for a page's first text: a page record sets it again, and a
      // field leaves it alone.
      first_text = true;
    } else if (r.type == Record::kText) {
      bool choice = (r.typebyte & 0x0F) == 11;
      int option = r.typebyte >> 4;
      out += std::string(choice ? "choice " : "text ") + std::to_string(r.row) + " " + std::to_string(r.col);
      static const char* const classes[] = {"", " high", " window", " data"};
      out += option < 4 ? classes[option] : " opt=" + std::to_string(option);
      out += ' ';
      if (!text_source(r, first_text, out, error)) return false;
      out += '\n';
      first_text = false;
    } else if (!field_source(r, out, error)) {
      return false;
    }
  }
  return true;
}

bool dump_system(std::string_view bytes, std::string& out, std::string& error) {
  Definition def;
  if (!read_definition(bytes, 0, def, error)) return false;
  return dump_definition(def, out, error);
}

bool dump_forms(std::string_view bytes, std::string& out, std::string& error) {
  if (bytes.size() < kHeaderSize) {
    error = "shorter than the 76-byte header of a form screen file";
    return false;
  }
  // The last header slot isn't read, since a definition ends at its own '~'.
  for (int k = 1; k < kFormKinds; ++k) {
    uint32_t off = 0;
    // Little-endian: 4C 01 00 00 gives 0x4C + 0x100 = 332. The inner cast stops bytes above 127
    // from being sign-extended.
    for (int b = 0; b < 4; ++b) off |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[4 * (k - 1) + b])) << (8 * b);
    if (off > bytes.size()) {
      error = "form " + std::to_string(k) + " starts at " + std::to_string(off) + ", past the end of the file";
      return false;
    }
    Definition def;
    def.kind = k;
    if (!read_definition(bytes, off, def, error)) return false;
    out += (k > 1 ? "\nform " : "form ") + std::to_string(k) + "\n";
    if (!dump_definition(def, out, error)) {
      error = "form " + std::to_string(k) + ": " + error;
      return false;
    }
  }
  return true;
}

}  // namespace ny92::scrsrc
