// The New York side of priming: the four priming maps, the map of the return's main form,
// the locality entries and moving the run's totals into the main record.
#pragma once
#include <cstdint>

#include "prime/primest.h"

namespace ny92 {

// Entries of each map before the one that ends it.
inline constexpr int kNY201Entries = 123, kNY200Entries = 90, kNY203Entries = 123,
                     kCommonEntries = 87;

// Federal fields into IT-201 (and its IT-220 column b and WS3), IT-200, IT-203 (IT-220
// column a, WS3); the common map feeds the working values through action codes.
extern primetbl primerNY201[kNY201Entries + 1];
extern primetbl primerNY200[kNY200Entries + 1];
extern primetbl primerNY203[kNY203Entries + 1];
extern primetbl primerCOMMON[kCommonEntries + 1];
// Fills the four maps the first time it is called (prime_table calls it); they are empty
// before.
void build_prime_maps();

// locality := empty; nycwh, yonkwh, tempwh := 0.
void prime_prolog();

// The map of the main form of copy entry 0 (IT-201, IT-200, IT-203); nullptr for any other.
// The maps are built first when they are not yet.
primetbl* prime_table();

// A "U" entry: tempwh := the 4-byte amount. A "V" entry: locality := the value's first 15
// bytes (up to a NUL); beginning with "NY" or "NEW YORK" (case ignored) the pending tempwh
// goes to nycwh, with "YK" or "YONKERS" to yonkwh, elsewhere nowhere; the pending amount is
// used up either way. Returns 1; 0 for a "U" value under 4 bytes (nothing changed). Any
// other type writes "\nNYPRIME TYPE UNKNOWN - %c\n" to standard error, changes nothing and
// returns 1.
int prime_special(uint8_t type, const uint8_t* value, int field, int length);

// Moves the totals into fNY201 (rounded with round() unless said): line1a, nywithheld,
// nycwithheld, ywithheld; feditemize and adep "Y" for a primed "X", else "N", where the main
// map writes them; on IT-200 line13 := the exempt interest and dividends; otherwise line26
// := them, line27a / line27b := the net pensions (not rounded), line28 := the exempt state
// pensions and, when above 0, othsubdesc := "S-2". With a WS3 its sub2 := line40. Sums are
// held within 32 bits.
void prime_epilog();

}  // namespace ny92
