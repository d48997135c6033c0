// The return in memory as a file: its name and description and whether it equals its saved
// file. Set by saving and recalling (files/save*.cpp, where they are defined), cleared for a new
// return (zap_values) and by every edit; declared here so the form model and field entry can
// reach them without climbing to the return files.
#pragma once

namespace ny92 {

// 1 while the return in memory equals its saved file; field entry sets it to 0 on a change.
extern char saved;
// File name of the return (8 characters, blank-padded) and its description (25 characters,
// blank-padded), each NUL-terminated.
extern char cfile[9];
extern char cdesc[26];

}  // namespace ny92
