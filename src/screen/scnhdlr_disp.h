// Display of a loaded screen page (texts and the current values of its fields), the
// function-key line, the help page, the yes/no prompt and the key tables of form work.
#pragma once

namespace ny92 {

constexpr int kFkeyLabels = 25;  // label indices 0 to 24, the values ftbl holds

// Function-key labels (six characters; index 24 is one blank) and their help lines,
// indexed by ftbl values.
extern const char* const fk_label[kFkeyLabels];
extern const char* const fk_help[kFkeyLabels];

// Draws the fields of `page` of form[kind] from the active arrays (actd, actp; the caller
// has run set_addr(kind)); with withtext = 1 the page's texts first. Each field shows its
// value in its display format (c_windowdata for a window field, else c_data); a marker
// byte of 1-127 puts "*", 128 and above "O", at the field's column - 3 with c_hightext.
// A number too wide for its field shows as "*" across the field. Nothing is drawn outside
// the screen; a page outside 0-28 draws nothing.
void scr_dsply(int kind, int page, int withtext);

// Draws the text items of `page` of form[kind] from actt: colour by class, the "@" window
// of the page's first item, "<" n c repeats, dictionary codes expanded, and for choices
// (except on page 17) the hot key in c_windowdata and the rest in c_windowtext. A text
// item on row 1 first blanks row 1, columns 20-65, with c_clear.
void display_text(int kind, int page);

// The key tables of form work (exit keys Esc, Alt+T, Alt+Q, Alt+1 to Alt+=, Alt+D, "+",
// Alt+F, Alt+S, Alt+R; F1 to F10 with their form labels), page advance on, the keyboard
// indicators and the function-key line drawn, system screen page 1 drawn. The system slot
// is left current.
void setup();

// Draws row 25: for F1 to F10 the key name ("F1" ... "F9", "F0") with c_status and the
// label of its ftbl entry, padded to six columns, with c_datareverse.
void fk_dsply();

// Shows the help page: the system slot selected, rows 3-22 blanked, page 0 of the loaded
// system screen with its texts, and the help line of each function key's ftbl entry at
// row k + 3, column 8. Returns after one key; the caller redraws its screen. The system
// slot stays selected.
void help();

// Asks a yes/no question (at most 75 characters are shown) in a window on rows 9-13 with
// page 6 of the loaded system screen; the key line becomes F9 Yes, F10 No (other key tables
// emptied, page advance off). Returns 1 for yes ("Y", "y", F9), 0 for no ("N", "n", Esc,
// F10) and, with a beep, 0 for anything else. Without a text item on page 6 the question is
// written at row 11 and only F9, F10 and Esc answer. The system slot stays selected; menufld is
// left as it was before the call. The highlight starts on the page's first choice (Yes), or
// on its second (No) when default_no is set, so that Enter alone answers No.
int prompt(const char* question, bool default_no = false);

// ---- drawing helpers shared with the menus -------------------------------------------------

// scr_putc / scr_putcm with scr_attr, but only cells on the 80x25 screen are written.
void put_clipped(int row, int col, int ch);
void putm_clipped(int row, int col, int ch, int count);
void puts_clipped(int row, int col, const char* text);

}  // namespace ny92
