// The field tables of form kinds 1 to 18, in binding order, built at compile time. A row names
// its record member through offsetof and the member's declared type, so a row cannot disagree
// with the record; a run of members (SEQ, COL, ELEMS) is refused at compile time unless its
// members are spaced exactly as the names say, and each table must reach its field count.
#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "forms/NYaddr.h"

namespace ny92 {
namespace {

// Depending on T delays the static_assert in def until that branch is instantiated for an
// unsupported type; a literal false there could be rejected for the template itself.
template <class>
[[maybe_unused]] inline constexpr bool kNotAField = false;

constexpr int kMaxRun = 45;      // longest run: the 45 LIST amounts
constexpr int kTableKinds = 18;  // kinds 1 to 18

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
constexpr int length(const char* s) {
  int n = 0;
  while (s[n]) ++n;
  return n;
}

// Copies the name and fills the rest of the 16 bytes with NULs. Since the whole buffer is
// rewritten, run can give a copied row a new name without leaving characters of the old one
// behind.
constexpr void set_name(FieldDef& f, const char* name) {
  int n = length(name);
  // The test is >= so that one byte stays free for the terminating NUL. Reaching a throw during
  // constant evaluation is a compile error, which is how the checks below report a bad table.
  if (n >= static_cast<int>(sizeof f.name)) throw "member name too long for a field row";
  for (int i = 0; i < 16; ++i) f.name[i] = i < n ? name[i] : '\0';
}

// The row of a member of type T.
template <class T>
constexpr FieldDef def(const char* name, size_t offset, int element = -1) {
  FieldDef f;
  set_name(f, name);
  if constexpr (std::is_same_v<T, char>) {
    f.type = FieldType::character;
    f.size = 1;
  } else if constexpr (std::is_same_v<T, int16_t>) {
    f.type = FieldType::int16;
    f.size = 2;
  } else if constexpr (std::is_same_v<T, int32_t>) {
    f.type = FieldType::int32;
    f.size = 4;
  } else if constexpr (std::rank_v<T> == 1 && std::is_same_v<std::remove_extent_t<T>, char>) {
    f.type = FieldType::text;
    // The extent counts the terminating NUL and the size does not: a char[21] member gives 20.
    f.size = static_cast<uint8_t>(std::extent_v<T> - 1);
  } else {
    static_assert(kNotAField<T>, "a field is a text, a char, an int16 or an int32");
  }
  f.offset = static_cast<uint16_t>(offset);
  f.element = static_cast<int8_t>(element);
  return f;
}

// The row of element i of array member A.
template <class A>
constexpr FieldDef elem(const char* name, size_t offset, int i) {
  static_assert(std::rank_v<A> >= 1, "not an array member");
  if (i < 0 || i >= static_cast<int>(std::extent_v<A>)) throw "element index outside the array";
  // Stripping one extent leaves the element type, so an array of char[21] yields text rows of size
  // 20. The offset stays that of the array's start and the index travels in element, so rows of
  // one array share an offset, which run relies on.
  return def<std::remove_extent_t<A>>(name, offset, i);
}

// Consecutive rows from first to last: elements first.element..last.element of one array, or
// members named prefix N suffix (line1..line15, line1a..line15a) or differing in a last letter
// (est10a..est10d), each step lying stride = factor x value bytes after the one before.
struct Run {
  FieldDef items[kMaxRun];
  int count = 0;
};

struct NameParts {
  int prefix = 0;      // characters before the number
  int number = -1;     // -1 when the name has no number
  char suffix = '\0';  // one lower-case letter after the number, or none
};

// Reads the name from its end: an optional letter, then the digits before it. line15a gives prefix
// 4, number 15, suffix a; est1a1 gives prefix 5, number 1 and no suffix, because only the last
// group of digits counts.
constexpr NameParts split(const char* s) {
  NameParts p;
  int end = length(s);
  // A final letter is a suffix only directly after a digit. BoxA therefore has neither suffix nor
  // number and is left to the lettered case in run.
  if (end >= 2 && is_lower(s[end - 1]) && is_digit(s[end - 2])) p.suffix = s[--end];
  int k = end;
  while (k > 0 && is_digit(s[k - 1])) --k;
  p.prefix = k;
  if (k < end) {
    p.number = 0;
    for (int i = k; i < end; ++i) p.number = p.number * 10 + (s[i] - '0');
  }
  return p;
}

constexpr bool same_prefix(const char* a, const char* b, int n) {
  for (int i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// Appends v in decimal at out[n] and advances n. Digits come out lowest first and are copied back
// in reverse; the do loop makes 0 print as one digit rather than nothing.
constexpr void put_number(char* out, int& n, int v) {
  char digits[8] = {};
  int k = 0;
  do {
    digits[k++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v);
  while (k) out[n++] = digits[--k];
}

// Expands two end rows into the full sequence between them, in one of three ways: by array index,
// by number in the name, or by last letter. The result copies type and size from the first row,
// hence the check that both ends agree.
constexpr Run run(const FieldDef& a, const FieldDef& b, int factor = 1) {
  if (a.type != b.type || a.size != b.size) throw "run: first and last differ in type";
  Run r;
  if (a.element >= 0 || b.element >= 0) {
    // Equal offsets mean the same array. One element on its own is allowed here, while a run of
    // named members needs a last name that counts higher than the first.
    if (a.offset != b.offset || b.element < a.element) throw "run: not elements of one array";
    r.count = b.element - a.element + 1;
    for (int i = 0; i < r.count; ++i) {
      r.items[i] = a;
      // The offset is left alone, as element alone tells these rows apart.
      r.items[i].element = static_cast<int8_t>(a.element + i);
    }
    return r;
  }
  NameParts pa = split(a.name), pb = split(b.name);
  // Prefix and suffix must match and the number must rise: line1a to line15a passes with prefix
  // line, suffix a and 15 rows.
  bool numbered = pa.number >= 0 && pb.number > pa.number && pa.prefix == pb.prefix &&
                  pa.suffix == pb.suffix && same_prefix(a.name, b.name, pa.prefix);
  int la = length(a.name);
  // Tried only when the names do not count by number. nyc22a and nyc22b have the same number 22,
  // so they fall through to here and differ in the last character, giving 2 rows.
  bool lettered = !numbered && la == length(b.name) && la > 1 &&
                  same_prefix(a.name, b.name, la - 1) && b.name[la - 1] > a.name[la - 1];
  if (numbered) r.count = pb.number - pa.number + 1;
  else if (lettered) r.count = b.name[la - 1] - a.name[la - 1] + 1;
  else throw "run: names do not count from first to last";
  if (r.count > kMaxRun) throw "run too long";
  // A factor of 2 skips over the other half of each pair. With 4-byte members the stride is 8, so
  // the 19 rows of COL(res1a, res19a) need res19a to lie 18 x 8 = 144 bytes after res1a.
  int stride = a.bytes() * factor;
  // The distance between the two ends is compared with count - 1 strides. The names and offsets in
  // between are generated from the first row, not looked up in the record.
  if (b.offset - a.offset != stride * (r.count - 1)) throw "run: members not spaced as named";
  for (int i = 0; i < r.count; ++i) {
    FieldDef f = a;
    f.offset = static_cast<uint16_t>(a.offset + i * stride);
    if (lettered) {
      f.name[la - 1] = static_cast<char>(a.name[la - 1] + i);
    } else {
      char name[16] = {};
      // The name is rebuilt from its parts because the number can gain a digit on the way, as from
      // line9 to line10.
      int n = pa.prefix;
      for (int k = 0; k < n; ++k) name[k] = a.name[k];
      put_number(name, n, pa.number + i);
      if (pa.suffix) name[n++] = pa.suffix;
      set_name(f, name);
    }
    r.items[i] = f;
  }
  return r;
}

// A table under construction: rows appended in binding order, exactly N of them.
template <int N>
struct Table {
  // Filled from the front; n is both the number of rows so far and the index the next row will
  // get.
  FieldDef rows[N] = {};
  int n = 0;

  constexpr void add(const FieldDef& f) {
    if (n >= N) throw "more rows than the form's field count";
    rows[n++] = f;
  }
  constexpr void add(const Run& r) {
    for (int i = 0; i < r.count; ++i) add(r.items[i]);
  }
  // Accepts single rows and runs in one call, and overloads of add sort them out. The comma fold
  // runs left to right, so argument order is binding order, and repeated calls go on where the
  // last one stopped.
  template <class... Rows>
  constexpr Table& operator()(const Rows&... rs) {
    (add(rs), ...);
    return *this;
  }
  // Rows of the runs taken one from each in turn: a1 b1 a2 b2 ...
  template <class... Runs>
  constexpr Table& zip(const Run& first, const Runs&... rest) {
    // Checked before anything is added, because the loop below uses the first run's count to index
    // the others.
    if (((rest.count != first.count) || ...)) throw "zip: runs of different lengths";
    for (int i = 0; i < first.count; ++i) {
      add(first.items[i]);
      (add(rest.items[i]), ...);
    }
    return *this;
  }
  // Completes the count check: add refuses a row too many, this refuses a row too few. It returns
  // the table by value, to become the initial value of a constant.
  constexpr Table done() const {
    if (n != N) throw "fewer rows than the form's field count";
    return *this;
  }
};

// R is the record type of the table being written.
#define F(m) def<decltype(R::m)>(#m, offsetof(R, m))
// #m turns the member name into the row's name, so renaming a record member also changes the name
// find_fields has to be given.
#define AT(m, i) elem<decltype(R::m)>(#m, offsetof(R, m), i)
#define SEQ(a, b) run(F(a), F(b))
#define COL(a, b) run(F(a), F(b), 2)  // every second member: one column of interleaved pairs
#define ELEMS(m, i, j) run(AT(m, i), AT(m, j))

// ---- main forms (xNY201) ----

template <int N>
constexpr void identity(Table<N>& t) {  // descriptors 0 to 29 of all three
  using R = xNY201;
  // These 30 rows must be added first. That gives them the same index in kinds 1 to 3, and a row
  // added here moves the rows that follow in the three tables.
  t(F(yname), F(lname), F(yssn), F(yocc), F(yphone), F(ydob), F(sname), F(slname), F(sssn),
    F(socc), F(sphone), F(sdob), F(addr), F(city), F(state), F(zip), F(county), F(schname),
    F(schcode), F(permaddr), F(permcity), F(permzip), F(notepad), F(deceasedname),
    F(deceaseddate), F(filstat), F(feditemize), F(adep), F(noforms), F(fedexempts));
}

template <int N>
constexpr void preparer(Table<N>& t) {
  using R = xNY201;
  // Twelve closing rows, added after the form's own lines, so their indices depend on how many
  // rows came before.
  t(F(tpcode), F(tpse), F(tpfirm), F(tpeid), F(tpname), F(tpaddr), F(tpcity), F(tpstate),
    F(tpzip), F(tpssn), F(tpphone), F(tpefin));
}

constexpr auto make_NY201() {
  using R = xNY201;
  // The three main forms bind the same record in different orders, so an index belongs to one kind
  // only: line15 is row 44 here, but row 45 in make_NY200, where exemp comes before it.
  Table<kFieldCount[1]> t;
  identity(t);
  t(SEQ(line1, line15), F(othincdesc), F(line16), F(line17), F(fedadjdesc), SEQ(line18, line21),
    F(othadddesc), SEQ(line22, line26), F(line27a), F(line27b), F(line27), F(othsubdesc),
    SEQ(line28, line47), F(standard), F(itemize), F(line48), F(exemp), SEQ(line49, line51),
    F(qualchild), F(fedchildcare), F(line52), F(mfsln19), F(mfsln6e), F(line53), F(itatt),
    SEQ(line54, line58), F(nyctax), SEQ(line59, line63), F(yonktax), SEQ(line64, line67),
    F(wildlife), F(tottax), F(proptaxcred), F(nywithheld), F(nycwithheld), F(ywithheld),
    F(estpaid), F(totpaid), F(overpaid), F(refund), F(applied), F(balancedue), F(checkbox),
    F(penalty), F(esttax));
  preparer(t);
  return t.done();
}

constexpr auto make_NY200() {
  using R = xNY201;
  Table<kFieldCount[2]> t;
  identity(t);
  t(SEQ(line1, line14), F(exemp), F(line15), F(line16), F(line17), F(line18), F(qualchild),
    F(fedchildcare), F(line19), F(line20), F(mfsln19), F(mfsln6e), F(line21), F(line22),
    F(nyctax), SEQ(line23, line26), F(yonktax), F(line27), F(line28), F(line29), F(wildlife),
    F(tottax), F(proptaxcred), F(nywithheld), F(nycwithheld), F(ywithheld), F(totpaid),
    F(refund), F(balancedue), F(esttax));
  preparer(t);
  return t.done();
}

constexpr auto make_NY203() {
  using R = xNY201;
  Table<kFieldCount[3]> t;
  identity(t);
  t(F(pyintony), F(dated1), F(pyoutnyinc), F(dated2), F(pyoutnynoinc), F(dated3), F(liveinNY));
  // Two values per line, in turn: line1 is row 37, line1a row 38, and so on to line15 at 65 and
  // line15a at 66.
  t.zip(SEQ(line1, line15), SEQ(line1a, line15a));
  t(F(othincdesc), F(line16), F(line16a), F(line17), F(line17a), F(fedadjdesc), F(line18),
    F(line18a), F(line19), F(line19a), F(line20), F(line21), F(othadddesc), SEQ(line22, line26),
    F(line26a), F(line27b), F(line27), F(othsubdesc), SEQ(line28, line47), F(standard),
    F(itemize), F(line48), F(exemp), SEQ(line49, line51), F(itatt), F(qualchild),
    F(fedchildcare), F(line52), F(mfsln19), F(mfsln6e), F(line53), F(line54), F(line55),
    SEQ(nr56, nr66), F(wildlife), F(tottax), F(nywithheld), F(nycwithheld), F(ywithheld),
    F(estpaid), F(totpaid), F(overpaid), F(refund), F(applied), F(balancedue), F(checkbox),
    F(penalty), F(esttax));
  preparer(t);
  return t.done();
}

// ---- supporting forms ----

constexpr auto make_NY112R() {
  using R = xNY112R;
  Table<kFieldCount[4]> t;
  // Each COL walks one column of the pairs and zip weaves the two together again: res1a, res1b,
  // res2a and so on fill rows 0 to 37, and res20a follows at 38.
  t.zip(COL(res1a, res19a), COL(res1b, res19b));
  t(F(res20a), F(res21a), F(res21b), F(res22a), F(res22b), F(res23a), F(res23b), F(res24),
    SEQ(res25, res29), F(res30), SEQ(res31, res51));
  return t.done();
}

constexpr auto make_NY201ATT() {
  using R = xNY201ATT;
  Table<kFieldCount[5]> t;
  t(SEQ(att1, att14), SEQ(atta1, atta4), SEQ(att15, att19), SEQ(attb1, attb4), SEQ(att20, att24));
  return t.done();
}

constexpr auto make_NY203ATT() {
  using R = xNY203ATT;
  Table<kFieldCount[6]> t;
  // Same order as make_NY201ATT, but with ten atta rows in place of four, which moves att15 from
  // row 18 to row 24.
  t(SEQ(att1, att14), SEQ(atta1, atta10), SEQ(att15, att19), SEQ(attb1, attb4), SEQ(att20, att24));
  return t.done();
}

constexpr auto make_NY214() {
  using R = xNY214;
  Table<kFieldCount[7]> t;
  // These are 27 rows, so household member k, counted from 0, has its name at row 27 + 3k and
  // prop26 comes after them at row 51.
  t(F(prop1y), F(prop1n), F(prop2), F(prop3y), F(prop3n), F(propssn), F(prop4y), F(prop4n),
    F(prop5y), F(prop5n), F(prop6y), F(prop6n), F(prop7y), F(prop7n), F(propown), F(proprent),
    F(prop9y), F(prop9n), SEQ(prop18, prop22), F(prop23pct), F(prop23), F(prop24), F(prop25));
  // Household members 1 to 8, each as name, number, date.
  t.zip(ELEMS(propname26, 0, 7), ELEMS(propssn26, 0, 7), ELEMS(propdob26, 0, 7));
  // prop10 to prop17 are bound after prop34: rows follow binding order, not the numbers in the
  // names.
  t(F(prop26), SEQ(prop27, prop34), SEQ(prop10, prop17), F(propamt));
  return t.done();
}

constexpr auto make_NY220() {
  using R = xNY220;
  Table<kFieldCount[8]> t;
  t(F(minit201), F(minit203));
  t.zip(COL(min1a, min14a), COL(min1b, min14b));
  // From here the order changes from pairs to columns: both a values, then both b values.
  t(F(min15a), F(min16a), F(min15b), F(min16b), SEQ(min17, min24));
  return t.done();
}

constexpr auto make_NYC203() {
  using R = xNYC203;
  Table<kFieldCount[9]> t;
  t(F(nycwho), F(nycay1), F(nycan1), F(nycafrom), F(nycato), F(nycmonths), F(nycay2), F(nycan2),
    F(nycaby), F(nycabn), F(nycabdays), F(nycabaddr), F(nycacname), F(nycacaddr), F(nycaceid),
    F(nycacact), F(nycacsole), F(nycacpartner), F(nycacother), SEQ(nyc1, nyc10),
    SEQ(nyc11, nyc20), F(nycpct), F(nyc21), SEQ(nyc22a, nyc22b), SEQ(nyc23a, nyc23b),
    SEQ(nyc24a, nyc24b), SEQ(nyc25a, nyc25c), SEQ(nyc26a, nyc26c), SEQ(nyc27a, nyc27c),
    SEQ(nyc28, nyc31));
  return t.done();
}

constexpr auto make_NYY203() {
  using R = xNYY203;
  Table<kFieldCount[10]> t;
  t(F(ywho), F(yay1), F(yan1), F(yafrom), F(yato), F(ymonths), F(yay2), F(yan2), F(yaby),
    F(yabn), F(yabdays), F(yabaddr), F(yacname), F(yacaddr), F(yaceid), F(yacact), F(yacsole),
    F(yacpartner), F(yacother), SEQ(y1, y7), SEQ(y8, y17), F(ypct), F(y18), SEQ(y19a, y19b),
    SEQ(y20a, y20b), SEQ(y21a, y21b), SEQ(y22a, y22c), SEQ(y23a, y23c), SEQ(y24a, y24c),
    SEQ(y25, y28));
  return t.done();
}

constexpr auto make_NYA() {
  using R = xNYA;
  Table<kFieldCount[11]> t;
  t(F(schafed), F(schaa), F(schab), SEQ(schac1, schac5), F(schac), F(schad), F(schae), F(schaf),
    F(schapct), F(schag), F(schaoth), F(schatot), F(schah));
  return t.done();
}

constexpr auto make_NY2105() {
  using R = xNY2105;
  Table<kFieldCount[12]> t;
  // Both kinds of name run occur here: est1a1 to est1a3 count by their last digit, est1c to est1f
  // by their last letter.
  t(F(estprime), SEQ(est1a1, est1a3), SEQ(est1b1, est1b3), SEQ(est1c, est1f), SEQ(est2a, est2e),
    F(est3), F(estdep), F(est4), F(est5), F(est6a), F(estnycres), F(est6b), F(estnycnonres),
    F(est6c), F(est7), F(est8), F(est9), SEQ(est10a, est10d), F(estnonrespct), F(est11),
    SEQ(est12a, est12b), SEQ(est13a, est13b), SEQ(est14a, est14b), SEQ(est15a, est15b), F(est16),
    F(est17), F(estyonkres), F(est18a), F(estyonknonres), F(est18b), F(est18c),
    SEQ(est19a, est19c), F(farmfish), SEQ(est20a, est20c), F(est21caution), SEQ(est21a, est21c),
    SEQ(est22a, est22c), SEQ(est23a, est23c), SEQ(est24a, est24c), F(estover));
  // Continues the same table with four groups of four rows, one esdue and its three estinstall
  // values.
  t(F(esdue1), SEQ(estinstall1a, estinstall1c), F(esdue2), SEQ(estinstall2a, estinstall2c),
    F(esdue3), SEQ(estinstall3a, estinstall3c), F(esdue4), SEQ(estinstall4a, estinstall4c));
  return t.done();
}

constexpr auto make_NY21059() {
  using R = xNY21059;
  Table<kFieldCount[13]> t;
  t(F(penqa), F(penqb), F(penshort), SEQ(penpay1, penpay5), F(penest1), F(penestdt1), F(penest2),
    F(penestdt2), F(penest3), F(penestdt3), F(penest4), F(penestdt4), F(penfile), F(penfiledt),
    SEQ(BoxA, BoxD), SEQ(pen1, pen11), F(pendate12), F(pen12), F(pen13));
  // Installment by installment; the first lists pen16 ahead of pen14 and pen15.
  t(AT(pen16, 0), AT(pen14, 0), AT(pen15, 0), AT(pen17, 0), AT(pen18, 0), AT(pen19, 0));
  // Starts at 1 because element 0 was added above in its own order. Merging the two would exchange
  // the indices of pen14, pen15 and pen16 for the first installment.
  for (int k = 1; k < 4; ++k)
    t(AT(pen14, k), AT(pen15, k), AT(pen16, k), AT(pen17, k), AT(pen18, k), AT(pen19, k));
  t(F(pendummy), F(pendate20), F(pendays20), F(penrate20), F(pen21), F(pendate22), F(pendays22),
    F(penrate22), F(pen23), F(pendate24a), F(pendays24a), F(penrate24a), F(pendate24b),
    F(pendays24b), F(penrate24b), F(pendate24c), F(pendays24c), F(penrate24c), F(penrate24),
    F(pen25), F(pendate26), F(pendays26), F(penrate26), F(pen27), F(pen28));
  return t.done();
}

constexpr auto make_NYWS1() {
  using R = xNYWS1;
  Table<kFieldCount[14]> t;
  t(SEQ(ws78a, ws78g));
  return t.done();
}

constexpr auto make_NYWS2() {
  using R = xNYWS2;
  Table<kFieldCount[15]> t;
  t(SEQ(tax1, tax6), F(tax7), F(tax8), F(tax9), F(tax1a), F(tax1b), F(dummy));
  return t.done();
}

constexpr auto make_NYWS3() {
  using R = xNYWS3;
  Table<kFieldCount[16]> t;
  t(SEQ(sub1, sub7));
  return t.done();
}

constexpr auto make_LIST() {
  using R = xLIST;
  Table<kFieldCount[17]> t;
  // Three pages, each the same header then entries 15p+1 to 15p+15 as description, amount.
  for (int p = 0; p < 3; ++p) {
    // The same three members are bound again on every page, so their names occur three times in
    // this table, at rows 0, 33 and 66 for lsupp.
    t(F(lsupp), F(ltot), F(ldesc));
    // Fifteen pairs make a page of 33 rows. On the last page entry 44 has its amount at 66 + 3 + 2
    // x 14 + 1 = 98, the final row.
    t.zip(ELEMS(lbuffer, 15 * p, 15 * p + 14), ELEMS(lamt, 15 * p, 15 * p + 14));
  }
  return t.done();
}

constexpr auto make_NOTES() {
  using R = xNOTES;
  Table<kFieldCount[18]> t;
  t(SEQ(line1, line36));
  return t.done();
}

#undef F
#undef AT
#undef SEQ
#undef COL
#undef ELEMS

// Declaring the tables constexpr forces the builders to run in the compiler, so their throws stop
// the build. The tables must also stay at namespace scope, because kTables keeps pointers to their
// rows.
constexpr auto kNY201 = make_NY201();
constexpr auto kNY200 = make_NY200();
constexpr auto kNY203 = make_NY203();
constexpr auto kNY112R = make_NY112R();
constexpr auto kNY201ATT = make_NY201ATT();
constexpr auto kNY203ATT = make_NY203ATT();
constexpr auto kNY214 = make_NY214();
constexpr auto kNY220 = make_NY220();
constexpr auto kNYC203 = make_NYC203();
constexpr auto kNYY203 = make_NYY203();
constexpr auto kNYA = make_NYA();
constexpr auto kNY2105 = make_NY2105();
constexpr auto kNY21059 = make_NY21059();
constexpr auto kNYWS1 = make_NYWS1();
constexpr auto kNYWS2 = make_NYWS2();
constexpr auto kNYWS3 = make_NYWS3();
constexpr auto kLIST = make_LIST();
constexpr auto kNOTES = make_NOTES();

// Takes the table by reference and stores a pointer to its rows, so the argument must be one of
// the constants above and not a temporary.
template <class T>
constexpr FormTable entry(int kind, const char* form, const T& t) {
  return FormTable{kind, form, t.rows, t.n};
}

// form_table finds a kind by position alone, so the entry for kind k must stand at k - 1.
constexpr FormTable kTables[kTableKinds] = {
    entry(1, "NY201", kNY201),       entry(2, "NY200", kNY200),
    entry(3, "NY203", kNY203),       entry(4, "NY112R", kNY112R),
    entry(5, "NY201ATT", kNY201ATT), entry(6, "NY203ATT", kNY203ATT),
    entry(7, "NY214", kNY214),       entry(8, "NY220", kNY220),
    entry(9, "NYC203", kNYC203),     entry(10, "NYY203", kNYY203),
    entry(11, "NYA", kNYA),          entry(12, "NY2105", kNY2105),
    entry(13, "NY21059", kNY21059),  entry(14, "NYWS1", kNYWS1),
    entry(15, "NYWS2", kNYWS2),      entry(16, "NYWS3", kNYWS3),
    entry(17, "LIST", kLIST),        entry(18, "NOTES", kNOTES),
};

}  // namespace

// Returns null outside 1 to 18, which includes kind 0, the system screens. The other lookups here
// use this as their test for a valid kind.
const FormTable* form_table(int kind) {
  if (kind < 1 || kind > kTableKinds) return nullptr;
  return &kTables[kind - 1];
}

int field_count(int kind) {
  const FormTable* t = form_table(kind);
  return t ? t->count : 0;
}

// An array element gets its index in brackets, as in lamt[44], and a plain member keeps its bare
// name. field_index uses these strings as keys, so callers of find_fields must write names the
// same way.
std::string field_name(const FieldDef& f) {
  std::string s = f.name;
  if (f.element >= 0) {
    s += '[';
    s += std::to_string(f.element);
    s += ']';
  }
  return s;
}

namespace {

// Each kind's descriptor indices by field_name ("line1", "lamt[44]"), in binding order: the
// computations look lines up by name on every run.
using FieldIndex = std::map<std::string, std::vector<int>, std::less<>>;

// Each kind's index is made the first time that kind is asked for: a run that computes one
// return needs only the kinds it holds.
const FieldIndex& field_index(int kind) {
  // One slot more than there are kinds, so that a kind is its own subscript and slot 0 stays
  // empty. The kind must already be checked, as find_fields does, since neither this subscript nor
  // the table pointer below is tested.
  static std::array<std::optional<FieldIndex>, kTableKinds + 1> indexes;
  std::optional<FieldIndex>& index = indexes[kind];
  if (!index) {
    index.emplace();
    const FormTable* t = form_table(kind);
    // Rows are visited in order, so the indices under a repeated name are ascending: lsupp of kind
    // 17 gets 0, 33, 66.
    for (int i = 0; i < t->count; ++i) (*index)[field_name(t->fields[i])].push_back(i);
  }
  return *index;
}

}  // namespace

// Returns a list because a name may be bound more than once. An unknown kind and an unknown name
// both give an empty list, so check for that before taking the first index.
std::vector<int> find_fields(int kind, std::string_view name) {
  if (!form_table(kind)) return {};
  const FieldIndex& index = field_index(kind);
  // std::less<> lets the map compare its keys with the string_view directly, without building a
  // std::string for each lookup.
  auto it = index.find(name);
  return it == index.end() ? std::vector<int>{} : it->second;
}

// Tells whether a screen field with this type letter can be bound to the member. The width matters
// only for A.
bool field_fits(const FieldDef& f, char letter, int len) {
  switch (letter) {
    // The width may be smaller than the member but not larger: a text of size 20 accepts 0 to 20
    // and refuses 21.
    case 'A': return f.type == FieldType::text && len >= 0 && len <= f.size;
    case 'B':
    case 'Y': return f.type == FieldType::character || f.type == FieldType::text;
    case 'I': return f.type == FieldType::int16;
    // Every remaining letter needs an int32, which covers N, $, %, Z, @ and X; an unknown letter
    // is treated the same way.
    default: return f.type == FieldType::int32;
  }
}

// Gives the fixed memory address of a kind's record and loads nothing. The main forms share
// fNY201, and the supporting kinds use u, whose current occupant is named by datainbuff, so check
// that before reading through the pointer.
void* record_of(int kind) {
  switch (kind) {
    case 1: case 2: case 3: return &fNY201;
    case 4: return &u.fNY112R;
    case 5: return &u.fNY201ATT;
    case 6: return &u.fNY203ATT;
    case 7: return &u.fNY214;
    case 8: return &u.fNY220;
    case 9: return &u.fNYC203;
    case 10: return &u.fNYY203;
    case 11: return &u.fNYA;
    case 12: return &u.fNY2105;
    case 13: return &u.fNY21059;
    case 14: return &u.fNYWS1;
    case 15: return &u.fNYWS2;
    case 16: return &u.fNYWS3;
    case 17: return &u.fLIST;
    case 18: return &u.fNOTES;
    default: return nullptr;
  }
}

// Must cover the same kinds as record_of. A new kind needs a case in both switches as well as its
// table, its kTables entry and a higher kTableKinds.
uint16_t record_size(int kind) {
  switch (kind) {
    case 1: case 2: case 3: return sizeof(xNY201);
    case 4: return sizeof(xNY112R);
    case 5: return sizeof(xNY201ATT);
    case 6: return sizeof(xNY203ATT);
    case 7: return sizeof(xNY214);
    case 8: return sizeof(xNY220);
    case 9: return sizeof(xNYC203);
    case 10: return sizeof(xNYY203);
    case 11: return sizeof(xNYA);
    case 12: return sizeof(xNY2105);
    case 13: return sizeof(xNY21059);
    case 14: return sizeof(xNYWS1);
    case 15: return sizeof(xNYWS2);
    case 16: return sizeof(xNYWS3);
    case 17: return sizeof(xLIST);
    case 18: return sizeof(xNOTES);
    default: return 0;
  }
}

// Turns a kind and descriptor index into the address of the bound value, or null when either is
// out of range. The caller must use the type given in the row, as the pointer carries none.
void* field_address(int kind, int index) {
  const FormTable* t = form_table(kind);
  if (!t || index < 0 || index >= t->count) return nullptr;
  // record_of cannot return null here, because form_table has already limited the kind to 1 to 18
  // and each of those has a case. The char cast makes the row's offset count in bytes.
  return static_cast<char*>(record_of(kind)) + t->fields[index].at();
}

}  // namespace ny92
