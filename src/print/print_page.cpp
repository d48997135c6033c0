// Page starts of the layout interpreter: the status texts, the paper-change pause, the
// blank-page test and what a page sends before its first line.
#include <algorithm>

#include "files/save.h"
#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "tools/option_values.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "print/NYprint.h"
#include "print/print.h"
#include "print/print_drv.h"
#include "print/print_internal.h"
#include "tools/VIDEO.h"
#include "forms/scnhdlr_load.h"
#include "tools/ctools.h"

namespace ny92 {
namespace {

using platform::dos_fgetc;

constexpr int kA = 0, kK = 10;

const char* longdesc(int kind) {
  return kind >= 0 && kind < kFormKinds && form[kind].longdesc ? form[kind].longdesc : "";
}

// Whether field n of the current form holds an entered value. An unanswered "Y" field holds
// "_" (as the form screens leave it; it prints as blanks), which is no value.
bool filled(int n) {
  const table1a* d = print_field(n);
  if (!d) return false;
  switch (decode_type(d->dcode)) {
    case 'A': return blanks(d->uval.sval) < d->len;
    case 'B': return *d->uval.sval != ' ';
    case 'Y': return *d->uval.sval != ' ' && *d->uval.sval != '_';
    case 'I': return *d->uval.ival != 0;
    default: return *d->uval.dval != 0;
  }
}

// Whether the check mark of field n for character ch prints.
bool marked(int n, int ch) {
  get_taxval(n);
  return static_cast<unsigned char>(taxval[0]) == ch;
}

// Skips the bytes of a name up to its "*"; false at the end of the file.
bool skip_name(platform::DosStream* f) {
  for (int c; (c = dos_fgetc(f)) >= 0;)
    if (c == lay::kNameEnd) return true;
  return false;
}

}  // namespace

int doiskipthispage() {
  platform::DosStream* f = formfile;
  long start = platform::dos_ftell(f);
  bool blank = true;
  bool marker = false;
  for (int c; (c = dos_fgetc(f)) >= 0 && c != lay::kEop;) {
    if (c == '/') {
      int x = dos_fgetc(f);
      if (x == '/') {
        marker = true;
        break;
      }
      if (x < 0 || x == lay::kEop) break;
      c = x;
    }
    int n, ch;
    switch (c) {
      case lay::kField:
      case lay::kField3:
        if ((n = dos_fgetc(f)) >= 0 && filled(n)) blank = false;
        break;
      case lay::kCheck:
        n = dos_fgetc(f);
        dos_fgetc(f);
        if ((ch = dos_fgetc(f)) >= 0 && marked(n, ch)) blank = false;
        break;
      case lay::kCol:
      case lay::kPage:
        dos_fgetc(f);
        break;
      case lay::kRepeat:
        dos_fgetc(f);
        dos_fgetc(f);
        break;
      case lay::kNamed:
      case lay::kImage:
        skip_name(f);
        break;
      default:
        break;
    }
  }
  if (!blank) {
    platform::dos_fseek(f, start, SEEK_SET);
    return 0;
  }
  // A section marker that ended the page is read again by the reader.
  if (marker) platform::dos_fseek(f, -2, SEEK_CUR);
  return 1;
}

void change_paper(int kind, int p) {
  if (pr_opt10[0] == 'Y' && printer) platform::dos_fflush(printer);
  scr_puts(11, 26, "Ready to print PAGE ");
  scr_putc(11, 46, p);
  scr_puts(11, 48, "of ");
  scr_puts(11, 51, longdesc(kind));
  scr_puts(13, 26, "Strike any key when ready...");
  if (platform::getch() == 0) platform::getch();
  uint8_t attr = scr_attr;
  scr_attr = c_clear;
  scr_scrup(0, 11, 1, 13, 80);
  scr_attr = attr;
}

namespace {

// Printer commands placed into the line before the page started (a reset ahead of the page
// start): written at once, ahead of the page's setup string, and taken out of the line.
void send_pending_commands() {
  if (!line_mode() || escchar_adj <= 0) return;
  for (int i = std::max(0, pcol - escchar_adj); i < pcol; ++i)
    write_out(static_cast<unsigned char>(line[i]));
  clearline();
}

}  // namespace

void start_page(int kind, int p) {
  send_pending_commands();
  escchar_adj = 0;
  pcol = 0;
  lines_skipped = 0;
  pr_row = 1;
  page = static_cast<int16_t>(p);
  scr_attr = c_clear;
  scr_scrup(0, 3, 1, 22, 80);
  scr_attr = c_message;
  if (pr_opt3[0] == 'Y') change_paper(kind, p);
  scr_puts(9, 26, "Working on tax return:");
  scr_puts(9, 49, cfile);
  scr_puts(11, 26, pr_opt10[0] == 'Y' ? "Building page " : "Printing page ");
  scr_putc(11, 40, p);
  scr_puts(11, 42, "of ");
  scr_puts(11, 45, longdesc(kind));
  // The form the layout reads now (Schedule A after "NYA") is made current again.
  if ((kind == 1 && pr_opt2[0] == '2') || (wksheet == 'N' && pr_opt5[0] == '2'))
    set_addr(print_kind >= 1 ? print_kind : kind);
  if (p > '1' && pr_opt14[0] == 'Y' && (kind < 1 || kind > 3) && doiskipthispage()) return;
  // The page's own reset first, so that neither it nor the layout's reset (sent before the
  // page start) undoes the user's setup string, nor (an HP reset homes the head) the lines of
  // a negative vertical alignment.
  bool hp = pr_type1[0] > '4';
  if ((hp && format_requested != '3' && format_requested != '4') || (kind == 12 && p == '3')) {
    send_printcode(kA);
    send_printcode(kK);
  }
  if (pr_opt11[0] != 'Y')
    for (int i = 0; i < prstring_len; ++i) write_out(static_cast<unsigned char>(prstring[i]));
  if (file_format == '2')
    for (int i = vert_adj; i < 0; ++i) newline();
}

}  // namespace ny92
