// Steps shared by the main-form computations: flag tests, money arithmetic, statement markers,
// carried city and Yonkers taxes, the WS2 worksheet's housekeeping, settlement and preparer.
#include "calc/NYcalc_main.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "forms/NYstatus.h"
#include "forms/formhdlr_swap.h"
#include "tools/option_values.h"
#include "forms/scnhdlr_load.h"
#include "tools/ctools.h"

namespace ny92 {

namespace {

constexpr int kWS2 = 15;
// Amounts are in cents, so this is 100,000 dollars; line46 at exactly this figure does not need
// WS2.
constexpr int32_t kWorksheetIncome = 10000000;  // above it, line51 comes from WS2

// Both texts are padded with blanks to fill their field including the terminator, since they are
// copied whole with memcpy; the asserts stop the build if a field changes size.
constexpr char kStatement25[] = "See Statement            ";
constexpr char kStatement20[] = "See Statement       ";
static_assert(sizeof kStatement25 == sizeof xNY201::othincdesc);
static_assert(sizeof kStatement20 == sizeof xNY201::fedadjdesc);

int32_t wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

void description(int kind, char* field, const char* line) {
  if (line_flagged(kind, line))
    std::memcpy(field, kStatement20, sizeof kStatement20);
  else
    erase_stmt(field);
}

}  // namespace

// The name is looked up among the fields of kind, but the flag is read from pNY201 whatever the
// kind. An unknown name counts as not flagged.
bool line_flagged(int kind, const char* name) {
  const std::vector<int> found = find_fields(kind, name);
  return !found.empty() && pNY201[found.front()] != 0;
}

int32_t sum32(std::initializer_list<int32_t> amounts) {
  // The total is kept in 64 bits and cut to 32 once at the end, so an overflow on the way does no
  // harm if the final sum fits.
  int64_t sum = 0;
  for (int32_t a : amounts) sum += a;
  return wrap(sum);
}

int32_t diff32(int32_t a, int32_t b) { return wrap(int64_t{a} - b); }

int32_t less_nbz(int32_t a, int32_t b) {
  const int32_t d = diff32(a, b);
  return d < 0 ? 0 : d;
}

// Rounds half a dollar away from zero: 1249 gives 1200, 1250 gives 1300 and -1250 gives -1300.
// Widening before the negation keeps the lowest 32-bit value defined.
int32_t whole_dollars(int32_t amount) {
  int64_t m = amount < 0 ? -int64_t{amount} : amount;
  const int64_t r = m % 100;
  m = r < 50 ? m - r : m + (100 - r);
  return wrap(amount < 0 ? -m : m);
}

void statement_markers(int kind) {
  xNY201& r = fNY201;
  if (line_flagged(kind, "line16")) std::memcpy(r.othincdesc, kStatement25, sizeof kStatement25);
  description(kind, r.fedadjdesc, "line18");
  description(kind, r.othadddesc, "line22");
  description(kind, r.othsubdesc, "line28");
}

int32_t carried_sum(const int32_t (&slots)[3], int kind) {
  int64_t sum = 0;
  // Slot 0 is not read, and a slot above the number of copies in use is left out, whatever it
  // still holds.
  for (int n = 1; n <= form[kind].inuse && n <= 2; ++n) sum += slots[n];
  return wrap(sum);
}

bool ws2_needed() { return fNY201.line46 > kWorksheetIncome; }

void ws2_housekeeping() {
  const bool needed = ws2_needed();
  const bool present = form[kWS2].inuse != 0;
  if (needed && !present) {
    add_form(kWS2);
  } else if (!needed && present) {
    // Noted before the deletion, so that the form then in memory can be loaded again afterwards.
    const int kind = frminmem;
    delete_form(track_chain(kWS2, 1), 1);
    final_adj();
    if (kind == 0) return;
    load_forms(kind);
    if (kind <= 3 || form[kind].inuse != 0) load_data(kind, track_chain(kind, 1));
  }
}

void settle_overpayment() {
  xNY201& r = fNY201;
  if (r.totpaid > r.tottax) {
    r.overpaid = diff32(r.totpaid, r.tottax);
    // The amount applied cannot exceed the overpayment: 50000 paid on 42000 tax with 10000 applied
    // leaves 8000 applied and no refund.
    if (r.applied > r.overpaid) r.applied = r.overpaid;
    r.refund = diff32(r.overpaid, r.applied);
    r.balancedue = 0;
  } else {
    r.overpaid = r.refund = r.applied = 0;
    r.balancedue = diff32(r.tottax, r.totpaid);
  }
}

// Works on the balance and refund left by settle_overpayment, so that must run first each time; a
// second call alone would charge the penalty twice.
void apply_penalty() {
  xNY201& r = fNY201;
  if (r.penalty <= 0) {
    r.checkbox = ' ';
    return;
  }
  r.checkbox = 'X';
  if (r.balancedue > 0) {
    r.balancedue = sum32({r.balancedue, r.penalty});
  } else if (r.penalty < r.refund) {
    r.refund -= r.penalty;
  } else {
    // The refund absorbs what it can: a penalty of 5000 against a refund of 3000 leaves 2000 due.
    // Equal amounts leave both at zero.
    r.balancedue = diff32(r.penalty, r.refund);
    r.refund = 0;
  }
}

void copy_preparer() {
  xNY201& r = fNY201;
  if (r.tpcode != 'Y') return;
  // The cast is needed because toupper is undefined for negative char values.
  r.tpse = static_cast<char>(std::toupper(static_cast<unsigned char>(self_empl[0])));
  new_str(r.tpfirm, prep_firm, sizeof r.tpfirm - 1);
  new_str(r.tpeid, prep_eid, sizeof r.tpeid - 1);
  new_str(r.tpname, prep_name, sizeof r.tpname - 1);
  new_str(r.tpaddr, prep_addr, sizeof r.tpaddr - 1);
  new_str(r.tpcity, prep_city, sizeof r.tpcity - 1);
  new_str(r.tpstate, prep_st, sizeof r.tpstate - 1);
  new_str(r.tpzip, prep_zip, sizeof r.tpzip - 1);
  new_str(r.tpssn, prep_ssn, sizeof r.tpssn - 1);
  new_str(r.tpphone, prep_phone, sizeof r.tpphone - 1);
  new_str(r.tpefin, prep_efid, sizeof r.tpefin - 1);
}

}  // namespace ny92
