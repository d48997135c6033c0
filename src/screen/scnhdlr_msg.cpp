// The status line: numbered messages, transient texts and the lock indicators.
#include <cstdint>

#include "platform/keyboard.h"
#include "screen/VIDEO.h"
#include "screen/scnhdlr.h"
#include "tools/ctools.h"

namespace ny92 {

// Draws and clears screen row 24, which numbered messages, transient texts and lock-key indicators
// share. message looks its number up in this table: the index is the number, and the first
// character is a code that isn't shown, where '0' means no beep. An empty entry just clears the
// message area. Each drawing function saves the cursor and scr_attr, draws with its own attribute
// and puts both back. Messages are cleared in columns 1-53 and the indicators sit in 56-63, but
// clear_status_line wipes both.
const char* const msg_text[kMessages] = {
    "2Program disk not in B: or not installed",            // 0
    "1Invalid drive for temp work file",                   // 1
    "1Invalid value",                                      // 2
    "1Not enough temp work space",                         // 3
    "2Not enough memory",                                  // 4
    "1Diskette error (probably full)",                     // 5
    "1Invalid filename",                                   // 6
    "1Drive for temp work disk not ready",                 // 7
    "",                                                    // 8
    "1Can't delete main form",                             // 9
    "1Disk drive error",                                   // 10
    "1Can't write tax return to disk",                     // 11
    "1First load a tax return into memory",                // 12
    "1No tax returns on diskette",                         // 13
    "2Printer not ready. Correct and press any key.",      // 14
    "1No supporting detail for this line",                 // 15
    "1Can't support any more forms",                       // 16
    "1Korvel federal program not found",                   // 17
    "1Can't change control codes on HP printer",           // 18
    "1Error with temp storage file",                       // 19
    "1Can't chain any more forms to this form",            // 20
    "1Not filing joint return",                            // 21
    "1Max number of copies in use",                        // 22
    "2Must start a new return from the main menu",         // 23
    "1Drive and/or path invalid.",                         // 24
    "2Must access this form using F6 on specific line",    // 25
    "1Max number of returns listed",                       // 26
    "1Supporting form cannot attach to this tax return",   // 27
    "1Error loading tax return",                           // 28
    "1Entry not permitted. Supporting form present.",      // 29
    "",                                                    // 30
    "2Bad date format. Enter as MM-DD-YY (04-15-92)",      // 31
    "1Can't find print driver (.DRV)",                     // 32
    "1Not enough memory to convert w/i Korvel.",           // 33
    "1Conversion program not found.",                      // 34
    "2Date must be 01-01-92 or later",                     // 35
    "2Date must be 01-01-93 or later",                     // 36
    "1Can't open tax file",                                // 37
    "",                                                    // 38
    "1Can't create tax file",                              // 39
    "1Print file for form not found",                      // 40
    "1Sheetwright Software not installed",                 // 41
    "1Calculator result exceeds Korvel limits",            // 42
    " ",                                                   // 43
    "1Another copy of the program is using the work drive",  // 44
};

// message sets this to 1 even for an empty text; no function here puts it back to 0.
char errflag = 0;

void message(int n) {
  // A number outside the table counts as an empty text, so the array isn't read past its ends.
  const char* text = n >= 0 && n < kMessages ? msg_text[n] : "";
  SavedCursor cursor = save_cursor_and_hide();
  uint8_t attr = scr_attr;
  scr_attr = c_clear;
  // The old text goes first, since a shorter new one would leave its tail. Column 53 is just
  // enough: entry 44 shows 51 characters and, from column 3, ends at 53.
  scr_scrup(0, 24, 1, 24, 53);
  if (text[0]) {
    scr_attr = c_message;
    scr_puts(24, 3, text + 1);
    if (text[0] != '0') platform::beep();
  }
  errflag = 1;
  scr_attr = attr;
  restore_cursor(cursor);
}

void flash_msg(const char* text) {
  SavedCursor cursor = save_cursor_and_hide();
  uint8_t attr = scr_attr;
  // Taking 128 off flips the top bit of the attribute byte, the blink bit in PC text mode, and
  // leaves the colours alone.
  scr_attr = static_cast<uint8_t>(c_message - 128);
  scr_puts(24, 3, text);
  scr_attr = attr;
  restore_cursor(cursor);
}

void clear_status_line() {
  SavedCursor cursor = save_cursor_and_hide();
  uint8_t attr = scr_attr;
  scr_attr = c_clear;
  // This also erases NUM and CAPS while dos_keystat still remembers them as shown, so with the
  // keys unchanged only a call with force set redraws them.
  scr_scrup(0, 24, 1, 24, 79);
  scr_attr = attr;
  restore_cursor(cursor);
}

void dos_keystat(int force) {
  static int last = -1;  // no state shown yet: the first call always draws
  int state = platform::shift_state();
  if (state == last && !force) return;
  last = state;
  SavedCursor cursor = save_cursor_and_hide();
  uint8_t attr = scr_attr;
  scr_attr = c_status;
  // The blanks are as wide as the words, so a lock that goes off wipes its own word.
  scr_puts(24, 60, state & platform::kCapsLock ? "CAPS" : "    ");
  scr_puts(24, 56, state & platform::kNumLock ? "NUM" : "   ");
  scr_attr = attr;
  restore_cursor(cursor);
}

}  // namespace ny92
