// Statements: the LIST copies (supporting detail, no form image of their own) printed as
// plain-text pages at the print run's statement mark, or into the laser data file under
// their own header line.
#include <cstring>

#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/formhdlr_swap.h"
#include "tools/option_values.h"
#include "print/NYprint.h"
#include "print/print.h"
#include "print/print_run.h"
#include "tools/VIDEO.h"
#include "forms/scnhdlr_load.h"
#include "tools/ctools.h"

namespace ny92 {

int16_t taba = 5, tabb = 46;
char stmt_pending[100];

namespace {

constexpr int kListKind = 17;
constexpr int kWidth = 80;           // a statement line's columns
constexpr int kNewStatementRow = 55, kNewEntryRow = 57;
constexpr int16_t kNoPage = 99;      // pr_row before the first statement page
constexpr const char* kTitle = "(1992)  Other Supporting Detail";

bool data_file() { return pr_opt11[0] == 'Y'; }

// Writes line cut at 80 columns.
void write_cut() {
  line[kWidth] = '\0';
  writeout(line);
}

// Copies text (at most n characters) into line from column col.
void put_text(const char* text, size_t n, int col) {
  for (size_t k = 0; k < n && text[k] && col < kLineMax; ++k) line[col++] = text[k];
}

// Copy entry `entry` current as a LIST: its screen and record.
void make_current(int entry) {
  load_forms(kListKind);
  load_data(kListKind, entry);
}

// Whether the entry of description field e is empty: blanks only (a text that ends early is
// blank to its width) and amount 0.
bool empty_entry(int e) {
  const table1a& d = actd[e];
  const table1a& a = actd[e + 1];
  bool blank = true;
  if (d.uval.sval)
    for (int k = 0; k < d.len && d.uval.sval[k] && blank; ++k) blank = d.uval.sval[k] == ' ';
  return blank && (!a.uval.dval || *a.uval.dval == 0);
}

}  // namespace

void stmt_separator() {
  clearline();
  write_cut();
  std::memset(line, '=', kWidth);
  write_cut();
  clearline();
}

void stmt_headings() {
  newline();
  writeout(u.fLIST.ldesc);
  writeout(u.fLIST.lsupp);
}

void build_stmt_hdr() {
  if (data_file()) {
    newline();
    writeout("\\\\N92STMT1");
    for (int k = 0; k < 4; ++k) newline();
    clearline();
    put_text("1992", 4, 70);
    writeout(line);
    newline();
    pr_row = 6;
  } else {
    if (pr_row != kNoPage) write_out(12);
    newline();
    writeout(kTitle);
    pr_row = 2;
  }
  newline();
  clearline();
  put_text(j_name, sizeof j_name, 5);
  put_text(fNY201.yssn, 11, 64);
  write_cut();
  stmt_separator();
}

void write_stmt_data(int entry) {
  make_current(entry);
  copy_printed[entry] = 'Y';
  const int last = form[kListKind].dsize;
  for (int e = 3; e < last && e + 1 <= last; e += (e == 31 || e == 64) ? 5 : 2) {
    if (empty_entry(e)) continue;  // before the row test: an empty entry never starts a page
    if (pr_row > kNewEntryRow) {
      build_stmt_hdr();
      stmt_headings();
    }
    clearline();
    getmovtocol(e, taba);
    getmovtocol(e + 1, tabb);
    write_cut();
  }
}

void build_statement(int entry) {
  taba = 5;
  tabb = 46;
  make_current(entry);
  if (pr_row > kNewStatementRow) build_stmt_hdr();
  newline();
  stmt_headings();
  write_stmt_data(entry);
  clearline();
  write_cut();
  clearline();
  put_text("TOTAL", 5, taba);
  getmovtocol(1, tabb);
  write_cut();
  stmt_separator();
}

int statements() {
  scr_attr = c_normtext;
  scr_scrup(0, 11, 1, 11, 79);
  scr_puts(11, 26, "Printing Attaching Statements");
  if (!printer) return 1;
  pr_row = kNoPage;
  int printed = 0;
  for (int i = 0; i <= ctr5 && i < kMaxCopies; ++i) {
    if (actforms[i].aform != kListKind || copy_wanted[i] != '+' || stmt_pending[i] != ' ') continue;
    build_statement(i);
    ++printed;
  }
  if (printed && !data_file()) write_out(12);
  return 1;
}

}  // namespace ny92
