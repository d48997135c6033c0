// Entry validation by label tag: the rules of the tags, the month, day and date checks.
#include "session/validate.h"

#include <cstring>

#include "files/save.h"
#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/NYroot1_copies.h"
#include "tools/scnhdlr.h"
#include "forms/scnhdlr_load.h"

namespace ny92 {
namespace {

constexpr int kInvalidValue = 2, kNotJoint = 21, kBadDate = 31, kDateYear = 35, kDateNextYear = 36;

// A text value in place: s[0..n) are its characters (A: up to len or a NUL; B, Y: one).
// `a` tells an A field, whose storage also holds the NUL after its characters.
struct Text {
  char* s = nullptr;
  int n = 0;
  bool a = false;
};

bool in_arrays(int field) { return field >= 0 && field < kMaxItems; }

// The text of field, or false when the field holds no text (no value bound, or a number).
bool text_of(int field, Text& t) {
  table1a& d = actd[field];
  if (!d.uval.sval) return false;
  switch (decode_type(d.dcode)) {
    case 'A': t = {d.uval.sval, static_cast<int>(strnlen(d.uval.sval, d.len)), true}; return true;
    case 'B': case 'Y': t = {d.uval.sval, d.uval.sval[0] ? 1 : 0, false}; return true;
    default: return false;
  }
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Characters of t without its trailing blanks.
int trimmed(const Text& t) {
  int m = t.n;
  while (m > 0 && t.s[m - 1] == ' ') --m;
  return m;
}

// The first character, ' ' for an empty text.
char first(const Text& t) { return t.n > 0 ? t.s[0] : ' '; }

// Upper-cases the first `count` characters of t (at most its own); clears saved on a change.
void upper_case(Text& t, int count) {
  for (int i = 0; i < count && i < t.n; ++i) {
    char c = upper(t.s[i]);
    if (c == t.s[i]) continue;
    t.s[i] = c;
    saved = 0;
  }
}

int refuse(int msg) {
  message(msg);
  return 0;
}
int accept_or(bool ok, int msg) { return ok ? 1 : refuse(msg); }

// "EE": whose copy, the taxpayer's ("1") or the spouse's ("2", joint returns only).
int check_ee(int field) {
  Text t;
  if (!text_of(field, t)) return 1;
  int m = trimmed(t);
  if (m == 0) {
    // Blank becomes "1" where the value has room for a character (not an A field of width 0).
    if (t.a && actd[field].len == 0) return 1;
    if (t.a && t.n == 0) t.s[1] = '\0';  // an empty A text keeps its NUL after the "1"
    t.s[0] = '1';
    saved = 0;
    return 1;
  }
  if (m == 1 && t.s[0] == '1') return 1;
  if (m == 1 && t.s[0] == '2') return accept_or(fNY201.filstat == '2', kNotJoint);
  return refuse(kInvalidValue);
}

// "X": a check box.
int check_x(int field) {
  Text t;
  if (!text_of(field, t)) return 1;
  upper_case(t, 1);
  char c = first(t);
  return accept_or(c == 'X' || c == ' ' || c == '_', kInvalidValue);
}

// "T": one of three choices, or unanswered.
int check_t(int field) {
  Text t;
  if (!text_of(field, t)) return 1;
  char c = first(t);
  return accept_or(c == ' ' || c == '_' || (c >= '1' && c <= '3'), kInvalidValue);
}

// "SorD": single or double.
int check_s_or_d(int field) {
  Text t;
  if (!text_of(field, t)) return 1;
  upper_case(t, t.n);
  char c = first(t);
  return accept_or(c == 'S' || c == 'D' || c == ' ', kInvalidValue);
}

// Words an "SSN" field may hold instead of a number.
constexpr const char* kSsnWords[] = {"APPLIED    ", "NRA        ", "DECEDENT   ", "REFUSED    ",
                                     "TAXEXEMPT  ", "EXEMPT     ", "UNABLE     ", "AMISH      ",
                                     "MENNONITE  ", "SSA205(c)  ", "See Stmt   "};

// Whether t, without trailing blanks, equals one of the words without theirs, ignoring case.
bool is_ssn_word(const Text& t) {
  int m = trimmed(t);
  for (const char* w : kSsnWords) {
    int wl = static_cast<int>(std::strlen(w));
    while (wl > 0 && w[wl - 1] == ' ') --wl;
    if (wl != m) continue;
    int i = 0;
    while (i < m && upper(t.s[i]) == upper(w[i])) ++i;
    if (i == m) return true;
  }
  return false;
}

int check_ssn(int field) {
  Text t;
  if (!text_of(field, t)) return 1;
  if (is_ssn_word(t)) return 1;
  bool blank10 = true;
  for (int i = 0; i < t.n && i < 10; ++i) blank10 = blank10 && t.s[i] == ' ';
  if (blank10) return 1;
  for (int i = 0; i < t.n; ++i) {
    char c = t.s[i];
    if (c != ' ' && c != '-' && !is_digit(c)) return refuse(kInvalidValue);
  }
  return 1;
}

// The two-digit number at s[at], s[at + 1]; -1 unless both are digits.
int two_digits(const char* s, int at) {
  if (!is_digit(s[at]) || !is_digit(s[at + 1])) return -1;
  return (s[at] - '0') * 10 + (s[at + 1] - '0');
}

// "DT1", "DT2": a date, and a year (characters 7 and 8) of `year` or later, or 00 / not digits.
int check_date_from(int field, int year, int msg) {
  if (!check_mdy(field)) return 0;
  Text t;
  if (!text_of(field, t) || t.n < 8) return 1;
  int y = two_digits(t.s, 6);
  return accept_or(!(y > 0 && y < year), msg);
}

// "1-2" to "1-7": a choice from 1 to the tag's last digit.
bool is_choice_tag(const char* label) {
  return label[0] == '1' && label[1] == '-' && label[2] >= '2' && label[2] <= '7' && !label[3];
}
int check_choice(int field, char last) {
  Text t;
  if (!text_of(field, t)) return 1;
  char c = first(t);
  return accept_or(c >= '1' && c <= last, kInvalidValue);
}

// "UP": upper case, always accepted.
int check_up(int field) {
  Text t;
  if (text_of(field, t)) upper_case(t, t.n);
  return 1;
}

// An I field from 0 to most; any other field is accepted.
int check_number(int field, int most) {
  if (!in_arrays(field)) return 1;
  const table1a& d = actd[field];
  if (!d.uval.ival || decode_type(d.dcode) != 'I') return 1;
  int v = *d.uval.ival;
  return accept_or(v >= 0 && v <= most, kInvalidValue);
}

}  // namespace

int check_month(int field) { return check_number(field, 12); }
int check_day(int field) { return check_number(field, 31); }

int check_mdy(int field) {
  if (!in_arrays(field)) return 1;
  Text t;
  if (!text_of(field, t)) return 1;
  int m = trimmed(t);
  if (m == 0) return 1;
  if (m == 8 && std::memcmp(t.s, "See Stmt", 8) == 0) return 1;
  if (is_letter(t.s[0])) return 1;
  // Eight characters, none of them blank; a wider field's trailing blanks are not part of it.
  if (m != 8 || std::memchr(t.s, ' ', m)) return refuse(kBadDate);
  int month = two_digits(t.s, 0), day = two_digits(t.s, 3), year = two_digits(t.s, 6);
  bool ok = month >= 1 && month <= 12 && day >= 1 && day <= 31 && year >= 1 && year <= 99;
  return accept_or(ok, kBadDate);
}

int validate(int kind, int field) {
  if (!in_arrays(field)) return 1;
  const char* label = actd[field].label;
  if (!label) return 1;
  auto is = [label](const char* tag) { return std::strcmp(label, tag) == 0; };
  if (is("EE")) return check_ee(field);
  if (is("mm")) return check_month(field);
  if (is("dd")) return check_day(field);
  if (is("MDY")) return check_mdy(field);
  if (is("X")) return check_x(field);
  if (is("T")) return check_t(field);
  if (is("SorD")) return check_s_or_d(field);
  if (is("SSN")) return check_ssn(field);
  if (is("DT1")) return check_date_from(field, currentyear, kDateYear);
  if (is("DT2")) return check_date_from(field, currentyear + 1, kDateNextYear);
  if (is_choice_tag(label)) return check_choice(field, label[2]);
  if (is("UP")) return check_up(field);
  return check_specific_form(kind, field);
}

}  // namespace ny92
