// Common tools: moving between typed text, shown text and stored numbers; the rounding,
// percentage and ratio arithmetic of the tax rules; disk, directory, line-reading, cursor,
// clock, key-wait, critical-error and fatal-stop services.
//
// Amounts are signed 32-bit counts of cents; percentages and ratios are signed 32-bit
// numbers scaled by 10,000 (10000 = 100.00 % = 1.0000). Texts are NUL-terminated char arrays
// worked in place; they keep their length unless a routine says otherwise.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace ny92 {

namespace platform {
class DosStream;
}

// ---- shared state ------------------------------------------------------------------------

// Shared result text of print_decimal4 and of the dictionary expansion (81 characters + NUL).
extern char taxval[82];

// Code (0-15) of the last critical hardware error; callers set it to 255 before an operation
// to tell afterwards whether one happened.
extern int16_t err_code;

// The cursor's start and end scan lines as remembered by get_cursor_size (visible shapes only).
extern int16_t cursor_start, cursor_end;

// The time shown on row 1 ("HH:MM"); emptying it makes the next get_time redraw the clock.
extern char timebuf[10];
// The date last shown on row 1 ("MM/DD/YY").
extern char date[9];

// ---- arithmetic ---------------------------------------------------------------------------

// The amount unchanged, or, when whole_dol is "Y", rounded to a multiple of 100 with halves
// going away from zero (249 -> 200, 250 -> 300, -250 -> -300).
int32_t round(int32_t amount);

// amount x rate / 10000 formed in IEEE single precision step by step, 0.5 added away from
// zero, truncated, then round(). A product beyond 32 bits saturates.
int32_t percent_of(int32_t amount, int32_t rate);

// part / whole as a ratio x 10000 in single precision (+0.00005, truncated); 0 when whole
// is 0. Not capped at 10000.
int32_t calc_pct(int32_t part, int32_t whole);

// ---- numbers to text ------------------------------------------------------------------------
// Each writes a NUL-terminated text right-justified in `width` (padded on the left with
// blanks, never cut) and returns buf. A value of 0 gives `width` blanks. buf must hold
// max(width, 13) + 1 characters.

// value with `dec` decimals: 1234,2 -> "12.34"; 5,2 -> ".05" (no leading zero); no point
// when dec is 0.
char* ftoa(int32_t value, char* buf, int width, int dec);
// Whole dollars of a cents value followed by ".": 123456 -> "1234.".
char* xftoa(int32_t value, char* buf, int width);
// A 16-bit value as a whole number.
char* inttoa(int16_t value, char* buf, int width);

// ---- typed text to numbers -------------------------------------------------------------------

// The value typed for a field letter. "-" or "(" makes it negative; other characters than
// digits, "." and "%" are ignored. For $, %, Z, @ and X the result is in hundredths (extra
// decimals dropped), for the other letters the digits read as a whole number.
// "1,234.5" for $ gives 123450; a text of "*" gives 0.
int32_t stof(const char* text, char letter);

// Normalises the typed text of a $, %, Z, @ or X field in place: right-justified, with
// exactly two decimals (X: ending in a point). A text without room for the added decimals,
// and a whole-dollar rounding whose carry does not fit, become all "*". With whole_dol "Y"
// a $ or Z text is rounded to whole dollars (.50 and up goes away from zero).
void edit_str(char* text, char letter);
// Normalises a whole-dollar text of `width` characters: decimals dropped, a point last.
// A text with no room for the point becomes all "*".
void edit_Xfld(char* text, int width);

// taxval = the ratio with four decimals, right-justified in 6: 7500 -> " .7500",
// 12345 -> "1.2345"; "" for 0; negative ratios get a "-" before the digits.
void print_decimal4(int32_t ratio);

// Day number of a date "MM?DD?YY" (separators ignored). 0 when the month is not 1-12 or the
// year is below 60. Only differences are meaningful: 1992 has its leap day.
int32_t numeric_day(const char* mdy);

// The decimal value of at most n characters of text: leading blanks skipped, an optional
// sign, digits up to the first other character (at most nine); no digits give 0.
int parm_decimal(const char* text, int n);

// ---- string routines ----------------------------------------------------------------------

void right_jfy(char* text);          // trailing blanks moved to the front, length kept
int shiftl(char* text, int n);       // 0; -1 (text unchanged) without n leading blanks
int shiftr(char* text, int n);       // 0; -1 (text unchanged) unless 0 <= n < length
void shrink(char* text);             // cuts trailing blanks
void compress(char* text);           // removes every blank
int blanks(const char* text);        // number of blanks
void fill(char* buf, char ch, int n);                  // n copies of ch and a NUL
void new_str(char* dst, const char* src, int count);   // at most count characters and a NUL
int loc_char(const char* text, int start, char ch);    // index at or after start, or -1
int loc_eol(const char* text);       // index just after the last non-blank; 1 when all blank
void erase_stmt(char* text);         // blanks a text that begins "See Statement" / "See Stmt"

// ---- disk and directories ---------------------------------------------------------------------

// Free / total bytes of the drive named by a letter (either case); -1 when DOS refuses.
int32_t diskspc(char letter);
int32_t disksize(char letter);
// buf = drive letter, ":\" and the current directory of DOS drive `drive` (1 = A:, 0 the
// current drive). 1; or 0 with buf empty when the drive is not ready or bufsize is too small.
int get_curdir(int drive, char* buf, size_t bufsize);
int set_curdrive(int drive);         // 0 = A:; 1, or 0 when the drive is not there
int set_curpath(const char* path);   // 1, or 0 when the directory does not exist

// Reads one line into buf (LF not stored, CR dropped, NUL-terminated; a longer line is cut
// to bufsize - 1 characters and the rest skipped). 1; 0 at end of file or on an error before
// the line feed, so a last line without a line feed is not returned.
int read_rec(char* buf, platform::DosStream* file, size_t bufsize);

// ---- cursor ------------------------------------------------------------------------------

// 1-based row and column; shape = the cursor's start line (32 and above: hidden).
void get_cursor_pos(int* row, int* col, int* shape);
// Remembers the cursor's start and end lines (a hidden shape is not remembered).
void get_cursor_size();
// hide non-zero: cursor invisible; 0: the remembered shape.
void set_cursor(int hide);
void set_cursor_pos(int row, int col);  // 1-based

// The cursor as it was, for drawing behind the user's back (clock, indicators, status line).
struct SavedCursor {
  int row = 0, col = 0, start = 0, end = 0;
};
SavedCursor save_cursor_and_hide();
void restore_cursor(const SavedCursor& saved);  // position, and the shape if it was visible

// ---- clock, key wait, errors ------------------------------------------------------------------

// Draws the date at row 1, column 66 and the time at row 1, column 75 with c_hightext when
// the minute differs from timebuf. Cursor and scr_attr are left as they were.
void get_time();

// Waits until a key is waiting, refreshing the lock indicators and the clock (at least once);
// then, when a message shows, blanks row 24 columns 1-53 and clears errflag. Does not read
// the key.
void wait_for_keyboardhit();

// Critical-error handler: stores the low 4 bits of the code in err_code; the failing call
// then returns its error.
void errhdlr(int code);

// Fatal stop: message n, the cursor visible with its remembered shape, and, once the screen
// is given back, one line on standard error: "ny92: TEXT OF n: where" (what failed and
// where, when given); exit status 8.
[[noreturn]] void abend(int n, const std::string& where = {});

}  // namespace ny92
