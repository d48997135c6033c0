// Small pieces shared by the credit and attachment computations (IT-201-ATT, IT-203-ATT,
// IT-112-R, IT-214, IT-220): 32-bit money arithmetic, the guarded-line test and the real
// property tax credit's rate and limit tables.
#pragma once
#include <cstdint>

#include "forms/NYaddr.h"
#include "forms/NYroot.h"

namespace ny92 {

// IT-214 rate for household gross income h (cents), four decimals: 350 above 1 and below
// 300100, then 400 below 500100 (so 1 cent and less get 400) and 50 more for each band up to
// 650 below 1800100; 0 from 1800100.
int32_t prop_pct(int32_t h);

// IT-214 limit for household gross income h (cents) up to 1800000: with box "X" (prop3y)
// 37500 less 1700 for each full 1,000 dollars of h - 1 (h above 0), else 7500 less 200 for
// each; through round. An income of 0 or less gets the first band's limit.
int32_t prop_limit(int32_t h, char box);

namespace attcalc {

inline constexpr int kNY201 = 1, kNY200 = 2, kNY203 = 3, kNY112R = 4, kNY201ATT = 5,
                     kNY203ATT = 6, kNY214 = 7, kNY220 = 8;

// 32-bit money sums and differences, wrapping as the 32-bit machine's did (never undefined).
inline int32_t wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
template <class... T>
inline int32_t sum(T... v) {
  return wrap((int64_t{0} + ... + int64_t{v}));
}
inline int32_t diff(int32_t a, int32_t b) { return wrap(int64_t{a} - b); }
// a - b, not below zero.
inline int32_t minus(int32_t a, int32_t b) {
  int32_t d = diff(a, b);
  return d < 0 ? 0 : d;
}
inline int32_t smaller(int32_t a, int32_t b) { return b < a ? b : a; }

inline bool in_use(int kind) { return form[kind].inuse != 0; }

// Descriptor index of member name on kind's screen, -1 when the screen has none.
inline int field_index(int kind, const char* name) {
  auto found = find_fields(kind, name);
  return found.empty() ? -1 : found.front();
}

// True when the line's flag byte is not zero (a copy attached or the user's override): the
// computation must leave the line as it is.
inline bool guarded(int kind, int index) {
  const uint8_t* flags = flag_table(kind);
  return flags && index >= 0 && flags[index] != 0;
}

}  // namespace attcalc
}  // namespace ny92
