// The tax summary: the amounts of each main form, the switch to the options screens and back,
// and the page that shows them.
#include "session/summary.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "calc/NYcalc_main.h"
#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "tools/scnhdlr.h"
#include "screen/scnhdlr_disp.h"
#include "screen/scnhdlr_keys.h"
#include "forms/scnhdlr_load.h"
#include "session/calc_keep.h"
#include "tools/ctools.h"

namespace ny92 {

namespace {

constexpr int kSummaryPage = 9;

using Amounts = std::array<int32_t, kSummaryFields>;

// The amounts page 9 is bound to, formed when the summary opens.
Amounts amounts;

// The amounts of main form kind (1 IT-201, 2 IT-200, 3 IT-203) from fNY201; the computed ones
// are 32-bit sums as the computations form them.
Amounts main_form_amounts(int kind) {
  const xNY201& r = fNY201;
  if (kind == 2)
    return {r.line8,
            diff32(r.line11, r.line8),
            r.line11,
            r.line13,
            r.line14,
            r.line16,
            r.line17,
            sum32({r.line27, r.line25, r.line26, r.line22}),
            sum32({r.line18, r.line20, r.line23}),
            r.totpaid,
            0,  // IT-200 has no estimated tax penalty
            r.overpaid,
            r.balancedue};
  bool nonresident = kind == 3;
  return {r.line19,
          diff32(diff32(r.line23, r.line29), r.line19),
          r.line30,
          r.line47,
          r.line49,
          r.line50,
          nonresident ? r.nr57 : sum32({r.line51, r.line57}),
          nonresident ? r.nr66
                      : sum32({r.line63, r.line59, r.line62, r.line64, r.line65, r.line66}),
          nonresident ? r.nr58 : sum32({r.line52, r.line53, r.line54, r.line60}),
          r.totpaid,
          r.penalty,
          r.overpaid,
          r.balancedue};
}

// The first main form in use, 0 when there is none.
int main_kind() {
  for (int k = 1; k <= 3; ++k)
    if (form[k].inuse) return k;
  return 0;
}

// Binds the number fields of page 9, from its first field on, to the amounts in order.
void bind_page() {
  const table4& f = form[0];
  if (f.dsize == 255) return;
  int first = f.dpg[kSummaryPage], end = f.dpg[kSummaryPage + 1];
  if (end > f.dsize + 1) end = f.dsize + 1;
  for (int n = 0; n < kSummaryFields && first + n < end; ++n) {
    table1a& d = duser[first + n];
    d.uval.dval = std::strchr("N$%Z@X", decode_type(d.dcode)) ? &amounts[n] : nullptr;
  }
}

// Makes `name` the system screen file and reads it into slot 0; 1, or 0 when it cannot be read.
int switch_screen(const char* name) {
  new_str(screen, name, sizeof screen - 1);
  form[0].inuse = 0;
  return load_forms(0);
}

}  // namespace

void tax_summary() {
  KeptScreenState keep;
  char before[sizeof screen];
  std::memcpy(before, screen, sizeof before);

  clear_key();
  ftbl[10] = 4;  // "Return"
  bool shown = switch_screen(optscr);
  if (shown) {
    int kind = main_kind();
    amounts = kind ? main_form_amounts(kind) : Amounts{};
    bind_page();
    fk_dsply();
    set_addr(0);
    scr_dsply(0, kSummaryPage, 1);
    read_key();
  }
  if (!switch_screen(before)) abend(0, "cannot load the screens " + std::string(before) + " again");
  if (!shown) message(0);  // after the reload, which clears the status line
}

}  // namespace ny92
