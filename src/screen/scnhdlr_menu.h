// Menus and the forms list on a page of the system screen slot (tuser, form[0]): moving a
// highlight over the page's choice items and returning the chosen key or item.
#pragma once

namespace ny92 {

// Runs the menu of `page`: starts on menufld when it is a choice of the page, else on the
// page's first choice. Returns the hot key of the choice (as stored) for Enter; Esc, F10,
// and F9 while active (ftbl[9] non-zero) as themselves; a typed hot key (lower-case letters
// folded to upper case) when a choice of the page has it. Exit keys F8, Alt+D, F2, F7, "+",
// F11, Alt+T, Alt+S, Alt+F, Alt+R, Alt+A, F3 and Alt+Q stand for the hot keys "1" to "9",
// "A", "C" and "Q". menufld is the choice in use when the menu returns. Other keys are
// ignored.
int menu_hdlr(int page);

// Draws choice `item` with attr: a blank at col - 1, the text from col ("<" n c repeats,
// nothing else expanded), a blank after it.
void display_choice(int item, int attr, int row, int col);

// Item indices of choices of `page`; -1 when the page has none.
int first_choice(int page);
int last_choice(int page);
// The next choice after item through all text items (wrapping at tsize), or the page's
// first choice when that one is on another page.
int next_choice(int page, int item);
// The previous choice before item, or the page's last choice when there is none before it
// or it is on another page.
int prev_choice(int page, int item);
// The next / previous choice of the page on the same row as item, wrapping at the page's
// ends; item itself when the row has no other choice.
int next_column(int page, int item);
int prev_column(int page, int item);

// Runs the forms list of `page` (page 17 of the menu screens; its first four text items are
// headings, then one choice per formseq entry). Shows the highlighted form's realname on
// row 6, columns 32-72. Returns the chosen item index for Enter, -1 for Esc or F10; menufld
// is the highlighted item either way.
int list_hdlr(int page);

}  // namespace ny92
