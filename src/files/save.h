// Saving and recalling returns. For now: the unsaved-changes flag every edit clears.
#pragma once

namespace ny92 {

// 1 while the return in memory equals its saved file; field entry sets it to 0 on a change.
extern char saved;

}  // namespace ny92
