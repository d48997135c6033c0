// Priming from a federal return: the map search, clearing the mapped fields, reading the
// ".R92" records with every length checked before use, taking each field's value into the
// state forms or the working values, and finishing each federal statement.
#include "prime/primest.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "calc/recalc0.h"
#include "files/save.h"
#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "forms/formhdlr_swap.h"
#include "tools/option_values.h"
#include "platform/dos.h"
#include "prime/nyprime.h"
#include "tools/scnhdlr.h"
#include "forms/scnhdlr_load.h"
#include "tools/ctools.h"

namespace ny92 {

PrimeWork prime_work;

namespace {

using platform::DosStream;

constexpr int kValueAt = 5;                  // value offset in a field record
constexpr int kDescAt = 14, kDescLen = 25;   // description in an "H" record
constexpr int kDiskError = 10, kLoadError = 28;

bool main_form(int kind) { return kind >= 1 && kind <= 3; }
bool end_of(const primetbl& e) { return e.fedform > kMapEnd - 1; }

primetbl kNoMap[] = {{kMapEnd, 0, 0, 0, kNoField, 'N', nullptr}};

int32_t sat32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }
void add_to(int32_t& total, int32_t v) { total = sat32(int64_t{total} + v); }

// The value of a field record: the bytes from byte 5 to the record's end.
struct Value {
  const uint8_t* p;
  int n;
  int32_t amount() const {
    return static_cast<int32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24);
  }
  int16_t number() const { return static_cast<int16_t>(p[0] | p[1] << 8); }
  char ch() const { return static_cast<char>(p[0]); }
};

bool is_amount(uint8_t t) { return t == '$' || t == '%' || t == '@' || t == 'N' || t == 'Z'; }

// Value bytes a main-map entry type takes; 0 for types reading nothing or an unknown type.
int value_bytes(uint8_t t) {
  if (is_amount(t) || t == 'U') return 4;
  if (t == 'I') return 2;
  if (t == 'B' || t == 'Y' || t == '?') return 1;
  return 0;
}

// Value bytes a common-map code takes.
int code_bytes(uint8_t code) {
  switch (code) {
    case 1: case 2: case 8: case 12: case 13: case 15: case 16: return 4;
    case 3: case 6: case 7: case 9: case 10: case 18: case 19: case 20: case '?': return 1;
    default: return 0;
  }
}

// Whether a field of screen letter `letter` stores what an entry of type t writes.
bool stores(uint8_t t, char letter) {
  if (is_amount(t)) return letter != 'A' && letter != 'B' && letter != 'Y' && letter != 'I';
  if (t == 'I') return letter == 'I';
  if (t == 'A') return letter == 'A';
  if (t == 'B' || t == 'Y') return letter == 'B' || letter == 'Y';
  return false;
}

bool has_copy(int kind) {
  if (main_form(kind)) return actforms[0].aform == kind;
  return kind >= 4 && kind < kFormKinds && form[kind].inuse > 0 && form[kind].firstcpy != 0;
}

// Makes copy 1 of kind current: its screen, record and flag bytes. false when it cannot be.
bool make_current(int kind) {
  if (!has_copy(kind) || !load_forms(kind)) return false;
  return load_data(kind, main_form(kind) ? 0 : form[kind].firstcpy) == 1;
}

// The bound descriptor of entry e on its form (current) when it stores e's type, else null.
table1a* target(const primetbl& e) {
  const table4& f = form[e.stform];
  if (e.stfld < 0 || e.stfld == kNoField || f.dsize == 255 || e.stfld > f.dsize) return nullptr;
  table1a& d = actd[e.stfld];
  return d.uval.any && stores(e.fedtype, decode_type(d.dcode)) ? &d : nullptr;
}

// Text storage of width characters := the value's bytes up to a NUL, cut to the width and
// padded with blanks; NUL at width.
void put_text(char* at, int width, Value v) {
  int n = 0;
  for (; n < width && n < v.n && v.p[n]; ++n) at[n] = static_cast<char>(v.p[n]);
  std::fill(at + n, at + width, ' ');
  at[width] = '\0';
}

// Writes the value into the field of entry e, adding copy 1 of its form when the return
// has none. Entries whose field or form cannot be had are skipped.
void take_field(primetbl& e, Value v) {
  if (e.stfld < 0 || e.stfld == kNoField) return;
  if (!has_copy(e.stform) && add_form(e.stform) < 0) return;
  if (!make_current(e.stform)) return;
  table1a* d = target(e);
  if (!d) return;
  if (is_amount(e.fedtype)) add_to(*d->uval.dval, round(v.amount()));
  else if (e.fedtype == 'I') *d->uval.ival = static_cast<int16_t>(*d->uval.ival + v.number());
  else if (e.fedtype == 'A') put_text(d->uval.sval, d->len, v);
  else *d->uval.sval = v.ch() ? v.ch() : ' ';
  e.primed = 'Y';
}

// Takes the value for a main-map entry. false when the value is too short for its type.
bool take_entry(primetbl& e, Value v) {
  if (v.n < value_bytes(e.fedtype)) return false;
  switch (e.fedtype) {
    case '?':
      prime_work.who = v.ch();
      e.primed = 'Y';
      return true;
    case '$': case '%': case '@': case 'N': case 'Z': case 'I': case 'A': case 'B': case 'Y':
      take_field(e, v);
      return true;
    default:  // "U", "V", or an unknown type reported there
      prime_special(e.fedtype, v.p, e.stfld, v.n);
      if (e.fedtype == 'U' || e.fedtype == 'V') e.primed = 'Y';
      return true;
  }
}

// dst (3 bytes) := the first two characters of the value's text, terminated.
void state_of(char* dst, Value v) {
  int n = 0;
  for (; n < 2 && n < v.n && v.p[n]; ++n) dst[n] = static_cast<char>(v.p[n]);
  dst[n] = '\0';
}

bool begins_sched_c(Value v) {
  static const char kText[] = "Sched C, line 1";
  constexpr int kLen = sizeof kText - 1;
  if (v.n < kLen) return false;
  for (int i = 0; i < kLen; ++i)
    if (std::tolower(v.p[i]) != std::tolower(static_cast<unsigned char>(kText[i]))) return false;
  return true;
}

// Acts on a common-map entry by its code. false when the value is too short for the code.
bool take_common(primetbl& e, Value v) {
  PrimeWork& w = prime_work;
  if (v.n < code_bytes(e.fedtype)) return false;
  e.primed = 'Y';
  switch (e.fedtype) {
    case 1: w.xTaxable = round(v.amount()); break;
    case 2: w.xRollover = round(v.amount()); break;
    case 3: w.xCheckIRA = v.ch(); break;
    case 6: w.xGovernment = v.ch(); break;
    case 7: w.xStateExempt = v.ch(); break;
    case 8:
      w.exempt_amount = v.amount();
      w.exempt_pending = true;
      break;
    case 9:
    case 10:
      // The remembered amount serves the one mark that follows it.
      if (w.exempt_pending && v.ch() == 'X') add_to(e.fedtype == 9 ? w.ExemptInt : w.ExemptDiv, w.exempt_amount);
      w.exempt_pending = false;
      break;
    case 11: break;
    case 12: w.xState1TaxWH = round(v.amount()); break;
    case 13: w.xState1Wages = round(v.amount()); break;
    case 14: state_of(w.state_code, v); break;
    case 15: w.xState2TaxWH = round(v.amount()); break;
    case 16: w.xState2Wages = round(v.amount()); break;
    case 17: state_of(w.xState2Code, v); break;
    case 18: w.xDisability = v.ch(); break;
    case 19: w.xEarlyRetire = v.ch(); break;
    case 20: w.xAveraging = v.ch(); break;
    case 21:
      if (begins_sched_c(v)) w.xStatutoryW2 = 1;
      break;
    case '?': w.who = v.ch(); break;
    default:
      e.primed = 'N';
      std::fprintf(stderr, "\nPRIMEST TYPE UNKNOWN - %c\n", e.fedtype);
      break;
  }
  return true;
}

// Puts the search position of srchtbl back at the first entry.
void reset_search(primetbl* map) { srchtbl(map, kMapEnd, 0); }

enum class Step { more, stop, bad };

// Primes from a field record with field number n: the main map's entries, then the common
// map's.
Step take_values(primetbl* map, int fld, Value v) {
  int16_t kind = prime_work.PrevForm;
  for (int i = srchtbl(map, kind, fld); i >= 0; i = srchtbl(map, kind, fld))
    if (!take_entry(map[i], v)) {
      reset_search(map);
      return Step::bad;
    }
  for (int i = srchtbl(primerCOMMON, kind, fld); i >= 0; i = srchtbl(primerCOMMON, kind, fld))
    if (!take_common(primerCOMMON[i], v)) {
      reset_search(primerCOMMON);
      return Step::bad;
    }
  return Step::more;
}

// Acts on one record of n data bytes (0 to 255).
Step take_record(primetbl* map, const uint8_t* data, int n) {
  if (n == 0) return Step::more;  // a record without a kind carries nothing
  switch (data[0]) {
    case 'S': return Step::stop;
    case 'H': {
      if (n < kDescAt + kDescLen) return Step::bad;
      put_text(cdesc, kDescLen, Value{data + kDescAt, kDescLen});
      return Step::more;
    }
    case 'F':
      if (n < 2) return Step::bad;
      if (prime_work.PrevForm != 0) proc_prevform();
      prime_work.PrevForm = data[1];
      return Step::more;
    default:
      if (n < kValueAt) return Step::bad;
      return take_values(map, static_cast<int16_t>(data[1] | data[2] << 8), Value{data + kValueAt, n - kValueAt});
  }
}

enum class Read { record, end, bad };

// Reads the next record into data (256 bytes): its length word, then the data part whole.
Read read_record(DosStream* f, uint8_t* data, int& n) {
  uint8_t len[2];
  size_t got = platform::dos_fread(len, 1, 2, f);
  if (got == 0 && !platform::dos_ferror(f)) return Read::end;
  if (got != 2) return Read::bad;
  n = static_cast<int16_t>(len[0] | len[1] << 8) - 2;
  if (n < 0 || n >= 256) return Read::bad;
  if (n > 0 && platform::dos_fread(data, 1, static_cast<size_t>(n), f) != static_cast<size_t>(n)) return Read::bad;
  return Read::record;
}

// Makes the form screen and copy that were current before priming current again.
void restore_current(int kind, int copy) {
  if (kind <= 0) return;
  load_forms(kind);
  if (copy || main_form(kind)) load_data(kind, copy);
}

}  // namespace

int srchtbl(primetbl* map, int fedform, int fedfld) {
  static const primetbl* last = nullptr;
  static int position = 0;
  if (map != last) position = 0;
  last = map;
  for (int i = position; !end_of(map[i]); ++i)
    if (map[i].fedform == fedform && map[i].fedfld == fedfld) {
      position = i + 1;
      return i;
    }
  position = 0;
  return -1;
}

void init_primed(primetbl* map) {
  for (int i = 0; !end_of(map[i]); ++i) map[i].primed = 'N';
}

void init_fields(primetbl* map) {
  for (int i = 0; !end_of(map[i]); ++i) {
    const primetbl& e = map[i];
    if (e.stfld < 0 || e.stfld == kNoField || !make_current(e.stform)) continue;
    table1a* d = target(e);
    if (!d) continue;
    if (is_amount(e.fedtype)) *d->uval.dval = 0;
    else if (e.fedtype == 'I') *d->uval.ival = 0;
    else if (e.fedtype == 'A') fill(d->uval.sval, ' ', d->len);
    else *d->uval.sval = ' ';
  }
}

void proc_prevform() {
  PrimeWork& w = prime_work;
  auto new_york = [](const char* code) {
    char a = static_cast<char>(std::toupper(static_cast<unsigned char>(code[0])));
    char b = a ? static_cast<char>(std::toupper(static_cast<unsigned char>(code[1]))) : '\0';
    return (a == 'N' && b == 'Y') || (a == 'X' && b == 'X');
  };
  int32_t* wages = w.who == '1' ? &w.your_state_wages : w.who == '2' ? &w.spouse_state_wages : nullptr;
  int32_t* withheld = w.who == '1' ? &w.your_state_withheld : w.who == '2' ? &w.spouse_state_withheld : nullptr;
  int32_t* retire = w.who == '1' ? &w.yRetireNet : w.who == '2' ? &w.sRetireNet : nullptr;
  const int kind = w.PrevForm;

  if (kind >= 43 && kind <= 45 && withheld && new_york(w.state_code)) add_to(*withheld, w.xState1TaxWH);
  if (kind == 44 && w.xAveraging != 'X') {
    w.xTaxable = sat32(int64_t{w.xTaxable} - w.xRollover);
    if (retire && !(w.xEarlyRetire == 'X' && w.xDisability == 'X')) {
      add_to(*retire, w.xTaxable);
      if (w.xStateExempt == 'X') add_to(w.RetireExmState, w.xTaxable);
    }
  }
  if (kind == 43 && wages) {
    if (w.xStatutoryW2 == 0 && new_york(w.state_code)) add_to(*wages, w.xState1Wages);
    std::copy(w.xState2Code, w.xState2Code + 3, w.state_code);
    if (new_york(w.state_code)) {
      if (w.xStatutoryW2 == 0) add_to(*wages, w.xState2Wages);
      add_to(*withheld, w.xState2TaxWH);
    }
  }

  // The statement's values, and anything it left pending, end with it.
  w.xTaxable = w.xRollover = w.xState1TaxWH = w.xState1Wages = w.xState2TaxWH = w.xState2Wages = 0;
  w.xCheckIRA = w.xGovernment = w.xStateExempt = w.xDisability = w.xEarlyRetire = w.xAveraging = ' ';
  w.state_code[0] = w.xState2Code[0] = '\0';
  w.xStatutoryW2 = 0;
  w.who = ' ';
  w.exempt_pending = false;
  w.exempt_amount = 0;
  w.tempwh = 0;
}

int primest_main() {
  prime_work = PrimeWork{};
  const int kind_in_memory = frminmem;
  const int copy_in_memory = kind_in_memory > 0 ? form[kind_in_memory].copyinmem : 0;
  char path[80];
  build_fname(path, d_federal, cfile, ".R92");

  primetbl* map = prime_table();
  if (!map) map = kNoMap;
  reset_search(map);
  reset_search(primerCOMMON);

  // Opened before anything is cleared: a file that cannot be read changes nothing.
  DosStream* f = platform::dos_fopen(path, "rb");
  if (!f) {
    message(kDiskError);
    return 0;
  }
  prime_prolog();
  init_primed(map);
  init_fields(map);
  init_primed(primerCOMMON);

  uint8_t data[256];
  int n = 0;
  Step step = Step::more;
  while (step == Step::more) {
    Read r = read_record(f, data, n);
    if (r == Read::end) break;
    step = r == Read::bad ? Step::bad : take_record(map, data, n);
  }
  platform::dos_fclose(f);
  if (step == Step::bad) {
    restore_current(kind_in_memory, copy_in_memory);
    message(kLoadError);
    return 0;
  }
  if (prime_work.PrevForm != 0) proc_prevform();
  prime_epilog();
  calc_all();
  restore_current(kind_in_memory, copy_in_memory);
  return 1;
}

}  // namespace ny92
