// The print layout interpreter: the reader of a ".P92" layout file, its commands, the line
// buffer of the Draft and Data Only sections, the direct output of the Graphic section, page
// starts and ends, blank-page skipping, the byte output to the printer port or the print file,
// laser form images and the header lines of the laser-forms data file.
//
// A layout is a byte stream in sections ("//" and the section code); only the section equal
// to format_tolookfor is printed. Sections "1" and "2" are line-buffered (text goes into
// `line` at `pcol`, a line is written when it ends); any other section is direct (every byte
// goes to the output at once).
#pragma once
#include <cstdint>

namespace ny92 {

namespace platform {
class DosStream;
}

// ---- run state shared with the print run --------------------------------------------------

extern char format_requested;  // print format of the copy: '1' Draft, '2' Data, '3' Laser, '4' Graphic
extern char format_tolookfor;  // the section printed ('2' for Laser)
extern char wksheet;           // 'X' main form, 'Y' worksheet, 'N' other supporting form
extern char copy_printed[100];  // by copy entry: ' ' not printed in this pass, 'Y' printed
extern platform::DosStream* printer;  // the print file while pr_opt10 is "Y"

// ---- interpreter state ------------------------------------------------------------------

constexpr int kLineBytes = 200;  // the line buffer
constexpr int kLineMax = 199;    // columns 0 to 198 hold text; line[199] is always NUL

extern platform::DosStream* formfile;  // the layout being read
extern char file_format;      // current section code; kept from one layout file to the next
extern char line[kLineBytes];  // the line buffer of sections "1" and "2"
extern int16_t pcol;          // next column of line, 0 to kLineMax
extern int16_t escchar_adj;   // printer-command bytes inserted into line since it began
extern int16_t lines_skipped;  // lines ended on this page in section "2"
extern int16_t pr_row;        // 1 at a page start, +1 at every line end
extern int16_t page;          // page character of the current page
extern char underline;        // 1 while underlining is on, 0 when off
extern char field[90];        // the name read by the named-value and form-image commands
extern int16_t print_kind;    // form kind whose fields the layout reads now (NYA switches it)

// Layout command bytes.
namespace lay {
constexpr uint8_t kCr = 0xDC, kEol = 0xDD, kCol = 0xDF, kField = 0xE1, kCheck = 0xE2,
                  kNamed = 0xE3, kPage = 0xE4, kUlOn = 0xEE, kUlOff = 0xEF, kEop = 0xF0,
                  kReset = 0xF1, kRepeat = 0xF2, kField3 = 0xF3, kImage = 0xF4, kHpK = 0xF5,
                  kNop = 0xFF;
constexpr uint8_t kFirstCommand = 0xDC;
constexpr uint8_t kWordFirst = 0x7F, kWordLast = 0xAF;  // compressed words
constexpr char kNameEnd = '*';                          // ends the name of E3 and F4
// Printer command index (0 "A" .. 14 "O") of the commands E5 to ED.
int printer_letter_of(uint8_t command);  // -1 for any other byte
}  // namespace lay

// Reads the open layout f to its end for the copy entry `copy` of form kind `kind` (whose
// screen and record are current): section markers, the printed section's characters, words
// and commands. Between two bytes a waiting key is read; Esc (27) ends the reading at once.
// Returns 27 after Esc, else the last key read (an extended key as scan code + 122), or 1.
int read_layout(platform::DosStream* f, int kind, int copy);

// Executes one command byte (0xDC and above), reading its operands from f.
void interpret(platform::DosStream* f, int kind, int copy, int command);

// One byte to the output: the printer port pr_connect1 while pr_opt10 is not "Y" (its status
// ignored), else the print file `printer` (nothing when none is open).
void write_out(int byte);
// The characters of text, then a line end.
void writeout(const char* text);
// CR, pr_row + 1, then LF; in section "4" on an HP printer ESC "&a+60V" instead of LF.
void newline();
// line := 199 blanks and a NUL.
void clearline();
// Copies taxval into line from column col; what would pass column 198 is cut.
void move_tocol(int col);
// taxval := the printed value of field n of the current form, copied to column col.
void getmovtocol(int n, int col);
// The laser-forms data file's header line: two backslashes, name, CR, LF, written at once.
void laser_hdr(const char* name);
// Sends the laser form image named (name + ".HP"): the current directory, else drive B:, else
// J:\LASERMRG\. Message 41 when none opens.
void write_laserform(const char* name);
// The paper-change pause before page p of form kind: "Ready to print PAGE" and a key wait.
void change_paper(int kind, int p);
// The blank-page test from the current position of formfile to the page's end (F0, a section
// marker or the end of the file): 1 when no value of the page would print, else 0 (the
// position restored). After a blank page the file is left after its F0, or at the section
// marker that ended it, which the reader then reads. A value prints when a field of E1 or F3
// holds one (a text not all blanks, a character not blank, a yes/no field "Y" or "N" rather
// than its unanswered "_", a number not 0), or when the check mark of an E2 prints; the
// operands of every command are passed over, never read as commands.
int doiskipthispage();

}  // namespace ny92
