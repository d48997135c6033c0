// The computed return as JSON: every copy of the copy table with its whole record, its parent
// link and its non-zero flag bytes, and the carried results. Written straight into one string
// (compact, keys in record order): a document tree of the JSON library cost several times the
// computation of the return itself.
#include <array>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "forms/formhdlr_swap.h"
#include "platform/cp437.h"
#include "tools/scnhdlr.h"
#include "shell/calccmd_build.h"

namespace ny92 {
namespace {

// Each code page 437 byte as it stands inside a JSON string: its UTF-8, '"' and '\' escaped,
// the NUL (never written: texts end there) as \u0000.
const std::array<std::string, 256>& json_chars() {
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> t;
    for (int b = 0; b < 256; ++b) {
      if (b == 0) t[b] = "\\u0000";
      else if (b == '"') t[b] = "\\\"";
      else if (b == '\\') t[b] = "\\\\";
      else platform::append_utf8(t[b], platform::cp437_to_unicode(static_cast<uint8_t>(b)));
    }
    return t;
  }();
  return table;
}

class Writer {
 public:
  std::string out;

  void raw(std::string_view s) { out += s; }
  void number(int64_t v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
  }
  // A JSON string of code page 437 bytes.
  void text(std::string_view bytes) {
    const auto& chars = json_chars();
    out += '"';
    for (unsigned char b : bytes) {
      if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\') out += static_cast<char>(b);
      else out += chars[b];
    }
    out += '"';
  }
  // "name": (ASCII names: record members and fixed keys), preceded by a comma unless first.
  void key(std::string_view name, bool first = false) {
    if (!first) out += ',';
    out += '"';
    out += name;
    out += "\":";
  }
};

void value_at(Writer& w, const Member& m, const char* at) {
  switch (m.type) {
    case FieldType::text: {
      size_t n = strnlen(at, m.size);
      while (n && at[n - 1] == ' ') --n;
      w.text(std::string_view(at, n));
      break;
    }
    case FieldType::character: w.text(std::string_view(at, *at ? 1 : 0)); break;
    case FieldType::int16: {
      int16_t v;
      std::memcpy(&v, at, sizeof v);
      w.number(v);
      break;
    }
    default: {
      int32_t v;
      std::memcpy(&v, at, sizeof v);
      w.number(v);
      break;
    }
  }
}

void members(Writer& w, const std::vector<Member>& list, const void* record) {
  const char* base = static_cast<const char*>(record);
  w.raw("{");
  bool first = true;
  for (const Member& m : list) {
    w.key(m.name, first);
    first = false;
    if (!m.array) {
      value_at(w, m, base + m.offset);
      continue;
    }
    w.raw("[");
    for (int k = 0; k < m.count; ++k) {
      if (k) w.raw(",");
      value_at(w, m, base + m.at(k));
    }
    w.raw("]");
  }
  w.raw("}");
}

// Non-zero flag bytes of kind's screen fields by member name; descriptors bound to one
// member (the LIST header) are joined under its name.
void flags_of(Writer& w, int kind, const uint8_t* flags) {
  const FormTable* t = form_table(kind);
  struct Flag {
    std::string name;
    int value;
  };
  std::vector<Flag> set;
  for (int i = 0; i < t->count; ++i) {
    if (!flags[i]) continue;
    std::string name = field_name(t->fields[i]);
    Flag* same = nullptr;
    for (Flag& f : set)
      if (f.name == name) same = &f;
    if (same) same->value |= flags[i];
    else set.push_back({std::move(name), flags[i]});
  }
  w.raw("{");
  for (size_t i = 0; i < set.size(); ++i) {
    w.key(set[i].name, i == 0);
    w.number(set[i].value);
  }
  w.raw("}");
}

void parent_of(Writer& w, int e) {
  const table5& c = actforms[e];
  if (e == 0) {
    w.raw("null");
    return;
  }
  int p = c.supf >= 1 && c.supf <= 3 ? 0 : track_chain(c.supf, c.supc);
  const FormTable* t = form_table(c.supf);
  w.raw("{\"copy\":");
  w.number(p);
  w.raw(",\"field\":");
  if (t && c.supl < t->count) {
    w.raw("\"");
    w.raw(field_name(t->fields[c.supl]));
    w.raw("\"");
  } else {
    w.raw("null");
  }
  w.raw("}");
}

}  // namespace

std::string write_return() {
  Writer w;
  w.out.reserve(8192);
  w.raw("{\"main\":\"");
  w.raw(json_form_name(actforms[0].aform));
  w.raw("\",\"copies\":[");
  for (int e = 0; e <= ctr5; ++e) {
    const int kind = actforms[e].aform;
    set_addr(kind);
    if (!load_data(kind, e) || errflag) {
      errflag = 0;
      refuse("copies", "copy entry " + std::to_string(e) + " could not be read back from the temporary work file");
    }
    if (e) w.raw(",");
    w.raw("{\"form\":\"");
    w.raw(json_form_name(kind));
    w.raw("\",\"copy\":");
    w.number(actforms[e].copy);
    w.key("parent");
    parent_of(w, e);
    w.key("fields");
    members(w, record_members(kind), record_of(kind));
    w.key("flags");
    flags_of(w, kind, flag_table(kind));
    w.raw("}");
  }
  w.raw("],\"carried\":");
  members(w, carried_members(), &fSAVE);
  w.raw("}");
  return std::move(w.out);
}

}  // namespace ny92
