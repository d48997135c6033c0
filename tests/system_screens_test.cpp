// The three system screen files as built into the program's home, loaded the way the program
// loads them: every page the program draws is there, with the fields, choices and layout its
// owner binds and runs.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "forms/NYroot.h"
#include "host_temp_dir.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "platform/video.h"
#include "screen/scnhdlr_dict.h"
#include "forms/scnhdlr_load.h"

using namespace ny92;
namespace pf = ny92::platform;

namespace {

const char* const kFiles[] = {nullptr, "NYSCRN1.S92", "NYSCRN2.S92", "NYSCRN3.S92"};

// Loads NYSCRNn.S92, copied from the build into a fresh home, into the system screen slot.
class SystemScreens : public ::testing::Test {
 protected:
  void load(int n) {
    std::ifstream in(std::string(NY92_BINARY_DIR) + "/" + kFiles[n], std::ios::binary);
    ASSERT_TRUE(in) << kFiles[n] << " is not in the build directory";
    std::ostringstream all;
    all << in.rdbuf();
    home_.put(kFiles[n], all.str());
    ASSERT_TRUE(pf::dos_init(home_.path(), ""));
    pf::install_headless();
    pf::video_reset({});
    form[0] = table4{};
    std::strcpy(screen, kFiles[n]);
    ASSERT_EQ(load_forms(0), 1) << kFiles[n] << " does not load";
  }
  test::TempDir home_;
};

int first_text(int p) { return form[0].tpg[p]; }
int end_text(int p) { return form[0].tpg[p + 1]; }
int first_field(int p) { return form[0].dpg[p]; }
int end_field(int p) { return form[0].dpg[p + 1]; }

char letter(const table1a& d) { return kFieldLetters[d.dcode & kTypeMask]; }

// The columns a text item covers when drawn (windows draw nothing in the line, "<" n c
// writes n characters, dictionary codes their words).
int shown_width(const textitem& t, bool first_of_page) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(t.text);
  int w = 0;
  if (first_of_page && p[0] == '@' && std::strlen(t.text) >= 13) p += 13;
  while (*p) {
    if (*p == '<' && p[1] && p[2]) {
      w += p[1];
      p += 3;
    } else if (*p == kArrowCode) {
      w += 3, ++p;
    } else if (*p >= kDictFirst && *p <= kDictLast) {
      const char* word = dict_word(*p++);
      w += word ? static_cast<int>(std::strlen(word)) : 1;
    } else {
      ++w, ++p;
    }
  }
  return w;
}

struct Box {
  int top, left, bottom, right;
};

// The window the first text item of page p draws, if it draws one.
bool page_window(int p, Box& b) {
  if (first_text(p) >= end_text(p)) return false;
  const char* t = tuser[first_text(p)].text;
  if (t[0] != '@' || std::strlen(t) < 13) return false;
  auto num = [&](int at) { return (t[at] - '0') * 10 + (t[at + 1] - '0'); };
  b = {num(2), num(5), num(8), num(11)};
  return true;
}

// ---- fields and choices -------------------------------------------------------------------

struct FieldSpec {
  char letter;
  int width;
  const char* label;  // "" = no label
};

std::vector<FieldSpec> rows(int n, const std::vector<FieldSpec>& row) {
  std::vector<FieldSpec> all;
  for (int i = 0; i < n; ++i) all.insert(all.end(), row.begin(), row.end());
  return all;
}
std::vector<FieldSpec> operator+(std::vector<FieldSpec> a, const std::vector<FieldSpec>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct PageSpec {
  int file, page;
  const char* hot_keys;             // the choices in order, by hot key
  std::vector<FieldSpec> fields;    // in order from dpg[page]
  int first_entry;                  // first enterable field from dpg[page]; -1 = not an entry page
};

const std::vector<FieldSpec> kNone;
const FieldSpec kDir25{'A', 25, "DIR"}, kYes{'Y', 1, ""}, kChar{'B', 1, ""};

const std::vector<PageSpec> kPages = {
    // NYSCRN1: menus, save, calculator, lists
    {1, 0, "", kNone, -1},
    {1, 1, "", kNone, -1},
    {1, 2, "12456Q", kNone, -1},
    {1, 3, "1AN23Q", kNone, -1},
    {1, 4, "", {kDir25, {'A', 8, ""}, {'A', 25, ""}}, 0},  // save_dir, cfile, cdesc
    {1, 5, "123", kNone, -1},
    {1, 6, "YN", kNone, -1},
    {1, 7, "", {{'Z', 11, ""}, {'Z', 11, ""}, {'A', 10, ""}, {'B', 1, ""}}, 2},  // memory, result, entry, operator
    {1, 8, "", std::vector<FieldSpec>{{'A', 25, ""}} +
                   rows(16, {{'B', 1, ""}, {'A', 8, ""}, {'A', 8, ""}, {'A', 5, ""}, {'A', 25, ""}}), -1},
    {1, 9, "", kNone, -1},
    {1, 10, "", std::vector<FieldSpec>{{'A', 8, ""}} +
                    rows(14, {{'B', 1, ""}, {'A', 31, ""}, {'A', 10, ""}, {'A', 3, ""}, {'A', 20, ""}}), -1},
    {1, 11, "", kNone, -1},
    {1, 12, "", std::vector<FieldSpec>{{'A', 31, ""}} + rows(13, {{'A', 3, ""}, {'A', 20, ""}}), -1},
    {1, 13, "", kNone, -1},
    {1, 14, "123Q", kNone, -1},
    {1, 15, "", {kDir25, kDir25}, 0},  // source, destination
    {1, 16, "123456789PQ", kNone, -1},
    {1, 18, "", kNone, -1},
    {1, 19, "", kNone, -1},
    {1, 20, "", kNone, -1},
    {1, 21, "", kNone, -1},
    {1, 22, "", kNone, -1},
    {1, 23, "", kNone, -1},
    {1, 24, "", kNone, -1},
    // NYSCRN2: printing
    {2, 0, "", kNone, -1},
    {2, 1, "", kNone, -1},
    {2, 2, "1234Q", {{'A', 12, ""}, {'A', 25, ""}}, -1},
    {2, 3, "1234Q", {{'A', 12, ""}, {'A', 13, ""}, {'A', 4, ""}, {'A', 20, ""}}, -1},
    {2, 4, "123456Q", kNone, -1},
    {2, 5, "", rows(55, {{'I', 3, ""}}), 0},
    {2, 6, "YN", kNone, -1},
    {2, 7, "", {{'A', 40, ""}}, 0},
    // pr_opt2, pr_opt5, pr_opt7, pr_opt12, pr_opt13, pr_opt10, d_output, pr_opt14, pr_opt3,
    // horiz_in, vert_in, pr_opt11
    {2, 8, "", {kChar, kChar, kYes, kChar, kYes, kYes, kDir25, kYes, kYes, {'A', 3, ""}, {'A', 3, ""}, kYes}, 0},
    {2, 9, "1234Q", kNone, -1},
    // NYSCRN3: options, hand-off, summary
    {3, 0, "", kNone, -1},
    {3, 1, "", kNone, -1},
    {3, 2, "123Q", kNone, -1},
    {3, 3, "", {kDir25, kDir25, kDir25, kYes, kYes, kYes, kChar}, 0},
    {3, 4, "", rows(10, {{'A', 2, ""}}), 0},
    // self_empl, name, firm, address, city, state, ZIP, EID, SSN, phone, EFIN
    {3, 5, "", {kChar, {'A', 30, ""}, {'A', 30, ""}, {'A', 30, ""}, {'A', 20, ""}, {'A', 2, ""},
                {'A', 10, ""}, {'A', 10, "EID"}, {'A', 11, "SSN"}, {'A', 12, "PH"}, {'A', 6, ""}}, 0},
    {3, 7, "", {kDir25}, 0},
    {3, 9, "", rows(13, {{'$', 12, ""}}), -1},
};

void PrintTo(const PageSpec& s, std::ostream* os) {
  *os << kFiles[s.file] << " page " << s.page;
}

class SystemScreenPages : public SystemScreens, public ::testing::WithParamInterface<PageSpec> {};

std::string page_name(const PageSpec& s) {
  return std::string(kFiles[s.file]) + " page " + std::to_string(s.page);
}

TEST_P(SystemScreenPages, HasTheFieldsAndChoicesItsOwnerUses) {
  const PageSpec& want_page = GetParam();
  SCOPED_TRACE(page_name(want_page));
  load(want_page.file);
  ASSERT_LE(want_page.page, form[0].lpg);
  ASSERT_LT(first_text(want_page.page), end_text(want_page.page)) << "the page has no text";

  ASSERT_EQ(end_field(want_page.page) - first_field(want_page.page), static_cast<int>(want_page.fields.size()));
  for (size_t i = 0; i < want_page.fields.size(); ++i) {
    const table1a& d = duser[first_field(want_page.page) + i];
    const FieldSpec& want = want_page.fields[i];
    EXPECT_EQ(letter(d), want.letter) << "field " << i;
    EXPECT_EQ(d.len, want.width) << "field " << i;
    EXPECT_STREQ(d.label ? d.label : "", want.label) << "field " << i;
    EXPECT_TRUE(d.dcode & kWindowField) << "field " << i << " is not drawn in window colours";
  }
  if (want_page.first_entry >= 0) {
    int first = first_field(want_page.page);
    while (first < end_field(want_page.page) && (duser[first].dcode & kProtected)) ++first;
    EXPECT_EQ(first - first_field(want_page.page), want_page.first_entry) << "first enterable field";
  }

  std::string keys;
  for (int t = first_text(want_page.page); t < end_text(want_page.page); ++t)
    if (text_is_choice(tuser[t])) keys += tuser[t].text[0];
  EXPECT_EQ(keys, want_page.hot_keys) << "hot keys of the choices, in order";
}

INSTANTIATE_TEST_SUITE_P(AllPages, SystemScreenPages, ::testing::ValuesIn(kPages),
                         [](const auto& info) {
                           return "NYSCRN" + std::to_string(info.param.file) + "_page" +
                                  std::to_string(info.param.page);
                         });

// ---- layout -------------------------------------------------------------------------------

// Pages drawn over another page's window, and the page whose window they use.
int base_page(int file, int p) {
  if (file == 1 && (p == 19 || p == 20 || p == 21 || p == 23)) return 22;
  if (file == 1 && (p == 11 || p == 13 || p == 24)) return 10;
  return p;
}

// The rectangle a page's window must stay inside: the region its owner clears or saves.
Box allowed_region(int file, int p) {
  if (file == 2 && p != 2 && p != 6) return {3, 13, 22, 78};  // print menu sub-screens
  if (file == 3 && p == 2) return {4, 7, 22, 74};              // options menu's saved rectangle
  return {3, 1, 22, 80};                                       // the work area
}

TEST_F(SystemScreens, EveryItemStaysInsideItsWindowAndTheWorkArea) {
  for (int n = 1; n <= 3; ++n) {
    load(n);
    for (int p = 0; p <= form[0].lpg; ++p) {
      if (first_text(p) == end_text(p) && first_field(p) == end_field(p)) continue;
      SCOPED_TRACE(std::string(kFiles[n]) + " page " + std::to_string(p));
      Box w{2, 0, 23, 81};  // without a window: rows 3-22 (page 1: rows 1-2), columns 1-80
      if (p == 1) w = {0, 0, 3, 81};
      bool windowed = p != 6 && page_window(base_page(n, p), w);
      if (windowed) {
        Box r = allowed_region(n, p);
        EXPECT_TRUE(w.top >= r.top && w.left >= r.left && w.bottom <= r.bottom && w.right <= r.right)
            << "window " << w.top << "," << w.left << "," << w.bottom << "," << w.right;
      }
      if (p == 6) continue;  // the prompt draws its own window around the question
      for (int t = first_text(p); t < end_text(p); ++t) {
        const textitem& item = tuser[t];
        int row = text_row(item), col = item.col;
        int width = shown_width(item, t == first_text(p));
        if (width == 0) continue;
        // a choice is drawn with a blank on each side
        int from = text_is_choice(item) ? col - 1 : col, to = col + width - 1 + (text_is_choice(item) ? 1 : 0);
        EXPECT_TRUE(row > w.top && row < w.bottom && from > w.left && to < w.right)
            << "text " << t - first_text(p) << " at " << row << "," << col << " width " << width;
        if (row == 1) {
          EXPECT_TRUE(col >= 20 && col + width - 1 <= 65) << "row 1 title at " << col;
        }
      }
      for (int f = first_field(p); f < end_field(p); ++f) {
        const table1a& d = duser[f];
        bool entered = !(d.dcode & kProtected);  // drawn with a blank on each side while edited
        int from = entered ? d.dcol - 1 : d.dcol, to = d.dcol + d.len - 1 + (entered ? 1 : 0);
        EXPECT_TRUE(d.drow > w.top && d.drow < w.bottom && from > w.left && to < w.right)
            << "field " << f - first_field(p) << " at " << int(d.drow) << "," << int(d.dcol);
      }
    }
  }
}

TEST_F(SystemScreens, ChoiceHotKeysAreUniqueOnEveryMenu) {
  for (int n = 1; n <= 3; ++n) {
    load(n);
    for (int p = 0; p <= form[0].lpg; ++p) {
      if (n == 1 && p == 17) continue;  // the forms list: entries are filled and picked by position
      std::set<char> seen;
      for (int t = first_text(p); t < end_text(p); ++t)
        if (text_is_choice(tuser[t])) {
          EXPECT_TRUE(seen.insert(tuser[t].text[0]).second)
              << kFiles[n] << " page " << p << ": hot key " << tuser[t].text[0] << " twice";
        }
    }
  }
}

TEST_F(SystemScreens, HelpPageLeavesTheKeyHelpLinesFree) {
  // The help routine writes the help of F1-F10 at rows 4-13 from column 8; the longest
  // help line is 37 characters.
  for (int n = 1; n <= 3; ++n) {
    load(n);
    for (int t = first_text(0); t < end_text(0); ++t) {
      const textitem& item = tuser[t];
      int row = text_row(item), from = item.col, to = item.col + shown_width(item, false) - 1;
      if (row >= 4 && row <= 13) {
        EXPECT_TRUE(to < 8 || from > 44) << kFiles[n] << ": help text at " << row << "," << from;
      }
    }
    EXPECT_EQ(end_field(0), first_field(0)) << kFiles[n] << ": the help page has no fields";
  }
}

TEST_F(SystemScreens, CalculatorWindowIsTheRegionTheCalculatorClears) {
  load(1);
  Box w{};
  ASSERT_TRUE(page_window(7, w));
  EXPECT_EQ(w.top, 8);
  EXPECT_EQ(w.left, 27);
  EXPECT_EQ(w.bottom, 20);
  EXPECT_EQ(w.right, 51);
}

TEST_F(SystemScreens, PromptPageStartsWithTheQuestionAndFitsTheNarrowestQuestion) {
  // The shortest question the system asks, "Are you sure you want to delete?", has 32
  // characters: its window spans rows 9-13, columns 22-58.
  constexpr int kShortest = 32;
  for (int n : {1, 2}) {
    load(n);
    SCOPED_TRACE(kFiles[n]);
    ASSERT_LT(first_text(6), end_text(6));
    EXPECT_FALSE(text_is_choice(tuser[first_text(6)]));
    for (int t = first_text(6) + 1; t < end_text(6); ++t) {
      const textitem& item = tuser[t];
      int width = shown_width(item, false);
      EXPECT_TRUE(text_row(item) > 9 && text_row(item) < 13);
      EXPECT_GT(item.col - 1, 38 - kShortest / 2);
      EXPECT_LT(item.col + width, kShortest / 2 + 42);
    }
  }
}

TEST_F(SystemScreens, FormsListHasFourHeadingsThenOneEntryPerForm) {
  load(1);
  int entries = 0;
  while (display_seq[entries] != 0xFF) ++entries;
  ASSERT_EQ(end_text(17) - first_text(17), 4 + entries);
  for (int t = first_text(17); t < first_text(17) + 4; ++t) EXPECT_FALSE(text_is_choice(tuser[t]));
  for (int t = first_text(17) + 4; t < end_text(17); ++t) EXPECT_TRUE(text_is_choice(tuser[t]));
  // Row 6, columns 32-72, is where the list writes the highlighted form's full name.
  for (int t = first_text(17); t < end_text(17); ++t) {
    const textitem& item = tuser[t];
    int from = item.col, to = item.col + shown_width(item, t == first_text(17)) - 1;
    if (text_row(item) == 6) {
      EXPECT_TRUE(to < 32 || from > 72) << "text " << t - first_text(17);
    }
  }
}

TEST_F(SystemScreens, ListWindowsCarryThePageMarksOnTheirBottomLine) {
  // "PGUP" and "PGDN" are written on row 22: columns 11-14 and 17-20 for the returns and
  // copies lists, 22-25 and 28-31 for the copy window.
  struct Case {
    int page, from, to;
  };
  load(1);
  for (Case c : {Case{8, 11, 20}, Case{10, 11, 20}, Case{12, 22, 31}}) {
    Box w{};
    ASSERT_TRUE(page_window(c.page, w)) << "page " << c.page;
    EXPECT_EQ(w.bottom, 22) << "page " << c.page;
    EXPECT_TRUE(w.left < c.from && w.right > c.to) << "page " << c.page;
  }
}

}  // namespace
