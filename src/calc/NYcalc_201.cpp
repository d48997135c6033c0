// The computation of the resident return IT-201: every derived line of fNY201 in the form's
// order, the supporting computations it runs in line, the tax computation worksheet added or
// removed as the income requires, and the household credits shared with the other returns.
#include "calc/NYcalc_201.h"

#include <cctype>
#include <cstdint>
#include <cstring>

#include "calc/NYcalc1.h"
#include "calc/NYrecalc.h"
#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "forms/NYstatus.h"
#include "forms/formhdlr_swap.h"
#include "options/parms.h"
#include "screen/scnhdlr_load.h"
#include "tools/ctools.h"

namespace ny92 {

int16_t yy = 0, mm = 0;

namespace {

constexpr int kWS1 = 14, kWS2 = 15, kWS3 = 16;
constexpr int kNY214 = 7, kNY201ATT = 5, kNYC203 = 9, kNYY203 = 10, kNY2105 = 12, kNY21059 = 13;
constexpr int32_t kWorksheetIncome = 10000000;  // above it, line51 comes from WS2
constexpr int32_t kPensionLimit = 2000000;

constexpr char kStatement25[] = "See Statement            ";
constexpr char kStatement20[] = "See Statement       ";
static_assert(sizeof kStatement25 == sizeof xNY201::othincdesc);
static_assert(sizeof kStatement20 == sizeof xNY201::fedadjdesc);

// Descriptor indices on the IT-201 screen of the lines whose flag bytes the computation reads.
struct Lines {
  int line16, line18, line22, line24, line27a, line27b, line28, line47, line50, line53, line59,
      line60, line64;
};

int index_of(const char* name) {
  auto found = find_fields(1, name);
  return found.empty() ? -1 : found.front();
}

const Lines& lines() {
  static const Lines l = {index_of("line16"),  index_of("line18"),  index_of("line22"),
                          index_of("line24"),  index_of("line27a"), index_of("line27b"),
                          index_of("line28"),  index_of("line47"),  index_of("line50"),
                          index_of("line53"),  index_of("line59"),  index_of("line60"),
                          index_of("line64")};
  return l;
}

// True when the line's flag byte is non-zero: a copy is attached or the user overrode it.
bool flagged(int index) { return index >= 0 && pNY201[index] != 0; }

// Money arithmetic of the form: 32-bit sums that wrap as the 32-bit machine's did.
int32_t wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
int32_t not_below_zero(int32_t v) { return v < 0 ? 0 : v; }
int32_t minus(int32_t a, int32_t b) { return not_below_zero(wrap(int64_t{a} - b)); }

// Halves away from zero to whole dollars, whatever the whole_dol option.
int32_t whole_dollars(int32_t amount) {
  int64_t m = amount < 0 ? -int64_t{amount} : amount;
  int64_t r = m % 100;
  m = r < 50 ? m - r : m + (100 - r);
  return wrap(amount < 0 ? -m : m);
}

bool in_use(int kind) { return form[kind].inuse != 0; }

// The number a two-character pair reads as: leading blanks skipped, digits up to the first
// other character.
int16_t pair_value(const char* p) {
  int i = 0;
  while (i < 2 && p[i] == ' ') ++i;
  int16_t v = 0;
  for (; i < 2 && std::isdigit(static_cast<unsigned char>(p[i])); ++i) v = static_cast<int16_t>(v * 10 + (p[i] - '0'));
  return v;
}

// The pension and annuity exclusion allowed on amount for a birth date: up to 20,000 dollars
// from the age of 60, or 59 when born in January to May; otherwise none.
int32_t pension_exclusion(int32_t amount, const char* dob) {
  int16_t age = AgeOf(dob);
  if (age >= 60 || (age == 59 && mm < 6)) return amount > kPensionLimit ? kPensionLimit : amount;
  return 0;
}

void description(char* field, int line, const char* marker) {
  if (flagged(line))
    std::memcpy(field, marker, std::strlen(marker) + 1);
  else
    erase_stmt(field);
}

// Adds WS2 when line46 needs the worksheet and it has no copy; deletes its first copy when
// the worksheet is no longer needed, then reloads the screen that was loaded and that kind's
// first copy.
void worksheet_housekeeping() {
  const bool needed = fNY201.line46 > kWorksheetIncome;
  if (needed && !in_use(kWS2)) {
    add_form(kWS2);
  } else if (!needed && in_use(kWS2)) {
    const int kind = frminmem;
    delete_form(track_chain(kWS2, 1), 1);
    final_adj();
    if (kind == 0) return;
    load_forms(kind);
    if (kind <= 3 || in_use(kind)) load_data(kind, track_chain(kind, 1));
  }
}

// Sum of the carried amounts of copies 1 to inuse (at most the two slots there are).
int32_t carried_sum(const int32_t (&slots)[3], int kind) {
  int64_t sum = 0;
  for (int n = 1; n <= form[kind].inuse && n <= 2; ++n) sum += slots[n];
  return wrap(sum);
}

void copy_preparer() {
  xNY201& r = fNY201;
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

// Lines 1 to 50: income, New York adjustments, deductions and taxable income.
void income_and_deductions() {
  xNY201& r = fNY201;
  const Lines& l = lines();
  if (flagged(l.line16)) std::memcpy(r.othincdesc, kStatement25, sizeof kStatement25);
  description(r.fedadjdesc, l.line18, kStatement20);
  description(r.othadddesc, l.line22, kStatement20);
  description(r.othsubdesc, l.line28, kStatement20);
  if (r.adep != 'Y') r.adep = 'N';

  r.line17 = wrap(int64_t{r.line1} + r.line2 + r.line3 + r.line4 + r.line5 + r.line6 + r.line7 +
                  r.line8 + r.line9 + r.line10 + r.line11 + r.line12 + r.line13 + r.line14 +
                  r.line15 + r.line16);
  r.line19 = minus(r.line17, r.line18);
  r.line23 = wrap(int64_t{r.line19} + r.line20 + r.line21 + r.line22);
  if (!flagged(l.line24)) r.line24 = r.line4;
  r.line25 = r.line15;
  if (!flagged(l.line27a)) r.line27a = pension_exclusion(r.line27a, r.ydob);
  if (!flagged(l.line27b)) r.line27b = r.filstat == '2' ? pension_exclusion(r.line27b, r.sdob) : 0;
  r.line27 = wrap(int64_t{r.line27a} + r.line27b);
  r.line29 = wrap(int64_t{r.line24} + r.line25 + r.line26 + r.line27 + r.line28);
  r.line30 = minus(r.line23, r.line29);

  if (in_use(kWS3)) calc_NYWS3();
  r.line41 = minus(r.line39, r.line40);
  r.line43 = wrap(int64_t{r.line42} + r.line41);
  if (r.filstat != '3') {
    r.mfsln6e = 0;
    r.mfsln19 = 0;
  }
  r.line44 = calc_deduct_limit();
  r.line45 = minus(r.line43, r.line44);
  const int32_t standard = calc_stdded();
  r.line46 = r.line30;
  if (!flagged(l.line47)) {
    const bool itemized = r.line45 >= standard;
    r.line47 = itemized ? r.line45 : standard;
    r.itemize = itemized ? 'X' : ' ';
    r.standard = itemized ? ' ' : 'X';
  }
  r.line48 = minus(r.line46, r.line47);
  r.line49 = calc_exempt();
  if (!flagged(l.line50)) r.line50 = minus(r.line48, r.line49);
}

// Lines 51 to 67: state tax and credits, city and Yonkers taxes.
void taxes_and_credits() {
  xNY201& r = fNY201;
  const Lines& l = lines();
  worksheet_housekeeping();
  if (r.line46 > kWorksheetIncome)
    calc_NYWS2();
  else
    r.line51 = tax(r.line50, 'T');

  const int32_t agi = wrap(int64_t{r.mfsln19} + r.line19);
  const int16_t count = static_cast<int16_t>(r.mfsln6e + r.fedexempts);
  if (!flagged(l.line53)) r.line53 = state_hshld_credit(agi, count);
  if (in_use(kNY214)) {
    calc_NY214();
    swap_data(kNY214);
    r.proptaxcred = u.fNY214.propamt;
  }
  if (in_use(kNY201ATT)) calc_NY201ATT();

  r.line52 = percent_of(r.fedchildcare, 2000);
  r.line55 = wrap(int64_t{r.line52} + r.line54 + r.line53);
  r.line56 = minus(r.line51, r.line55);
  r.line58 = wrap(int64_t{r.line56} + r.line57);

  if (!flagged(l.line59)) r.line59 = r.nyctax == 'Y' ? tax(r.line50, 'C') : 0;
  if (!flagged(l.line60)) r.line60 = city_hshld_credit(agi, count);
  r.line61 = minus(r.line59, r.line60);
  if (in_use(kNYC203)) r.line62 = carried_sum(fSAVE.sv_nyctax, kNYC203);
  if (!flagged(l.line64))
    r.line64 = r.yonktax == 'Y' ? percent_of(minus(r.line58, r.proptaxcred), 1500) : 0;
  if (in_use(kNYY203)) r.line65 = carried_sum(fSAVE.sv_yktax, kNYY203);
  r.line67 = wrap(int64_t{r.line61} + r.line62 + r.line63 + r.line64 + r.line65 + r.line66);
}

// Total tax, payments, refund or balance due, and the estimated-tax penalty.
void payments() {
  xNY201& r = fNY201;
  r.wildlife = whole_dollars(r.wildlife);
  r.tottax = wrap(int64_t{r.line58} + r.line67 + r.wildlife);
  if (in_use(kWS1)) calc_NYWS1();
  r.totpaid = wrap(int64_t{r.nywithheld} + r.nycwithheld + r.proptaxcred + r.ywithheld + r.estpaid);
  if (r.totpaid > r.tottax) {
    r.overpaid = wrap(int64_t{r.totpaid} - r.tottax);
    if (r.overpaid < r.applied) r.applied = r.overpaid;
    r.refund = wrap(int64_t{r.overpaid} - r.applied);
    r.balancedue = 0;
  } else {
    r.overpaid = r.refund = r.applied = 0;
    r.balancedue = wrap(int64_t{r.tottax} - r.totpaid);
  }

  if (in_use(kNY21059)) calc_NY21059();
  if (r.penalty <= 0) {
    r.checkbox = ' ';
  } else {
    r.checkbox = 'X';
    if (r.balancedue > 0) {
      r.balancedue = wrap(int64_t{r.balancedue} + r.penalty);
    } else if (r.penalty < r.refund) {
      r.refund -= r.penalty;
    } else {
      r.balancedue = r.penalty - r.refund;
      r.refund = 0;
    }
  }
  if (in_use(kNY2105)) calc_NY2105();
}

}  // namespace

int16_t AgeOf(const char* mdy) {
  char date[8];  // the date blank-padded to "MM/DD/YY", so a short text reads no further
  std::memset(date, ' ', sizeof date);
  std::memcpy(date, mdy, strnlen(mdy, sizeof date));
  mm = pair_value(date);
  yy = pair_value(date + 6);
  return yy == 0 ? 0 : static_cast<int16_t>(currentyear - yy);
}

int32_t state_hshld_credit(int32_t agi, int16_t count) {
  struct Row {
    int32_t upto, base, each;
  };
  // Each bound belongs to its own row; past the last row the credit is 0.
  static constexpr Row single[] = {{500000, 7500, 0},   {600000, 6000, 0},  {700000, 5000, 0},
                                   {2000000, 4500, 0},  {2500000, 4000, 0}, {2800000, 2000, 0}};
  static constexpr Row other[] = {{500000, 7500, 1500},  {600000, 6000, 1500},
                                  {700000, 5000, 1500},  {2000000, 4500, 1500},
                                  {2200000, 5000, 1000}, {2500000, 4000, 1000},
                                  {2800000, 3500, 500},  {3200000, 1500, 500}};
  int32_t credit = 0;
  if (fNY201.filstat == '1') {
    for (const Row& row : single)
      if (agi <= row.upto) {
        credit = row.base;
        break;
      }
  } else {
    for (const Row& row : other)
      if (agi <= row.upto) {
        credit = row.base + row.each * count;
        break;
      }
  }
  if (fNY201.filstat == '3') credit = round(credit / 2);
  return fNY201.adep == 'Y' ? 0 : credit;
}

int32_t city_hshld_credit(int32_t agi, int16_t count) {
  int32_t credit = 0;
  if (fNY201.filstat == '1') {
    credit = agi < 750000 ? 1500 : agi < 1000000 ? 1000 : 0;
  } else {
    int32_t each = agi < 1500000 ? 5000 : agi < 1750000 ? 2500 : agi < 2000000 ? 1500 : 0;
    credit = each * count;
    if (fNY201.filstat == '3') credit = percent_of(credit, 5000);
  }
  return fNY201.adep == 'Y' || fNY201.nyctax != 'Y' ? 0 : credit;
}

void calc_NY201() {
  income_and_deductions();
  taxes_and_credits();
  payments();
  if (fNY201.tpcode == 'Y') copy_preparer();
}

}  // namespace ny92
