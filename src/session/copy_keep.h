// A parent line kept while F6 or the forms list shows a new supporting copy: what the line held
// before the copy was attached, put back when the copy is left empty and dropped, and what
// "empty" means for a copy of any kind.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "forms/NYroot.h"

namespace ny92 {

// The flag bytes of kind's copy in memory (one per field, 0 past its table), taken before a
// copy may be attached and overwrite the line's byte with the copy's entry.
using FlagBytes = std::array<uint8_t, kMaxItems>;
FlagBytes current_flags(int kind);

// A line of a parent copy as it stood before a new copy was attached to it: the amounts of
// every numeric field on the rows of the copy's lines supl and supl2 (both columns of a
// two-column line) and the two lines' flag bytes (an override bit included).
struct LineKeep {
  static constexpr int kMaxFields = 8;
  bool active = false;  // false: nothing is kept, the copy stays when left
  int count = 0;
  uint8_t field[kMaxFields] = {};
  int32_t value[kMaxFields] = {};  // I fields held as their 16-bit value
  uint8_t line[2] = {};            // supl, supl2
  uint8_t flag[2] = {};            // their flag bytes before the copy was attached
};

// For copy entry g, just attached to the current form (whose screen is in the arrays and
// whose record is in memory, as chg_display leaves them): the line it feeds as it stood,
// given the table's last entry and the flag bytes from before. Active only when g is the one
// entry appended since (g == ctr5 == last + 1), that line had no copy attached (bits 0 to 6
// of both bytes 0) and it holds an amount that is not 0; otherwise nothing is kept.
LineKeep keep_line(int g, int last, const FlagBytes& before);

// Puts the kept line back into the current form (the parent, made current by the caller):
// the amounts and the two flag bytes. Nothing when keep is not active.
void restore_line(const LineKeep& keep);

// A supporting copy's record as it stood when the copy was first shown: blanked, with what its
// computation gives a blank copy (default answers, dates, computed lines).
struct FreshCopy {
  int kind = 0;  // 0: none taken
  std::vector<char> record;
};

// The record of kind's copy in memory, as it is now.
FreshCopy fresh_copy(int kind);

// Whether the current copy of supporting kind (its screen in the arrays, its record in
// memory) is still as fresh, its first showing, held it: no field has a flag byte (no
// override, no copy of its own attached), and every enterable field holds what fresh holds
// (text compared as shown, blank-padded; a blank and a NUL are one; a whose-copy answer
// ("EE") may also hold the "1" its entry check gives a blank). Protected fields are the
// computation's and are not compared. false when fresh is not of this kind.
bool copy_is_empty(int kind, const FreshCopy& fresh);

}  // namespace ny92
