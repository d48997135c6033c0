// Screen sources: the loader's limits, and the binary screen files written from definitions.
#include <algorithm>

#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/scnhdlr_load.h"
#include "screen/scrsrc.h"

namespace ny92::scrsrc {
namespace {

// Errors are only ever appended, because the checks below compare errors.size() with its value on
// entry to tell whether they failed.
void fail(std::vector<std::string>& errors, const Definition& def, int line, const std::string& message) {
  errors.push_back(def.file + ":" + std::to_string(line) + ": " + message);
}

// Shifting fixes the order as low byte first on any host: 0x00000130 is written as 30 01 00 00.
void put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

constexpr uint8_t kEndByte = 255;

}  // namespace

// For a form, label_total carries the label bytes of the forms checked before it; a system screen
// counts from 0 and leaves it alone. The scan goes on after an error, so one call can report
// several different limits.
bool check_limits(const Definition& def, int& label_total, std::vector<std::string>& errors) {
  size_t before = errors.size();
  const bool system = def.kind == 0;
  const int text_cap = system ? kSysTextBytes : kFormTextBytes;
  const int label_cap = system ? kSysLabelBytes : kFormLabelBytes;
  int fields = 0, texts = 0, text_bytes = 0;
  int labels = system ? 0 : label_total;
  bool text_over = false, label_over = false;
  for (const Record& r : def.records) {
    if (r.type == Record::kText) {
      // Testing for equality reports the excess once, at the first item over, and not again for
      // each later one.
      if (++texts == kMaxItems + 1) fail(errors, def, r.line, "more than 255 text items in one screen");
      text_bytes += static_cast<int>(r.text.size()) + 1;
      if (text_bytes > text_cap && !text_over) {
        text_over = true;
        fail(errors, def, r.line,
             "text storage over " + std::to_string(text_cap) + " bytes (" + (system ? "system" : "form") +
                 " screen; each text counts its bytes and a NUL)");
      }
    } else if (r.type == Record::kField) {
      if (++fields == kMaxItems + 1) fail(errors, def, r.line, "more than 255 fields in one screen");
      // A label "ABC" costs 4 bytes; an empty one costs nothing, not even its NUL.
      if (!r.label.empty()) labels += static_cast<int>(r.label.size()) + 1;
      if (labels > label_cap && !label_over) {
        label_over = true;
        fail(errors, def, r.line,
             system ? "labels over 100 bytes in a system screen file (each label counts a NUL)"
                    : "labels of all form screens over 2600 bytes (each label counts a NUL)");
      }
    }
  }
  // Stored even after an error, so the next form counts on from the full sum.
  if (!system) label_total = labels;
  return errors.size() == before;
}

// Pairs fields with the binding table purely by position; texts and page records take no index. A
// kind without a table passes.
bool check_bindings(const Definition& def, std::vector<std::string>& errors) {
  const FormTable* table = form_table(def.kind);
  if (!table) return true;
  size_t before = errors.size();
  int index = 0;
  for (const Record& r : def.records) {
    if (r.type != Record::kField) continue;
    if (index >= table->count) {
      fail(errors, def, r.line, "more fields than the form's " + std::to_string(table->count));
      // Stops here because the table has no entry to compare a further field with.
      return false;
    }
    const FieldDef& f = table->fields[index];
    std::string want = field_name(f);
    if (r.bind != want) {
      // Letter and width are not tested after a wrong name, as they would be judged against a
      // member the field was not meant for.
      fail(errors, def, r.line, "field " + std::to_string(index) + " must bind " + want +
                                    (r.bind.empty() ? " (no bind=)" : ", not " + r.bind));
    } else {
      char letter = decode_type(r.typebyte & kTypeMask);
      // The top bit of lenbyte is not part of the width: 0x8A gives 10.
      int width = r.lenbyte & 0x7F;
      if (!field_fits(f, letter, width))
        fail(errors, def, r.line, "field " + std::to_string(index) + " (" + want + "): letter " +
                                      std::string(1, letter) + " width " + std::to_string(width) +
                                      " does not fit the member");
    }
    // Advances after a mismatch too, so one wrong bind does not shift the fields after it.
    ++index;
  }
  // Only a shortage can reach this point, since a surplus has already returned.
  if (index != table->count)
    fail(errors, def, def.line, "form " + std::to_string(def.kind) + " has " + std::to_string(index) +
                                    " fields; its binding order has " + std::to_string(table->count));
  return errors.size() == before;
}

// Records are written in order without a count or lengths, so the end byte alone separates them. A
// text "Hi" at row 5, column 10 takes six bytes: 5, 10, the type byte, H, i, 255.
std::string write_definition(const Definition& def) {
  std::string out;
  for (const Record& r : def.records) {
    if (r.type == Record::kPage) {
      out += '-';
      out += static_cast<char>(r.page);
      continue;
    }
    out += static_cast<char>(r.row);
    out += static_cast<char>(r.col);
    out += static_cast<char>(r.typebyte);
    if (r.type == Record::kText) {
      out += r.text;
      out += static_cast<char>(kEndByte);
      continue;
    }
    out += static_cast<char>(r.lenbyte);
    if (!r.has_supp && r.label.empty()) {
      out += static_cast<char>(kEndByte);
      continue;
    }
    // A label without a supp value still needs this 0, which keeps the label at the same offset in
    // the record.
    out += static_cast<char>(r.has_supp ? r.supp : 0);
    out += r.label;
    out += static_cast<char>(kEndByte);
  }
  out += '~';
  return out;
}

bool compile_system(const SourceFile& src, std::string& bytes, std::vector<std::string>& errors) {
  std::vector<Definition> defs;
  if (!parse_source(src, false, defs, errors)) return false;
  int labels = 0;
  if (!check_limits(defs[0], labels, errors)) return false;
  // bytes is assigned only once both checks have passed, so a failure leaves the caller's string
  // as it was.
  bytes = write_definition(defs[0]);
  return true;
}

bool compile_forms(const std::vector<SourceFile>& sources, std::string& bytes,
                   std::vector<std::string>& errors, bool check_binds) {
  size_t before = errors.size();
  std::vector<Definition> defs;
  // The result is ignored so that errors from every source are gathered before the size test
  // below.
  for (const SourceFile& s : sources) parse_source(s, true, defs, errors);
  if (errors.size() != before) return false;
  // Must come before by_kind takes pointers into defs, since sorting moves the elements. Being
  // stable, it keeps the first definition read and reports the later one as the duplicate.
  std::stable_sort(defs.begin(), defs.end(), [](const Definition& a, const Definition& b) { return a.kind < b.kind; });
  const Definition* by_kind[kFormKinds] = {};
  for (const Definition& d : defs) {
    if (by_kind[d.kind]) {
      fail(errors, d, d.line, "form " + std::to_string(d.kind) + " is already defined in " + by_kind[d.kind]->file);
    } else {
      by_kind[d.kind] = &d;
    }
  }
  for (int k = 1; k < kFormKinds; ++k)
    if (!by_kind[k]) errors.push_back("no source defines form " + std::to_string(k));
  if (errors.size() != before) return false;
  int labels = 0;
  // Labels add up in order of kind, so an excess is reported at the form that crosses the cap in
  // that order, whatever the order of the sources.
  for (int k = 1; k < kFormKinds; ++k) {
    check_limits(*by_kind[k], labels, errors);
    if (check_binds) check_bindings(*by_kind[k], errors);
  }
  if (errors.size() != before) return false;
  std::string body;
  std::string header;
  const uint32_t header_size = 4 * kFormKinds;
  for (int k = 1; k < kFormKinds; ++k) {
    // Offsets count from the start of the file, header included: if form 1 takes 500 bytes, form 2
    // starts at header_size + 500.
    put32(header, header_size + static_cast<uint32_t>(body.size()));
    body += write_definition(*by_kind[k]);
  }
  // This closing entry fills the last of the kFormKinds slots and equals the file size, so the
  // length of any form is the next offset minus its own.
  put32(header, header_size + static_cast<uint32_t>(body.size()));
  bytes = header + body;
  return true;
}

}  // namespace ny92::scrsrc
