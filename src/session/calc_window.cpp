// The on-screen calculator: its window on page 7 of the menu screens, the key loop, the
// arithmetic within the limits, and the transfer of its result into a form field.
#include "session/calc_window.h"

#include <cstring>

#include "files/save.h"
#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "options/parms.h"
#include "platform/keyboard.h"
#include "tools/VIDEO.h"
#include "screen/keycodes.h"
#include "tools/scnhdlr.h"
#include "screen/scnhdlr_disp.h"
#include "screen/scnhdlr_input.h"
#include "screen/scnhdlr_keys.h"
#include "forms/scnhdlr_load.h"
#include "session/calc_keep.h"
#include "tools/ctools.h"

namespace ny92 {

namespace {

constexpr int kCalcPage = 7;
constexpr int kOverLimits = 42;  // "Calculator result exceeds Korvel limits"

// The values the calculator's four fields are bound to; they live for one opening.
struct CalcState {
  int32_t memory = 0, result = 0;
  char entry[kCalcEntry + 1] = {};
  char op = ' ';
};
CalcState calc;

// What the calculator changes while it runs and puts back when it ends, however it ends: the
// keyboard byte (its two shift bits cleared) and whole_dol, then `saved` (typing into the
// calculator's own entry changes nothing of the return), the key tables and the arrays.
class CalcKeep {
 public:
  CalcKeep()
      : keyboard_(static_cast<uint8_t>(platform::shift_state() &
                                       ~(platform::kShiftRight | platform::kShiftLeft))),
        whole_dol_(whole_dol[0]), saved_(saved) {}
  ~CalcKeep() { restore(); }
  CalcKeep(const CalcKeep&) = delete;
  CalcKeep& operator=(const CalcKeep&) = delete;

  // Does nothing the second time.
  void restore() {
    if (done_) return;
    done_ = true;
    platform::shift_state() = keyboard_;
    whole_dol[0] = whole_dol_;
    saved = saved_;
    screen_.restore();
  }

 private:
  uint8_t keyboard_;
  char whole_dol_, saved_;
  KeptScreenState screen_;
  bool done_ = false;
};

bool is_number_letter(char letter) { return std::strchr("N$%Z@X", letter) != nullptr; }

char letter_of(const table1a& d) { return decode_type(d.dcode); }

bool money_field(const table1a& d) {
  char l = letter_of(d);
  return (l == '$' || l == 'Z' || l == 'X') && d.uval.dval;
}

void blank_entry(char* entry) { fill(entry, ' ', kCalcEntry); }

// entry = the amount in dollars with two decimals, right-justified; blank when it is 0 or
// does not fit.
void show_in_entry(int32_t cents) {
  char buf[16];
  ftoa(cents, buf, kCalcEntry, 2);
  if (std::strlen(buf) == static_cast<size_t>(kCalcEntry))
    std::memcpy(calc.entry, buf, kCalcEntry + 1);
  else
    blank_entry(calc.entry);
}

// The entry as cents, exactly for up to two decimals (see math for the syntax).
double entry_cents(const char* entry) {
  const char* p = entry;
  while (*p == ' ' || *p == '_') ++p;
  bool negative = false;
  if (*p == '-' || *p == '+') negative = *p++ == '-';
  double digits = 0;
  int decimals = -1;  // -1: no point yet
  for (; *p; ++p) {
    if (*p >= '0' && *p <= '9') {
      digits = digits * 10 + (*p - '0');
      if (decimals >= 0) ++decimals;
    } else if (*p == '.' && decimals < 0) {
      decimals = 0;
    } else if (*p != ',' && *p != '$') {
      break;
    }
  }
  double cents = digits;
  int scale = 2 - (decimals < 0 ? 0 : decimals);
  for (; scale > 0; --scale) cents *= 10;
  double divisor = 1;
  for (; scale < 0; ++scale) divisor *= 10;
  cents /= divisor;
  return negative ? -cents : cents;
}

bool within_limits(double x) { return x <= kCalcMax && x >= kCalcMin; }

// Binds the calculator's fields of page 7 (memory, result, entry, pending operator) to calc;
// a field whose letter or width does not fit its value is left unbound.
void bind_page() {
  const table4& f = form[0];
  int first = f.dpg[kCalcPage], end = f.dpg[kCalcPage + 1];
  if (f.dsize == 255) return;
  if (end > f.dsize + 1) end = f.dsize + 1;
  for (int n = 0; n < 4 && first + n < end; ++n) {
    table1a& d = duser[first + n];
    char l = letter_of(d);
    d.uval.any = nullptr;
    if (n < 2 && is_number_letter(l)) d.uval.dval = n == 0 ? &calc.memory : &calc.result;
    else if (n == 2 && l == 'A' && d.len <= kCalcEntry) d.uval.sval = calc.entry;
    else if (n == 3 && l == 'B') d.uval.sval = &calc.op;
  }
}

void set_calc_keys() {
  clear_key();
  static constexpr int16_t exits[] = {KEY_ESC, '+', '-', '*', '=', '/', KEY_ENTER,
                                      'C',     'c', 'E', 'e', 'M', 'm'};
  std::memcpy(ekey, exits, sizeof exits);
  ftbl[1] = 1;    // " Help "
  ftbl[4] = 14;   // "C Mem "
  ftbl[5] = 17;   // "Mem - "
  ftbl[6] = 18;   // "R Mem "
  ftbl[9] = 19;   // "Save R"
  ftbl[10] = 20;  // "NoSave"
  eop_key = 0;
  page_adv = 0;
  fk_dsply();
}

// memory + sign x result, kept within the limits: message 42 and nothing changed beyond them.
void to_memory(int sign) {
  double m = static_cast<double>(calc.memory) + sign * static_cast<double>(calc.result);
  if (!within_limits(m)) {
    message(kOverLimits);
    return;
  }
  calc.memory = static_cast<int32_t>(m);
  calc.result = 0;
}

}  // namespace

int math(char op, char* entry, int32_t* result) {
  double e = entry_cents(entry);
  double x = *result;
  switch (op) {
    case '+': x += e; break;
    case '-': x -= e; break;
    case '*': x *= e / 100; break;
    case '/':
      if (e != 0) x /= e / 100;
      break;
    default: break;
  }
  blank_entry(entry);
  if (!within_limits(x)) {
    message(kOverLimits);
    return 0;
  }
  *result = static_cast<int32_t>(x < 0 ? -(-x + 0.5) : x + 0.5);
  return 1;
}

int calculator(int field, int32_t* transfer) {
  CalcKeep keep;
  uint8_t& keyboard = platform::shift_state();
  if (!(keyboard & platform::kNumLock))
    keyboard = static_cast<uint8_t>(keyboard | platform::kNumLock);
  whole_dol[0] = 'N';

  calc = CalcState{};
  blank_entry(calc.entry);
  int32_t value = 0;
  if (field >= 0 && field < kMaxItems && actd && money_field(actd[field])) {
    value = *actd[field].uval.dval;
    show_in_entry(value);
  }

  scr_attr = c_windowtext;
  scr_scrup(0, 8, 27, 20, 51);
  set_addr(0);
  bind_page();
  set_calc_keys();

  bool with_texts = true;
  for (;;) {
    set_addr(0);
    scr_dsply(0, kCalcPage, with_texts ? 1 : 0);
    with_texts = false;
    if (calc.op == ' ') {
      calc.result = 0;
      calc.op = '+';
    }
    int key = scr_hdlr(0, kCalcPage);
    switch (key) {
      case KEY_ENTER:
      case '=':
        math(calc.op, calc.entry, &calc.result);
        value = calc.result;
        calc.op = '+';
        break;
      case '+':
      case '-':
      case '*':
      case '/':
        math(calc.op, calc.entry, &calc.result);
        value = calc.result;
        calc.op = static_cast<char>(key);
        break;
      case 'C':
      case 'c':
        calc.memory = calc.result = 0;
        blank_entry(calc.entry);
        break;
      case 'E':
      case 'e': blank_entry(calc.entry); break;
      case 'M':
      case 'm': to_memory(+1); break;
      case KEY_F4: calc.memory = 0; break;
      case KEY_F5: to_memory(-1); break;
      case KEY_F6: show_in_entry(calc.memory); break;
      case KEY_F1:
        help();
        with_texts = true;
        break;
      case KEY_F9:
        keep.restore();
        if (transfer) *transfer = round(value);
        return 1;
      case KEY_F10:
      case KEY_ESC: return 0;
      default: break;
    }
  }
}

int calc_transfer(int field, int32_t value) {
  if (field < 0 || field >= kMaxItems || !actd) return 0;
  table1a& d = actd[field];
  if (!d.uval.dval) return 0;
  switch (letter_of(d)) {
    case '$':
    case 'Z': *d.uval.dval = value; break;
    case 'X': *d.uval.dval = value / 100 * 100; break;
    case 'N': *d.uval.dval = value / 100; break;
    default: return 0;
  }
  saved = 0;
  return 1;
}

}  // namespace ny92
