// The computation of the resident return IT-201: every derived line of fNY201 in the form's
// order, the supporting computations it runs in line, the tax computation worksheet added or
// removed as the income requires, and the household credits shared with the other returns.
#include "calc/NYcalc_201.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "calc/NYcalc1.h"
#include "calc/NYcalc_main.h"
#include "calc/NYrecalc.h"
#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/formhdlr_swap.h"
#include "tools/ctools.h"

namespace ny92 {

int16_t yy = 0, mm = 0;

namespace {

constexpr int kNY201 = 1;
constexpr int kWS1 = 14, kWS3 = 16;
constexpr int kNY214 = 7, kNY201ATT = 5, kNYC203 = 9, kNYY203 = 10, kNY2105 = 12, kNY21059 = 13;
constexpr int32_t kWorksheetIncome = 10000000;  // above it, line51 comes from WS2
constexpr int32_t kPensionLimit = 2000000;

bool guarded(const char* line) { return line_flagged(kNY201, line); }
bool in_use(int kind) { return form[kind].inuse != 0; }

// The number a two-character pair reads as: leading blanks skipped, digits up to the first
// other character.
int16_t pair_value(const char* p) {
  int i = 0;
  while (i < 2 && p[i] == ' ') ++i;
  int16_t v = 0;
  for (; i < 2 && std::isdigit(static_cast<unsigned char>(p[i])); ++i)
    v = static_cast<int16_t>(v * 10 + (p[i] - '0'));
  return v;
}

// The pension and annuity exclusion allowed on amount for a birth date: up to 20,000 dollars
// from the age of 60, or 59 when born in January to May; otherwise none.
int32_t pension_exclusion(int32_t amount, const char* dob) {
  int16_t age = AgeOf(dob);
  if (age >= 60 || (age == 59 && mm < 6)) return amount > kPensionLimit ? kPensionLimit : amount;
  return 0;
}

// Lines 1 to 50: income, New York adjustments, deductions and taxable income.
void income_and_deductions() {
  xNY201& r = fNY201;
  statement_markers(kNY201);
  if (r.adep != 'Y') r.adep = 'N';

  r.line17 = sum32({r.line1, r.line2, r.line3, r.line4, r.line5, r.line6, r.line7, r.line8,
                    r.line9, r.line10, r.line11, r.line12, r.line13, r.line14, r.line15,
                    r.line16});
  r.line19 = less_nbz(r.line17, r.line18);
  r.line23 = sum32({r.line19, r.line20, r.line21, r.line22});
  if (!guarded("line24")) r.line24 = r.line4;
  r.line25 = r.line15;
  if (!guarded("line27a")) r.line27a = pension_exclusion(r.line27a, r.ydob);
  if (!guarded("line27b")) r.line27b = r.filstat == '2' ? pension_exclusion(r.line27b, r.sdob) : 0;
  r.line27 = sum32({r.line27a, r.line27b});
  r.line29 = sum32({r.line24, r.line25, r.line26, r.line27, r.line28});
  r.line30 = less_nbz(r.line23, r.line29);

  if (in_use(kWS3)) calc_NYWS3();
  r.line41 = less_nbz(r.line39, r.line40);
  r.line43 = sum32({r.line42, r.line41});
  if (r.filstat != '3') {
    r.mfsln6e = 0;
    r.mfsln19 = 0;
  }
  r.line44 = calc_deduct_limit();
  r.line45 = less_nbz(r.line43, r.line44);
  const int32_t standard = calc_stdded();
  r.line46 = r.line30;
  if (!guarded("line47")) {
    const bool itemized = r.line45 >= standard;
    r.line47 = itemized ? r.line45 : standard;
    r.itemize = itemized ? 'X' : ' ';
    r.standard = itemized ? ' ' : 'X';
  }
  r.line48 = less_nbz(r.line46, r.line47);
  r.line49 = calc_exempt();
  if (!guarded("line50")) r.line50 = less_nbz(r.line48, r.line49);
}

// Lines 51 to 67: state tax and credits, city and Yonkers taxes.
void taxes_and_credits() {
  xNY201& r = fNY201;
  ws2_housekeeping();
  if (r.line46 > kWorksheetIncome)
    calc_NYWS2();
  else
    r.line51 = tax(r.line50, 'T');

  const int32_t agi = sum32({r.mfsln19, r.line19});
  const int16_t count = hshld_count(r.mfsln6e, r.fedexempts);
  if (!guarded("line53")) r.line53 = state_hshld_credit(agi, count);
  if (in_use(kNY214)) {
    calc_NY214();
    swap_data(kNY214);  // read the credit from IT-214's own record
    r.proptaxcred = u.fNY214.propamt;
  }
  if (in_use(kNY201ATT)) calc_NY201ATT();

  r.line52 = percent_of(r.fedchildcare, 2000);
  r.line55 = sum32({r.line52, r.line54, r.line53});
  r.line56 = less_nbz(r.line51, r.line55);
  r.line58 = sum32({r.line56, r.line57});

  if (!guarded("line59")) r.line59 = r.nyctax == 'Y' ? tax(r.line50, 'C') : 0;
  if (!guarded("line60")) r.line60 = city_hshld_credit(agi, count);
  r.line61 = less_nbz(r.line59, r.line60);
  if (in_use(kNYC203)) r.line62 = carried_sum(fSAVE.sv_nyctax, kNYC203);
  if (!guarded("line64"))
    r.line64 = r.yonktax == 'Y' ? percent_of(less_nbz(r.line58, r.proptaxcred), 1500) : 0;
  if (in_use(kNYY203)) r.line65 = carried_sum(fSAVE.sv_yktax, kNYY203);
  r.line67 = sum32({r.line61, r.line62, r.line63, r.line64, r.line65, r.line66});
}

// Total tax, payments, refund or balance due, and the estimated-tax penalty.
void payments() {
  xNY201& r = fNY201;
  r.wildlife = whole_dollars(r.wildlife);
  r.tottax = sum32({r.line58, r.line67, r.wildlife});
  if (in_use(kWS1)) calc_NYWS1();
  r.totpaid = sum32({r.nywithheld, r.nycwithheld, r.proptaxcred, r.ywithheld, r.estpaid});
  settle_overpayment();
  if (in_use(kNY21059)) calc_NY21059();
  apply_penalty();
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

int16_t hshld_count(int16_t mfsln6e, int16_t fedexempts) {
  return static_cast<int16_t>(std::clamp(mfsln6e + fedexempts, INT16_MIN, INT16_MAX));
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
  copy_preparer();
}

}  // namespace ny92
