// Saving and recalling returns: the unsaved-changes flag every edit clears, and the file name
// and description of the return in memory.
#pragma once

namespace ny92 {

// 1 while the return in memory equals its saved file; field entry sets it to 0 on a change.
extern char saved;
// File name of the return (8 characters, blank-padded) and its description (25 characters,
// blank-padded), each NUL-terminated.
extern char cfile[9];
extern char cdesc[26];

}  // namespace ny92
