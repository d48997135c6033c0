// The returns directory and its list: the cached table of the files found in a directory, its
// sort orders, the scrolling list of system screen page 8 that picks or marks files, recalling
// the chosen return, and file maintenance (copy, delete, restore from backup).
#pragma once
#include <cstdint>

namespace ny92 {

constexpr int kDirEntries = 500;  // entries of dir
constexpr int kListRows = 16;     // rows of the list page
constexpr int kSelSize = 516;     // sel: 500 marks, a terminator, spare

// One file of the directory table: its name without the extension (at most 8 characters and
// a NUL) and its DOS date and time.
struct dirarray {
  char filename[9];
  uint16_t udate;  // day bits 0-4, month bits 5-8, years since 1980 bits 9-15
  uint16_t utime;  // minutes bits 5-10, hours bits 11-15
};

// The texts of one visible row: description, date "MM-DD-YY", time "HH:MM".
struct taxdir_row {
  char desc[26];
  char date[9];
  char time[6];
};

extern dirarray dir[kDirEntries];
extern int16_t dir_ctr;               // entries in dir
extern char sel[kSelSize + 1];         // marks by entry: "+" marked, " " not; NUL at 500
extern taxdir_row taxdir[kListRows];   // the rows on show

// ---- the directory table -------------------------------------------------------------------

// Fills dir with the files directory + "*" + ext (ext with its dot, e.g. ".NY2"), at most
// kDirEntries of them, sorted by sort_yn ("1" as found, "2" by name, "3" oldest first, "4"
// newest first; equal dates by time). The table is kept and returned unchanged when sort_dir
// is not 1, it lists this same directory, extension and order, and its first file still
// exists. Shows message 13 when nothing was found, 26 when the table is full, 10 after a
// critical error. Returns dir_ctr.
int get_dir(const char* directory, const char* ext);

// 1 when entry a must come after entry b in the order of sort_yn (never for "1").
bool dir_out_of_order(const dirarray& a, const dirarray& b, char order);

// "MM-DD-YY" of a DOS date (the year's last two digits, so 2000 shows as 00); "HH:MM" of a DOS
// time. out holds 9 / 6 characters.
void date_str(uint16_t udate, char* out);
void time_str(uint16_t utime, char* out);

// taxdir[row].desc := the description in the header of entry's file (the directory and
// extension of the table; 25 blanks when the file cannot be read or has no header record).
// Message 10 after a critical error. An entry or row outside the tables does nothing.
void get_taxdesc(int entry, int row, char mode);

// ---- the list ------------------------------------------------------------------------------

// Lists the files of directory with extension ext for mode (C recall, M federal priming,
// D delete, O copy, P print, R restore) and lets the user choose: 1 when accepted (marks, in
// upper case, in marks[0 .. dir_ctr-1], which holds kSelSize + 1 characters), 27 when left
// with Esc or F10, 0 when no file was found. The menu screens are put in the system slot for
// the list and the previous system screen file is read back afterwards; the key tables are
// restored.
int tax_dir(const char* directory, const char* ext, char mode, char* marks);

// Runs the list over the count entries of dir. Returns 0 when accepted with Enter (the current
// row marked when none was), 27 or 190 for Esc or F10, 183 when the directory is to be read
// again (F3, sort_dir set).
int pick_ret(int count, const char* directory, char mode, char* marks);

// Move the current row by one within 0..last; when it leaves the page [top, end] the page
// starts at it. 1 when the page must be redrawn.
int next_return(int16_t& row, int16_t& top, int end, int last);
int prev_return(int16_t& row, int16_t& top, int end, int last);

// The row a typed letter or digit goes to: the next entry after row (wrapping) whose name
// starts with it, else the first entry whose first character sorts after it, else row.
int jump_row(int row, int count, int key);

// Chooses a saved return from the returns directory and recalls it. 1 when loaded; 27 when
// left or when the recall failed (message shown); 0 when there was no return to list. The
// return in memory is left as it is until a return is chosen and its file found: then
// start_load (when given) runs first, and a 0 from it (its message shown) ends with 0 too.
int change_return(int (*start_load)() = nullptr);

// Returns 27 and does nothing else.
int new_dir();

// ---- file maintenance ------------------------------------------------------------------------

// The file maintenance menu (system screen page 14) until left; the rows it drew over (3 to
// 22) are put back after each operation and when it ends, and the key tables are restored.
void file_maint();

// Copies marked returns from a source directory to a destination (page 15 and the list).
// Never copies a file onto itself, and a failed copy leaves an existing destination file as
// it was.
void copy_files();

// Deletes the marked ".NY2" returns after one question; backups stay.
void delete_return();

// Puts each marked backup ".BNY" in place of its return ".NY2"; the return is kept when the
// backup cannot be moved.
void restore();

}  // namespace ny92
