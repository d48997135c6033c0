// The status line: numbered messages, transient texts and the lock indicators.
#include <cstdint>
#include <string>

#include "platform/keyboard.h"
#include "tools/VIDEO.h"
#include "tools/scnhdlr.h"
#include "tools/ctools.h"

namespace ny92 {

// Draws screen row 24, which carries numbered messages on the left and the keyboard lock
// indicators on the right. Each nonempty entry starts with a kind character that is not displayed;
// show strips it and beeps unless it is '0'. message passes an entry on as it stands, while
// message_with first has filled put its arguments in and cut the result to the room available. The
// drawing functions share the global scr_attr and the cursor, so each saves both, draws, and puts
// them back.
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
    "1Worksheet 2 is needed only for income over $100,000",     // 44
    // Reports of work done (message_with fills each %s).
    "0Saved as %s",                                        // 45
    "0%s return copied to %s",                             // 46
    "0%s returns copied to %s",                            // 47
    "0%s return restored from its backup in %s",           // 48
    "0%s returns restored from their backups in %s",       // 49
    "0Printed to %s",                                      // 50
    "1Another copy of the program is using the work drive",  // 51
};

// Set to 1 by show, even when the text is empty and the call only blanks the area; flash_msg and
// clear_status_line leave it alone.
char errflag = 0;

namespace {

constexpr int kMessageRoom = 51;  // columns 3 to 53

// The shown text of message n with its "%s" filled in order by a and b, cut to the status
// line's room: an argument too long for it keeps its end (a path keeps its file name) behind
// "...". The kind character stays first.
std::string filled(int n, const char* a, const char* b) {
  std::string kind_and_text = n >= 0 && n < kMessages ? msg_text[n] : "";
  // An unknown number or a blank slot ends here, before kind_and_text[0] is used as a kind; show
  // then just clears the message area.
  if (kind_and_text.empty()) return kind_and_text;
  std::string args[2] = {a ? a : "", b ? b : ""};
  std::string text = kind_and_text.substr(1);
  int holes = 0;
  for (size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s", at + 2)) ++holes;
  size_t fixed = text.size() - 2 * static_cast<size_t>(holes);
  // An argument without a hole is emptied so that its length does not count towards the total
  // below.
  for (int i = holes; i < 2; ++i) args[i].clear();
  // Shorten the longest argument until the whole fits.
  for (size_t total; (total = fixed + args[0].size() + args[1].size()) > kMessageRoom;) {
    // Cutting to "..." plus the tail lands exactly on the limit. With "Saved as %s" (9 fixed
    // characters) and a 60-character path, total is 69 and over is 18, so 21 characters go and 3 +
    // 39 remain: 9 + 42 = 51. An argument too short for that is emptied and the loop tries the
    // other one.
    std::string& longest = args[0].size() >= args[1].size() ? args[0] : args[1];
    if (longest.empty()) break;  // the fixed text alone is too long: cut below
    size_t over = total - kMessageRoom;
    if (longest.size() > over + 3)
      longest = "..." + longest.substr(over + 3);
    else
      longest.clear();
  }
  std::string out(1, kind_and_text[0]);
  int used = 0;
  // The scan runs over the template, not the result, so a "%s" inside an argument is copied
  // literally and never filled.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "%s") == 0 && used < 2) {
      out += args[used++];
      ++i;
    } else {
      out += text[i];
    }
  }
  // One more than the room, because the kind character takes no column.
  return out.substr(0, kMessageRoom + 1);
}

// Shows a message's kind character and text as message does.
void show(const char* text) {
  SavedCursor cursor = save_cursor_and_hide();
  uint8_t attr = scr_attr;
  scr_attr = c_clear;
  // Blank the message columns first, or the tail of a longer earlier message would stay behind a
  // shorter one. Stopping at column 53 spares the lock indicators.
  scr_scrup(0, 24, 1, 24, 53);
  if (text[0]) {
    scr_attr = c_message;
    scr_puts(24, 3, text + 1);
    // Message 43 is a lone space, so it shows nothing but still beeps.
    if (text[0] != '0') platform::beep();
  }
  errflag = 1;
  scr_attr = attr;
  restore_cursor(cursor);
}

}  // namespace

// The temporary string lives until show returns, so the pointer stays valid during the call.
void message_with(int n, const char* a, const char* b) { show(filled(n, a, b).c_str()); }

// Does no filling or cutting: a "%s" entry would appear with its holes, and entries must fit 51
// characters by themselves, as 44 and 51 exactly do.
void message(int n) { show(n >= 0 && n < kMessages ? msg_text[n] : ""); }

// Writes over what is there without clearing, beeping or setting errflag, so the end of a longer
// earlier text remains visible.
void flash_msg(const char* text) {
  SavedCursor cursor = save_cursor_and_hide();
  uint8_t attr = scr_attr;
  // Subtracting 128 within a byte flips only the top bit of the message attribute.
  scr_attr = static_cast<uint8_t>(c_message - 128);
  scr_puts(24, 3, text);
  scr_attr = attr;
  restore_cursor(cursor);
}

// Reaches column 79 and so wipes the lock indicators too. dos_keystat does not know this: pass it
// a nonzero force to redraw them while the keys are unchanged.
void clear_status_line() {
  SavedCursor cursor = save_cursor_and_hide();
  uint8_t attr = scr_attr;
  scr_attr = c_clear;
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
  // The blanks are as wide as the word they replace, so switching a lock off erases its indicator.
  scr_puts(24, 60, state & platform::kCapsLock ? "CAPS" : "    ");
  scr_puts(24, 56, state & platform::kNumLock ? "NUM" : "   ");
  scr_attr = attr;
  restore_cursor(cursor);
}

}  // namespace ny92
