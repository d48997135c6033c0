// Layout sources: the token syntax, the commands and their operands, and the checks on the
// byte stream they give.
#include <cctype>
#include <cstdio>
#include <map>
#include <optional>

#include "forms/NYaddr.h"
#include "print/NYprint.h"
#include "print/layout_src.h"
#include "print/layout_src_internal.h"
#include "print/print.h"

namespace ny92::layoutsrc {
namespace {

// Compiles layout source to bytes: tokenize splits the text into words and quoted texts, then the
// Compiler takes them in order, item choosing the handler that appends the bytes through put. The
// form line has to come first, and a section before any text or other command. Errors are
// collected and the walk goes on, so one run can report several, and bytes are handed out only
// when there are none. The finished stream is checked last, because a "/" can arise from operands
// as well as from text.
struct Token {
  std::string text;    // a word, or the inside of a quoted text with its escapes
  bool quoted = false;
  int line = 0;
};

// Line ends separate tokens and are counted for messages but end no command, so operands may stand
// on the next line. A quote or "#" also ends a word, so col 5"X" gives three tokens.
bool tokenize(const SourceFile& src, std::vector<Token>& out, std::vector<std::string>& errors) {
  const std::string& t = src.text;
  int line = 1;
  for (size_t i = 0; i < t.size();) {
    char c = t[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      while (i < t.size() && t[i] != '\n') ++i;
    } else if (c == '"') {
      // A backslash is skipped together with the character after it, so \" does not close the
      // quote. The escapes stay in the token for text_bytes or char_byte to resolve.
      size_t j = i + 1;
      while (j < t.size() && t[j] != '"' && t[j] != '\n') j += t[j] == '\\' && j + 1 < t.size() ? 2 : 1;
      if (j >= t.size() || t[j] != '"') {
        errors.push_back(src.name + ":" + std::to_string(line) + ": unterminated quote");
        // Gives up at once: without the closing quote there is no telling where the next token
        // starts.
        return false;
      }
      out.push_back(Token{t.substr(i + 1, j - i - 1), true, line});
      i = j + 1;
    } else {
      size_t j = i;
      auto word = [](char ch) {
        return !std::isspace(static_cast<unsigned char>(ch)) && ch != '"' && ch != '#';
      };
      while (j < t.size() && word(t[j])) ++j;
      out.push_back(Token{t.substr(i, j - i), false, line});
      i = j;
    }
  }
  return true;
}

bool parse_int(const std::string& s, int& v) {
  // At most four digits keeps stoi from overflowing, and digits only rules out signs. v is
  // unchanged on failure.
  if (s.empty() || s.size() > 4 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  v = std::stoi(s);
  return true;
}

std::string form_label(int kind) {
  const FormTable* t = form_table(kind);
  return "form " + std::to_string(kind) + (t ? std::string(" (") + t->form + ")" : "");
}

// Meant for one run, since its state is never reset. It keeps references to the source and the
// error list, which must both outlive it.
class Compiler {
 public:
  Compiler(const SourceFile& src, std::vector<std::string>& errors) : src_(src), errors_(errors) {}

  bool run(std::string& bytes) {
    if (!tokenize(src_, toks_, errors_)) return false;
    while (at_ < toks_.size()) item();
    // Reported only when nothing else went wrong, as a rejected form line also leaves kind_ at 0.
    if (kind_ == 0 && errors_.empty()) fail(toks_.empty() ? 1 : toks_.back().line, "no form line");
    if (!errors_.empty()) return false;
    // Runs only after a parse without errors. A rejected command adds no bytes, so two section
    // lines with just that command between them would wrongly look like an empty section.
    check_stream();
    if (!errors_.empty()) return false;
    bytes = bytes_;
    return true;
  }

 private:
  bool fail(int line, const std::string& message) {
    errors_.push_back(src_.name + ":" + std::to_string(line) + ": " + message);
    return false;
  }

  // The one place that appends to bytes_, which keeps lines_ the same length, so that check_stream
  // can name the source line of a byte.
  void put(int b) {
    bytes_ += static_cast<char>(b);
    lines_.push_back(line_);
  }

  void put2(int a, int b) {
    put(a);
    put(b);
  }

  // The operand after the current command word; nullopt (an error given) at the end.
  std::optional<Token> operand(const std::string& what) {
    // Takes the next token whatever it is: in "col" followed by "eol", eol is reported as a bad
    // number and is not run as a command.
    if (at_ >= toks_.size()) {
      fail(line_, what);
      return std::nullopt;
    }
    return toks_[at_++];
  }

  std::optional<int> number(const std::string& cmd, int lo, int hi) {
    auto t = operand(cmd + " needs a number");
    if (!t) return std::nullopt;
    int v;
    // The order matters: v has no value until parse_int succeeds, so the range tests come after
    // it.
    if (t->quoted || !parse_int(t->text, v) || v < lo || v > hi) {
      fail(t->line, cmd + " " + t->text + ": a number " + std::to_string(lo) + " to " + std::to_string(hi));
      return std::nullopt;
    }
    return v;
  }

  // A one-character code (section, page): a printable character other than "/".
  std::optional<int> code(const std::string& cmd) {
    auto t = operand(cmd + " needs its character");
    if (!t) return std::nullopt;
    // A text that is not exactly one character becomes 0, which the range test below refuses. "/"
    // is refused because it would lengthen the marker's own pair of slashes.
    unsigned char c = t->text.size() == 1 ? static_cast<unsigned char>(t->text[0]) : 0;
    if (t->quoted || c < 0x21 || c > 0x7E || c == '/') {
      fail(t->line, cmd + " " + t->text + ": one printable character other than '/'");
      return std::nullopt;
    }
    return c;
  }

  std::optional<int> character(const std::string& cmd) {
    auto t = operand(cmd + " needs a character in quotes");
    if (!t) return std::nullopt;
    unsigned char b = 0;
    // The error text doubles as a flag: char_byte is tried only when it is empty, that is, for a
    // quoted token.
    std::string error = t->quoted ? "" : "a character in quotes";
    if (error.empty() && char_byte(t->text, b, error)) return b;
    fail(t->line, cmd + ": " + error);
    return std::nullopt;
  }

  // A field member "name" or "name@k" (the k-th field bound to it) of the current kind.
  std::optional<int> member(const std::string& cmd) {
    auto t = operand(cmd + " needs a record member");
    if (!t) return std::nullopt;
    if (kind_ == 0) {
      fail(t->line, cmd + " before the form line");
      return std::nullopt;
    }
    std::string name = t->text;
    int nth = 1;
    // "name@2" is split into "name" and 2 and picks the second entry of find_fields' list; without
    // "@" the first is taken.
    if (size_t at = name.find('@'); at != std::string::npos) {
      if (!parse_int(name.substr(at + 1), nth) || nth < 1) {
        fail(t->line, cmd + " " + name + ": @ needs a number from 1");
        return std::nullopt;
      }
      name.erase(at);
    }
    // Looks in fields_kind_, not kind_, so after "named NYA" members are those of form 11. A
    // quoted member gets an empty list and so the "has no field" error.
    std::vector<int> idx = t->quoted ? std::vector<int>{} : find_fields(fields_kind_, name);
    // The index is stored in one byte, hence the limit of 255.
    if (idx.empty() || nth > static_cast<int>(idx.size()) || idx[nth - 1] > 255) {
      fail(t->line, form_label(fields_kind_) + " has no field " + t->text);
      return std::nullopt;
    }
    return idx[nth - 1];
  }

  // A name ended by "*": letters, digits and "_", at most max characters.
  std::optional<std::string> name(const std::string& cmd, size_t max) {
    auto t = operand(cmd + " needs a name");
    if (!t) return std::nullopt;
    // The limited character set also keeps the end byte out of the name, where it would cut the
    // name short for a reader.
    bool ok = !t->quoted && !t->text.empty() && t->text.size() <= max;
    for (char c : t->text) ok = ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
    if (!ok) {
      fail(t->line, cmd + " " + t->text + ": a name of letters, digits and '_', at most " +
                        std::to_string(max) + " characters");
      return std::nullopt;
    }
    return t->text;
  }

  void put_name(const std::string& n) {
    for (char c : n) put(static_cast<unsigned char>(c));
    put(lay::kNameEnd);
  }

  void item() {
    const Token& t = toks_[at_++];
    // Bytes put for this item carry the line of its first token, even when an operand stands on a
    // later line.
    line_ = t.line;
    if (t.quoted) {
      std::string b, error;
      if (!text_bytes(t.text, b, error)) {
        fail(t.line, error);
        return;
      }
      if (!section_) fail(t.line, "text before the first section");
      for (unsigned char c : b) put(c);
      return;
    }
    const std::string& w = t.text;
    if (w == "form") return form_line();
    if (w == "section") return section_line();
    // Only known commands get this message; an unknown word goes on to command, which reports it
    // as unknown.
    if (!section_ && kSimple.count(w) + kOperands.count(w)) {
      fail(t.line, w + " before the first section");
      return;
    }
    if (auto s = kSimple.find(w); s != kSimple.end()) return put(s->second);
    command(w);
  }

  void form_line() {
    auto t = operand("form needs a form kind");
    if (!t) return;
    if (kind_ != 0) {
      fail(t->line, "a second form line");
      return;
    }
    // Reached when a section came before any form line, since section_line itself does not ask for
    // a form.
    if (!bytes_.empty() || section_) {
      fail(t->line, "the form line must come first");
      return;
    }
    kind_ = t->quoted ? 0 : kind_of_name(t->text);
    if (kind_ == 0) fail(t->line, "form " + t->text + ": not a form kind");
    fields_kind_ = kind_;
  }

  void section_line() {
    auto c = code("section");
    if (!c) return;
    // Noted before the bytes are put, so it is the offset of the marker's first "/", and the
    // offsets stay in ascending order.
    markers_.push_back(bytes_.size());
    put('/');
    put('/');
    put(*c);
    section_ = true;
    fields_kind_ = kind_;
  }

  void command(const std::string& w) {
    if (w == "col") {
      if (auto n = number(w, 1, kMaxColumn)) put2(lay::kCol, *n);
    } else if (w == "field" || w == "field3") {
      if (auto n = member(w)) put2(w == "field" ? lay::kField : lay::kField3, *n);
    } else if (w == "check") {
      check();
    } else if (w == "named") {
      auto n = name(w, 20);
      if (!n) return;
      if (!known_pval(n->c_str())) {
        fail(line_, "named " + *n + ": not a named value");
        return;
      }
      put(lay::kNamed);
      put_name(*n);
      // The fields named from here to the next section line belong to the other form. The dump
      // makes the same switch, and the two must agree for a dumped layout to compile.
      if (*n == "NYA") fields_kind_ = 11;
      if (*n == "NY203ATT") fields_kind_ = 6;
    } else if (w == "image") {
      if (auto n = name(w, kMaxImageName)) {
        put(lay::kImage);
        put_name(*n);
      }
    } else if (w == "page") {
      if (auto c = code(w)) put2(lay::kPage, *c);
    } else if (w == "printer") {
      printer();
    } else if (w == "underline") {
      auto t = operand("underline needs on or off");
      if (!t) return;
      if (t->quoted || (t->text != "on" && t->text != "off"))
        fail(t->line, "underline " + t->text + ": on or off");
      else
        put(t->text == "on" ? lay::kUlOn : lay::kUlOff);
    } else if (w == "repeat") {
      auto n = number(w, 1, kMaxRepeat);
      if (!n) return;
      if (auto c = character(w)) {
        put2(lay::kRepeat, *c);
        // Less one so that 256 fits in a byte: repeat 3 stores 2, repeat 256 stores 255.
        put(*n - 1);
      }
    } else if (w == "emit") {
      emit();
    } else {
      fail(line_, "unknown command '" + w + "'");
    }
  }

  void check() {
    auto n = member("check");
    if (!n) return;
    auto c = character("check");
    if (!c) return;
    int ignored = ' ';
    // The next token is looked at before it is taken, because the option may be absent and the
    // token may then be the next command.
    if (at_ < toks_.size() && !toks_[at_].quoted && toks_[at_].text.rfind("ignored=", 0) == 0) {
      const Token& t = toks_[at_++];
      if (!parse_int(t.text.substr(8), ignored) || ignored > 255) {
        fail(t.line, "check " + t.text + ": ignored= needs a byte value 0 to 255");
        return;
      }
    }
    // Nothing is put until all operands are valid. The byte order is field, ignored, character,
    // unlike the source, where the character comes before ignored.
    put(lay::kCheck);
    put(*n);
    put(ignored);
    put(*c);
  }

  void printer() {
    auto t = operand("printer needs a command letter");
    if (!t) return;
    int letter = !t->quoted && t->text.size() == 1 ? t->text[0] - 'A' : -1;
    // Searches for the byte whose letter matches, so the letters are defined in printer_letter_of
    // alone.
    for (int b = 0xE5; b <= 0xED; ++b) {
      // A token that is not one capital letter may give a negative letter; the first test keeps it
      // from matching the negative answer for a byte that is no printer command.
      if (letter >= 0 && lay::printer_letter_of(static_cast<uint8_t>(b)) == letter) {
        put(b);
        return;
      }
    }
    fail(t->line, "printer " + t->text + ": one of A B E F G I J L M");
  }

  void emit() {
    auto t = operand("emit needs a byte");
    if (!t) return;
    // Stays -1 unless the token has two characters that read as hex, and -1 fails the range test
    // below.
    int v = -1;
    if (!t->quoted && t->text.size() == 2) {
      unsigned x;
      if (std::sscanf(t->text.c_str(), "%2x", &x) == 1) v = static_cast<int>(x);
    }
    if (v != 0xDE && v != 0xE0 && (v < 0xF6 || v > 0xFE)) {
      fail(t->line, "emit " + t->text + ": one of DE E0 F6 to FE");
      return;
    }
    put(v);
  }

  // The reader takes two "/" in a row for a section marker, also inside a section it
  // discards, where command operands are read as plain bytes; a "/" right after a marker is
  // read as a plain byte. So only the markers may hold "//", no marker may follow another at
  // once, and the layout may not end in a "/".
  void check_stream() {
    // m moves through markers_ in step with i, and each marker is stepped over whole, so its own
    // slashes are not taken for a stray pair.
    size_t m = 0;
    for (size_t i = 0; i < bytes_.size();) {
      if (m < markers_.size() && markers_[m] == i) {
        // The next marker starting 3 bytes on means nothing lies between them. The last section
        // may be empty, as no marker follows it.
        if (m + 1 < markers_.size() && markers_[m + 1] == i + 3) {
          fail(lines_[i], "an empty section (a section line right after another)");
          return;
        }
        ++m;
        i += 3;
        continue;
      }
      bool slash = bytes_[i] == '/';
      // Operands count as well: col 47 and repeat 48 each end in byte 47, so a text starting with
      // "/" right after them is refused. So is a text ending in "/" just before a section line.
      if (slash && i + 1 < bytes_.size() && bytes_[i + 1] == '/') {
        fail(lines_[i + 1], "two '/' in a row outside a section line (a byte 47 counts): "
                            "the reader would take them for a section marker");
        return;
      }
      if (slash && i + 1 == bytes_.size()) {
        fail(lines_[i], "a layout cannot end in '/' (a byte 47 counts)");
        return;
      }
      ++i;
    }
  }

  // Commands that are one byte without operands; an entry here is all such a command needs.
  static inline const std::map<std::string, int> kSimple = {
      {"cr", lay::kCr},     {"eol", lay::kEol},       {"eop", lay::kEop},
      {"reset", lay::kReset}, {"hpk", lay::kHpK},     {"nop", lay::kNop}};
  // Only the keys are used. A command added to command() belongs here too, or it would be accepted
  // before the first section.
  static inline const std::map<std::string, int> kOperands = {
      {"col", 0},   {"field", 0},   {"field3", 0}, {"check", 0}, {"named", 0}, {"image", 0},
      {"page", 0},  {"printer", 0}, {"underline", 0}, {"repeat", 0}, {"emit", 0}};

  const SourceFile& src_;
  std::vector<std::string>& errors_;
  std::vector<Token> toks_;
  size_t at_ = 0;
  int line_ = 1;
  int kind_ = 0;         // the layout's form
  int fields_kind_ = 0;  // the form whose fields the commands name now
  bool section_ = false;
  std::string bytes_;
  std::vector<int> lines_;  // source line of every byte
  std::vector<size_t> markers_;
};

}  // namespace

int kind_of_name(std::string_view name) {
  std::string n;
  for (char c : name) n += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  int v;
  if (parse_int(n, v)) return v >= 1 && v <= 18 ? v : 0;
  // "gxws1" becomes "GXWS1", then "WS1", and matches the table named "NYWS1" through the added
  // "NY".
  if (n.rfind("GX", 0) == 0) n.erase(0, 2);
  for (int k = 1; k <= 18; ++k) {
    const FormTable* t = form_table(k);
    if (t && (n == t->form || "NY" + n == t->form)) return k;
  }
  return 0;
}

bool compile(const SourceFile& src, std::string& bytes, std::vector<std::string>& errors) {
  size_t before = errors.size();
  // The Compiler stops when its error list is not empty, so it gets a fresh one; errors the caller
  // gathered from earlier sources would otherwise fail this one.
  std::vector<std::string> mine;
  bool ok = Compiler(src, mine).run(bytes);
  errors.insert(errors.end(), mine.begin(), mine.end());
  return ok && errors.size() == before;
}

}  // namespace ny92::layoutsrc
