// The program's options: global values held as text ("Y"/"N" flags, digits, blank-padded
// texts), read from and written to the options file.
#pragma once

namespace ny92 {

// "Y": amounts are kept in whole dollars (multiples of 100 cents); "N" (the default): cents.
extern char whole_dol[2];

}  // namespace ny92
