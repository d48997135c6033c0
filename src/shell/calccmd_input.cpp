// Reading one return from JSON: the top-level keys, the options, the preparer block and the
// list of copies with their members, parents and overrides.
#include "shell/calccmd_input.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <unordered_set>

#include "platform/cp437.h"

namespace ny92 {

using json = nlohmann::json;

// The position in this table is also the index into ReturnInput::preparer, and start_return pairs
// it with its own list of buffers in the same order. A key moved here must move there too.
const PreparerKey preparer_keys[kPreparerKeys] = {
    {"self_empl", 1},  {"prep_ssn", 11}, {"prep_name", 30},  {"prep_addr", 30},
    {"prep_city", 20}, {"prep_st", 2},   {"prep_zip", 10},   {"prep_eid", 11},
    {"prep_efid", 6},  {"prep_phone", 12}, {"prep_firm", 30}};

// Always throws, so callers go on after a failed test without an else or a return.
void refuse(const std::string& where, const std::string& what) { throw BadInput(where + ": " + what); }

std::string shown_name(std::string_view name) {
  constexpr size_t kShown = 48;  // characters of a name shown at most
  size_t cut = 0, characters = 0;
  while (cut < name.size() && characters < kShown) {
    ++cut;
    while (cut < name.size() && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) ++cut;
    ++characters;
  }
  // Dumping as JSON escapes quotes and control characters, so a name cannot break up the message.
  // The replace handler matters because a strict dump throws on bytes that are not UTF-8.
  std::string shown = json(std::string(name.substr(0, cut))).dump(-1, ' ', false, json::error_handler_t::replace);
  // Drops the quotes that dump() puts around the string; quoted_name adds its own.
  shown = shown.substr(1, shown.size() - 2);
  if (cut < name.size()) shown += "...";
  return shown;
}

std::string quoted_name(std::string_view name) {
  std::string q(1, '"');
  q += shown_name(name);
  q += '"';
  return q;
}

namespace {

// start_return copies the description with the same width, 25; the two must agree.
constexpr int kDescWidth = 25;

std::string quoted(std::string_view s) { return json(std::string(s)).dump(); }

// JSON type names for messages.
std::string kind_of(const json& v) {
  // Tested first because type_name() says "number" for whole numbers and fractions alike: 1.5
  // becomes "a fraction", 15 "a number".
  if (v.is_number_float()) return "a fraction";
  if (v.is_object() || v.is_array()) return std::string("an ") + v.type_name();
  return v.is_null() ? "null" : std::string("a ") + v.type_name();
}

// A text of at most width characters in code page 437, blank-padded to width.
std::string text_value(const json& v, int width, const std::string& where) {
  if (!v.is_string()) refuse(where, "expected a string, got " + kind_of(v));
  std::string bytes;
  // Converted before it is measured, since the width counts code page bytes: an "é" takes one
  // place here but two bytes in UTF-8.
  if (!platform::utf8_to_cp437(v.get_ref<const std::string&>(), bytes))
    refuse(where, "holds a character that code page 437 does not have");
  if (static_cast<int>(bytes.size()) > width)
    refuse(where, "text of " + std::to_string(bytes.size()) + " characters, at most " + std::to_string(width) +
                      " allowed");
  // The result has exactly width bytes, which store_fields and check_storable rely on when they
  // copy or compare a member's full size.
  bytes.resize(static_cast<size_t>(width), ' ');
  return bytes;
}

int32_t number_value(const json& v, FieldType type, const std::string& where) {
  // The way the number is written decides: 5 is an integer, but 5.0 is parsed as a floating-point
  // value and refused.
  if (!v.is_number_integer()) refuse(where, "expected an integer, got " + kind_of(v));
  const bool small = type == FieldType::int16;
  const int64_t lo = small ? std::numeric_limits<int16_t>::min() : std::numeric_limits<int32_t>::min();
  const int64_t hi = small ? std::numeric_limits<int16_t>::max() : std::numeric_limits<int32_t>::max();
  // Values held as unsigned are compared as unsigned, because one above the int64 maximum would
  // turn negative in a cast: 18446744073709551615 would pass as -1.
  bool in_range = v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(hi)
                                         : v.get<int64_t>() >= lo && v.get<int64_t>() <= hi;
  if (!in_range)
    refuse(where, v.dump() + " is outside the " + (small ? "16" : "32") + "-bit range " + std::to_string(lo) +
                      " to " + std::to_string(hi));
  return static_cast<int32_t>(v.get<int64_t>());
}

// A member's type decides which list is filled, so one FieldInput has either texts or numbers,
// never both. The position in the list is the element's index in the member.
void add_value(FieldInput& f, const json& v, const std::string& where) {
  const Member& m = *f.member;
  switch (m.type) {
    case FieldType::text: f.texts.push_back(text_value(v, m.size, where)); break;
    case FieldType::character: f.texts.push_back(text_value(v, 1, where)); break;
    default: f.numbers.push_back(number_value(v, m.type, where)); break;
  }
}

FieldInput field_value(const Member& m, const json& v, const std::string& where) {
  FieldInput f;
  f.member = &m;
  if (!m.array) {
    add_value(f, v, where);
    return f;
  }
  if (!v.is_array()) refuse(where, "expected an array, got " + kind_of(v));
  // Fewer values than the member holds are allowed: store_fields writes just those given, and the
  // remaining elements keep what the fresh copy had. An empty array stores nothing.
  if (v.size() > m.count)
    refuse(where, "array of " + std::to_string(v.size()) + " values, the member holds " + std::to_string(m.count));
  for (size_t k = 0; k < v.size(); ++k) add_value(f, v[k], where + "[" + std::to_string(k) + "]");
  return f;
}

// Hands back the reference it was given, so a check can stand in the head of a loop; the document
// must outlive its use.
const json& object_at(const json& v, const std::string& where) {
  if (!v.is_object()) refuse(where, "expected an object, got " + kind_of(v));
  return v;
}

CopyInput copy_value(const json& c, int index, const ReturnInput& r) {
  const std::string at = "copies[" + std::to_string(index) + "]";
  object_at(c, at);
  CopyInput copy;
  // Looked up ahead of the loop because members are found by form kind, and the JSON object yields
  // its keys in sorted order, "fields" before "form".
  auto form = c.find("form");
  if (form == c.end()) refuse(at, "has no \"form\"");
  if (!form->is_string()) refuse(at + ".form", "expected a form name, got " + kind_of(*form));
  copy.kind = json_form_kind(form->get_ref<const std::string&>());
  if (!copy.kind) refuse(at + ".form", "unknown form " + quoted_name(form->get_ref<const std::string&>()));
  // build_return stores copies[0] straight into the main form's record, so the two must be the
  // same form.
  if (index == 0 && copy.kind != r.main)
    refuse(at + ".form", "must be the main form " + quoted(json_form_name(r.main)));

  for (const auto& [key, v] : c.items()) {
    if (key == "form") continue;
    if (key == "fields") {
      for (const auto& [name, value] : object_at(v, at + ".fields").items()) {
        const std::string where = at + ".fields." + shown_name(name);
        // This finds members of the record, not fields of the screen; a member without a screen
        // field passes here and is refused by check_storable, and only for a return to be saved.
        const Member* m = find_member(copy.kind, name);
        if (!m) refuse(where, std::string("no such member of the ") + json_form_name(copy.kind) + " record");
        copy.fields.push_back(field_value(*m, value, where));
      }
    } else if (key == "parent") {
      const std::string where = at + ".parent";
      if (index == 0) refuse(where, "the main form has no parent");
      object_at(v, where);
      for (const auto& [pkey, pv] : v.items())
        if (pkey != "copy" && pkey != "field") refuse(where + "." + shown_name(pkey), "unknown key");
      auto pc = v.find("copy"), pf = v.find("field");
      if (pc == v.end() || pf == v.end()) refuse(where, "needs \"copy\" and \"field\"");
      if (!pc->is_number_integer()) refuse(where + ".copy", "expected a copy index, got " + kind_of(*pc));
      // The parser holds -1 as signed, so the first test refuses negatives. For copies[3] the
      // indexes 0, 1 and 2 pass. Since parents come first, build_return already has the parent's
      // table entry when it attaches the child.
      const bool earlier = pc->is_number_unsigned() && pc->get<uint64_t>() < static_cast<uint64_t>(index);
      if (!earlier)
        refuse(where + ".copy", pc->dump() + " is not the index of an earlier copy (0 to " +
                                    std::to_string(index - 1) + ")");
      if (!pf->is_string()) refuse(where + ".field", "expected a member name, got " + kind_of(*pf));
      copy.parent_copy = pc->get<int>();
      copy.parent_field = pf->get<std::string>();
    } else if (key == "override") {
      const std::string where = at + ".override";
      if (!v.is_array()) refuse(where, "expected an array of member names, got " + kind_of(v));
      for (size_t k = 0; k < v.size(); ++k) {
        if (!v[k].is_string()) refuse(where + "[" + std::to_string(k) + "]", "expected a member name, got " + kind_of(v[k]));
        // Only the type is checked here; apply_overrides looks the name up on the screen once the
        // copies are attached.
        copy.overrides.push_back(v[k].get<std::string>());
      }
    } else {
      refuse(at + "." + shown_name(key), "unknown key");
    }
  }
  return copy;
}

// Where the parser is in the document, from its callback's events: one frame per open object
// (with the keys seen in it, so that a key given twice is refused) or array (with the index
// of its last element).
class InputPath {
 public:
  void event(json::parse_event_t event, const json& parsed) {
    using E = json::parse_event_t;
    switch (event) {
      case E::object_start:
      case E::array_start:
        // Counted before the new frame is pushed, so that an object or array inside an array
        // advances the enclosing array's index, not its own.
        element();
        // The index starts at -1, so the first element makes it 0.
        frames_.push_back({event == E::array_start, -1, {}, {}});
        break;
      case E::key: {
        Frame& f = frames_.back();
        f.key = parsed.get<std::string>();
        // Has to be caught during parsing: the finished document holds one value per key and no
        // longer shows that there were two.
        if (!f.keys.insert(f.key).second) throw BadInput(where() + ": given twice (a key may appear once)");
        break;
      }
      case E::value: element(); break;
      case E::object_end:
      case E::array_end: frames_.pop_back(); break;
    }
  }
  // The place of the value being read when the parser stopped: past the last element of an
  // open array, or under the last key of an open object.
  std::string failing() const {
    std::string path = where(true);
    return path.empty() ? "the document" : path;
  }

 private:
  struct Frame {
    bool array = false;
    long index = -1;
    std::string key;
    std::unordered_set<std::string> keys;
  };
  // Only arrays count elements; in an object the last key already names the place.
  void element() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
  }
  std::string where(bool next = false) const {
    std::string path;
    for (size_t i = 0; i < frames_.size(); ++i) {
      const Frame& f = frames_[i];
      if (f.array) {
        // Only the innermost array moves one on, because the failing value has raised no event
        // yet: in [1, 2, 1e999] the index stands at 1 and the path says [2]. Outer arrays were
        // advanced when the inner value opened.
        long index = f.index + (next && i + 1 == frames_.size() ? 1 : 0);
        path += "[" + std::to_string(index < 0 ? 0 : index) + "]";
      } else if (!f.key.empty() || !f.keys.empty()) {
        path += (path.empty() ? "" : ".") + shown_name(f.key);
      }
    }
    return path;
  }
  std::vector<Frame> frames_;
};

}  // namespace

// Parses the whole text first, with the path kept by the callback, then checks the document key by
// key. The first refusal throws, so a caller never gets a partly filled return.
ReturnInput parse_return(std::string_view text) {
  json doc;
  InputPath at;
  try {
    doc = json::parse(text.begin(), text.end(), [&at](int, json::parse_event_t event, json& parsed) {
      at.event(event, parsed);
      // True keeps the value in the document; the callback only watches.
      return true;
    });
  } catch (const json::out_of_range& e) {
    // A number too large for a double: named by its member, with the text of the number.
    std::string what = e.what(), number;
    // The library quotes the number in its message, so the text between the first and the last
    // apostrophe is taken: '1e999' gives 1e999. This handler must stand before the one for
    // json::exception, its base class.
    if (auto open = what.find('\''), close = what.rfind('\''); open != std::string::npos && close > open)
      number = shown_name(what.substr(open + 1, close - open - 1));
    throw BadInput(at.failing() + ": the number " + number + " is out of range");
  } catch (const json::exception& e) {
    std::string what = e.what();
    // Cuts the library's own "[json.exception...] " prefix, with the bracket and the blank after
    // it.
    if (auto cut = what.find("] "); what.rfind("[json.exception", 0) == 0 && cut != std::string::npos)
      what.erase(0, cut + 2);
    // The message quotes the bytes last read, which need not be UTF-8.
    for (char& c : what)
      if (static_cast<unsigned char>(c) >= 0x80 || static_cast<unsigned char>(c) < 0x20) c = '?';
    throw BadInput("malformed JSON: " + what);
  }
  if (!doc.is_object()) throw BadInput("malformed return: expected a JSON object, got " + kind_of(doc));

  ReturnInput r;
  // Blanks of full width stand in for keys left out, so a missing text has the same shape as one
  // from text_value.
  r.desc.assign(kDescWidth, ' ');
  for (int i = 0; i < kPreparerKeys; ++i) r.preparer[i].assign(static_cast<size_t>(preparer_keys[i].width), ' ');

  // Runs before the tests for missing keys, so a misspelt "copeis" is named itself and not
  // reported as "copies" missing.
  for (const auto& [key, v] : doc.items())
    if (key != "main" && key != "desc" && key != "options" && key != "preparer" && key != "copies")
      refuse(shown_name(key), "unknown key");

  auto main = doc.find("main");
  if (main == doc.end()) refuse("main", "missing");
  if (!main->is_string()) refuse("main", "expected a form name, got " + kind_of(*main));
  r.main = json_form_kind(main->get_ref<const std::string&>());
  // The range turns away both a name that is no form (kind 0) and a form that exists but is not a
  // main one.
  if (r.main < 1 || r.main > 3)
    refuse("main", quoted_name(main->get_ref<const std::string&>()) + " is not one of \"IT-201\", \"IT-200\", \"IT-203\"");

  if (auto desc = doc.find("desc"); desc != doc.end()) r.desc = text_value(*desc, kDescWidth, "desc");

  if (auto options = doc.find("options"); options != doc.end()) {
    for (const auto& [key, v] : object_at(*options, "options").items()) {
      if (key != "whole_dol") refuse("options." + shown_name(key), "unknown option");
      if (!v.is_string() || (v != "Y" && v != "N")) refuse("options.whole_dol", "expected \"Y\" or \"N\"");
      r.whole_dol = v.get_ref<const std::string&>()[0];
    }
  }

  if (auto preparer = doc.find("preparer"); preparer != doc.end()) {
    for (const auto& [key, v] : object_at(*preparer, "preparer").items()) {
      int i = 0;
      while (i < kPreparerKeys && key != preparer_keys[i].key) ++i;
      if (i == kPreparerKeys) refuse("preparer." + shown_name(key), "unknown key");
      r.preparer[i] = text_value(v, preparer_keys[i].width, "preparer." + key);
    }
  }

  auto copies = doc.find("copies");
  if (copies == doc.end()) refuse("copies", "missing");
  if (!copies->is_array() || copies->empty()) refuse("copies", "expected a list of copies starting with the main form");
  // r.main must be set by now, as copy_value compares the first copy with it. The list keeps the
  // input's order, so a "copy" index in a parent is also an index into r.copies.
  for (size_t i = 0; i < copies->size(); ++i) r.copies.push_back(copy_value((*copies)[i], static_cast<int>(i), r));
  return r;
}

}  // namespace ny92
