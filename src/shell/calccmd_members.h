// The record members of each form kind as the headless computation names them in JSON: the
// form names, and every member of a kind's record (an array as one member) in record order,
// derived from the field tables so that they cannot disagree with the screens' binding.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "forms/NYaddr.h"

namespace ny92 {

// One record member: a plain value or an array of `count` values of the same type.
struct Member {
  std::string_view name;  // member name without an element index
  FieldType type = FieldType::int32;
  uint8_t size = 0;       // text: characters (each value holds size + 1 bytes); else value bytes
  uint16_t offset = 0;    // offset of element 0 in the record
  uint8_t count = 1;      // values: 1 for a plain member
  bool array = false;     // an array member (given and written as a JSON array)

  uint16_t bytes() const { return type == FieldType::text ? size + 1 : size; }
  uint16_t at(int element) const { return static_cast<uint16_t>(offset + element * bytes()); }
};

// The JSON name of kind 1 to 18 ("IT-201", "IT-2105.9", "LIST" ...); nullptr for others.
const char* json_form_name(int kind);
// The kind a JSON form name stands for, exactly as json_form_name spells it; 0 when none.
int json_form_kind(std::string_view name);

// Members of kind's record in record order: kinds 1 to 3 every member of the shared main
// record (whichever main form binds it); empty for kinds outside 1 to 18.
const std::vector<Member>& record_members(int kind);
// The member of kind's record named name (no element index), or nullptr.
const Member* find_member(int kind, std::string_view name);

// The members of the carried-results block fSAVE by name, the spare value left out: count 1
// for the single values, 3, 5 or 6 for the arrays; type character or int32.
const std::vector<Member>& carried_members();

}  // namespace ny92
