// The computed return as JSON: every copy of the copy table with its whole record, its parent
// link and its non-zero flag bytes, and the carried results.
#include <nlohmann/json.hpp>

#include <cstring>

#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "forms/formhdlr_swap.h"
#include "platform/cp437.h"
#include "screen/scnhdlr.h"
#include "shell/calccmd_build.h"

namespace ny92 {
namespace {

using ojson = nlohmann::ordered_json;

// Appends key and value to an object without looking for the key again.
void put(ojson& object, std::string_view key, ojson value) {
  object.get_ref<ojson::object_t&>().emplace_back(std::string(key), std::move(value));
}

ojson value_at(const Member& m, const char* at) {
  switch (m.type) {
    case FieldType::text: {
      size_t n = strnlen(at, m.size);
      while (n && at[n - 1] == ' ') --n;
      return platform::cp437_to_utf8(std::string_view(at, n));
    }
    case FieldType::character:
      return *at ? platform::cp437_to_utf8(std::string_view(at, 1)) : std::string();
    case FieldType::int16: {
      int16_t v;
      std::memcpy(&v, at, sizeof v);
      return v;
    }
    default: {
      int32_t v;
      std::memcpy(&v, at, sizeof v);
      return v;
    }
  }
}

ojson member_value(const Member& m, const void* record) {
  const char* base = static_cast<const char*>(record);
  if (!m.array) return value_at(m, base + m.offset);
  ojson values = ojson::array();
  for (int k = 0; k < m.count; ++k) values.push_back(value_at(m, base + m.at(k)));
  return values;
}

ojson members(const std::vector<Member>& list, const void* record) {
  ojson out = ojson::object();
  for (const Member& m : list) put(out, m.name, member_value(m, record));
  return out;
}

// Non-zero flag bytes of kind's screen fields by member name; descriptors bound to one
// member (the LIST header) are joined under its name.
ojson flags_of(int kind, const uint8_t* flags) {
  ojson out = ojson::object();
  const FormTable* t = form_table(kind);
  for (int i = 0; i < t->count; ++i) {
    if (!flags[i]) continue;
    std::string name = field_name(t->fields[i]);
    auto& obj = out.get_ref<ojson::object_t&>();
    auto it = std::find_if(obj.begin(), obj.end(), [&](const auto& kv) { return kv.first == name; });
    if (it == obj.end()) obj.emplace_back(std::move(name), flags[i]);
    else it->second = it->second.get<int>() | flags[i];
  }
  return out;
}

ojson parent_of(int e) {
  const table5& c = actforms[e];
  if (e == 0) return nullptr;
  int p = c.supf >= 1 && c.supf <= 3 ? 0 : track_chain(c.supf, c.supc);
  const FormTable* t = form_table(c.supf);
  ojson parent = ojson::object();
  put(parent, "copy", p);
  put(parent, "field", t && c.supl < t->count ? ojson(field_name(t->fields[c.supl])) : ojson(nullptr));
  return parent;
}

}  // namespace

std::string write_return() {
  ojson copies = ojson::array();
  for (int e = 0; e <= ctr5; ++e) {
    const int kind = actforms[e].aform;
    set_addr(kind);
    if (!load_data(kind, e) || errflag) {
      errflag = 0;
      refuse("copies", "copy entry " + std::to_string(e) + " could not be read back from the temporary work file");
    }
    ojson copy = ojson::object();
    put(copy, "form", json_form_name(kind));
    put(copy, "copy", actforms[e].copy);
    put(copy, "parent", parent_of(e));
    put(copy, "fields", members(record_members(kind), record_of(kind)));
    put(copy, "flags", flags_of(kind, flag_table(kind)));
    copies.push_back(std::move(copy));
  }
  ojson out = ojson::object();
  put(out, "main", json_form_name(actforms[0].aform));
  put(out, "copies", std::move(copies));
  put(out, "carried", members(carried_members(), &fSAVE));
  return out.dump();
}

}  // namespace ny92
