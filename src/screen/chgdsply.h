// The lists that choose among the copies of a return: the list of all copies with marks
// (review, delete and print), the copy window of a multi-copy form with its "New Copy" rows,
// and F6 on a line, which opens, creates or chooses the copy attached to it.
#pragma once
#include <cstdint>

#include "forms/NYroot.h"

namespace ny92 {

constexpr int kCopyMarks = 100;   // marks in dr, one per list row
constexpr int kCopyLabels = 99;   // row labels " 1." to "99."; the copy window has no more rows

// Marks of the list of all copies: dr[i] is "+" when row i (formseq[i]) is marked, " " when
// not; dr[100] is the terminator.
extern char dr[kCopyMarks + 2];

// The row the copy window starts on; set to the row after the chosen one (0 after the last
// selectable row). The form handler sets it to 0 each time F6 or F8 starts.
extern int16_t highlighted_copy;

// Row labels of the copy window: copynum[i] is the label of row i + 1 (" 1." ... "99.").
struct RowLabels {
  char text[kCopyLabels][4];
  constexpr const char* operator[](int i) const { return text[i]; }
};
constexpr RowLabels make_copynum() {
  RowLabels l{};
  for (int i = 0; i < kCopyLabels; ++i) {
    int n = i + 1;
    l.text[i][0] = n < 10 ? ' ' : static_cast<char>('0' + n / 10);
    l.text[i][1] = static_cast<char>('0' + n % 10);
    l.text[i][2] = '.';
  }
  return l;
}
inline constexpr RowLabels copynum = make_copynum();

// Fills list with every copy entry in use: for each kind in display_seq order, the main form
// (entry 0) when it is of that kind, else the kind's copies from firstcpy along nextcpy, at
// most inuse of them and only entries of the kind. Never writes past list[99] and never lists
// an entry twice. Returns the index of the last entry written (-1 when none).
int sort_forms(int16_t* list);

// fctr := sort_forms(formseq); the 100 marks := " ", marks[100] and marks[101] := NUL.
void reset_stat(char* marks);

// formseq := the copies of kind, in copy order, whose parent is copy entry b (supf and supc are
// b's kind and copy number) and whose supl or supl2 is field; fctr := their count - 1. An
// entry b outside the table gives an empty list (fctr -1).
void get_supforms(int b, int kind, int field);

// formseq := every copy of kind in copy order; fctr := their count - 1.
void get_allcopies(int kind);

// The list of all copies on system screen page 10 with the caller's page (11 delete, 13 print,
// 24 review) drawn over it. Returns 13 when accepted with Enter (the current row is marked
// when none was; the rows are in formseq[0..fctr], the marks in dr), or 27 / 190 when left
// with Esc / F10. The key tables are restored before it returns; the screen is left to the
// caller to redraw.
int list_forms(int page);

// list_forms(page) with *marks := dr: the delete list's hook.
int list_forms_marked(int page, const char** marks);

// F6 on line `field` of parent copy entry b, whose screen is the current one. Returns the copy
// entry to open; -1 when the user left the copy window, when every allowed copy of the line's
// kind is in use and none is attached to this line (message 22), or for b outside the table;
// -2 after message 15 (the line takes no supporting form) or a refusal while attaching (3, 16,
// 20). b's form is current again afterwards; a returned copy's suplabel is the line's label.
int chg_display(int b, int field);

// The copy window for the copies of kind attached to line field of copy entry b, with one
// "New Copy" row per copy the kind still allows. A copy entry, -1 when left, -2 after a
// refusal.
int select_copy(int kind, int b, int field);

// The copy window for every copy of kind, without "New Copy" rows.
int select_copy_F8(int kind);

// The copy window itself on system screen page 12: rows 0..fctr are the copies in formseq,
// rows fctr+1..last "New Copy" (Enter attaches a new copy to line field of b with newentry and
// returns its answer), rows past last are not selectable. Returns a copy entry, -1 for Esc or
// F10, -2 after a refusal. Rows 3 to 22 and 25 of the screen and the key tables are restored
// before it returns; the status line keeps any message shown.
int continue_select_copy(int kind, int b, int field, int last);

}  // namespace ny92
