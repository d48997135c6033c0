// Display of the fixed screen areas: the status line on row 24 with its numbered messages
// and the NUM / CAPS indicators.
#pragma once

namespace ny92 {

constexpr int kMessages = 52;  // message numbers 0 to 51
// "Another copy of the program is using the work drive": its work file is locked.
constexpr int kWorkDriveInUse = 51;
// "Program disk not in B: or not installed": a screen file the program cannot use.
constexpr int kUnusableScreen = 0;

// The messages by number; each text's first character is its kind ("0" silent, any other
// character beeps), the rest is the text shown. Unused numbers are empty texts.
extern const char* const msg_text[kMessages];

// 1 while a numbered message shows on the status line; the key wait clears it.
extern char errflag;

// Blanks row 24 columns 1-53 with c_clear, shows message n at column 3 with c_message,
// beeps unless its kind is "0", and sets errflag = 1. An empty or unknown number shows
// nothing and stays silent. Cursor and scr_attr are left as they were.
void message(int n);

// message n whose text holds "%s" places, filled in order with a and b (a null is empty);
// an argument too long for the status line keeps its end behind "...".
void message_with(int n, const char* a, const char* b = nullptr);

// Shows a transient text at row 24, column 3 with c_message, blink bit inverted.
void flash_msg(const char* text);

// Blanks row 24, columns 1-79, with c_clear.
void clear_status_line();

// Redraws "CAPS" (row 24, column 60) and "NUM" (column 56) with c_status when the shift
// state changed since the last call, or always when force is non-zero.
void dos_keystat(int force);

}  // namespace ny92
