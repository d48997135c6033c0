// Printed values: the text of a screen field of the current form, amounts grouped with
// thousands separators, the named values a layout asks for (the paid preparer's block, the
// taxpayer's names and address, the IT-2105 voucher amounts ...) and the printed name lines
// rebuilt at every print pass. Every result is left in taxval (at most 81 characters).
#pragma once
#include <cstdint>

namespace ny92 {

struct table1a;

extern char j_name[101];  // "LAST, FIRST & SPOUSE [SPOUSE-LAST]", at most 52 characters
extern char y_name[51];   // "LAST, FIRST"
extern char s_name[51];   // "SPOUSE-LAST,SPOUSE-FIRST", a single blank without a spouse

// Descriptor n of the current form when it is one of the form's fields and bound to a value,
// else nullptr.
const table1a* print_field(int n);

// taxval := the printed text of field n of the current form (actd) by its type letter.
// A field past the form's fields, or one bound to nothing, gives an empty text.
void get_taxval(int n);

// Rewrites an amount text in place with a "," before every third digit left of the point
// (blanks, the point and "-" restart the count), without its two cents digits when whole_dol
// is "Y", padded on the left to one more than its (shortened) length; cut to 81 characters.
void reformat(char* text);

// taxval := the named value (names compared exactly); names it does not know go to
// spec_pval. `copy` is not used. Besides the preparer names of the paid preparer's block,
// "PPNAM" is the preparer's own name from the same block (the options' or the return's).
void common_pval(const char* name, int copy);
// taxval := the value of a name of this state's forms; eight blanks for an unknown name.
// "NYA" and "NY203ATT" make Schedule A or IT-203-ATT the current form (print_kind) and print
// nothing. "XATT" and "XEST" print "X" when the main form's IT-201-ATT (IT-203-ATT) line or
// IT-2105 line carries an attached copy of that form, else nothing.
void spec_pval(const char* name);

// True when name is one of the named values above (the layout compiler refuses others).
bool known_pval(const char* name);

// Rebuilds j_name, y_name and s_name from the main record.
void set_pvalues();

// ---- statements: the LIST copies printed as plain-text pages --------------------------------

extern int16_t taba, tabb;  // columns of the descriptions (and "TOTAL") and of the amounts
// copy_printed as the statement step of the current pass began: the print run copies it
// before the step (and its repetitions, which therefore print the same statements).
extern char stmt_pending[100];

// Prints every LIST copy marked in copy_wanted and not printed in this pass (by stmt_pending), with "Printing Attaching Statements" on row 11; a form feed closes the last
// page (not in the laser data file). Nothing is printed without an output. Returns 1.
int statements();
// One LIST copy entry: a page start when pr_row is above 55, its headings, entries and total.
void build_statement(int entry);
// The entry lines of LIST copy entry (non-blank descriptions or non-zero amounts), a new page
// with the headings again past row 57; the copy is marked printed.
void write_stmt_data(int entry);
// A statement page start: the title (or the laser data file's header), the name line and the
// separator; a form feed first unless it is the first page.
void build_stmt_hdr();
// A bare line end, then the LIST's description and what it supports, a line each.
void stmt_headings();
// 80 blanks, then 80 "=".
void stmt_separator();

}  // namespace ny92
