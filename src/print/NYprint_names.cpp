// Named values of the print layouts (the paid preparer's block, the return's names, address
// and identification, the IT-214 and IT-2105 figures, the switch to Schedule A and IT-203-ATT)
// and the printed name lines.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/formhdlr_swap.h"
#include "tools/option_values.h"
#include "print/NYprint.h"
#include "print/print.h"
#include "forms/scnhdlr_load.h"
#include "tools/ctools.h"

namespace ny92 {

// Puts into taxval the text a layout's named command asks for, drawn from the main record fNY201,
// the preparer options or the record now in u. common_pval answers the preparer names and hands
// any other name to spec_pval. The printed name lines are not computed on request: set_pvalues
// builds them, so it has to run after a name changes and before NAME, YNAME or SNAME is printed.
// NYA and NY203ATT give no text but change the current form, which decides what the field commands
// after them read.
char j_name[101];
char y_name[51];
char s_name[51];

namespace {

constexpr size_t kTextMax = 81;

constexpr const char* kNames[] = {
    "PSE",  "PSSN",  "PNAM", "PADR", "PADRX", "PCTY",   "PZIP",     "PEID",  "PST",
    "PPH",  "PACSZ", "PCSZ35", "NAME", "YNAME", "SNAME", "CITY",    "CITY2", "ZIP2",
    "SSN",  "YOCC",  "SS2",  "ADDR", "ADR2",  "CTY",    "C1",       "C2",    "D214",
    "NYA",  "NY203ATT", "NRPCT", "ES1", "ES2", "ES3",  "ES4",      "ES5",   "ES6",
    "EXEMPTS", "PPNAM", "XATT", "XEST"};

std::string trimmed(std::string s) {
  // For a text of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text
  // is erased.
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}
std::string trimmed(const char* s) { return trimmed(std::string(s)); }

bool all_blank(const char* s) {
  for (; *s; ++s)
    if (*s != ' ') return false;
  return true;
}

// Value pieces joined by separators (seps[i] goes between pieces i and i + 1), the text so far
// trimmed before each separator, so that a blank piece leaves no doubled separator behind.
std::string joined(std::initializer_list<const char*> pieces, std::initializer_list<const char*> seps) {
  // With {addr, city, st} and blank separators, "1 MAIN ST", "" and "NY" give "1 MAIN ST NY". The
  // last piece keeps its trailing blanks, so callers that want none trim the result.
  std::string out;
  const char* const* sep = seps.begin();
  bool first = true;
  for (const char* p : pieces) {
    if (!first) {
      out = trimmed(out);
      if (sep != seps.end()) out += *sep++;
    }
    first = false;
    out += p;
  }
  return out;
}

void set_taxval(const std::string& s) { new_str(taxval, s.c_str(), static_cast<int>(kTextMax)); }

std::string last_first(const char* last, const char* first) {
  return trimmed(trimmed(last) + ", " + first);
}

// The length of a last name's family part: up to its first ",", else its first blank.
size_t family_len(const char* name) {
  const char* c = std::strchr(name, ',');
  if (!c) c = std::strchr(name, ' ');
  return c ? static_cast<size_t>(c - name) : std::strlen(name);
}

bool other_family(const char* lname, const char* slname) {
  size_t n = family_len(lname), m = family_len(slname);
  // A blank spouse last name has its first blank at position 0, hence length 0, and counts as the
  // same family.
  if (m == 0) return false;
  if (m != n) return true;
  auto upper = [](char c) { return std::toupper(static_cast<unsigned char>(c)); };
  for (size_t i = 0; i < n; ++i)
    if (upper(lname[i]) != upper(slname[i])) return true;
  return false;
}

// Makes the first copy of kind current for the layout's later field commands (marked printed),
// or the kind's fields blank when the return has none.
void switch_form(int kind) {
  // Set before the load, so the kind stays switched even when load_forms fails and the function
  // returns early.
  print_kind = static_cast<int16_t>(kind);
  if (!load_forms(kind)) return;
  const table4& f = form[kind];
  if (f.inuse > 0 && f.firstcpy != 0) {
    // The copy is marked printed only once its record has loaded.
    if (load_data(kind, f.firstcpy)) copy_printed[f.firstcpy] = 'Y';
  } else {
    init_input(kind);
  }
}

// "X" when the main form's line `member` carries a copy of one of the kinds (its flag byte
// names the copy entry attached to it), else nothing.
void attached_mark(const char* member, std::initializer_list<int> kinds) {
  const int main = actforms[0].aform;
  const std::vector<int> at = find_fields(main, member);
  const uint8_t* flags = flag_table(main);
  if (at.empty() || !flags) return;
  const int e = flags[at[0]] & 0x7F;
  if (e <= 0 || e > ctr5 || e >= kMaxCopies) return;
  for (int k : kinds)
    if (actforms[e].aform == k) std::strcpy(taxval, "X");
}

// The estimate amount of an IT-2105 voucher (the IT-2105 record must be in u).
void voucher(int32_t cents) {
  ftoa(cents, taxval, 9, 2);
  reformat(taxval);
}

}  // namespace

bool known_pval(const char* name) {
  for (const char* n : kNames)
    if (std::strcmp(n, name) == 0) return true;
  return false;
}

void common_pval(const char* name, int /*copy*/) {
  taxval[0] = '\0';
  const xNY201& r = fNY201;
  bool opts = r.tpcode == 'Y';
  const char* addr = opts ? prep_addr : r.tpaddr;
  const char* city = opts ? prep_city : r.tpcity;
  const char* st = opts ? prep_st : r.tpstate;
  const char* zip = opts ? prep_zip : r.tpzip;
  std::string n = name;
  if (n == "PSE") {
    taxval[0] = opts ? static_cast<char>(std::toupper(static_cast<unsigned char>(self_empl[0]))) : r.tpse;
    taxval[1] = '\0';
  } else if (n == "PSSN") {
    set_taxval(opts ? prep_ssn : r.tpssn);
  } else if (n == "PNAM") {
    const char* firm = opts ? prep_firm : r.tpfirm;
    char se = opts ? self_empl[0] : r.tpse;
    bool own = se == 'X' && (firm[0] == ' ' || firm[0] == '\0');
    set_taxval(own ? (opts ? prep_name : r.tpname) : firm);
  } else if (n == "PPNAM") {
    set_taxval(opts ? prep_name : r.tpname);
  } else if (n == "PADR") {
    set_taxval(addr);
  } else if (n == "PADRX") {
    set_taxval(joined({addr, city, st}, {" ", " "}).substr(0, 40));
  } else if (n == "PCTY") {
    set_taxval(city);
  } else if (n == "PZIP") {
    set_taxval(zip);
  } else if (n == "PEID") {
    set_taxval(opts ? prep_eid : r.tpeid);
  } else if (n == "PST") {
    set_taxval(st);
  } else if (n == "PPH") {
    set_taxval(opts ? prep_phone : r.tpphone);
  } else if (n == "PACSZ") {
    set_taxval(trimmed(joined({addr, city, st, zip}, {", ", " ", " "})));
  } else if (n == "PCSZ35") {
    set_taxval(trimmed(joined({city, st, zip}, {" ", " "})).substr(0, 35));
  } else {
    spec_pval(name);
  }
}

void spec_pval(const char* name) {
  taxval[0] = '\0';
  const xNY201& r = fNY201;
  std::string n = name;
  if (n == "NAME") {
    set_taxval(j_name);
  } else if (n == "YNAME") {
    set_taxval(y_name);
  } else if (n == "SNAME") {
    set_taxval(s_name);
  } else if (n == "CITY") {
    set_taxval(trimmed(r.city) + ", " + r.state + "   " + r.zip);
  } else if (n == "CITY2") {
    set_taxval(r.permcity);
  } else if (n == "ZIP2") {
    set_taxval(r.permzip);
  } else if (n == "SSN") {
    set_taxval(r.yssn);
  } else if (n == "YOCC") {
    set_taxval(r.yocc);
  } else if (n == "SS2") {
    set_taxval(r.sssn);
  } else if (n == "ADDR") {
    set_taxval(r.addr);
  } else if (n == "ADR2") {
    set_taxval(r.permaddr);
  } else if (n == "CTY") {
    set_taxval(r.county);
  } else if (n == "C1" || n == "C2") {
    get_taxval(0);
    char whose = taxval[0];
    if (whose == '1') {
      set_taxval(n == "C1" ? last_first(r.lname, r.yname) : std::string(r.yssn));
    } else if (whose == '2') {
      const char* last = all_blank(r.slname) ? r.lname : r.slname;
      set_taxval(n == "C1" ? last_first(last, r.sname) : std::string(r.sssn));
    } else {
      set_taxval("        ");
    }
  } else if (n == "D214") {
    // Hundredths of a percent as a fraction: 350 is ftoa "3.50", printed ".035".
    int32_t pct = datainbuff == 7 ? u.fNY214.prop12 : 0;
    ftoa(pct, taxval, 0, 2);
    if (std::strlen(taxval) == 4 && taxval[1] == '.') {
      char a = taxval[0], b = taxval[2];
      taxval[0] = '.';
      taxval[1] = '0';
      taxval[2] = a;
      taxval[3] = b;
    }
  } else if (n == "NYA") {
    switch_form(11);
  } else if (n == "NY203ATT") {
    switch_form(6);
  } else if (n == "NRPCT") {
    print_decimal4(r.nr56);
  } else if (n.size() == 3 && n[0] == 'E' && n[1] == 'S' && n[2] >= '1' && n[2] <= '6') {
    if (datainbuff != 12) return;  // the IT-2105 record is not the one in u
    const xNY2105& e = u.fNY2105;
    switch (n[2]) {
      case '1': voucher(e.est22b + e.est22c); break;
      case '2': voucher(e.estinstall1b + e.estinstall1c); break;
      case '3': voucher(e.estinstall2b + e.estinstall2c); break;
      case '4': voucher(e.estinstall3b + e.estinstall3c); break;
      case '5': voucher(e.estinstall4b + e.estinstall4c); break;
      default: voucher(e.est24a - e.estover); break;
    }
  } else if (n == "XATT") {
    attached_mark("itatt", {5, 6});
  } else if (n == "XEST") {
    attached_mark("esttax", {12});
  } else if (n == "EXEMPTS") {
    std::strcpy(taxval, r.adep == 'Y' ? " 0" : r.filstat == '2' ? " 2" : " 1");
  } else {
    std::strcpy(taxval, "        ");
  }
}

void set_pvalues() {
  const xNY201& r = fNY201;
  // For SMITH, JOHN with spouse MARY JONES, j_name becomes "SMITH, JOHN & MARY JONES"; if the
  // spouse is a SMITH too, or has no last name, it is "SMITH, JOHN & MARY".
  std::string y = last_first(r.lname, r.yname);
  std::string j = y;
  // The spouse's first name alone decides whether there is a spouse; a last name without it is
  // ignored.
  if (!all_blank(r.sname)) {
    j = trimmed(j + " & " + r.sname) + " ";
    if (other_family(r.lname, r.slname)) j += r.slname;
    j = trimmed(j);
  }
  new_str(j_name, j.substr(0, 52).c_str(), 52);
  new_str(y_name, y.c_str(), sizeof y_name - 1);
  if (all_blank(r.sname)) {
    std::strcpy(s_name, " ");
  } else {
    // A spouse without a last name of her own is listed under the taxpayer's.
    const char* last = all_blank(r.slname) ? r.lname : r.slname;
    std::string s = trimmed(last) + "," + r.sname;
    new_str(s_name, s.c_str(), sizeof s_name - 1);
  }
}

}  // namespace ny92
