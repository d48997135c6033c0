// Field binding and records: placeholders that bind nothing until the records exist.
#include "forms/NYaddr.h"

#include "forms/NYroot.h"

namespace ny92 {
namespace {

uint8_t flags[kFormKinds][kMaxItems];

}  // namespace

void adr_form(int) {}

void init_1040() {}

uint8_t* flag_table(int kind) {
  if (kind < 1 || kind >= kFormKinds) return nullptr;
  return flags[kind <= 3 ? 1 : kind];
}

void* record_of(int) { return nullptr; }

uint16_t record_size(int) { return 0; }

}  // namespace ny92
