// Form names and record members of the headless computation, built once from the field tables.
#include "shell/calccmd_members.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <type_traits>
#include <unordered_map>

#include "forms/NYroot.h"

namespace ny92 {
namespace {

// Gives the JSON side its view of the records: form names in both directions, and for each kind
// its members sorted by offset with an index by name. build folds the field tables of one or more
// kinds into a catalogue; catalogue keeps it until the process ends, so the references and
// pointers handed out by record_members and find_member stay valid. The members of xSAVE are
// listed by hand instead.
constexpr const char* kFormNames[kFormKinds] = {
    nullptr,      "IT-201",     "IT-200",  "IT-203",  "IT-112-R",  "IT-201-ATT", "IT-203-ATT",
    "IT-214",     "IT-220",     "NYC-203", "Y-203",   "NYA",       "IT-2105",    "IT-2105.9",
    "WS1",        "WS2",        "WS3",     "LIST",    "NOTES"};

// by_name holds indexes into members, not pointers, so it stays right when the catalogue is moved.
// Its keys are views of the field tables' names.
struct Catalogue {
  std::vector<Member> members;
  std::unordered_map<std::string_view, size_t> by_name;
};

// The members bound by the tables of kinds, one per record offset, in record order.
Catalogue build(std::initializer_list<int> kinds) {
  Catalogue c;
  std::unordered_map<uint16_t, size_t> by_offset;
  for (int kind : kinds) {
    const FormTable* t = form_table(kind);
    for (int i = 0; i < t->count; ++i) {
      const FieldDef& f = t->fields[i];
      auto [it, fresh] = by_offset.try_emplace(f.offset, c.members.size());
      if (fresh) {
        Member m;
        m.name = std::string_view(f.name);
        m.type = f.type;
        m.size = f.size;
        m.offset = f.offset;
        m.array = f.element >= 0;
        m.count = 0;
        c.members.push_back(m);
      }
      Member& m = c.members[it->second];
      // Fields of one array share an offset and differ in element, so the highest element seen
      // sets the count: elements 0, 2 and 1 give 1, 3 and 3. A negative element is a plain member.
      m.count = static_cast<uint8_t>(std::max<int>(m.count, f.element < 0 ? 1 : f.element + 1));
    }
  }
  std::sort(c.members.begin(), c.members.end(),
            [](const Member& a, const Member& b) { return a.offset < b.offset; });
  // Indexed only after the sort, which moves members and makes the positions in by_offset stale.
  // Of two equal names, emplace keeps the one with the lower offset.
  for (size_t i = 0; i < c.members.size(); ++i) c.by_name.emplace(c.members[i].name, i);
  return c;
}

// Each kind's catalogue is made the first time it is asked for (the three main forms share
// one): a run that computes one return needs only the kinds it holds.
const Catalogue& catalogue(int kind) {
  static std::array<std::optional<Catalogue>, kFormKinds> all;
  // Kinds 1 to 3 map to slot 1 and kinds out of range to slot 0, whose empty catalogue lets
  // callers go without a range check.
  const int slot = kind >= 1 && kind <= 3 ? 1 : kind > 3 && kind < kFormKinds ? kind : 0;
  std::optional<Catalogue>& c = all[slot];
  if (!c) c = slot == 0 ? Catalogue{} : slot == 1 ? build({1, 2, 3}) : build({slot});
  return *c;
}

template <class T>
Member carried(std::string_view name, size_t offset, FieldType type, int count) {
  Member m;
  m.name = name;
  m.type = type;
  m.size = static_cast<uint8_t>(sizeof(T));
  m.offset = static_cast<uint16_t>(offset);
  m.count = static_cast<uint8_t>(count);
  m.array = count > 1;
  return m;
}

}  // namespace

const char* json_form_name(int kind) { return kind >= 1 && kind < kFormKinds ? kFormNames[kind] : nullptr; }

int json_form_kind(std::string_view name) {
  // Starts at 1 because entry 0 is a null pointer, which must not be compared as text.
  for (int kind = 1; kind < kFormKinds; ++kind)
    if (name == kFormNames[kind]) return kind;
  return 0;
}

const std::vector<Member>& record_members(int kind) { return catalogue(kind).members; }

const Member* find_member(int kind, std::string_view name) {
  const Catalogue& c = catalogue(kind);
  auto it = c.by_name.find(name);
  return it == c.by_name.end() ? nullptr : &c.members[it->second];
}

const std::vector<Member>& carried_members() {
  constexpr FieldType kInt = FieldType::int32, kChar = FieldType::character;
// remove_extent makes the size that of one element, which Member::at multiplies by the index. The
// count n is not checked against the array, so it must not exceed its length.
#define SV(m, type, n) carried<std::remove_extent_t<decltype(xSAVE::m)>>(#m, offsetof(xSAVE, m), type, n)
  static const std::vector<Member> members = {
      SV(sv_minstate, kInt, 1), SV(sv_mincity, kInt, 1),   SV(sv_attcred, kInt, 5),
      SV(sv_rescred, kInt, 1),  SV(sv_rescarry, kInt, 1),  SV(sv_estpay, kInt, 6),
      SV(sv_nycwho, kChar, 3),  SV(sv_ykwho, kChar, 3),    SV(sv_nyctax, kInt, 3),
      SV(sv_yktax, kInt, 3),    SV(sv_nycwages, kInt, 3),  SV(sv_ykwages, kInt, 3),
      SV(sv_nycse, kInt, 3),    SV(sv_ykse, kInt, 3),      SV(sv_atta1, kInt, 1)};
#undef SV
  return members;
}

}  // namespace ny92
