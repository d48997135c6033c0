// Screen sources: the line syntax, texts with their escapes, and the records they give.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/cp437.h"
#include "screen/scnhdlr_dict.h"
#include "forms/scnhdlr_load.h"
#include "screen/scrsrc.h"

namespace ny92::scrsrc {
namespace {

// One blank-separated word of a line: KEY, KEY=VALUE, KEY="VALUE" or "VALUE". Quoted values
// keep their escapes, which the text and label readers resolve.
struct Token {
  // Empty for a bare quoted word, which is how text_line recognises the TEXT.
  std::string key;
  std::string value;
  // Tells KEY= with an empty value from a plain KEY.
  bool has_value = false;
  bool quoted = false;
};

// Made afresh for each source line: it cuts the line into tokens and is then handed to the line
// readers so that their errors carry the same file and line. It holds references to the file name
// and the error list, so both must outlive it.
class LineParser {
 public:
  LineParser(const std::string& file, int line, std::vector<std::string>& errors)
      : file_(file), line_(line), errors_(errors) {}

  // Returns false so that a reader can report and give up in one statement, return p.fail(...).
  bool fail(const std::string& message) {
    errors_.push_back(file_ + ":" + std::to_string(line_) + ": " + message);
    return false;
  }

  // Splits a line into tokens; "#" outside quotes starts a comment.
  bool tokenize(std::string_view text, std::vector<Token>& out) {
    size_t i = 0, n = text.size();
    while (i < n) {
      while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
      if (i >= n || text[i] == '#') break;
      std::string raw;
      bool inq = false;
      while (i < n) {
        char c = text[i];
        if (!inq && (c == ' ' || c == '\t' || c == '\r' || c == '#')) break;
        // An escaped pair is copied whole, so \" inside quotes doesn't close them. The backslash
        // stays in, for the text and label readers to resolve.
        if (inq && c == '\\' && i + 1 < n) {
          raw += c;
          raw += text[i + 1];
          i += 2;
          continue;
        }
        // The quotes stay in raw so that split can see what was quoted. Blanks and '#' inside them
        // don't end the word: label="A # B" is one token.
        if (c == '"') inq = !inq;
        raw += c;
        ++i;
      }
      if (inq) return fail("unterminated quote");
      Token t;
      if (!split(raw, t)) return false;
      out.push_back(std::move(t));
    }
    return true;
  }

 private:
  // The inside of "...", which must be the whole of quoted.
  bool unquote(const std::string& quoted, std::string& inner) {
    if (quoted.size() < 2 || quoted.front() != '"') return fail("bad quoting: " + quoted);
    // Looks for the first quote that isn't escaped. It must be the last character, so "a"b is
    // refused, as is a word whose final quote is escaped.
    for (size_t i = 1; i < quoted.size(); ++i) {
      if (quoted[i] == '\\') {
        ++i;
      } else if (quoted[i] == '"') {
        if (i != quoted.size() - 1) return fail("bad quoting: " + quoted);
        inner = quoted.substr(1, quoted.size() - 2);
        return true;
      }
    }
    return fail("bad quoting: " + quoted);
  }

  // raw is never empty here, as tokenize starts a word only on a character that is neither a blank
  // nor '#'; front() relies on that.
  bool split(const std::string& raw, Token& t) {
    if (raw.front() == '"') {
      t.has_value = t.quoted = true;
      return unquote(raw, t.value);
    }
    size_t eq = raw.find('=');
    size_t q = raw.find('"');
    // Without '=' the word is a plain key. A quote before the '=', or in a word without one, is an
    // error, so a"b and a"="b are both refused.
    if (eq == std::string::npos || (q != std::string::npos && q < eq)) {
      if (q != std::string::npos) return fail("bad quoting: " + raw);
      t.key = raw;
      return true;
    }
    t.key = raw.substr(0, eq);
    t.has_value = true;
    std::string rest = raw.substr(eq + 1);
    if (!rest.empty() && rest.front() == '"') {
      t.quoted = true;
      return unquote(rest, t.value);
    }
    // A quote may only open the value: label=A"B" is refused, while label= passes with an empty
    // value that the option readers must judge.
    if (rest.find('"') != std::string::npos) return fail("bad quoting: " + raw);
    t.value = rest;
    return true;
  }

  const std::string& file_;
  int line_;
  std::vector<std::string>& errors_;
};

bool parse_number(const std::string& s, int& value) {
  // At most six digits, so std::stoi can't overflow; a sign or blank fails the digit test. value
  // is left untouched on failure.
  if (s.empty() || s.size() > 6) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  value = std::stoi(s);
  return true;
}

// Byte length of the UTF-8 character that starts with b (1 for anything malformed).
size_t utf8_len(unsigned char b) {
  // The lead byte alone gives the length: 0xC3 gives 2, 0xE2 gives 3. The bytes that follow aren't
  // checked here, but by the conversion to code page 437.
  if ((b & 0xE0) == 0xC0) return 2;
  if ((b & 0xF0) == 0xE0) return 3;
  if ((b & 0xF8) == 0xF0) return 4;
  return 1;
}

bool is_command_byte(unsigned char b) {
  // Bytes with a meaning of their own in a stored text: the NUL, the repeat mark, the arrow and
  // dictionary codes, and the end mark. As literals they would be read back as commands.
  return b == 0 || b == '<' || (b >= kArrowCode && b <= kDictLast) || b == 255;
}

std::string describe_byte(unsigned char b) {
  std::string out(1, '\'');
  out.append(platform::cp437_to_utf8(std::string(1, static_cast<char>(b))));
  out.append("' (byte ").append(std::to_string(b)).append(")");
  return out;
}

// Reads the inside of a quoted text into its stored bytes.
class TextReader {
 public:
  TextReader(LineParser& p, bool choice, bool first_on_page)
      : p_(p), choice_(choice), first_(first_on_page) {}

  // Literal characters gather in lit_, and flush converts them and moves them to out_. A command
  // flushes before it adds its own bytes, so the stored order is that of the source. stored is set
  // only when the whole text is good.
  bool read(const std::string& raw, std::string& stored) {
    out_.clear();
    lit_.clear();
    bool window = false;
    for (size_t i = 0; i < raw.size();) {
      char c = raw[i];
      if (c == '\\') {
        if (!escape(raw, i, lit_)) return false;
      } else if (c == '{') {
        bool at_start = i == 0;
        size_t close = raw.find('}', i);
        if (close == std::string::npos) return p_.fail("unclosed '{' in a text");
        std::string cmd = raw.substr(i + 1, close - i - 1);
        // rep reads from raw and not from cmd, because C may itself be '}': in {rep 5 }} the first
        // '}' is the character. It also moves i past the command, hence the continue.
        if (cmd.rfind("rep ", 0) == 0) {
          if (!flush() || !rep(raw, i)) return false;
          continue;
        }
        if (cmd == "arrow") {
          if (!flush()) return false;
          out_ += static_cast<char>(kArrowCode);
        } else if (cmd.rfind("window", 0) == 0) {
          // at_start also guarantees that lit_ is empty, so this branch needs no flush.
          if (!at_start || !first_ || choice_)
            return p_.fail("{window} belongs at the start of a page's first text");
          if (!window_cmd(cmd)) return false;
          window = true;
        } else {
          return p_.fail("unknown {" + cmd + "} in a text");
        }
        i = close + 1;
      } else {
        lit_ += c;
        ++i;
      }
    }
    if (!flush()) return false;
    // Checked after the final flush, when the first stored byte is known. Such an '@' would be
    // taken for a window prefix when drawn.
    if (first_ && !window && !out_.empty() && out_[0] == '@')
      return p_.fail("'@' at the start of a page's first text draws a window; write {window T L B R}");
    if (choice_ && out_.empty()) return p_.fail("a choice needs a text: its first character is the hot key");
    stored = out_;
    return true;
  }

 private:
  // \" \\ \{ : the character itself.
  bool escape(const std::string& raw, size_t& i, std::string& to) {
    if (i + 1 >= raw.size()) return p_.fail("bad escape '\\' at the end of a text");
    char e = raw[i + 1];
    if (e != '"' && e != '\\' && e != '{') return p_.fail(std::string("bad escape '\\") + e + "'");
    // to is lit_ for running text and a separate string for the character of {rep}.
    to += e;
    i += 2;
    return true;
  }

  // {rep N C}: "<", N, C.
  bool rep(const std::string& raw, size_t& i) {
    size_t j = i + 5;  // after "{rep "
    size_t start = j;
    while (j < raw.size() && std::isdigit(static_cast<unsigned char>(raw[j]))) ++j;
    int n = 0;
    // A missing number, one of more than six digits, and any character but a blank after it all
    // end here.
    if (!parse_number(raw.substr(start, j - start), n) || j >= raw.size() || raw[j] != ' ')
      return p_.fail("bad {rep N C}: N must be a number followed by one blank and the character");
    if (n < 1 || n > kMaxRep) return p_.fail("{rep " + std::to_string(n) + "}: the count is 1 to 80");
    ++j;
    if (j >= raw.size()) return p_.fail("bad {rep N C}: no character");
    std::string ch;
    // The character may be written as an escape; otherwise one whole UTF-8 character is cut out,
    // so that a line-drawing sign of three bytes counts as one.
    if (raw[j] == '\\') {
      if (!escape(raw, j, ch)) return false;
    } else {
      size_t len = utf8_len(static_cast<unsigned char>(raw[j]));
      ch = raw.substr(j, len);
      j += len;
    }
    if (j >= raw.size() || raw[j] != '}') return p_.fail("bad {rep N C}: one character, then '}'");
    std::string b;
    if (!platform::utf8_to_cp437(ch, b) || b.size() != 1)
      return p_.fail("{rep}: the character is not in code page 437");
    unsigned char cb = static_cast<unsigned char>(b[0]);
    // These two would end the text early. Other command bytes are allowed, because the byte after
    // the count is taken as it stands: {rep 3 <} is valid.
    if (cb == 0 || cb == 255) return p_.fail("{rep}: byte " + std::to_string(cb) + " cannot be repeated");
    // Three bytes, the count as a binary value and not as digits: {rep 40 -} stores '<', 40, '-'.
    out_ += '<';
    out_ += static_cast<char>(n);
    out_ += b[0];
    i = j + 1;
    return true;
  }

  // {window T L B R}: "@" and the four numbers, each after a "," separator, two digits each.
  bool window_cmd(const std::string& cmd) {
    int t = 0, l = 0, b = 0, r = 0;
    char extra = 0;
    // extra catches anything after the fourth number: sscanf then returns 5 and the command is
    // refused, while trailing blanks still give 4.
    if (std::sscanf(cmd.c_str(), "window %d %d %d %d %c", &t, &l, &b, &r, &extra) != 4)
      return p_.fail("bad {window T L B R}");
    if (t < 1 || b > kMaxRow || t > b || l < 1 || r > kMaxCol || l > r)
      return p_.fail("{" + cmd + "}: the window must lie on the screen, top-left before bottom-right");
    char buf[48];
    // The range check above keeps each number to two digits, so {window 2 5 20 76} gives
    // "@,02,05,20,76", the 13 characters that window_prefix expects.
    std::snprintf(buf, sizeof buf, "@,%02d,%02d,%02d,%02d", t, l, b, r);
    out_ += buf;
    return true;
  }

  // The pending literal characters, converted and dictionary-encoded (never in a choice: a
  // highlighted choice is drawn without expansion).
  bool flush() {
    if (lit_.empty()) return true;
    std::string cp;
    if (!platform::utf8_to_cp437(lit_, cp))
      return p_.fail("the text is not UTF-8 or has a character outside code page 437");
    // The check runs before dict_encode, whose codes lie in the very range that is refused for
    // literals.
    for (unsigned char b : cp) {
      if (b == '<') return p_.fail("a literal '<' cannot be written in a text; use {rep N C}");
      if (is_command_byte(b)) return p_.fail("character " + describe_byte(b) + " cannot be written in a text");
    }
    out_ += choice_ ? cp : dict_encode(cp);
    lit_.clear();
    return true;
  }

  LineParser& p_;
  bool choice_, first_;
  std::string out_, lit_;
};

bool read_label(LineParser& p, const Token& t, std::string& label) {
  std::string utf8;
  if (t.quoted) {
    for (size_t i = 0; i < t.value.size(); ++i) {
      if (t.value[i] == '\\') {
        char e = i + 1 < t.value.size() ? t.value[i + 1] : '\0';
        // Fewer escapes than in a text: '{' starts no command in a label, so \{ is an error here.
        if (e != '"' && e != '\\') return p.fail(std::string("bad escape '\\") + e + "' in a label");
        utf8 += e;
        ++i;
      } else {
        utf8 += t.value[i];
      }
    }
  } else {
    utf8 = t.value;
  }
  if (utf8.empty()) return p.fail("empty label");
  if (!platform::utf8_to_cp437(utf8, label))
    return p.fail("the label is not UTF-8 or has a character outside code page 437");
  // 255 ends the label in the binary, and a NUL would cut it short in the loader's storage.
  for (unsigned char b : label)
    if (b == 0 || b == 255) return p.fail("byte " + std::to_string(b) + " cannot be written in a label");
  return true;
}

bool read_class(LineParser& p, const Token& t, int& option) {
  if (!t.has_value) {
    static const char* const names[] = {"normal", "high", "window", "data"};
    // The position in names is the option number, so high is the same as opt=1 and data the same
    // as opt=3.
    for (int k = 0; k < 4; ++k)
      if (t.key == names[k]) {
        option = k;
        return true;
      }
    return p.fail("unknown keyword '" + t.key + "'");
  }
  // The option must fit the upper four bits of the type byte, hence 15. parse_number runs before
  // the comparison, which needs its result.
  if (t.key != "opt" || t.quoted || !parse_number(t.value, option) || option > 15)
    return p.fail("bad option '" + t.key + "=" + t.value + "' (opt=0 to 15)");
  return true;
}

bool row_col(LineParser& p, const std::vector<Token>& toks, Record& r) {
  int row = 0, col = 0;
  // The size test comes first and guards the two tokens read after it. The keyword is token 0, so
  // the caller must pass at least one token.
  if (toks.size() < 3 || toks[1].has_value || toks[2].has_value || !parse_number(toks[1].key, row) ||
      !parse_number(toks[2].key, col))
    return p.fail(toks[0].key + ": ROW and COL expected");
  if (row < 1 || row > kMaxRow) return p.fail("row " + std::to_string(row) + ": rows are 1 to 25");
  if (col < 1 || col > kMaxCol) return p.fail("column " + std::to_string(col) + ": columns are 1 to 80");
  // The limits just checked, 25 and 80, make both casts lossless.
  r.row = static_cast<uint8_t>(row);
  r.col = static_cast<uint8_t>(col);
  return true;
}

// text ROW COL [CLASS] "TEXT" / choice ...
bool text_line(LineParser& p, const std::vector<Token>& toks, bool first_on_page, Record& r) {
  bool choice = toks[0].key == "choice";
  if (!row_col(p, toks, r)) return false;
  int option = 0;
  size_t k = 3;
  // A bare quoted word here is already the TEXT, so the class is left at normal. In text 5 10 high
  // "Name" token 3 is the class and token 4 the text.
  if (k < toks.size() && !(toks[k].quoted && toks[k].key.empty())) {
    if (!read_class(p, toks[k], option)) return false;
    ++k;
  }
  if (k >= toks.size() || !toks[k].quoted || !toks[k].key.empty())
    return p.fail(toks[0].key + ": a quoted \"TEXT\" expected");
  if (k + 1 != toks.size()) return p.fail(toks[0].key + ": nothing may follow the text");
  r.type = Record::kText;
  // The kind goes in the low four bits and the option in the high four: a choice with class high
  // is 11 + 16 = 27.
  r.typebyte = static_cast<uint8_t>((choice ? 11 : 10) | option << 4);
  TextReader reader(p, choice, first_on_page);
  return reader.read(toks[k].value, r.text);
}

// field ROW COL LETTER WIDTH [OPTIONS]
bool field_line(LineParser& p, const std::vector<Token>& toks, Record& r) {
  if (!row_col(p, toks, r)) return false;
  if (toks.size() < 5) return p.fail("field: ROW COL LETTER WIDTH expected");
  const std::string& letter = toks[3].key;
  // The letter's place in kFieldLetters becomes the item kind below. strchr also matches the
  // terminating NUL, which is why the next line tests for it.
  const char* at = letter.size() == 1 && !toks[3].has_value ? std::strchr(kFieldLetters, letter[0]) : nullptr;
  if (!at || letter[0] == '\0') return p.fail("unknown field letter '" + letter + "'");
  int width = 0;
  if (toks[4].has_value || !parse_number(toks[4].key, width)) return p.fail("field: WIDTH expected");
  // The limit of 89 also keeps bit 7 of the length byte free for the protected flag. A width of 0
  // is accepted.
  if (width > kMaxWidth) return p.fail("width " + std::to_string(width) + ": fields are at most 89 wide");
  int option = 0;
  bool prot = false, has_opt = false;
  std::vector<std::string> seen;
  for (size_t k = 5; k < toks.size(); ++k) {
    const Token& t = toks[k];
    std::string name = t.key.empty() ? "\"" + t.value + "\"" : t.key;
    // Options are compared by key alone, so supp=1 supp=2 is refused although the values differ.
    if (std::find(seen.begin(), seen.end(), name) != seen.end()) return p.fail("option '" + name + "' given twice");
    seen.push_back(name);
    int v = 0;
    if (t.key == "protected" && !t.has_value) {
      prot = true;
    } else if ((t.key == "window" && !t.has_value) || t.key == "opt") {
      // Both write the same four option bits, so only one may be given; the check on names can't
      // catch it, as the keys differ.
      if (has_opt) return p.fail("'window' and 'opt=N' both given");
      has_opt = true;
      if (t.key == "window") {
        option = 1;
      } else if (t.quoted || !parse_number(t.value, option) || option > 15) {
        return p.fail("bad option 'opt=" + t.value + "' (opt=0 to 15)");
      }
    } else if (t.key == "supp" && t.has_value) {
      if (t.quoted || !parse_number(t.value, v) || v > 18)
        return p.fail("supp=" + t.value + ": form kinds are 0 to 18");
      r.has_supp = true;
      r.supp = static_cast<uint8_t>(v);
    } else if (t.key == "label" && t.has_value) {
      if (!read_label(p, t, r.label)) return false;
    } else if (t.key == "bind" && t.has_value && !t.quoted && !t.value.empty()) {
      // Kept in the record for the binding check; it adds nothing to the type, length or supp
      // bytes.
      r.bind = t.value;
    } else {
      return p.fail("unknown keyword '" + name + "'");
    }
  }
  r.type = Record::kField;
  // << binds tighter than |, so the option is shifted first: letter index 2 with window gives 2 +
  // 16 = 18. On the next line a protected width of 12 becomes 12 + 128 = 140.
  r.typebyte = static_cast<uint8_t>((at - kFieldLetters) | option << 4);
  r.lenbyte = static_cast<uint8_t>(width | (prot ? 0x80 : 0));
  return true;
}

// The kind a file name gives ("07-NY214.scr" gives 7), or 0.
int kind_from_name(const std::string& path) {
  std::string base = std::filesystem::path(path).filename().string();
  size_t d = 0;
  while (d < base.size() && d < 2 && std::isdigit(static_cast<unsigned char>(base[d]))) ++d;
  // One or two digits must be followed directly by '-': "7-A.scr" gives 7, while "123-A.scr" stops
  // at the '3' and gives 0.
  if (d == 0 || d >= base.size() || base[d] != '-') return 0;
  int k = std::stoi(base.substr(0, d));
  return k >= 1 && k <= 18 ? k : 0;
}

// Per-definition state while its lines are read.
struct PageState {
  // Starts afresh at each accepted form line, so page numbers and the first text count per
  // definition.
  bool any = false;         // a page line or an item has been seen
  int page = 0;
  bool first_text = true;   // the next text item is the page's first
};

}  // namespace

// Each line goes through tokenize, then its first word picks the reader that fills a Record for
// the current definition, the last in defs. A bad line is reported and skipped, so one run can
// list the errors of many lines.
bool parse_source(const SourceFile& src, bool forms, std::vector<Definition>& out,
                  std::vector<std::string>& errors) {
  // errors may already hold messages from other sources, so success means that this call added
  // none.
  size_t errors_before = errors.size();
  int name_kind = forms ? kind_from_name(src.name) : 0;
  std::vector<Definition> defs;
  // A system source, or a file named for a kind, has its definition from the start and needs no
  // form line.
  if (!forms || name_kind) {
    defs.push_back(Definition{src.name, name_kind, 0, {}});
  }
  PageState ps;
  int line = 0;
  size_t pos = 0;
  // <= lets a last line without a newline end normally; after a final newline it gives one more
  // empty line, which is skipped.
  while (pos <= src.text.size()) {
    size_t eol = src.text.find('\n', pos);
    if (eol == std::string::npos) eol = src.text.size();
    std::string_view text(src.text.data() + pos, eol - pos);
    pos = eol + 1;
    ++line;
    LineParser p(src.name, line, errors);
    std::vector<Token> toks;
    if (!p.tokenize(text, toks) || toks.empty()) continue;
    const std::string& kw = toks[0].key;
    if (toks[0].has_value) {
      p.fail("unknown keyword '" + (kw.empty() ? "\"" + toks[0].value + "\"" : kw) + "'");
      continue;
    }
    if (kw == "form") {
      int k = 0;
      if (!forms) {
        p.fail("a form line belongs in a form screen source");
      } else if (toks.size() != 2 || toks[1].has_value || !parse_number(toks[1].key, k) || k < 1 || k > 18) {
        p.fail("form K expected, K a form kind 1 to 18");
      } else if (name_kind && k != name_kind) {
        p.fail("form " + std::to_string(k) + " in a file named for kind " + std::to_string(name_kind));
      } else if (name_kind && (defs.back().line != 0 || ps.any)) {
        // The form line of such a file is optional, but it must come before any page or item and
        // may appear once. It only fills in the line number of the definition made above.
        p.fail("a file named for one kind holds one form");
      } else {
        if (name_kind) {
          defs.back().line = line;
        } else {
          defs.push_back(Definition{src.name, k, line, {}});
        }
        ps = PageState{};
      }
      continue;
    }
    // Only a form source without a kind in its name can get here with no definition.
    if (defs.empty()) {
      p.fail("'" + kw + "' before the first form line (or name the file NN-NAME.scr)");
      continue;
    }
    Definition& def = defs.back();
    Record r;
    r.line = line;
    if (kw == "page") {
      int n = 0;
      if (toks.size() != 2 || toks[1].has_value || !parse_number(toks[1].key, n)) {
        p.fail("page N expected");
      } else if (n > kMaxPage) {
        p.fail("page " + std::to_string(n) + ": pages are 0 to 28");
      } else if (ps.any && n <= ps.page) {
        p.fail("page " + std::to_string(n) + " after page " + std::to_string(ps.page) +
               ": pages must come in increasing order");
      } else {
        r.type = Record::kPage;
        r.page = static_cast<uint8_t>(n);
        def.records.push_back(r);
        ps.any = true;
        ps.page = n;
        ps.first_text = true;
      }
    } else if (kw == "text" || kw == "choice") {
      if (text_line(p, toks, ps.first_text, r)) def.records.push_back(r);
      // Set even when the line was bad, so that an error in a page's first text doesn't make the
      // next text count as the first.
      ps.any = true;
      ps.first_text = false;
    } else if (kw == "field") {
      if (field_line(p, toks, r)) def.records.push_back(r);
      // first_text stays as it is: fields may come before a page's first text.
      ps.any = true;
    } else {
      p.fail("unknown keyword '" + kw + "'");
    }
  }
  // On any error out is left as it was; the definitions are moved over only when the whole source
  // is good.
  if (errors.size() != errors_before) return false;
  for (auto& d : defs) out.push_back(std::move(d));
  return true;
}

}  // namespace ny92::scrsrc
