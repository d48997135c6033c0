// The priming maps as data. Rows name the state field by its record member (checked against
// the record at compile time); the member becomes a descriptor index through the field table
// of the receiving form when the maps are built, so a map cannot write a field its form does
// not have (such a row gets stfld -1 and is never written). Federal kinds: 1 and 2 the two
// federal returns, 3 itemized deductions, 4 and 38 interest and dividends, 18 and 39 child
// care, 30 minimum tax, 43 wage statements, 44 distribution statements, 45 other statements,
// 57 the worksheet of line 40.
#include <cstddef>
#include <vector>

#include "forms/NYaddr.h"
#include "prime/nyprime.h"

namespace ny92 {
namespace {

enum class To : uint8_t { main, it220, ws3, none };

struct Row {
  int16_t fedform, fedfld;
  uint8_t fedtype;
  To to;
  const char* member;
};

// The member's name; the macros below pass sizeof(record::member) so that a row naming a
// member its record lacks does not compile.
template <size_t>
constexpr const char* named(const char* name) {
  return name;
}
#define MAIN(m) To::main, named<sizeof(xNY201::m)>(#m)
#define IT220(m) To::it220, named<sizeof(xNY220::m)>(#m)
#define WS3(m) To::ws3, named<sizeof(xNYWS3::m)>(#m)
#define NONE To::none, nullptr

// ---- rows shared by the three main maps -------------------------------------------------

// Federal kind 1: identity, filing status, exemptions and the preparer block.
constexpr Row kIdentity1[] = {
    {1, 0, 'A', MAIN(yname)},    {1, 1, 'A', MAIN(lname)},     {1, 2, 'A', MAIN(yssn)},
    {1, 3, 'A', MAIN(yocc)},     {1, 4, 'A', MAIN(yphone)},    {1, 5, 'A', MAIN(ydob)},
    {1, 9, 'A', MAIN(sname)},    {1, 10, 'A', MAIN(slname)},   {1, 11, 'A', MAIN(sssn)},
    {1, 12, 'A', MAIN(socc)},    {1, 13, 'A', MAIN(sphone)},   {1, 14, 'A', MAIN(sdob)},
    {1, 18, 'A', MAIN(addr)},    {1, 19, 'A', MAIN(city)},     {1, 20, 'A', MAIN(state)},
    {1, 21, 'A', MAIN(zip)},     {1, 231, 'A', MAIN(tpfirm)},  {1, 232, 'A', MAIN(tpeid)},
    {1, 233, 'A', MAIN(tpname)}, {1, 234, 'A', MAIN(tpaddr)},  {1, 235, 'A', MAIN(tpcity)},
    {1, 236, 'A', MAIN(tpstate)}, {1, 237, 'A', MAIN(tpzip)},  {1, 238, 'A', MAIN(tpssn)},
    {1, 239, 'A', MAIN(tpphone)}, {1, 240, 'A', MAIN(tpefin)},
    {1, 7, 'B', MAIN(adep)},     {1, 22, 'B', MAIN(filstat)},  {1, 230, 'B', MAIN(tpse)},
    {1, 79, 'I', MAIN(exemp)},   {1, 80, 'I', MAIN(exemp)},    {1, 81, 'I', MAIN(exemp)},
    {1, 83, 'I', MAIN(fedexempts)},
    {1, 229, 'Y', MAIN(tpcode)},
};

// Federal kind 2: the same fields at its own numbers.
constexpr Row kIdentity2[] = {
    {2, 0, 'A', MAIN(yname)},    {2, 1, 'A', MAIN(lname)},     {2, 2, 'A', MAIN(yssn)},
    {2, 3, 'A', MAIN(yocc)},     {2, 4, 'A', MAIN(yphone)},    {2, 5, 'A', MAIN(ydob)},
    {2, 8, 'A', MAIN(sname)},    {2, 9, 'A', MAIN(slname)},    {2, 10, 'A', MAIN(sssn)},
    {2, 11, 'A', MAIN(socc)},    {2, 12, 'A', MAIN(sphone)},   {2, 13, 'A', MAIN(sdob)},
    {2, 16, 'A', MAIN(addr)},    {2, 17, 'A', MAIN(city)},     {2, 18, 'A', MAIN(state)},
    {2, 19, 'A', MAIN(zip)},     {2, 154, 'A', MAIN(tpfirm)},  {2, 155, 'A', MAIN(tpeid)},
    {2, 156, 'A', MAIN(tpname)}, {2, 157, 'A', MAIN(tpaddr)},  {2, 158, 'A', MAIN(tpcity)},
    {2, 159, 'A', MAIN(tpstate)}, {2, 160, 'A', MAIN(tpzip)},  {2, 161, 'A', MAIN(tpssn)},
    {2, 162, 'A', MAIN(tpphone)}, {2, 163, 'A', MAIN(tpefin)},
    {2, 7, 'B', MAIN(adep)},     {2, 20, 'B', MAIN(filstat)},  {2, 153, 'B', MAIN(tpse)},
    {2, 77, 'I', MAIN(exemp)},   {2, 78, 'I', MAIN(exemp)},    {2, 79, 'I', MAIN(exemp)},
    {2, 81, 'I', MAIN(fedexempts)},
    {2, 152, 'Y', MAIN(tpcode)},
};

// Qualifying children, and the locality boxes of wage and distribution statements.
constexpr Row kChildrenAndLocal[] = {
    {18, 18, 'I', MAIN(qualchild)}, {39, 13, 'I', MAIN(qualchild)},
    {43, 41, 'U', NONE}, {43, 43, 'V', NONE}, {43, 44, 'U', NONE}, {43, 46, 'V', NONE},
    {44, 18, 'U', NONE}, {44, 19, 'V', NONE},
};

// ---- IT-201 and IT-203 ------------------------------------------------------------------

constexpr Row kIncome[] = {
    {1, 102, '$', MAIN(line1)},  {1, 103, '$', MAIN(line2)},  {1, 107, '$', MAIN(line3)},
    {1, 108, '$', MAIN(line4)},  {1, 109, '$', MAIN(line5)},  {1, 110, '$', MAIN(line6)},
    {1, 111, '$', MAIN(line7)},  {1, 112, '$', MAIN(line8)},  {1, 114, '$', MAIN(line9)},
    {1, 116, '$', MAIN(line10)}, {1, 118, '$', MAIN(line11)}, {1, 121, '$', MAIN(line12)},
    {1, 122, '$', MAIN(line13)}, {1, 123, '$', MAIN(line14)}, {1, 126, '$', MAIN(line15)},
    {1, 128, '$', MAIN(line16)}, {1, 145, '$', MAIN(line18)}, {1, 177, '$', MAIN(fedchildcare)},
    {1, 127, 'A', MAIN(othincdesc)},
    {1, 158, 'B', MAIN(feditemize)},
    {2, 92, '$', MAIN(line1)},   {2, 93, '$', MAIN(line2)},   {2, 95, '$', MAIN(line3)},
    {2, 97, '$', MAIN(line10)},  {2, 99, '$', MAIN(line11)},  {2, 100, '$', MAIN(line14)},
    {2, 103, '$', MAIN(line15)}, {2, 109, '$', MAIN(line18)}, {2, 127, '$', MAIN(fedchildcare)},
    {3, 6, '$', MAIN(line31)},   {3, 14, '$', MAIN(line32)},  {3, 21, '$', MAIN(line33)},
    {3, 32, '$', MAIN(line34)},  {3, 33, '$', MAIN(line35)},  {3, 34, '$', MAIN(line36)},
    {3, 49, '$', MAIN(line37)},  {3, 54, '$', MAIN(line38)},  {3, 55, '$', MAIN(line39)},
    {3, 10, '$', MAIN(line40)},
    {57, 2, '$', WS3(sub1)},     {57, 8, '$', WS3(sub4)},
};

// Minimum tax: IT-201 keeps it in column b of IT-220, IT-203 in column a.
constexpr Row kMinimumTax201[] = {
    {30, 28, '$', IT220(min1b)}, {30, 29, '$', IT220(min2b)}, {30, 32, '$', IT220(min3b)},
    {30, 35, '$', IT220(min4b)}, {30, 38, '$', IT220(min5b)}, {30, 41, '$', IT220(min6b)},
};
constexpr Row kMinimumTax203[] = {
    {30, 28, '$', IT220(min1a)}, {30, 29, '$', IT220(min2a)}, {30, 32, '$', IT220(min3a)},
    {30, 35, '$', IT220(min4a)}, {30, 38, '$', IT220(min5a)}, {30, 41, '$', IT220(min6a)},
};

// ---- IT-200 -----------------------------------------------------------------------------

constexpr Row kIncome200[] = {
    {1, 102, '$', MAIN(line1)}, {1, 103, '$', MAIN(line2)}, {1, 107, '$', MAIN(line3)},
    {1, 108, '$', MAIN(line4)}, {1, 123, '$', MAIN(line5)}, {1, 130, '$', MAIN(line7)},
    {1, 131, '$', MAIN(line7)}, {1, 177, '$', MAIN(fedchildcare)},
    {2, 92, '$', MAIN(line1)},  {2, 93, '$', MAIN(line2)},  {2, 95, '$', MAIN(line3)},
    {2, 100, '$', MAIN(line5)}, {2, 109, '$', MAIN(line7)}, {2, 127, '$', MAIN(fedchildcare)},
};

// ---- the common map: codes acting on the working values ----------------------------------

// Interest (4) and dividend (38) statements: amount (8) then its exempt mark (9 interest,
// 10 dividends). Wage (43), distribution (44) and other (45) statements: see primest.
constexpr Row kCommon[] = {
    {4, 7, 8, NONE},   {4, 8, 9, NONE},   {4, 11, 8, NONE},  {4, 12, 9, NONE},
    {4, 15, 8, NONE},  {4, 16, 9, NONE},  {4, 19, 8, NONE},  {4, 20, 9, NONE},
    {4, 23, 8, NONE},  {4, 24, 9, NONE},  {4, 27, 8, NONE},  {4, 28, 9, NONE},
    {4, 41, 8, NONE},  {4, 42, 10, NONE}, {4, 45, 8, NONE},  {4, 46, 10, NONE},
    {4, 49, 8, NONE},  {4, 50, 10, NONE}, {4, 53, 8, NONE},  {4, 54, 10, NONE},
    {4, 57, 8, NONE},  {4, 58, 10, NONE}, {4, 61, 8, NONE},  {4, 62, 10, NONE},
    {4, 65, 8, NONE},  {4, 66, 10, NONE}, {4, 69, 8, NONE},  {4, 70, 10, NONE},
    {4, 73, 8, NONE},  {4, 74, 10, NONE}, {4, 77, 8, NONE},  {4, 78, 10, NONE},
    {38, 1, 8, NONE},  {38, 2, 9, NONE},  {38, 4, 8, NONE},  {38, 5, 9, NONE},
    {38, 7, 8, NONE},  {38, 8, 9, NONE},  {38, 10, 8, NONE}, {38, 11, 9, NONE},
    {38, 13, 8, NONE}, {38, 14, 9, NONE}, {38, 16, 8, NONE}, {38, 17, 9, NONE},
    {38, 23, 8, NONE}, {38, 24, 10, NONE}, {38, 26, 8, NONE}, {38, 27, 10, NONE},
    {38, 29, 8, NONE}, {38, 30, 10, NONE}, {38, 32, 8, NONE}, {38, 33, 10, NONE},
    {38, 35, 8, NONE}, {38, 36, 10, NONE}, {38, 38, 8, NONE}, {38, 39, 10, NONE},
    {38, 41, 8, NONE}, {38, 42, 10, NONE}, {38, 44, 8, NONE}, {38, 45, 10, NONE},
    {38, 47, 8, NONE}, {38, 48, 10, NONE}, {38, 50, 8, NONE}, {38, 51, 10, NONE},
    {43, 0, '?', NONE}, {43, 1, 21, NONE}, {43, 35, 12, NONE}, {43, 36, 13, NONE},
    {43, 37, 14, NONE}, {43, 38, 15, NONE}, {43, 39, 16, NONE}, {43, 40, 17, NONE},
    {44, 0, '?', NONE}, {44, 6, 1, NONE},  {44, 7, 2, NONE},   {44, 16, 12, NONE},
    {44, 17, 14, NONE}, {44, 20, 3, NONE}, {44, 21, 18, NONE}, {44, 22, 19, NONE},
    {44, 23, 7, NONE},  {44, 26, 20, NONE}, {44, 29, 6, NONE},
    {45, 0, '?', NONE}, {45, 3, 11, NONE}, {45, 17, 12, NONE}, {45, 18, 14, NONE},
};

#undef MAIN
#undef IT220
#undef WS3
#undef NONE

constexpr int kIT220 = 8, kWS3 = 16;

// The descriptor index of member on kind's screen, -1 when kind binds no such field.
int16_t index_of(int kind, const char* member) {
  std::vector<int> found = find_fields(kind, member);
  return found.empty() ? -1 : static_cast<int16_t>(found.front());
}

primetbl entry_of(const Row& r, int main_kind) {
  int16_t kind = static_cast<int16_t>(r.to == To::it220 ? kIT220 : r.to == To::ws3 ? kWS3 : main_kind);
  int16_t field = r.to == To::none ? kNoField : index_of(kind, r.member);
  return primetbl{r.fedform, r.fedfld, r.fedtype, kind, field, 'N', r.member};
}

constexpr primetbl kEnd{kMapEnd, 0, 0, 0, kNoField, 'N', nullptr};

// Fills out with the rows of each group in turn and the end entry; N rows in all.
template <size_t N, size_t... Sizes>
void build(primetbl (&out)[N + 1], int main_kind, const Row (&... groups)[Sizes]) {
  static_assert((Sizes + ...) == N, "the map's groups do not hold its entries");
  size_t n = 0;
  auto add = [&](const Row* rows, size_t count) {
    for (size_t i = 0; i < count; ++i) out[n++] = entry_of(rows[i], main_kind);
  };
  (add(groups, Sizes), ...);
  out[n] = kEnd;
}

}  // namespace

primetbl primerNY201[kNY201Entries + 1];
primetbl primerNY200[kNY200Entries + 1];
primetbl primerNY203[kNY203Entries + 1];
primetbl primerCOMMON[kCommonEntries + 1];

// Built on first use rather than before main: the field index this takes is most of the
// start-up of a headless run that primes nothing.
void build_prime_maps() {
  static bool built = false;
  if (built) return;
  built = true;
  build<kNY201Entries>(primerNY201, 1, kIdentity1, kIdentity2, kIncome, kMinimumTax201, kChildrenAndLocal);
  build<kNY200Entries>(primerNY200, 2, kIdentity1, kIdentity2, kIncome200, kChildrenAndLocal);
  build<kNY203Entries>(primerNY203, 3, kIdentity1, kIdentity2, kIncome, kMinimumTax203, kChildrenAndLocal);
  build<kCommonEntries>(primerCOMMON, 1, kCommon);
}

}  // namespace ny92
