// IT-2105.9, underpayment of 1992 estimated tax: the required annual payment, the short method
// (one factor for the whole underpayment) and the regular method (four installments, each
// shortfall charged per rate period up to the date it was made good), and the penalty handed
// to the main return's penalty line.
#include "calc/NYcalc_21059.h"

#include <cstdint>
#include <cstdio>
#include <utility>

#include "calc/NYcalc_att_util.h"
#include "calc/NYrecalc.h"
#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/formhdlr_swap.h"
#include "tools/ctools.h"

namespace ny92 {

int32_t payments[9];
int16_t pay_date[9];

namespace {

using namespace attcalc;
using R = xNY21059;

constexpr int kNY21059 = 13, kWS1 = 14;
constexpr int32_t kNoPenalty = 10000;  // pen4 below 100 dollars: no penalty
constexpr float kShortFactor = 0.04179f;
constexpr float kEarlyPerDay = 0.00016f;
constexpr char kBlankDate[] = "        ";
constexpr char kBlankRate[] = "       ";
constexpr const char* kDueText[4] = {"04/15/92", "06/15/92", "09/15/92", "01/15/93"};
constexpr char kReturnDue[] = "04/15/93";

// One rate period of the regular method: its date line (by member name for the flag byte),
// day count and rate text, the dates it runs between, and its factor: full_factor for a
// full period, else days x rate x per_day in single precision.
struct Period {
  const char* name;
  char (R::*line)[9];
  int16_t R::*days;
  char (R::*text)[8];
  const char* start;
  const char* end;
  int32_t full_days;
  float full_factor, rate, per_day;
};

const Period kPeriods[6] = {
    {"pendate20", &R::pendate20, &R::pendays20, &R::penrate20, "04/15/92", "06/15/92", 61, 0.01166f,
     0.07f, 1.0f / 366},
    {"pendate22", &R::pendate22, &R::pendays22, &R::penrate22, "06/15/92", "09/15/92", 92, 0.01759f,
     0.07f, 1.0f / 366},
    {"pendate24a", &R::pendate24a, &R::pendays24a, &R::penrate24a, "09/15/92", "09/30/92", 15,
     0.00286f, 0.07f, 1.0f / 365},
    {"pendate24b", &R::pendate24b, &R::pendays24b, &R::penrate24b, "09/30/92", "12/31/92", 92,
     0.01508f, 0.06f, 1.0f / 366},
    {"pendate24c", &R::pendate24c, &R::pendays24c, &R::penrate24c, "12/31/92", "01/15/93", 15,
     0.00246f, 0.06f, 1.0f / 366},
    {"pendate26", &R::pendate26, &R::pendays26, &R::penrate26, "01/15/93", "04/15/93", 90, 0.01479f,
     0.06f, 1.0f / 366},
};

// Installment column k: its rate periods kPeriods[first .. first + count) and penalty line.
struct Column {
  int first, count;
  int32_t R::*amount;
};
const Column kColumns[4] = {
    {0, 1, &R::pen21}, {1, 1, &R::pen23}, {2, 3, &R::pen25}, {5, 1, &R::pen27}};

// Day numbers of the installment due dates D1 to D4 (due[0..3]) and of the return's due
// date D5, with the descriptor indices of the guarded lines.
struct Fixed {
  int16_t due[4], d5;
  int penpay[3], penfile, pendate12, period[6];
};

int16_t day_of(const char* mdy) { return static_cast<int16_t>(numeric_day(mdy)); }

const Fixed& fixed() {
  static const Fixed f = [] {
    Fixed x{};
    for (int k = 0; k < 4; ++k) x.due[k] = day_of(kDueText[k]);
    x.d5 = day_of(kReturnDue);
    x.penpay[0] = field_index(kNY21059, "penpay1");
    x.penpay[1] = field_index(kNY21059, "penpay2");
    x.penpay[2] = field_index(kNY21059, "penpay3");
    x.penfile = field_index(kNY21059, "penfile");
    x.pendate12 = field_index(kNY21059, "pendate12");
    for (int p = 0; p < 6; ++p) x.period[p] = field_index(kNY21059, kPeriods[p].name);
    return x;
  }();
  return f;
}

bool kept(int index) { return guarded(kNY21059, index); }

bool all_blank(const char* text) {
  for (; *text; ++text)
    if (*text != ' ') return false;
  return true;
}

// Copies src into dst, cut to dst's room.
template <size_t N>
void put(char (&dst)[N], const char* src) {
  size_t i = 0;
  for (; i + 1 < N && src[i]; ++i) dst[i] = src[i];
  dst[i] = '\0';
}

// A single-precision product truncated toward zero to whole cents, held within 32 bits.
int32_t trunc32(float t) {
  if (t >= 2147483648.0f) return INT32_MAX;
  if (t <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(t);
}

// A factor as the form shows it, "%6.5f" (0.01166), cut to the 7 characters the text holds.
void rate_text(char (&dst)[8], float factor) {
  char text[32];
  std::snprintf(text, sizeof text, "%6.5f", static_cast<double>(factor));
  put(dst, text);
}

void answers(R& r) {
  if (r.penqa != 'N') r.penqa = 'Y';
  if (r.penqb != 'N') r.penqb = 'Y';
  r.BoxA = r.penqb == 'Y' ? ' ' : 'X';
  if (r.penqa == 'N' || r.penqb == 'N') r.penshort = 'N';
  if (r.penshort != 'N') r.penshort = 'Y';
}

// Lines 1 to 6: the 1992 tax, 90 % of it, withholding, the underpayment that decides whether
// there is a penalty at all, and the required annual payment.
void required_payment(R& r, int32_t withheld) {
  const xNY201& m = fNY201;
  r.pen1 = diff(diff(m.tottax, m.proptaxcred), m.wildlife);
  r.pen2 = percent_of(r.pen1, 9000);
  r.pen3 = withheld;
  r.pen4 = minus(r.pen1, r.pen3);
  r.pen6 = smaller(r.pen5, r.pen2);
}

void clear_short(R& r) {
  r.pen7 = r.pen8 = r.pen9 = r.pen10 = r.pen11 = r.pen12 = r.pen13 = 0;
  if (!kept(fixed().pendate12)) put(r.pendate12, kBlankDate);
}

// Blanks one rate period; a guarded date line keeps its date.
void clear_period(R& r, int p) {
  const Period& per = kPeriods[p];
  if (!kept(fixed().period[p])) put(r.*per.line, kBlankDate);
  r.*per.days = 0;
  put(r.*per.text, kBlankRate);
}

// The regular method's lines cleared. Typed required installments (columns 1 to 3 of line 14
// while question B is "N") are entries, not results, and stay.
void clear_regular(R& r) {
  for (int k = 0; k < 4; ++k) {
    if (k == 3 || r.penqb == 'Y') r.pen14[k] = 0;
    r.pen15[k] = r.pen16[k] = r.pen17[k] = r.pen18[k] = r.pen19[k] = 0;
  }
  for (int p = 0; p < 6; ++p) clear_period(r, p);
  put(r.penrate24, kBlankRate);
  r.pen21 = r.pen23 = r.pen25 = r.pen27 = r.pen28 = 0;
}

void short_method(R& r) {
  r.pen7 = r.pen3;
  r.pen8 = sum(r.penest1, r.penest2, r.penest3, r.penest4);
  r.pen9 = sum(r.pen7, r.pen8);
  r.pen10 = minus(r.pen6, r.pen9);
  r.pen11 = round(trunc32(static_cast<float>(r.pen10) * kShortFactor));
  if (!kept(fixed().pendate12)) put(r.pendate12, r.penfiledt);
  int32_t early = fixed().d5 - numeric_day(r.pendate12);
  if (early < 0) early = 0;
  float t = static_cast<float>(early);
  t = t * static_cast<float>(r.pen10);
  t = t * kEarlyPerDay;
  r.pen12 = round(trunc32(t));
  r.pen13 = minus(r.pen11, r.pen12);
}

// The nine payments as this run leaves them: the estimates and the payment with the return on
// their dates, then withholding (with the 1991 overpayment in the first) on the due dates.
void load_payments(const R& r) {
  const Fixed& f = fixed();
  const int32_t amount[9] = {r.penest1, r.penest2, r.penest3,
                             r.penest4, r.penfile, sum(r.penpay5, r.penpay1),
                             r.penpay2, r.penpay3, r.penpay4};
  const int16_t date[9] = {day_of(r.penestdt1),
                           day_of(r.penestdt2),
                           day_of(r.penestdt3),
                           day_of(r.penestdt4),
                           day_of(r.penfiledt),
                           f.due[0],
                           f.due[1],
                           f.due[2],
                           f.due[3]};
  for (int i = 0; i < 9; ++i) {
    payments[i] = amount[i];
    pay_date[i] = date[i];
  }
}

// The column a payment made on `day` counts in: the first whose due date is not before it.
int column_of(int16_t day) {
  const Fixed& f = fixed();
  if (day <= f.due[0]) return 0;
  if (day <= f.due[1]) return 1;
  if (day <= f.due[2]) return 2;
  return 3;
}

// Lines 15 to 19: the eight earliest payments by the period they fall in (the latest, normally
// the payment with the return, is left out), and each column's balance carried signed into the
// next.
void installments(R& r) {
  for (int k = 0; k < 4; ++k) r.pen15[k] = 0;
  for (int i = 0; i < 8; ++i) {
    const int k = column_of(pay_date[i]);
    r.pen15[k] = sum(r.pen15[k], payments[i]);
  }
  for (int k = 0; k < 4; ++k) {
    r.pen16[k] = k == 0 ? 0 : r.pen18[k - 1];
    r.pen17[k] = sum(r.pen15[k], r.pen16[k]);
    r.pen18[k] = diff(r.pen17[k], r.pen14[k]);
    r.pen19[k] = r.pen18[k] < 0 ? diff(0, r.pen18[k]) : 0;
  }
}

// The day each installment was made good (D5 when never): the sorted payments applied to the
// required installments in turn, each payment's unused part left for later columns.
void completion_dates(const R& r, int16_t (&last)[4]) {
  const Fixed& f = fixed();
  for (int k = 0; k < 4; ++k) {
    int32_t rest = r.pen14[k];
    last[k] = f.d5;
    for (int i = 0; i < 9 && rest > 0; ++i) {
      const int32_t paid = payments[i];
      if (paid == 0) continue;
      if (paid > rest) {
        if (last[k] == f.d5 || last[k] <= f.due[k]) last[k] = pay_date[i];
        payments[i] = paid - rest;
        rest = 0;
      } else {
        rest = diff(rest, paid);
        payments[i] = 0;
        last[k] = pay_date[i];
      }
    }
  }
}

// The date that ends period p of column k for an installment made good on day `last`.
const char* period_end(const R& r, int k, const Period& per, int16_t last) {
  const Fixed& f = fixed();
  if (last > day_of(per.end)) return per.end;
  for (const char* paid : {r.penestdt1, r.penestdt2, r.penestdt3, r.penestdt4})
    if (day_of(paid) == last) return paid;
  if (last == f.due[0]) return kDueText[0];
  if (k >= 1 && last == f.due[1]) return kDueText[1];
  if (k >= 2 && last == f.due[2]) return kDueText[2];
  return k == 3 ? r.penfiledt : per.end;
}

// Lines 20 to 27 for column k; its penalty is added to pen28. A column without underpayment
// is blanked (guarded date lines keep their dates) and charges nothing.
void charge_column(R& r, int k, int16_t last) {
  const Column& c = kColumns[k];
  if (r.pen19[k] <= 0) {
    for (int p = c.first; p < c.first + c.count; ++p) clear_period(r, p);
    if (c.count == 3) put(r.penrate24, kBlankRate);
    r.*c.amount = 0;
    return;
  }
  float total = 0.0f;
  for (int p = c.first; p < c.first + c.count; ++p) {
    const Period& per = kPeriods[p];
    if (!kept(fixed().period[p])) put(r.*per.line, period_end(r, k, per, last));
    int32_t days = numeric_day(r.*per.line) - numeric_day(per.start);
    if (days < 0) days = 0;
    r.*per.days = static_cast<int16_t>(days);
    float factor = per.full_factor;
    if (days != per.full_days) {
      factor = static_cast<float>(days);
      factor = factor * per.rate;
      factor = factor * per.per_day;
    }
    rate_text(r.*per.text, factor);
    total = total + factor;
  }
  if (c.count == 3) rate_text(r.penrate24, total);
  r.*c.amount = round(trunc32(static_cast<float>(r.pen19[k]) * total));
  r.pen28 = sum(r.pen28, r.*c.amount);
}

void regular_method(R& r) {
  if (r.penqb == 'Y')
    for (int k = 0; k < 3; ++k) r.pen14[k] = percent_of(r.pen6, 2500);
  r.pen14[3] = diff(r.pen6, sum(r.pen14[0], r.pen14[1], r.pen14[2]));
  load_payments(r);
  sort_payments();
  installments(r);
  int16_t last[4];
  completion_dates(r, last);
  r.pen28 = 0;
  for (int k = 0; k < 4; ++k) charge_column(r, k, last[k]);
}

}  // namespace

void sort_payments() {
  for (int i = 0; i < 9; ++i)
    for (int j = i + 1; j < 9; ++j)
      if (pay_date[j] < pay_date[i]) {
        std::swap(pay_date[i], pay_date[j]);
        std::swap(payments[i], payments[j]);
      }
}

void calc_NY21059() {
  swap_data(kNY21059);
  R& r = u.fNY21059;
  const xNY201& m = fNY201;
  const Fixed& f = fixed();
  if (all_blank(r.penfiledt)) put(r.penfiledt, kReturnDue);
  answers(r);

  const int32_t withheld = sum(m.nywithheld, m.nycwithheld, m.ywithheld);
  if (r.penqa == 'Y') {
    const int32_t quarter = round(withheld / 4);
    if (!kept(f.penpay[0])) r.penpay1 = quarter;
    if (!kept(f.penpay[1])) r.penpay2 = quarter;
    if (!kept(f.penpay[2])) r.penpay3 = quarter;
  }
  r.penpay4 = diff(withheld, sum(r.penpay1, r.penpay2, r.penpay3));
  if (in_use(kWS1)) {
    r.penpay5 = fSAVE.sv_estpay[0];
    r.penest1 = fSAVE.sv_estpay[1];
    r.penest2 = fSAVE.sv_estpay[2];
    r.penest3 = fSAVE.sv_estpay[3];
    r.penest4 = fSAVE.sv_estpay[4];
  }
  if (!kept(f.penfile)) r.penfile = minus(m.tottax, m.totpaid);

  required_payment(r, withheld);
  const bool due = r.pen4 >= kNoPenalty;
  if (!due || r.penshort != 'Y') clear_short(r);
  if (!due || r.penshort == 'Y') clear_regular(r);
  if (due) {
    if (r.penshort == 'Y')
      short_method(r);
    else
      regular_method(r);
  }
  fNY201.penalty = sum(r.pen13, r.pen28);
}

}  // namespace ny92
