// What the options screens share among their files.
#pragma once

namespace ny92 {

// Key tables of every options screen: F1 " Help ", F10 "Return", Esc the only exit key, no
// end-of-page key, page advance off.
void option_keys();

}  // namespace ny92
