// The print run: saved returns from the main menu, the return in memory from F7, the output,
// the passes and copies over print_seq, and one copy through its layout file.
#include "print/print_run.h"

#include <cstdio>
#include <cstring>

#include "files/change.h"
#include "files/save.h"
#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "forms/formhdlr_swap.h"
#include "tools/option_values.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "print/NYprint.h"
#include "print/print.h"
#include "print/print_drv.h"
#include "tools/VIDEO.h"
#include "screen/keycodes.h"
#include "tools/scnhdlr.h"
#include "forms/scnhdlr_load.h"
#include "screen/chgdsply.h"
#include "forms/formhdlr_swap.h"  // opentempfl
#include "tools/ctools.h"

namespace ny92 {

char copy_wanted[100];
char print_file[41];

namespace {

constexpr int kLeft = KEY_F10;
constexpr uint8_t kStatements = 254, kSeqEnd = 255;
constexpr int kScheduleA = 11, kEstimate = 12;

bool valid_copy(int e) { return e >= 0 && e <= ctr5 && e < kMaxCopies; }

// The copy entry of copy m of kind v, -1 when the table holds none.
int entry_of(int v, int m) {
  for (int j = 0; j <= ctr5 && j < kMaxCopies; ++j)
    if (actforms[j].aform == v && actforms[j].copy == m) return j;
  return -1;
}

// The list row showing copy entry j, -1 when none does.
int row_of(int j) {
  for (int p = 0; p <= fctr && p < kMaxCopies; ++p)
    if (formseq[p] == j) return p;
  return -1;
}

// The output of the run finished: a print file is closed; the port's run is ended (flushed,
// or made into a PDF named after the return by the virtual printer). Message 39 when the
// virtual printer or the print file could not be written whole; after a run that went to its
// end (finished) without a message of its own, message 50 names the file the pages went to,
// when there is one.
void end_job(bool finished) {
  finished = finished && errflag == 0;  // a message of the run stays in sight
  if (pr_opt10[0] == 'Y') {
    if (!close_output()) message(39);
    else if (finished) message_with(50, print_file);
    return;
  }
  if (printer) platform::dos_fflush(printer);
  char name[9];
  std::snprintf(name, sizeof name, "%.8s", cfile);
  const int port = pr_connect1[0] - '1';
  if (!platform::printer_end_job(port, name, pr_type1[0])) {
    message(39);
  } else if (std::string file = platform::printer_job_file(port); finished && !file.empty()) {
    message_with(50, file.c_str());
  }
}

// The laser data file: one copy of Data Only sections into cfile.LDT, no underlining.
void force_data_file() {
  new_str(pr_opt10, "Y", 1);
  new_str(pr_opt2, "2", 1);
  new_str(pr_opt5, "2", 1);
  new_str(pr_opt7, "N", 1);
}

// Prints copy entry j n times (or once) with the reader's underlining off. 27 at once after
// Esc or a missing layout.
int print_copy(int v, int j, int times, int& last) {
  underline = 0;
  for (int t = 0; t < times; ++t) {
    if (doiprint(v) == 1) {
      last = print(static_cast<int16_t>(j));
      if (last == KEY_ESC) return KEY_ESC;
    }
  }
  copy_printed[j] = 'Y';
  return 0;
}

// The statements step n times (or once), from section "1".
void print_statements(int times) {
  std::memcpy(stmt_pending, copy_printed, sizeof stmt_pending);
  for (int t = 0; t < times; ++t) {
    file_format = '1';
    format_tolookfor = '1';
    statements();
  }
}

}  // namespace

bool close_output() {
  bool ok = true;
  if (printer) {
    ok = !platform::dos_ferror(printer);
    ok = platform::dos_fclose(printer) == 0 && ok;
  }
  printer = nullptr;
  return ok;
}

int doiprint(int f) {
  if (f >= 1 && f <= 3) wksheet = 'X';
  else if (f > 0 && f < kFormKinds && form[f].worksheet == 'Y') wksheet = 'Y';
  else wksheet = 'N';
  return 1;
}

void layout_name(char* out, int f, char s) {
  const char* name = f == kScheduleA ? "NY203ATT" : (f > 0 && f < kFormKinds && form[f].name ? form[f].name : "");
  std::snprintf(out, 15, "%s%.8s.P92", s == '4' ? "GX" : "", name);
}

int ready_prt() {
  close_output();  // the earlier run's output is replaced
  if (pr_opt10[0] == 'Y') {
    build_fname(print_file, d_output, cfile, ".LDT");
    printer = platform::dos_fopen(print_file, "wb");
  } else {
    std::strcpy(print_file, "PRN");
    printer = platform::dos_fopen("PRN", "wb");
    if (printer) platform::dos_fflush(printer);
  }
  if (printer) return 1;
  message(39);
  std::strcpy(print_file, "PRN");
  printer = platform::dos_fopen("PRN", "wb");
  return 0;
}

int print(int16_t i) {
  clearline();
  if (!valid_copy(i)) return 1;
  int f = actforms[i].aform;
  if (f < 1 || f >= kFormKinds) return 1;
  load_forms(f);
  load_data(f, i);
  format_requested = wksheet == 'X' ? pr_opt2[0] : (wksheet == 'N' || f == kEstimate) ? pr_opt5[0] : '1';
  format_tolookfor = format_requested == '3' ? '2' : format_requested;
  char name[16];
  layout_name(name, f, format_tolookfor);
  platform::DosStream* lay = platform::dos_fopen(name, "rb");
  if (!lay) lay = platform::dos_fopen(std::string("B:") + name, "rb");
  if (!lay) {
    scr_puts(13, 26, "Error with    ");
    scr_puts(13, 40, name);
    message(format_requested == '3' ? 41 : 40);
    return KEY_ESC;
  }
  int result = read_layout(lay, f, i);
  platform::dos_fclose(lay);
  return result;
}

int print_loop() {
  int n;
  if (pr_opt11[0] == 'Y') {
    n = 1;
    force_data_file();
  } else {
    n = pr_opt12[0] - '0';
  }
  if (n < 1 || n > 9) n = 1;
  const bool by_form = pr_opt13[0] == 'Y';
  const int passes = by_form ? 1 : n, times = by_form ? n : 1;

  scr_attr = c_normtext;
  scr_scrup(0, 25, 1, 25, 51);
  if (pr_opt1[0] == '2') {
    int r = list_forms(13);
    if (r == KEY_ESC || r == KEY_F10 || r == kLeft) return KEY_ESC;
  } else {
    fctr = static_cast<int16_t>(sort_forms(formseq));
    std::memset(dr, pr_opt1[0] == '1' ? '+' : ' ', kCopyMarks);
  }
  if (!ready_prt()) return KEY_ESC;

  int last = 1;
  for (int pass = 0; pass < passes; ++pass) {
    std::memset(copy_wanted, ' ', sizeof copy_wanted);
    for (int k = 0; k <= ctr5 && k < kMaxCopies; ++k) {
      copy_printed[k] = ' ';
      if (k <= fctr && valid_copy(formseq[k])) copy_wanted[formseq[k]] = dr[k];
    }
    set_pvalues();
    for (const uint8_t* s = print_seq; *s != kSeqEnd; ++s) {
      int v = *s;
      if (v == kStatements) {
        print_statements(times);
        continue;
      }
      if (v > 200 || v >= kFormKinds || form[v].inuse == 0) continue;
      for (int m = 1; m <= form[v].inuse; ++m) {
        int j = entry_of(v, m);
        if (j < 0) continue;
        int p = row_of(j);
        if (p < 0 || dr[p] != '+' || copy_printed[j] != ' ') continue;
        if (print_copy(v, j, times, last) == KEY_ESC) return KEY_ESC;
      }
    }
  }
  return last;
}

void print_in_memory() {
  int chosen = print_sel();
  if (chosen == KEY_ESC || chosen == kLeft || !printer_online()) return;
  if (std::strncmp(cfile, "        ", 8) == 0) new_str(cfile, "TAX     ", 8);
  new_str(pr_opt4, "N", 1);
  new_str(pr_opt15, "N", 1);
  setup_string();
  end_job(print_loop() != KEY_ESC);
}

int print_return(int) {
  close_output();
  int count = get_dir(d_returns, ".NY2");
  if (count == 0) return 0;
  std::memset(sel, ' ', kDirEntries);
  if (tax_dir(d_returns, ".NY2", 'P', sel) != 1) return 1;
  int first = 0;
  while (first < dir_ctr && sel[first] != '+') ++first;
  new_str(pr_opt4, "N", 1);
  new_str(pr_opt15, "N", 1);
  if (first < dir_ctr) {
    int r = print_sel();
    if (r == KEY_ESC || r == kLeft) return 1;
  }
  if (!printer_online()) return 1;

  const char kept1 = pr_opt1[0], kept2 = pr_opt2[0], kept5 = pr_opt5[0], kept7 = pr_opt7[0],
             kept10 = pr_opt10[0];
  const int16_t kept_vert = vert_adj, kept_horiz = horiz_adj;
  for (int e = first; e < dir_ctr; ++e) {
    if (sel[e] != '+') continue;
    close_output();
    setup_string();
    zap_values();
    fill(cfile, ' ', 8);
    std::memcpy(cfile, dir[e].filename, strnlen(dir[e].filename, 8));
    if (!opentempfl('3')) break;
    if (recall() != 1) continue;
    int r = print_loop();
    end_job(r != KEY_ESC);
    if (r == KEY_ESC) break;
  }
  pr_opt1[0] = kept1;
  pr_opt2[0] = kept2;
  pr_opt5[0] = kept5;
  pr_opt7[0] = kept7;
  pr_opt10[0] = kept10;
  vert_adj = kept_vert;
  horiz_adj = kept_horiz;
  return 1;
}

}  // namespace ny92
