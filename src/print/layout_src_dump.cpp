// Layout sources: a ".P92" byte stream printed back as source, checked by compiling it again.
#include <cstdio>

#include "forms/NYaddr.h"
#include "print/layout_src.h"
#include "print/layout_src_internal.h"
#include "print/print.h"

namespace ny92::layoutsrc {
namespace {

// Turns a layout's bytes back into source in one pass from front to back, then accepts the source
// only if compiling it gives the same bytes. Character and word bytes gather in run_, commands and
// finished runs join the source line in items_, and ended lines move to out_, so run_ must be
// flushed before a command is added or the order would change. fields_kind_ follows section and
// named commands as it does in the compiler, since a field index means a different member on each
// form.
std::string hex(unsigned char b) {
  char buf[4];
  std::snprintf(buf, sizeof buf, "%02X", b);
  return buf;
}

// Serves a single run, since nothing resets its position or buffers. It holds only a view, so the
// bytes must outlive it.
class Dumper {
 public:
  Dumper(std::string_view bytes, int kind) : b_(bytes), kind_(kind), fields_kind_(kind) {}

  bool run(std::string& out, std::string& error) {
    const FormTable* t = form_table(kind_);
    // The comma operator stores the message first and then makes false the returned value.
    if (!t) return error = "no form kind " + std::to_string(kind_), false;
    out_ = "form " + std::to_string(kind_) + "  # " + t->form + "\n";
    bool after_marker = false;
    while (i_ < b_.size()) {
      unsigned char c = byte(i_);
      bool pair = c == '/' && i_ + 1 < b_.size() && b_[i_ + 1] == '/';
      // For bytes "//A//B" the second pair comes straight after a marker. The compiler refuses
      // such an empty section, so no source can be written for it.
      if (pair && after_marker) return fail(error, "a '/' after a section marker followed by '/'");
      after_marker = false;
      if (pair) {
        if (i_ + 2 >= b_.size()) return fail(error, "a section marker without its code");
        flush_run();
        end();
        line("section " + std::string(1, b_[i_ + 2]));
        i_ += 3;
        // A new section returns to the layout's own form, undoing a switch by NYA or NY203ATT.
        fields_kind_ = kind_;
        after_marker = true;
        continue;
      }
      if (literal_byte(c) || word_byte(c)) {
        run_ += static_cast<char>(c);
        ++i_;
        continue;
      }
      flush_run();
      // Steps past the command byte, so next() starts at its operands; an error offset therefore
      // points after the bytes already read.
      ++i_;
      if (!command(c, error)) return false;
    }
    flush_run();
    end();
    out = out_;
    return true;
  }

 private:
  unsigned char byte(size_t at) const { return static_cast<unsigned char>(b_[at]); }

  bool fail(std::string& error, const std::string& what) {
    error = "offset " + std::to_string(i_) + ": " + what;
    return false;
  }

  // The next operand byte, or false at the end of the bytes.
  bool next(unsigned char& v) {
    if (i_ >= b_.size()) return false;
    v = byte(i_++);
    return true;
  }

  bool name(std::string& n) {
    n.clear();
    // The end byte is consumed but not kept; running out of bytes before it counts as a cut-off
    // command.
    for (unsigned char v; next(v);) {
      if (v == lay::kNameEnd) return true;
      n += static_cast<char>(v);
    }
    return false;
  }

  void item(const std::string& s) { items_ += (items_.empty() ? "" : " ") + s; }
  // Ends the source line being built (nothing when it is empty).
  void end() {
    if (!items_.empty()) out_ += items_ + "\n";
    items_.clear();
  }
  void line(const std::string& s) {
    item(s);
    end();
  }
  void flush_run() {
    if (!run_.empty()) item(text_source(run_));
    run_.clear();
  }

  // The member of field n of the kind the commands read now ("name" or "name@k").
  bool member(unsigned char n, std::string& out, std::string& error) {
    const FormTable* t = form_table(fields_kind_);
    if (!t || n >= t->count)
      return fail(error, "field index " + std::to_string(n) + " past the fields of form " +
                             std::to_string(fields_kind_));
    std::string name = field_name(t->fields[n]);
    std::vector<int> all = find_fields(fields_kind_, name);
    // Several fields may share one member, so the position in find_fields' list tells them apart.
    // If the list is {4, 9, 15}, index 9 becomes "name@2" and index 4 plain "name".
    int nth = 1;
    while (nth <= static_cast<int>(all.size()) && all[nth - 1] != n) ++nth;
    out = nth > 1 ? name + "@" + std::to_string(nth) : name;
    return true;
  }

  bool command(unsigned char c, std::string& error) {
    auto cut = [&]() { return fail(error, "command " + hex(c) + " cut off by the end of the file"); };
    unsigned char a = 0, b = 0, d = 0;
    std::string s;
    // Tested before the switch because the printer commands are a group of bytes, numbered from 0
    // for "A".
    int letter = lay::printer_letter_of(c);
    if (letter >= 0) {
      item("printer " + std::string(1, static_cast<char>('A' + letter)));
      return true;
    }
    switch (c) {
      case lay::kCr: item("cr"); break;
      case lay::kEol: line("eol"); break;
      case lay::kEop: line("eop"); break;
      case lay::kReset: item("reset"); break;
      case lay::kHpK: item("hpk"); break;
      case lay::kNop: item("nop"); break;
      case lay::kUlOn: item("underline on"); break;
      case lay::kUlOff: item("underline off"); break;
      case lay::kCol:
        if (!next(a)) return cut();
        // Written whatever its value; a column outside 1 to 199 is then refused when dump compiles
        // the source.
        item("col " + std::to_string(a));
        break;
      case lay::kField:
      case lay::kField3:
        if (!next(a)) return cut();
        if (!member(a, s, error)) return false;
        item((c == lay::kField ? "field " : "field3 ") + s);
        break;
      case lay::kCheck:
        if (!next(a) || !next(b) || !next(d)) return cut();
        if (!member(a, s, error)) return false;
        // The bytes hold field, ignored, character, but the source puts the character before
        // ignored. A blank ignored byte is left out because the compiler supplies it by default.
        item("check " + s + " " + char_source(d) + (b == ' ' ? "" : " ignored=" + std::to_string(b)));
        break;
      case lay::kNamed:
        if (!name(s)) return cut();
        item("named " + s);
        if (s == "NYA") fields_kind_ = 11;
        if (s == "NY203ATT") fields_kind_ = 6;
        break;
      case lay::kImage:
        if (!name(s)) return cut();
        item("image " + s);
        break;
      case lay::kPage:
        if (!next(a)) return cut();
        end();
        line("page " + std::string(1, static_cast<char>(a)));
        break;
      case lay::kRepeat:
        if (!next(a) || !next(b)) return cut();
        // The stored byte is the count less one: 0 gives "repeat 1" and 255 gives "repeat 256".
        item("repeat " + std::to_string(b + 1) + " " + char_source(a));
        break;
      default:
        // Takes every remaining byte; those that emit does not accept make the compile in dump
        // fail.
        item("emit " + hex(c));
        break;
    }
    return true;
  }

  std::string_view b_;
  int kind_, fields_kind_;
  size_t i_ = 0;
  std::string out_, items_, run_;
};

}  // namespace

bool dump(std::string_view bytes, int kind, std::string& out, std::string& error) {
  std::string src;
  if (!Dumper(bytes, kind).run(src, error)) return false;
  std::string again;
  std::vector<std::string> errors;
  // The first compile error becomes the reason, with its line in the generated source. out is
  // assigned only after both tests pass.
  if (!compile(SourceFile{"dump", src}, again, errors))
    return error = "no source gives these bytes: " + errors.front(), false;
  if (again != std::string(bytes)) return error = "no source gives these bytes", false;
  out = src;
  return true;
}

}  // namespace ny92::layoutsrc
