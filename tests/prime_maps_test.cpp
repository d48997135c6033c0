// The priming maps: their entry counts, every row's state field found by its member name on
// its own form with a storage its type can write, the descriptor indices and codes of every
// entry against the published tables, and the map search with its remembered position.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "forms/NYaddr.h"
#include "prime/nyprime.h"
#include "prime/primest.h"

using namespace ny92;

namespace {

// Walks the rows until fedform reaches kMapEnd, so the end row is not counted. The map must have
// such a row, because nothing else stops the loop.
int entries(const primetbl* map) {
  int n = 0;
  while (map[n].fedform < kMapEnd) ++n;
  return n;
}

// The maps are built on first use in the program; the tests read them directly.
struct BuildMaps : ::testing::Environment {
  void SetUp() override { ny92::build_prime_maps(); }
};
// The initialiser runs during static initialisation, which registers the environment before any
// test starts. Googletest then calls SetUp once ahead of the first test and owns the object, so it
// must not be deleted here.
const auto* const kBuildMaps = ::testing::AddGlobalTestEnvironment(new BuildMaps);

// One map under test with the number of rows expected before its end row; name only labels
// failures.
struct MapCase {
  const char* name;
  primetbl* map;
  int count;
};

const MapCase kMaps[] = {
    {"primerNY201", primerNY201, 123},
    {"primerNY200", primerNY200, 90},
    {"primerNY203", primerNY203, 123},
    {"primerCOMMON", primerCOMMON, 87},
};

TEST(PrimeMaps, EntryCounts) {
  for (const MapCase& c : kMaps) {
    EXPECT_EQ(entries(c.map), c.count) << c.name;
    // entries() stops at any fedform of kMapEnd or more, so this pins the row after the last
    // counted one to exactly the end mark.
    EXPECT_EQ(c.map[c.count].fedform, kMapEnd) << c.name << " ends with 99";
  }
}

// Pairs a row's type code with the one field storage it can fill, for example 'I' with int16 and
// '$' with int32. 'U' and 'V' fall to the default and give false; the test below allows those
// codes on rows without a member name, which it leaves before calling this.
bool writable(uint8_t type, FieldType storage) {
  switch (type) {
    case '$': case '%': case '@': case 'N': case 'Z': return storage == FieldType::int32;
    case 'I': return storage == FieldType::int16;
    case 'A': return storage == FieldType::text;
    case 'B': case 'Y': return storage == FieldType::character;
    default: return false;
  }
}

// Every row that names a member names a field of its form, of a storage its type writes;
// rows without one are the locality and whose-statement entries.
TEST(PrimeMaps, EveryRowNamesAFieldOfItsForm) {
  for (const MapCase& c : kMaps) {
    for (int i = 0; i < c.count; ++i) {
      const primetbl& e = c.map[i];
      std::string at = std::string(c.name) + "[" + std::to_string(i) + "] federal " +
                       std::to_string(e.fedform) + ":" + std::to_string(e.fedfld);
      if (!e.stname) {
        EXPECT_EQ(e.stfld, kNoField) << at;
        // Rows of primerCOMMON pass whatever their type, since fedtype there holds numeric codes,
        // which CommonCodes checks. In the other maps a row without a name must be 'U' or 'V'.
        EXPECT_TRUE(e.fedtype == 'U' || e.fedtype == 'V' || c.map == primerCOMMON) << at;
        continue;
      }
      const FormTable* t = form_table(e.stform);
      // The form, then both bounds of the index, are asserted before fields is indexed below. A
      // failed assertion ends the whole test, so later rows and maps are not looked at, while the
      // EXPECT checks let the loop go on.
      ASSERT_NE(t, nullptr) << at;
      ASSERT_GE(e.stfld, 0) << at << ": " << e.stname << " is not a field of " << t->form;
      ASSERT_LT(e.stfld, t->count) << at;
      EXPECT_EQ(field_name(t->fields[e.stfld]), e.stname) << at;
      EXPECT_TRUE(writable(e.fedtype, t->fields[e.stfld].type)) << at << " type " << e.fedtype;
    }
  }
}

using Entry = std::tuple<int, int, int, int>;  // federal kind, federal field, state form, state field

// "k f s d" groups separated by commas; "k f0-f1 s d0" expands a run of consecutive fields.
std::vector<Entry> parse(const std::string& text) {
  // Expands the compact text into one tuple per federal field, sorted so that it can be compared
  // with a map whatever the order of its rows. "1 9-14 1 6" becomes six entries, from 1:9 -> 1:6
  // up to 1:14 -> 1:11.
  std::vector<Entry> out;
  std::stringstream all(text);
  std::string item;
  // Adjacent literals are joined without a separator, so the comma ending each line of a table
  // matters. Without the one after "1 229 1 128", the next group would run into it as "1282 92 1
  // 30", giving index 1282 and losing 2:92.
  while (std::getline(all, item, ',')) {
    std::istringstream in(item);
    int k, s, d;
    std::string f;
    if (!(in >> k >> f >> s >> d)) continue;
    size_t dash = f.find('-');
    // Without a dash, find returns npos, substr takes the whole text and the run is the single
    // field f0.
    int f0 = std::stoi(f.substr(0, dash)), f1 = dash == std::string::npos ? f0 : std::stoi(f.substr(dash + 1));
    // The state index moves along with the federal field, except 999, which marks an entry without
    // a state field and must stay as it is.
    for (int x = f0; x <= f1; ++x) out.emplace_back(k, x, s, d == 999 ? 999 : d + (x - f0));
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Brings a map into the same sorted form as parse(). The type and member name are left out; other
// tests check them.
std::vector<Entry> of(const primetbl* map) {
  std::vector<Entry> out;
  for (int i = 0; map[i].fedform < kMapEnd; ++i)
    out.emplace_back(map[i].fedform, map[i].fedfld, map[i].stform, map[i].stfld);
  std::sort(out.begin(), out.end());
  return out;
}

// The federal fields and the state descriptor indices as the published maps give them.
const char* const kNY201 =
    "1 102 1 30, 1 103 1 31, 1 107 1 32, 1 108 1 33, 1 109 1 34, 1 110 1 35, 1 111 1 36,"
    "1 112 1 37, 1 114 1 38, 1 116 1 39, 1 118 1 40, 1 121 1 41, 1 122 1 42, 1 123 1 43,"
    "1 126 1 44, 1 128 1 46, 1 145 1 49, 1 177 1 91,"
    "1 0-5 1 0, 1 9-14 1 6, 1 18-21 1 12, 1 127 1 45, 1 231-240 1 130,"
    "1 7 1 27, 1 22 1 25, 1 158 1 26, 1 230 1 129, 1 79 1 86, 1 80 1 86, 1 81 1 86, 1 83 1 29,"
    "1 229 1 128,"
    "2 92 1 30, 2 93 1 31, 2 95 1 32, 2 97 1 39, 2 99 1 40, 2 100 1 43, 2 103 1 44, 2 109 1 49,"
    "2 127 1 91, 2 0-5 1 0, 2 8-13 1 6, 2 16-19 1 12, 2 154-163 1 130,"
    "2 7 1 27, 2 20 1 25, 2 153 1 129, 2 77 1 86, 2 78 1 86, 2 79 1 86, 2 81 1 29, 2 152 1 128,"
    "3 6 1 66, 3 14 1 67, 3 21 1 68, 3 32 1 69, 3 33 1 70, 3 34 1 71, 3 49 1 72, 3 54 1 73,"
    "3 55 1 74, 3 10 1 75, 18 18 1 90, 39 13 1 90,"
    "30 28 8 3, 30 29 8 5, 30 32 8 7, 30 35 8 9, 30 38 8 11, 30 41 8 13, 57 2 16 0, 57 8 16 3,"
    "43 41 1 999, 43 43 1 999, 43 44 1 999, 43 46 1 999, 44 18 1 999, 44 19 1 999";

// Several federal fields may lead to one state field: 1:79, 1:80 and 1:81 all go to 2:44, as do
// 2:77 to 2:79. With the runs expanded the list has 90 entries, the count given in kMaps.
const char* const kNY200 =
    "1 0-5 2 0, 1 9-14 2 6, 1 18-21 2 12, 2 0-5 2 0, 2 8-13 2 6, 2 16-19 2 12,"
    "1 22 2 25, 1 7 2 27, 1 83 2 29, 2 20 2 25, 2 7 2 27, 2 81 2 29,"
    "1 79 2 44, 1 80 2 44, 1 81 2 44, 2 77 2 44, 2 78 2 44, 2 79 2 44,"
    "1 229 2 76, 1 230 2 77, 1 231-240 2 78, 2 152 2 76, 2 153 2 77, 2 154-163 2 78,"
    "1 102 2 30, 1 103 2 31, 1 107 2 32, 1 108 2 33, 1 123 2 34, 1 130 2 36, 1 131 2 36,"
    "1 177 2 50, 2 92 2 30, 2 93 2 31, 2 95 2 32, 2 100 2 34, 2 109 2 36, 2 127 2 50,"
    "18 18 2 49, 39 13 2 49,"
    "43 41 2 999, 43 43 2 999, 43 44 2 999, 43 46 2 999, 44 18 2 999, 44 19 2 999";

// From 1:102 to 1:126 the state indices rise in steps of two, 37 to 65, so these fields cannot be
// written as runs. The kind 30 fields land one index lower on form 8 than in kNY201, 30:28 at 2
// instead of 3, while the kind 57 ones are the same.
const char* const kNY203 =
    "1 0-5 3 0, 1 9-14 3 6, 1 18-21 3 12, 2 0-5 3 0, 2 8-13 3 6, 2 16-19 3 12,"
    "1 22 3 25, 1 158 3 26, 1 7 3 27, 1 83 3 29, 2 20 3 25, 2 7 3 27, 2 81 3 29,"
    "1 79 3 112, 1 80 3 112, 1 81 3 112, 2 77 3 112, 2 78 3 112, 2 79 3 112,"
    "18 18 3 117, 39 13 3 117, 1 127 3 67,"
    "1 229 3 150, 1 230 3 151, 1 231-240 3 152, 2 152 3 150, 2 153 3 151, 2 154-163 3 152,"
    "1 102 3 37, 1 103 3 39, 1 107 3 41, 1 108 3 43, 1 109 3 45, 1 110 3 47, 1 111 3 49,"
    "1 112 3 51, 1 114 3 53, 1 116 3 55, 1 118 3 57, 1 121 3 59, 1 122 3 61, 1 123 3 63,"
    "1 126 3 65, 1 128 3 68, 1 145 3 73,"
    "2 92 3 37, 2 93 3 39, 2 95 3 41, 2 97 3 55, 2 99 3 57, 2 100 3 63, 2 103 3 65, 2 109 3 73,"
    "1 177 3 118, 2 127 3 118,"
    "3 6 3 92, 3 14 3 93, 3 21 3 94, 3 32 3 95, 3 33 3 96, 3 34 3 97, 3 49 3 98, 3 54 3 99,"
    "3 55 3 100, 3 10 3 101,"
    "30 28 8 2, 30 29 8 4, 30 32 8 6, 30 35 8 8, 30 38 8 10, 30 41 8 12, 57 2 16 0, 57 8 16 3,"
    "43 41 3 999, 43 43 3 999, 43 44 3 999, 43 46 3 999, 44 18 3 999, 44 19 3 999";

TEST(PrimeMaps, IndicesAreThoseOfThePublishedMaps) {
  struct Case {
    const char* name;
    const primetbl* map;
    const char* expected;
  };
  for (const Case& c : {Case{"primerNY201", primerNY201, kNY201}, Case{"primerNY200", primerNY200, kNY200},
                        Case{"primerNY203", primerNY203, kNY203}}) {
    std::vector<Entry> want = parse(c.expected), got = of(c.map);
    EXPECT_EQ(got.size(), want.size()) << c.name;
    std::vector<Entry> missing, extra;
    // set_difference needs both lists sorted, and it counts repeats: a row that is twice in the
    // map but once in the table shows up as extra. A row with a wrong state index appears in both
    // results, once as lacking and once as had.
    std::set_difference(want.begin(), want.end(), got.begin(), got.end(), std::back_inserter(missing));
    std::set_difference(got.begin(), got.end(), want.begin(), want.end(), std::back_inserter(extra));
    for (const Entry& e : missing)
      ADD_FAILURE() << c.name << " lacks " << std::get<0>(e) << ":" << std::get<1>(e) << " -> "
                    << std::get<2>(e) << ":" << std::get<3>(e);
    for (const Entry& e : extra)
      ADD_FAILURE() << c.name << " has " << std::get<0>(e) << ":" << std::get<1>(e) << " -> "
                    << std::get<2>(e) << ":" << std::get<3>(e);
  }
}

// Types of the main maps by federal kind and field: "$" amounts and so on, as published.
TEST(PrimeMaps, EntryTypes) {
  struct Case {
    int fedform, fedfld;
    char type;
  };
  const Case cases[] = {{1, 102, '$'}, {1, 0, 'A'},   {1, 127, 'A'}, {1, 7, 'B'},   {1, 22, 'B'},
                        {1, 158, 'B'}, {1, 230, 'B'}, {1, 79, 'I'},  {1, 83, 'I'},  {1, 229, 'Y'},
                        {2, 127, '$'}, {2, 152, 'Y'}, {2, 153, 'B'}, {3, 10, '$'},  {18, 18, 'I'},
                        {39, 13, 'I'}, {30, 41, '$'}, {57, 8, '$'},  {43, 41, 'U'}, {43, 43, 'V'},
                        {43, 44, 'U'}, {43, 46, 'V'}, {44, 18, 'U'}, {44, 19, 'V'}};
  for (const MapCase& m : kMaps) {
    if (m.map == primerCOMMON) continue;
    for (const Case& c : cases) {
      for (int i = 0; i < m.count; ++i) {
        // A case is checked only in maps that hold its row. 30:41, for instance, is not in
        // primerNY200, so nothing is compared there; a row that should be present but is not is
        // reported by the index test.
        if (m.map[i].fedform == c.fedform && m.map[i].fedfld == c.fedfld) {
          EXPECT_EQ(m.map[i].fedtype, c.type) << m.name << " " << c.fedform << ":" << c.fedfld;
        }
      }
    }
  }
}

TEST(PrimeMaps, CommonCodes) {
  std::vector<std::tuple<int, int, int>> want;
  // Each listed field carries code 8 and the field after it carries mark, so pairs(4, {7}, 9)
  // would want 4:7 with 8 and 4:8 with 9. The four calls give 64 entries, and the three lists
  // below add 8, 11 and 4 to reach 87.
  auto pairs = [&](int kind, std::initializer_list<int> amounts, int mark) {
    for (int a : amounts) {
      want.emplace_back(kind, a, 8);
      want.emplace_back(kind, a + 1, mark);
    }
  };
  pairs(4, {7, 11, 15, 19, 23, 27}, 9);
  pairs(4, {41, 45, 49, 53, 57, 61, 65, 69, 73, 77}, 10);
  pairs(38, {1, 4, 7, 10, 13, 16}, 9);
  pairs(38, {23, 26, 29, 32, 35, 38, 41, 44, 47, 50}, 10);
  // The first element fixes the list's type as a pair of int and char, so '?' and the small
  // numeric codes fit together. They widen to int in want, where they are compared with fedtype as
  // numbers.
  for (auto [f, c] : {std::pair{0, '?'}, {1, 21}, {35, 12}, {36, 13}, {37, 14}, {38, 15}, {39, 16}, {40, 17}})
    want.emplace_back(43, f, c);
  for (auto [f, c] : {std::pair{0, '?'}, {6, 1}, {7, 2}, {16, 12}, {17, 14}, {20, 3}, {21, 18}, {22, 19},
                      {23, 7}, {26, 20}, {29, 6}})
    want.emplace_back(44, f, c);
  for (auto [f, c] : {std::pair{0, '?'}, {3, 11}, {17, 12}, {18, 14}}) want.emplace_back(45, f, c);

  std::vector<std::tuple<int, int, int>> got;
  for (int i = 0; primerCOMMON[i].fedform < kMapEnd; ++i) {
    got.emplace_back(primerCOMMON[i].fedform, primerCOMMON[i].fedfld, primerCOMMON[i].fedtype);
    EXPECT_EQ(primerCOMMON[i].stform, 1);
    EXPECT_EQ(primerCOMMON[i].stfld, kNoField);
  }
  std::sort(want.begin(), want.end());
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, want);
}

// The search continues after the entry it found last, on the same map; -1 after the last
// match, and the next search starts from the first entry again.
TEST(PrimeMaps, SearchPosition) {
  // Rows 0 and 2 share the key 1:5, which lets a repeated search show that it moves on. The calls
  // below depend on each other's remembered position, so their order cannot be changed.
  primetbl map[] = {{1, 5, '$', 1, 30, 'N', nullptr}, {1, 6, '$', 1, 31, 'N', nullptr},
                    {1, 5, 'A', 1, 0, 'N', nullptr},  {2, 5, '$', 1, 30, 'N', nullptr},
                    {kMapEnd, 0, 0, 0, kNoField, 'N', nullptr}};
  EXPECT_EQ(srchtbl(map, 1, 5), 0);
  EXPECT_EQ(srchtbl(map, 1, 5), 2);
  EXPECT_EQ(srchtbl(map, 1, 5), -1);
  EXPECT_EQ(srchtbl(map, 1, 5), 0) << "starts over after -1";
  // Another map does not continue from this one's position.
  EXPECT_EQ(srchtbl(primerCOMMON, 4, 7), 0);
  EXPECT_EQ(srchtbl(primerCOMMON, 4, 7), -1);
  EXPECT_EQ(srchtbl(map, 1, 6), 1);
  EXPECT_EQ(srchtbl(map, 2, 5), 3) << "continues after entry 1";
  // Row 1 does match 1:6, but the previous call stopped at row 3 and the search does not wrap
  // round to it.
  EXPECT_EQ(srchtbl(map, 1, 6), -1) << "no match after entry 3";
  EXPECT_EQ(srchtbl(map, 99, 0), -1) << "the end entry itself never matches";
  EXPECT_EQ(srchtbl(map, 1, 5), 0);
  EXPECT_EQ(srchtbl(map, 7, 7), -1) << "a search without a match starts the next one over";
  // The failed search has cleared the position left at row 0; had it been kept, this call would
  // give 2.
  EXPECT_EQ(srchtbl(map, 1, 5), 0);
  // Ends on a search that fails, so that no position inside this local array is carried into a
  // later search.
  srchtbl(map, 7, 7);

  init_primed(map);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(map[i].primed, 'N');
}

}  // namespace
