// The hand-off to the federal companion program: its confirmation screen (page 7 of
// "NYSCRN3.S92", the program's directory fed_path in its first field) and the start of
// "KORFED.EXE" in place of this program.
#pragma once

namespace ny92 {

inline constexpr char fed_program[] = "KORFED.EXE";

// Runs the confirmation screen: Enter tries the hand-off (link_fed) and, when it returns,
// stays on the screen with its message; Esc or F10 loads "NYSCRN1.S92" back and returns.
void goto_fed();

// Saves the options, makes the cursor visible, closes every stream and starts fed_path's
// KORFED.EXE (KORFED.EXE alone, from the current directory, when fed_path is blank) in place
// of this program with its DOS path as argument 0 and no further arguments. Returns only when
// the start failed, with the DOS error number: message 17 for a missing file (2) or a file
// that is no program (8), message 4 for too little memory (12), none for any other.
int link_fed();

}  // namespace ny92
