// The form handler driven by key scripts on the real catalogue, form screens and menu screens:
// the drawn form, paging, the override toggle, F6 and the forms list, unwinding with Alt+Q and
// from the forms list, leaving an empty LIST, leaving the main form, finding the own copy again
// after deletions, and pages without an enterable field.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "calc/recalc0.h"
#include "copies_fixture.h"
#include "files/save.h"
#include "session/status.h"
#include "screen/keycodes.h"
#include "screen/scnhdlr_disp.h"
#include "screen/scnhdlr_entry.h"
#include "screen/scnhdlr_input.h"
#include "screen/chgdsply.h"
#include "session/copy_keep.h"
#include "session/formhdlr.h"

using namespace ny92;
namespace pf = ny92::platform;

namespace {

const char kQuestion[] = "OK to quit without saving tax return?";

class FormHandler : public ny92::testing::CopiesFixture {
 protected:
  void SetUp() override { open_home(ny92::testing::home_file("NY92.S92")); }
  void TearDown() override {
    std::memcpy(whole_dol, whole_, sizeof whole_dol);
    std::memcpy(auto_skip, skip_, sizeof auto_skip);
    delete_list = list_before_;
    exit_flag = 0;
    CopiesFixture::TearDown();
  }

  // The program's home with these form screens and the real menu screens loaded in slot 0,
  // and a fresh IT-201 return.
  void open_home(const std::string& screens) {
    install(screens);
    for (const char* f : {"NYSCRN1.S92", "NYSCRN2.S92", "NYSCRN3.S92"})
      tmp.put(std::string("c/") + f, ny92::testing::home_file(f));
    std::strcpy(screen, menuscr);
    ASSERT_EQ(load_forms(0), 1);
    std::memcpy(whole_, whole_dol, sizeof whole_dol);
    std::memcpy(skip_, auto_skip, sizeof auto_skip);
    std::strcpy(whole_dol, "N");
    std::strcpy(auto_skip, "N");
    new_str(cfile, "TAX     ", 8);
    exit_flag = 0;
    saved = 1;
    start_return(1);
  }

  pf::HeadlessBackend& keys() { return static_cast<pf::HeadlessBackend&>(pf::backend()); }

  // Runs the handler on entry e with the script; true when it returned, false when it was
  // still waiting for a key when the script ran out.
  bool run(int e, const std::string& script) {
    keys().push_script(script);
    try {
      form_handler(e);
      EXPECT_EQ(keys().pending(), 0u) << "keys left over after the handler returned";
      return true;
    } catch (const pf::OutOfKeys&) {
      return false;
    }
  }

  // Keys that move from the opening field of a copy of kind to field: the field's page by
  // its Alt key, then Enter from field to field.
  static std::string path_to(int kind, int field) {
    EXPECT_EQ(load_forms(kind), 1);
    int page = setpage(kind, field);
    static const char* const kPages = "1234567890-=";
    std::string s = std::string("Alt+") + kPages[page - 1];
    int f = first_field(kind, page);
    for (int steps = 0; f != field && steps < kMaxItems; ++steps) {
      s += " Enter";
      f = next_field(kind, page, f);
    }
    EXPECT_EQ(f, field) << "field " << field << " cannot be reached";
    return s;
  }

  static std::string row(int r) { return pf::screen_row(r); }
  static bool screen_has(const std::string& text) { return pf::screen_text().find(text) != std::string::npos; }

  char whole_[sizeof whole_dol]{}, skip_[sizeof auto_skip]{};
  copy_list_fn list_before_ = delete_list;
};

// ---- the drawn form ---------------------------------------------------------------------------

TEST_F(FormHandler, OpensTheMainFormWithTitleFileNamePageCounterAndTaxLine) {
  EXPECT_FALSE(run(0, ""));
  std::string title = form[1].longdesc;
  int col = (80 - static_cast<int>(title.size())) / 2;
  EXPECT_EQ(row(1).substr(col - 1, title.size()), title);
  EXPECT_EQ(row(1).substr(54, 10), "[TAX     ]");
  EXPECT_EQ(pf::screen_attr(1, 55), c_hightext);
  EXPECT_EQ(row(24).substr(68, 11), "PG  1 of  7");
  EXPECT_EQ(pf::screen_attr(24, 69), c_status);
  EXPECT_NE(row(24).find("TAX = "), std::string::npos) << row(24);
  EXPECT_EQ(row(25).substr(0, 16), "F1 Help F2 Save ");
  EXPECT_NE(row(25).find("F9Ovride"), std::string::npos) << row(25);
  EXPECT_NE(row(25).find("F0Return"), std::string::npos) << row(25);
}

// Row 2 as this page of kind should show it: the system title line where the page has no
// text on row 2, else the rule with the page's own row-2 texts and fields on it (their cells
// found by drawing the page over a sentinel).
std::string clean_row2(int kind, int page) {
  constexpr int kSentinel = 1;
  std::string own(80, '\0');
  scr_putcm(2, 1, kSentinel, 80);
  set_addr(kind);
  scr_dsply(kind, page, 1);
  bool titled = false;
  for (int c = 1; c <= 80; ++c) {
    own[c - 1] = static_cast<char>(scr_getc(2, c));
    titled = titled || own[c - 1] != kSentinel;
  }
  std::string want(80, static_cast<char>(0xCD));  // the rule
  if (titled) {
    for (int c = 0; c < 80; ++c)
      if (own[c] != kSentinel) want[c] = own[c];
  } else {
    set_addr(0);
    scr_dsply(0, 1, 1);
    for (int c = 1; c <= 80; ++c) want[c - 1] = static_cast<char>(scr_getc(2, c));
  }
  return want;
}

std::string video_row(int r) {
  std::string s(80, ' ');
  for (int c = 1; c <= 80; ++c) s[c - 1] = static_cast<char>(scr_getc(r, c));
  return s;
}

// Rows 1 and 2 of every page of every form screen, drawn in full and again by F4: row 1 holds
// the whole title, a blank, then "[TAX     ]"; row 2 the page's own title on the rule, with no
// fragment of the system title.
TEST_F(FormHandler, EveryPageOfEveryFormHasCleanTitleRows) {
  static const char* const kPages = "1234567890-=";
  for (int kind = 1; kind < kFormKinds; ++kind) {
    start_return(kind <= 3 ? kind : 1);
    fNY201.line1 = 20000000;  // income for which WS2 stays in the return
    int e = kind <= 3 ? 0 : newentry(kind, 0, 22);
    ASSERT_GE(e, 0) << kind;
    ASSERT_EQ(load_forms(kind), 1);
    ASSERT_LE(form[kind].lpg, 12);
    const std::string title = form[kind].longdesc;
    for (int page = 1; page <= form[kind].lpg; ++page) {
      for (const char* then : {"", " F4"}) {
        SCOPED_TRACE(title + " page " + std::to_string(page) + then);
        EXPECT_FALSE(run(e, std::string("Alt+") + kPages[page - 1] + then));
        std::string r1 = video_row(1), r2 = video_row(2);
        size_t end = r1.find_last_not_of(' ', 53);
        size_t start = r1.find_first_not_of(' ');
        ASSERT_NE(end, std::string::npos) << r1;
        EXPECT_EQ(r1.substr(start, end + 1 - start), title) << r1;
        EXPECT_LT(end, 53u) << "a blank before the file name: " << r1;
        EXPECT_EQ(r1.substr(54, 10), "[TAX     ]") << r1;
        EXPECT_EQ(r2, clean_row2(kind, page)) << row(2);
      }
    }
  }
}

// NYC-203's check boxes keep their brackets once marked, beside boxes still empty; so does
// the copy's one-character answer box.
TEST_F(FormHandler, CheckBoxesKeepTheirBracketsWhenMarked) {
  int e = newentry(9, 0, 106);
  ASSERT_GE(e, 1);
  EXPECT_FALSE(run(e, "\"1\" Tab \"X\" Tab Tab"));
  EXPECT_EQ(row(3).substr(75, 3), "[1]") << row(3);
  EXPECT_EQ(row(5).substr(61, 15), "Yes [X]  No [ ]") << row(5);
  EXPECT_EQ(row(8).substr(61, 15), "Yes [ ]  No [ ]") << row(8);
}

TEST_F(FormHandler, TabStoresWithoutRedrawAndF4RecalculatesOntoTheStatusLine) {
  std::string wages = path_to(1, 30) + " \"25000\" Tab";
  EXPECT_FALSE(run(0, wages));
  EXPECT_EQ(fNY201.line1, 2500000);
  EXPECT_EQ(fNY201.tottax, 0) << "Tab moves on without recalculating";
  EXPECT_FALSE(run(0, wages + " F4"));
  char amount[16];
  ftoa(fNY201.tottax, amount, 10, 2);
  EXPECT_GT(fNY201.tottax, 0);
  EXPECT_EQ(row(24).substr(3, 6), "TAX = ");
  EXPECT_EQ(row(24).substr(14, 10), amount);
}

TEST_F(FormHandler, PageKeysStopAtTheLastPage) {
  int att = add_form(5);
  ASSERT_GT(att, 0);
  ASSERT_EQ(form[5].lpg, 3);
  struct TestCase {
    const char* keys;
    int page;
  } cases[] = {{"Alt+=", 3}, {"Alt+2", 2}, {"Alt+3", 3}, {"Alt+9", 3}, {"Alt+3 Alt+1", 1},
               {"PgDn", 2}, {"PgUp", 3}, {"Alt+3 PgDn", 1}};
  for (const TestCase& c : cases) {
    EXPECT_FALSE(run(att, c.keys));
    char want[16];
    std::snprintf(want, sizeof want, "PG %2d of  3", c.page);
    EXPECT_EQ(row(24).substr(68, 11), want) << c.keys;
  }
}

TEST_F(FormHandler, ARefusedEntryKeepsTheCursorOnItsField) {
  // The birth date (MDY): month 13 is refused with message 31 and Tab is dropped; the date
  // typed again goes into the same field.
  std::string date = path_to(1, 5) + " \"139950\" Tab";
  EXPECT_FALSE(run(0, date));
  EXPECT_EQ(shown(), text_of(31));
  EXPECT_FALSE(run(0, date + " \"010150\" Tab"));
  EXPECT_EQ(std::string(fNY201.ydob, 8), "01/01/50");
  EXPECT_EQ(row(24).substr(3, 6), "TAX = ") << "the message gave way to the TAX line";
  EXPECT_EQ(std::string(fNY201.sname, 6), "      ") << "nothing was typed into the next field";
}

// ---- F9 -----------------------------------------------------------------------------------------

TEST_F(FormHandler, OverrideToggleOnlyOnLinesMarkedCOrO) {
  // Page 3 of IT-201: one field with "C" three columns to its left, one with neither.
  EXPECT_FALSE(run(0, "Alt+3"));
  ASSERT_EQ(load_forms(1), 1);
  int marked = -1, plain = -1;
  for (int f = form[1].dpg[3]; f < form[1].dpg[4]; ++f) {
    if (dsupp[f].dcode & kProtected) continue;
    int ch = pf::screen_char(dsupp[f].drow, dsupp[f].dcol - 3);
    if (ch == 'C' && marked < 0) marked = f;
    if (ch != 'C' && ch != 'O' && ch != '*' && plain < 0) plain = f;
  }
  ASSERT_GE(marked, 0);
  ASSERT_GE(plain, 0);
  int nyc = newentry(9, 0, 106);  // line 62 with a NYC-203 attached shows "*"
  ASSERT_GT(nyc, 0);

  struct TestCase {
    int field;
    const char* presses;
    int flag;   // expected flag byte
    char mark;  // expected character three columns left
  } cases[] = {
      {marked, "F9", 0x80, 'O'},
      {marked, "F9 F9", 0, 'C'},
      {plain, "F9", 0, '\0'},
      {106, "F9", nyc, '*'},
  };
  for (const TestCase& c : cases) {
    SCOPED_TRACE("field " + std::to_string(c.field) + " " + c.presses);
    pNY201[c.field] = static_cast<uint8_t>(c.field == 106 ? nyc : 0);
    saved = 1;
    EXPECT_FALSE(run(0, path_to(1, c.field) + " " + c.presses));
    EXPECT_EQ(pNY201[c.field], c.flag);
    const table1a& d = dsupp[c.field];
    if (c.mark) {
      EXPECT_EQ(pf::screen_char(d.drow, d.dcol - 3), c.mark);
    }
    if (c.mark == 'O') {
      EXPECT_EQ(pf::screen_attr(d.drow, d.dcol - 3), c_hightext);
    }
    if (c.mark == 'C') {
      EXPECT_EQ(pf::screen_attr(d.drow, d.dcol - 3), c_normtext);
    }
    EXPECT_EQ(saved, c.mark == 'O' || c.mark == 'C' ? 0 : 1) << "an override is a change";
  }
  pNY201[106] = static_cast<uint8_t>(nyc);
}

// ---- the calculator and the summary --------------------------------------------------------

// The field of kind's screen bound to member p.
int field_bound_to(int kind, const void* p) {
  EXPECT_EQ(load_forms(kind), 1);
  for (int f = 0; f <= form[kind].dsize && form[kind].dsize != 255; ++f)
    if (dsupp[f].uval.any == p) return f;
  ADD_FAILURE() << "no field of kind " << kind << " is bound there";
  return -1;
}

TEST_F(FormHandler, PlusTransfersTheCalculatorResultOnlyIntoMoneyFields) {
  // 10 * 3 Enter, then F9 (transfer): 30 dollars into a money line; a percent field and a
  // text field run the calculator but keep their values.
  int int214 = add_form(7);
  ASSERT_GT(int214, 0);
  const std::string calc = " + \"10\" * \"3\" Enter F9";
  EXPECT_FALSE(run(0, path_to(1, 30) + calc));
  EXPECT_EQ(fNY201.line1, 3000);
  EXPECT_EQ(saved, 0);
  EXPECT_NE(row(1).find(form[1].longdesc), std::string::npos) << "the form is drawn again";

  new_str(fNY201.yname, "JOHN", 20);
  EXPECT_FALSE(run(0, path_to(1, 0) + calc));
  EXPECT_STREQ(fNY201.yname, "JOHN");

  int pct = field_bound_to(7, &u.fNY214.prop23pct);
  ASSERT_GE(pct, 0);
  u.fNY214.prop23pct = 1234;
  EXPECT_FALSE(run(int214, path_to(7, pct) + calc));
  ASSERT_EQ(load_forms(7), 1);
  EXPECT_EQ(u.fNY214.prop23pct, 1234);
}

TEST_F(FormHandler, AltTShowsTheSummaryAndAnyKeyComesBackToTheForm) {
  fNY201.line1 = 2500000;
  EXPECT_FALSE(run(0, "Alt+T"));
  EXPECT_TRUE(screen_has("TAX SUMMARY"));
  std::strcpy(screen, menuscr);  // the run stopped inside the summary, on its screens
  form[0].inuse = 0;
  ASSERT_EQ(load_forms(0), 1);
  EXPECT_FALSE(run(0, "Alt+T x"));
  EXPECT_FALSE(screen_has("TAX SUMMARY"));
  EXPECT_NE(row(1).find(form[1].longdesc), std::string::npos) << row(1);
  EXPECT_EQ(std::string(screen), menuscr) << "the menu screens are back in the system slot";
}

// ---- F6 -----------------------------------------------------------------------------------------

TEST_F(FormHandler, F6OnALineWithoutSupportingFormShowsMessage15) {
  EXPECT_FALSE(run(0, "F6"));
  EXPECT_EQ(shown(), text_of(15));
  EXPECT_EQ(ctr5, 0);
}

TEST_F(FormHandler, F6OnAMultiCopyLineReopensTheCopyWindowWhileCopiesAreAllowed) {
  // NYC-203 allows two copies. The window's "New Copy" opens copy 1; leaving it opens the
  // window again. Once both copies exist, leaving the second goes straight back to the form.
  std::string line = path_to(1, 106) + " F6";
  EXPECT_FALSE(run(0, line + " Enter"));
  EXPECT_NE(row(1).find(form[9].longdesc), std::string::npos) << row(1);
  ASSERT_EQ(ctr5, 1);
  EXPECT_EQ(actforms[1].aform, 9);
  EXPECT_EQ(pNY201[106], 1);
  // Leaving copy 1 (its "EE" line became "1": the return is unsaved) opens the window again;
  // its Esc goes back to the form and only the next Esc asks the question.
  EXPECT_FALSE(run(0, line + " Enter Esc Esc"));
  EXPECT_FALSE(screen_has(kQuestion)) << "the window did not open again";
  EXPECT_FALSE(run(0, line + " Enter Esc Esc Esc"));
  EXPECT_TRUE(screen_has(kQuestion));
  EXPECT_EQ(ctr5, 1) << "Enter on copy 1's row opens it";
  EXPECT_FALSE(run(0, line + " Down Enter Esc Esc"));  // copy 2, then no window
  EXPECT_TRUE(screen_has(kQuestion)) << "the window opened again with no copy left";
  EXPECT_EQ(ctr5, 2);
  EXPECT_EQ(actforms[2].aform, 9);
  EXPECT_EQ(actforms[2].copy, 2);
}

// ---- leaving ------------------------------------------------------------------------------------

TEST_F(FormHandler, EscOnTheMainFormAsksOnlyWhenUnsaved) {
  struct TestCase {
    char saved;
    const char* keys;
    bool returns;
    bool asked;
  } cases[] = {
      {1, "Esc", true, false},
      {1, "F10", true, false},
      {0, "Esc", false, true},  // the question waits for its answer
      {0, "Esc Y", true, true},
      {0, "F10 y", true, true},
  };
  for (const TestCase& c : cases) {
    SCOPED_TRACE(std::string(c.keys) + (c.saved ? " saved" : " unsaved"));
    saved = c.saved;
    EXPECT_EQ(run(0, c.keys), c.returns);
    EXPECT_EQ(screen_has(kQuestion), c.asked);
    if (c.returns && c.asked) {
      EXPECT_EQ(shown(), "") << "the status line is cleared";
    }
  }
}

TEST_F(FormHandler, LeavingAnEmptyListDeletesItAndClearsItsLine) {
  struct TestCase {
    const char* keys;  // from the list's first field (its description)
    bool deleted;
  } cases[] = {
      {"Esc", true},
      {"F10", true},
      {"\"Groceries\" Enter Esc", true},  // only the header's description
      {"Enter \"Bread\" Enter Esc", false},
      {"Enter Enter \"12.50\" Enter Esc", false},
  };
  for (const TestCase& c : cases) {
    SCOPED_TRACE(c.keys);
    start_return(1);
    int list = newentry(17, 0, 30);
    ASSERT_EQ(list, 1);
    ASSERT_EQ(pNY201[30], 1);
    EXPECT_TRUE(run(list, c.keys));
    if (c.deleted) {
      EXPECT_EQ(ctr5, 0);
      EXPECT_EQ(form[17].inuse, 0);
      EXPECT_EQ(pNY201[30], 0);
    } else {
      EXPECT_EQ(ctr5, 1);
      EXPECT_EQ(actforms[1].aform, 17);
      EXPECT_EQ(pNY201[30], 1);
    }
  }
}

TEST_F(FormHandler, ListTotalShowsAtTheTotalLineAndFeedsTheParentLine) {
  int list = newentry(17, 0, 30);
  ASSERT_EQ(list, 1);
  EXPECT_FALSE(run(list, "Enter Enter \"12.50\" Enter Enter \"100\" Enter"));
  ASSERT_EQ(load_forms(17), 1);
  const table1a& total = dsupp[1];
  EXPECT_EQ(row(total.drow).substr(total.dcol - 1, total.len), "      112.50");
  EXPECT_EQ(u.fLIST.ltot, 11250);
  EXPECT_TRUE(run(list, "Esc"));
  EXPECT_EQ(fNY201.line1, 11250);
}

// F6 on a line holding a typed amount, or the forms list (F8) adding the line's form, attaches
// a new copy, whose computation takes the line over while it is open. Left empty, the copy is
// dropped and the line holds what was typed (both columns of IT-203 line 1, no "*"); filled,
// the line is what the copy computes.
TEST_F(FormHandler, AnEmptyNewCopyGivesTheLineBackItsTypedAmount) {
  // The forms list in display order: IT-200, IT-201, IT-203, IT-201-ATT, IT-203-ATT, NYA, ...
  // NYC-203 twelfth.
  std::string down5, down11;
  for (int i = 0; i < 5; ++i) down5 += " Down";
  for (int i = 0; i < 11; ++i) down11 += " Down";
  const std::string list_nya = "F8" + down5 + " Enter ", list_nyc203 = "F8" + down11 + " Enter ";
  struct TestCase {
    const char* what;
    int main_kind;
    int32_t xNY201::*line;    // the line F6 is pressed on
    int32_t xNY201::*column;  // its second column, or null
    std::string keys;         // from the line: the copy opened, worked on and left
    bool dropped;
    int32_t line_after, column_after;
  } cases[] = {
      {"IT-203 Schedule A, left at once", 3, &xNY201::line1, &xNY201::line1a, "F6 F10", true, 8000000, 6000000},
      {"IT-203 Schedule A, moved through", 3, &xNY201::line1, &xNY201::line1a, "F6 Tab Tab PgDn Esc", true, 8000000, 6000000},
      {"IT-203 Schedule A, wages typed", 3, &xNY201::line1, &xNY201::line1a, "F6 \"500\" Enter F10", false, 50000, 0},
      {"IT-201 WS1 on line 74", 1, &xNY201::estpaid, nullptr, "F6 Esc", true, 8000000, 0},
      {"IT-201 WS1, a payment typed", 1, &xNY201::estpaid, nullptr, "F6 \"25\" Enter Esc", false, 2500, 0},
      {"IT-201 IT-214 on line 70", 1, &xNY201::proptaxcred, nullptr, "F6 Esc", true, 8000000, 0},
      {"IT-201 NYC-203 by New Copy", 1, &xNY201::line62, nullptr, "F6 Enter Esc Esc", true, 8000000, 0},
      {"IT-203 Schedule A from the forms list, left at once", 3, &xNY201::line1, &xNY201::line1a,
       list_nya + "F10 Esc", true, 8000000, 6000000},
      {"IT-203 Schedule A from the forms list, wages typed", 3, &xNY201::line1, &xNY201::line1a,
       list_nya + "\"500\" Enter F10 Esc", false, 50000, 0},
      {"IT-201 NYC-203 from the forms list by New Copy", 1, &xNY201::line62, nullptr,
       list_nyc203 + "Enter Esc Esc Esc", true, 8000000, 0},
  };
  for (const TestCase& c : cases) {
    SCOPED_TRACE(c.what);
    start_return(c.main_kind);
    ASSERT_EQ(load_forms(c.main_kind), 1);
    int line = -1;
    for (int i = 0; i <= form[c.main_kind].dsize; ++i)
      if (dsupp[i].uval.dval == &(fNY201.*c.line)) line = i;
    ASSERT_GE(line, 0);
    fNY201.line1 = 8000000;  // income enough for every computation to give amounts of its own
    fNY201.*c.line = 8000000;
    if (c.column) fNY201.*c.column = 6000000;
    saved = 0;
    EXPECT_FALSE(run(0, path_to(c.main_kind, line) + " " + c.keys));
    EXPECT_NE(row(1).find(form[c.main_kind].longdesc), std::string::npos) << "back on the main form";
    EXPECT_EQ(ctr5, c.dropped ? 0 : 1);
    EXPECT_EQ(pNY201[line] != 0, !c.dropped) << "the line's link to the copy";
    EXPECT_EQ(fNY201.*c.line, c.line_after);
    if (c.column) {
      EXPECT_EQ(fNY201.*c.column, c.column_after);
    }
    const table1a& d = dsupp[line];
    EXPECT_EQ(row(d.drow)[d.dcol - 4] == '*', !c.dropped) << row(d.drow);
  }
}

// What "empty" means for a copy of every supporting kind: its record as first shown, on a
// return with income (so that the computation gives it amounts and default answers of its
// own), is empty; one enterable field typed, or one override set, makes it filled.
TEST_F(FormHandler, AFreshCopyOfEveryKindIsEmptyAndOneTypedFieldFillsIt) {
  for (int kind = 4; kind <= 18; ++kind) {
    SCOPED_TRACE(form[kind].longdesc);
    start_return(kind == 6 || kind == 11 ? 3 : 1);
    fNY201.line1 = 8000000;
    fNY201.filstat = '2';
    int e = kind == 17 ? newentry(17, 0, 30) : add_form(kind);
    ASSERT_GT(e, 0);
    calc_all();
    ASSERT_EQ(load_forms(kind), 1);
    ASSERT_EQ(load_data(kind, e), 1);
    const FreshCopy fresh = fresh_copy(kind);
    if (kind == 9 || kind == 10) {
      (kind == 9 ? u.fNYC203.nycwho : u.fNYY203.ywho) = '1';  // what its entry check gives a blank
    }
    EXPECT_TRUE(copy_is_empty(kind, fresh));
    int typed = first_field(kind, 1);
    while (typed >= 0 && !dsupp[typed].uval.any) typed = next_field(kind, 1, typed);
    ASSERT_GE(typed, 0);
    const table1a& d = dsupp[typed];
    switch (decode_type(d.dcode)) {
      case 'A': case 'B': case 'Y': d.uval.sval[0] = '2'; break;
      case 'I': *d.uval.ival = 3; break;
      default: *d.uval.dval = 300; break;
    }
    EXPECT_FALSE(copy_is_empty(kind, fresh)) << "field " << typed << " typed";
    std::memcpy(record_of(kind), fresh.record.data(), fresh.record.size());
    EXPECT_TRUE(copy_is_empty(kind, fresh)) << "typed back as it was";
    actp[typed] = 0x80;
    EXPECT_FALSE(copy_is_empty(kind, fresh)) << "an override set";
    actp[typed] = 0;
  }
}

// WS2 asked for by F6 on line 51 or from the forms list while the income does not need it:
// our message on the status line, no copy added, the screen as it was (the form, or the list).
TEST_F(FormHandler, WorksheetTwoNotNeededSaysSoAndLeavesTheScreen) {
  const std::string needed_only = "Worksheet 2 is needed only for income over $100,000";
  struct TestCase {
    int main_kind, line51;
  } cases[] = {{1, 89}, {3, 115}};
  for (const TestCase& c : cases) {
    SCOPED_TRACE(c.main_kind);
    start_return(c.main_kind);
    ASSERT_EQ(load_forms(c.main_kind), 1);
    ASSERT_EQ(dsupp[c.line51].supform, 15);
    EXPECT_FALSE(run(0, path_to(c.main_kind, c.line51) + " F6"));
    EXPECT_EQ(shown(), needed_only);
    EXPECT_EQ(ctr5, 0);
    EXPECT_NE(row(1).find(form[c.main_kind].longdesc), std::string::npos) << row(1);
    // WS2 is the 15th form of the list.
    std::string down;
    for (int i = 0; i < 14; ++i) down += " Down";
    EXPECT_FALSE(run(0, "F8" + down + " Enter"));
    EXPECT_EQ(shown(), needed_only);
    EXPECT_EQ(ctr5, 0);
    EXPECT_TRUE(screen_has(form[15].longdesc)) << "the forms list stays: " << pf::screen_text();
    EXPECT_TRUE(screen_has(form[12].longdesc)) << pf::screen_text();
  }
}

// ---- unwinding ----------------------------------------------------------------------------------

// Main form, IT-201-ATT on its line, IT-112-R on the attachment's line 1.
class ThreeLevels : public FormHandler {
 protected:
  void SetUp() override {
    FormHandler::SetUp();
    ASSERT_EQ(add_form(4), 2);  // the attachment (entry 1) is added first
    ASSERT_EQ(actforms[1].aform, 5);
    down_ = path_to(1, 96) + " F6 " + path_to(5, 0) + " F6";
  }
  std::string down_;
};

TEST_F(ThreeLevels, AltQLeavesTheSupportingFormsAndAsksOnceOnTheMainForm) {
  saved = 1;
  EXPECT_TRUE(run(0, down_ + " Alt+Q"));
  EXPECT_FALSE(screen_has(kQuestion));
  EXPECT_EQ(ctr5, 2) << "nothing is deleted on the way out";

  saved = 0;
  EXPECT_TRUE(run(0, down_ + " Alt+Q Y"));  // a second question would run out of keys
  EXPECT_TRUE(screen_has(kQuestion));
  EXPECT_EQ(exit_flag, 0);
}

TEST_F(ThreeLevels, AltQOnTheDeepestFormWaitsForTheMainFormsQuestion) {
  saved = 0;
  EXPECT_FALSE(run(0, down_ + " Alt+Q"));
  EXPECT_TRUE(screen_has(kQuestion));
}

TEST_F(ThreeLevels, PickingTheMainFormInTheFormsListUnwindsAndStaysThere) {
  // F8 from IT-112-R: the list starts on IT-200; Down goes to IT-201.
  saved = 1;
  EXPECT_FALSE(run(0, down_ + " F8 Down Enter"));
  EXPECT_NE(row(1).find(form[1].longdesc), std::string::npos) << row(1);
  EXPECT_EQ(row(24).substr(68, 11), "PG  5 of  7") << "the main form's page where F6 was pressed";
  EXPECT_EQ(exit_flag, 0);
  EXPECT_TRUE(run(0, down_ + " F8 Down Enter Esc"));  // the main form was still open
}

TEST_F(FormHandler, FormsListOpensASingleCopyFormAndComesBack) {
  // IT-201-ATT is the fourth entry of the list (IT-200, IT-201, IT-203, IT-201-ATT): added
  // and opened; Esc in it comes back to the list, Esc there to the main form.
  EXPECT_FALSE(run(0, "F8 Down Down Down Enter"));
  EXPECT_EQ(actforms[1].aform, 5);
  EXPECT_NE(row(1).find(form[5].longdesc), std::string::npos) << row(1);
  saved = 1;
  EXPECT_TRUE(run(0, "F8 Down Down Down Enter Esc Esc Esc"));
  EXPECT_EQ(ctr5, 1);
}

TEST_F(FormHandler, FormsListRefusesFormsThatCannotBeAdded) {
  // IT-200 on an IT-201 return: message 23; IT-203-ATT: message 27.
  EXPECT_FALSE(run(0, "F8 Enter"));
  EXPECT_EQ(shown(), text_of(23));
  EXPECT_FALSE(run(0, "F8 Down Down Down Down Enter"));
  EXPECT_EQ(shown(), text_of(27));
  EXPECT_EQ(ctr5, 0);
}

TEST_F(FormHandler, ReviewListOpensTheFirstMarkedRowButNotTheMainForm) {
  // Rows: IT-201 (the main form), then IT-201-ATT. Enter marks the current row when none is.
  ASSERT_EQ(add_form(5), 1);
  EXPECT_FALSE(run(0, "Alt+R Down Enter"));
  EXPECT_NE(row(1).find(form[5].longdesc), std::string::npos) << row(1);
  EXPECT_FALSE(run(0, "Alt+R Enter"));
  EXPECT_NE(row(1).find(form[1].longdesc), std::string::npos) << "the main form's row opens nothing";
  EXPECT_FALSE(run(0, "Alt+R Esc"));
  EXPECT_NE(row(1).find(form[1].longdesc), std::string::npos) << row(1);
  saved = 1;
  EXPECT_TRUE(run(0, "Alt+R Down Enter Esc Esc"));  // back from the attachment, then leave
}

TEST_F(FormHandler, ReviewListShowsTheDescriptionJustTyped) {
  int list = newentry(17, 0, 30);
  ASSERT_EQ(list, 1);
  EXPECT_FALSE(run(list, "\"Groceries\" Enter Enter \"12.50\" Enter Alt+R"));
  EXPECT_TRUE(screen_has("Groceries")) << pf::screen_text();
}

// ---- deletions ----------------------------------------------------------------------------------

// The delete list as a test gives it: the rows are the copy entries in table order.
const char* g_marks = "";
int marked_rows(int, const char** marks) {
  for (int i = 0; i <= ctr5; ++i) formseq[i] = static_cast<int16_t>(i);
  fctr = ctr5;
  *marks = g_marks;
  return 13;
}

TEST_F(FormHandler, AfterDeletingAnEarlierCopyTheHandlerFindsItsOwnAgain) {
  ASSERT_EQ(add_form(5), 1);   // IT-201-ATT
  ASSERT_EQ(add_form(14), 2);  // WS1 on the estimated-payments line
  delete_list = marked_rows;
  g_marks = " + ";
  saved = 1;
  EXPECT_TRUE(run(2, "Alt+D Y \"100\" Enter Esc"));
  ASSERT_EQ(ctr5, 1);
  EXPECT_EQ(actforms[1].aform, 14);
  ASSERT_EQ(load_forms(14), 1);
  EXPECT_EQ(u.fNYWS1.ws78a, 10000) << "the typed amount went into the WS1 copy";
}

TEST_F(FormHandler, DeletingItsOwnCopyLeavesTheHandler) {
  ASSERT_EQ(add_form(5), 1);
  ASSERT_EQ(add_form(14), 2);
  delete_list = marked_rows;
  g_marks = "  +";
  EXPECT_TRUE(run(2, "Alt+D Y"));
  EXPECT_EQ(ctr5, 1);
  EXPECT_EQ(actforms[1].aform, 5);
}

// Marking the main form in the real delete list: message 9 stays in view through the whole
// return's recalculation, and the key after it brings the TAX line back.
TEST_F(FormHandler, CannotDeleteTheMainFormIsSeenAndTheTaxLineComesBack) {
  EXPECT_FALSE(run(0, "Alt+D Enter"));
  EXPECT_EQ(shown(), text_of(9));
  EXPECT_FALSE(run(0, "Alt+D Enter Tab"));
  EXPECT_EQ(row(24).substr(3, 6), "TAX = ") << row(24);
}

TEST_F(FormHandler, F6DoesNotReopenASingleCopyFormDeletedFromInsideIt) {
  // NOTES opened with F6 on its line deletes itself with Alt+D; back on the main form, F6
  // must not start over and attach a fresh NOTES.
  delete_list = marked_rows;
  g_marks = " +";
  EXPECT_FALSE(run(0, path_to(1, 22) + " F6 Alt+D Y"));
  EXPECT_EQ(ctr5, 0);
  EXPECT_EQ(pNY201[22], 0);
  EXPECT_NE(row(1).find(form[1].longdesc), std::string::npos) << row(1);
}

// ---- the options menu ---------------------------------------------------------------------------

TEST_F(FormHandler, OptionsMenuChoicesByDigitAndByKey) {
  struct TestCase {
    const char* keys;
    bool returns;  // the main form (saved) was left
  } cases[] = {
      {"F5 Esc Esc", true},        // back to the form, then leave it
      {"F5 F10 Esc", true},
      {"F5 Q", true},              // quit the return
      {"F5 q", true},
      {"F5 Alt+Q", true},          // the menu reads Alt+Q as its Q
      {"F5 1 Esc Esc", true},      // the forms list, left, then the form
      {"F5 F8 Esc Esc", true},
      {"F5 x", false},             // not a choice: the menu waits
  };
  for (const TestCase& c : cases) {
    SCOPED_TRACE(c.keys);
    saved = 1;
    EXPECT_EQ(run(0, c.keys), c.returns);
    EXPECT_EQ(exit_flag, 0);
  }
}

// ---- pages without an enterable field -----------------------------------------------------------

TEST_F(FormHandler, PagesWithoutAnEnterableFieldTakeKeysWithoutHanging) {
  // Main form without fields; IT-201-ATT with page 2 holding only a computed line.
  open_home(ny92::testing::forms_file({
      {5, "page 1\nfield 3 10 $ 12\npage 2\ntext 5 3 \"computed\"\nfield 5 20 $ 12 protected\n"},
  }));
  pf::HeadlessBackend& k = keys();
  int beeps = k.beeps();
  EXPECT_TRUE(run(0, "x Tab Down Home End PgDn PgUp F9 + F6 Alt+3 Esc"));
  EXPECT_GT(k.beeps(), beeps);
  int att = add_form(5);
  ASSERT_GT(att, 0);
  EXPECT_FALSE(run(att, "Alt+2 x Tab Home End F9 + Enter"));
  EXPECT_EQ(row(24).substr(68, 11), "PG  2 of  2");
  EXPECT_FALSE(run(att, "Alt+2 F6"));
  EXPECT_EQ(shown(), text_of(15));
  EXPECT_FALSE(run(att, "Alt+2 PgDn \"5\" Tab"));
  EXPECT_EQ(row(24).substr(68, 11), "PG  1 of  2") << "PgDn goes to the page with a field";
  EXPECT_EQ(u.fNY201ATT.att1, 500);
  EXPECT_TRUE(run(att, "Alt+2 Esc"));
}

}  // namespace
