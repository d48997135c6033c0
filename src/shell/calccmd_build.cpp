// A return built from its input: reset, main form, supporting copies attached in list order
// as the forms list (add_form) or F6 (newentry) attaches them, members stored, overrides set,
// and the whole return computed once.
#include "shell/calccmd_build.h"

#include <algorithm>
#include <cstring>

#include "calc/recalc0.h"
#include "files/save.h"
#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "forms/formhdlr_swap.h"
#include "forms/reset.h"
#include "options/parms.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "tools/scnhdlr.h"
#include "forms/scnhdlr_load.h"
#include "shell/begin1.h"
#include "shell/taxmenu.h"
#include "tools/ctools.h"

namespace ny92 {
namespace {

constexpr int kList = 17;
constexpr int kMaxLevel = 9;
constexpr uint8_t kEntryBits = 0x7F, kOverride = 0x80;
constexpr int32_t kNewTempFree = 20000;  // what a new return's temporary work file needs
constexpr int kNoTempRoom = 3;           // the message opentempfl shows without that room

bool is_main(int kind) { return kind >= 1 && kind <= 3; }
std::string name_of(int kind) { return json_form_name(kind); }
std::string copy_at(int j) { return "copies[" + std::to_string(j) + "]"; }

// A message the form routines showed on the status line refuses the step at `where`.
void check_message(const std::string& where) {
  if (!errflag) return;
  errflag = 0;
  std::string text = platform::screen_row(24);
  size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
  text = first == std::string::npos ? "refused" : text.substr(first, last - first + 1);
  clear_status_line();
  refuse(where, text);
}

// Makes copy entry e current as the computation does: its screen, record and flag bytes.
void make_current(int e, const std::string& where) {
  int kind = actforms[e].aform;
  load_forms(kind);
  load_data(kind, e);
  check_message(where);
}

// The member name bound to descriptor `field` of kind's screen.
std::string line_name(int kind, int field) {
  const FormTable* t = form_table(kind);
  return t && field >= 0 && field < t->count ? field_name(t->fields[field]) : std::to_string(field);
}

// Whether the return in the table wrote any copy to the temporary work file.
bool temp_written() {
  for (int e = 1; e <= ctr5 && e < kMaxCopies; ++e)
    if (actforms[e].diskadr != -1) return true;
  return false;
}

// Nothing of the previous return left, the options of r set, and r's main form started as
// a new return from the work-on-a-return menu starts it.
void start_return(const ReturnInput& r) {
  // A temporary work file that nothing was written to is as fresh as a new one, and one left
  // open is emptied in place (with the space a new one needs checked): either saves the file
  // system a removal and a creation per return.
  const bool fresh_temp = tempfl > 0 && !temp_written();
  const bool emptied = tempfl > 0 && !fresh_temp && platform::dos_truncate(tempfl) == 0;
  reset_return();
  clear_status_line();

  whole_dol[0] = r.whole_dol;
  whole_dol[1] = '\0';
  char* const preparer[kPreparerKeys] = {self_empl, prep_ssn,  prep_name, prep_addr,  prep_city, prep_st,
                                         prep_zip,  prep_eid,  prep_efid, prep_phone, prep_firm};
  for (int i = 0; i < kPreparerKeys; ++i) new_str(preparer[i], r.preparer[i].c_str(), preparer_keys[i].width);

  // The steps of a new return from the work-on-a-return menu.
  if (emptied) {
    if (diskspc(d_work[0]) < kNewTempFree) message(kNoTempRoom);
    check_message("copies");
  } else if (!fresh_temp && !opentempfl('1')) {
    check_message("copies");
  }
  zap_values();
  open_new_return(r.main);
  new_str(cdesc, r.desc.c_str(), 25);
  check_message("copies[0]");
}

// Refuses, for a return to be saved, a given value the return file cannot keep: one that
// is not blank, still stands after the computation, differs from what the fresh copy held
// (`fresh`, the record before the values were stored: what loading gives a field the file
// leaves out), and has no screen field of kind to be saved in, or is a text longer than its
// field. The copy is current.
void check_storable(int kind, const CopyInput& c, const std::string& fresh, const std::string& at) {
  const char* rec = static_cast<const char*>(record_of(kind));
  set_addr(kind);
  for (const FieldInput& f : c.fields) {
    const Member& m = *f.member;
    const size_t n = std::max(f.texts.size(), f.numbers.size());
    for (size_t k = 0; k < n; ++k) {
      const size_t offset = m.at(static_cast<int>(k));
      const char* now = rec + offset;
      const char* was = fresh.data() + offset;
      size_t length = 0;  // a text's characters up to its last non-blank one
      if (k < f.texts.size()) {
        const std::string& t = f.texts[k];
        length = t.find_last_not_of(' ') + 1;  // npos + 1 == 0: all blank
        const size_t width = m.type == FieldType::character ? 1 : m.size;
        if (length == 0 || std::memcmp(now, t.data(), width) != 0 || std::memcmp(was, t.data(), width) == 0) continue;
      } else {
        int32_t given = f.numbers[k], v = 0, w = 0;
        if (m.type == FieldType::int16) {
          int16_t a, b;
          std::memcpy(&a, now, sizeof a);
          std::memcpy(&b, was, sizeof b);
          v = a, w = b;
        } else {
          std::memcpy(&v, now, sizeof v);
          std::memcpy(&w, was, sizeof w);
        }
        if (given == 0 || v != given || w == given) continue;
      }
      const std::string name = m.array ? std::string(m.name) + "[" + std::to_string(k) + "]" : std::string(m.name);
      const std::string where = at + ".fields." + name;
      std::vector<int> fields = find_fields(kind, name);
      if (fields.empty())
        refuse(where, "the " + name_of(kind) + " screen has no field for it, so a return file cannot keep it");
      const int width = actd[fields[0]].len;
      if (k < f.texts.size() && static_cast<int>(length) > width)
        refuse(where, "text of " + std::to_string(length) + " characters, the return file keeps " +
                          std::to_string(width));
    }
  }
}

// Stores the given members into the record of the current copy of kind.
void store_fields(int kind, const CopyInput& c) {
  char* rec = static_cast<char*>(record_of(kind));
  for (const FieldInput& f : c.fields) {
    const Member& m = *f.member;
    for (size_t k = 0; k < f.texts.size(); ++k) {
      char* at = rec + m.at(static_cast<int>(k));
      if (m.type == FieldType::character) {
        *at = f.texts[k][0];
      } else {
        std::memcpy(at, f.texts[k].data(), m.size);
        at[m.size] = '\0';
      }
    }
    for (size_t k = 0; k < f.numbers.size(); ++k) {
      char* at = rec + m.at(static_cast<int>(k));
      if (m.type == FieldType::int16) {
        int16_t v = static_cast<int16_t>(f.numbers[k]);
        std::memcpy(at, &v, sizeof v);
      } else {
        std::memcpy(at, &f.numbers[k], sizeof f.numbers[k]);
      }
    }
  }
}

// Refuses a fixed line of parent copy entry pe (current) already carrying a copy of another
// kind than `kind`.
void check_fixed_line(int pe, int field, int kind, const std::string& where) {
  int held = actp[field] & kEntryBits;
  if (held && held <= ctr5 && actforms[held].aform != kind)
    refuse(where, line_name(actforms[pe].aform, field) + " of copy entry " + std::to_string(pe) +
                      " already carries a " + name_of(actforms[held].aform));
}

// A copy without a parent, attached as the forms list attaches it.
int attach_fixed(const CopyInput& c, const std::string& at) {
  if (c.kind == kList) refuse(at, "a LIST needs a \"parent\": the line it details");
  int parent, first, last;
  get_xref_ptr(c.kind, parent, first, last);
  if (!parent) refuse(at, name_of(c.kind) + " cannot attach to an " + name_of(actforms[0].aform) + " return");
  if (is_main(parent) || form[parent].inuse) {
    int pe = track_chain(parent, 1);
    make_current(pe, at);
    check_fixed_line(pe, first, c.kind, at);
    check_fixed_line(pe, last, c.kind, at);
  }
  int n = add_form(c.kind);
  check_message(at);
  if (n < 0) refuse(at, "cannot be attached");
  return n;
}

// Whether some attachment-table entry gives line `field` of kind to a supporting form.
bool fixed_line(int kind, int field) {
  for (int i = 0; ref[i].supform != 0xFF; ++i)
    if (ref[i].parent == kind && ref[i].field == field) return true;
  return false;
}

// A copy attached to a line of an earlier copy, as F6 attaches it.
int attach_to_line(const CopyInput& c, int b, const std::string& at) {
  const std::string where = at + ".parent";
  const int pk = actforms[b].aform;
  std::vector<int> lines = find_fields(pk, c.parent_field);
  if (lines.empty()) refuse(where + ".field", quoted_name(c.parent_field) + " is not a field of the " + name_of(pk) + " screen");
  make_current(b, where);
  const table4& pf = form[pk];
  int field = lines[0];
  if (c.kind != kList) {
    int parent, first, last;
    get_xref_ptr(c.kind, parent, first, last);
    if (!parent) refuse(at, name_of(c.kind) + " cannot attach to an " + name_of(actforms[0].aform) + " return");
    if (pk != parent)
      refuse(where + ".copy", name_of(c.kind) + " attaches to an " + name_of(parent) + " copy, not an " + name_of(pk));
    if (std::find(lines.begin(), lines.end(), first) == lines.end())
      refuse(where + ".field", name_of(c.kind) + " attaches to " + line_name(pk, first));
    check_fixed_line(b, first, c.kind, where);
    check_fixed_line(b, last, c.kind, where);
    field = first;
  } else {
    for (int l : lines) {
      const table1a& d = actd[l];
      const char letter = decode_type(d.dcode);
      const bool amount = letter == '$' || letter == 'Z' || letter == '@' || letter == 'X';
      if (pf.dsize == 255 || l > pf.dsize || !d.uval.any || !amount)
        refuse(where + ".field", quoted_name(c.parent_field) + " is not an amount on the " + name_of(pk) + " screen");
      if (int held = actp[l] & kEntryBits)
        refuse(where + ".field", c.parent_field + " already carries copy entry " + std::to_string(held));
      if (fixed_line(pk, l))
        refuse(where + ".field", c.parent_field + " is the line of a supporting form of its own");
    }
  }
  if (actforms[b].lvl >= kMaxLevel) refuse(where, "copies nest at most 9 deep");
  int n = newentry(c.kind, b, field);
  check_message(at);
  if (n < 0) refuse(at, "cannot be attached");
  // Blanked as the form handler blanks a copy it opens for the first time.
  load_forms(c.kind);
  load_data(c.kind, n);
  check_message(at);
  init_input(c.kind);
  return n;
}

void apply_overrides(int e, const CopyInput& c, const std::string& at) {
  make_current(e, at);
  const int kind = c.kind;
  for (size_t k = 0; k < c.overrides.size(); ++k) {
    const std::string where = at + ".override[" + std::to_string(k) + "]";
    const std::string& name = c.overrides[k];
    std::vector<int> lines = find_fields(kind, name);
    for (int l : lines)
      if (form[kind].dsize == 255 || l > form[kind].dsize || !actd[l].uval.any) lines.clear();
    if (lines.empty()) refuse(where, quoted_name(name) + " is not a field of the " + name_of(kind) + " screen");
    for (int l : lines)
      if (int held = actp[l] & kEntryBits)
        refuse(where, name + " carries copy entry " + std::to_string(held) + "; only a line without one may be overridden");
    for (int l : lines) actp[l] |= kOverride;
  }
}

// The bytes of kind's record as they stand.
std::string record_bytes(int kind) { return std::string(static_cast<const char*>(record_of(kind)), record_size(kind)); }

}  // namespace

void build_return(const ReturnInput& r, bool for_file) {
  start_return(r);
  std::vector<std::string> fresh(r.copies.size());  // each copy's record before its values
  fresh[0] = record_bytes(r.main);
  store_fields(r.main, r.copies[0]);
  std::vector<int> entry_of(r.copies.size(), 0);
  for (size_t j = 1; j < r.copies.size(); ++j) {
    const CopyInput& c = r.copies[j];
    const std::string at = copy_at(static_cast<int>(j));
    if (is_main(c.kind)) refuse(at + ".form", "a return holds one main form, copies[0]");
    if (form[c.kind].inuse >= form[c.kind].maxcopy)
      refuse(at, "more " + name_of(c.kind) + " copies than a return may hold (" + std::to_string(form[c.kind].maxcopy) +
                     ", counting parents made for their children)");
    int n = c.parent_copy < 0 ? attach_fixed(c, at) : attach_to_line(c, entry_of[static_cast<size_t>(c.parent_copy)], at);
    entry_of[j] = n;
    make_current(n, at);
    fresh[j] = record_bytes(c.kind);
    store_fields(c.kind, c);
  }
  for (size_t j = 0; j < r.copies.size(); ++j)
    if (!r.copies[j].overrides.empty()) apply_overrides(entry_of[j], r.copies[j], copy_at(static_cast<int>(j)));
  calc_all();
  check_message("copies");
  if (!for_file) return;
  for (size_t j = 0; j < r.copies.size(); ++j) {
    const int e = entry_of[j], kind = r.copies[j].kind;
    if (e > ctr5 || actforms[e].aform != kind) continue;  // a copy the computation removed
    make_current(e, copy_at(static_cast<int>(j)));
    check_storable(kind, r.copies[j], fresh[j], copy_at(static_cast<int>(j)));
  }
}

}  // namespace ny92
