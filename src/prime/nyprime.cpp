// The New York side of priming: the run's start, the map of the main form, the locality
// entries and the totals moved into the main record at the end.
#include "prime/nyprime.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/formhdlr_swap.h"
#include "tools/ctools.h"

namespace ny92 {
namespace {

constexpr int kIT200 = 2, kWS3 = 16;
constexpr int kLocalityBytes = 15;

// The addition is done in 64 bits and then clamped, so a total past the 32-bit range stops at its
// limit: 2147483647 + 1 stays 2147483647 rather than wrapping negative.
int32_t sum(int32_t a, int32_t b) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} + b, INT32_MIN, INT32_MAX));
}

// Whether text begins with prefix, case ignored.
bool begins(const char* text, const char* prefix) {
  // Only text is upper-cased, so prefix must be given in capitals. A text shorter than prefix
  // fails at its NUL, before anything beyond it is read.
  for (; *prefix; ++text, ++prefix)
    if (std::toupper(static_cast<unsigned char>(*text)) != *prefix) return false;
  return true;
}

// Whether map writes member `name` of the main form `kind`.
bool map_writes(const primetbl* map, int kind, const char* name) {
  if (!map) return false;
  // Rows that feed working values, such as "U" and "V", carry no member name, hence the null test
  // before strcmp.
  for (int i = 0; map[i].fedform < kMapEnd; ++i)
    if (map[i].stform == kind && map[i].stname && !std::strcmp(map[i].stname, name)) return true;
  return false;
}

char yes_for_x(char c) { return c == 'X' ? 'Y' : 'N'; }

}  // namespace

void prime_prolog() {
  PrimeWork& w = prime_work;
  w.locality[0] = '\0';
  w.nycwh = w.yonkwh = w.tempwh = 0;
}

primetbl* prime_table() {
  build_prime_maps();
  switch (actforms[0].aform) {
    case 1: return primerNY201;
    case 2: return primerNY200;
    case 3: return primerNY203;
    default: return nullptr;
  }
}

int prime_special(uint8_t type, const uint8_t* value, int field, int length) {
  (void)field;
  PrimeWork& w = prime_work;
  if (type == 'U') {
    if (length < 4) return 0;
    // Low byte first; the top byte is shifted as unsigned because it may reach the sign bit.
    w.tempwh = static_cast<int32_t>(value[0] | value[1] << 8 | value[2] << 16 | static_cast<uint32_t>(value[3]) << 24);
    return 1;
  }
  // Relies on the "U" box of the same locality having come first: 120 from "U", then "Yonkers",
  // adds 120 to yonkwh.
  if (type == 'V') {
    int n = 0;
    for (; n < kLocalityBytes && n < length && value[n]; ++n) w.locality[n] = static_cast<char>(value[n]);
    w.locality[n] = '\0';
    if (begins(w.locality, "NY") || begins(w.locality, "NEW YORK")) w.nycwh = sum(w.nycwh, w.tempwh);
    else if (begins(w.locality, "YK") || begins(w.locality, "YONKERS")) w.yonkwh = sum(w.yonkwh, w.tempwh);
    // One locality box's tax serves that box only.
    w.tempwh = 0;
    return 1;
  }
  std::fprintf(stderr, "\nNYPRIME TYPE UNKNOWN - %c\n", type);
  return 1;
}

// Runs once, after the last statement has been through proc_prevform and before calc_all.
void prime_epilog() {
  const PrimeWork& w = prime_work;
  xNY201& r = fNY201;
  r.line1a = round(sum(w.your_state_wages, w.spouse_state_wages));
  r.nywithheld = round(sum(w.your_state_withheld, w.spouse_state_withheld));
  r.nycwithheld = round(w.nycwh);
  r.ywithheld = round(w.yonkwh);

  const int main = actforms[0].aform;
  const primetbl* map = prime_table();
  // The conversion is not repeatable, since a second pass would turn "Y" into "N". The IT-200 map
  // has no feditemize row, so there the field keeps its value.
  if (map_writes(map, main, "feditemize")) r.feditemize = yes_for_x(r.feditemize);
  if (map_writes(map, main, "adep")) r.adep = yes_for_x(r.adep);

  const int32_t exempt = round(sum(w.ExemptInt, w.ExemptDiv));
  if (main == kIT200) {
    r.line13 = exempt;
  } else {
    r.line26 = exempt;
    // The net pensions are built from amounts take_common has already rounded.
    r.line27a = w.yRetireNet;
    r.line27b = w.sRetireNet;
    r.line28 = round(w.RetireExmState);
    if (w.RetireExmState > 0) {
      std::memset(r.othsubdesc, ' ', sizeof r.othsubdesc - 1);
      // Three bytes leave out the literal's NUL, so the blanks after "S-2" still run to the end of
      // the field.
      std::memcpy(r.othsubdesc, "S-2", 3);
      r.othsubdesc[sizeof r.othsubdesc - 1] = '\0';
    }
  }

  if (form[kWS3].inuse) {
    // Noted before the swap so that the earlier data can be brought back; 0 means there is none.
    const int in_memory = datainbuff;
    swap_data(kWS3);
    u.fNYWS3.sub2 = r.line40;
    if (in_memory) swap_data(in_memory);
  }
}

}  // namespace ny92
