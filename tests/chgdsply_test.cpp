// The copy lists on the real screens: the list of all copies (rows in form order, marks,
// paging, the marks reaching the deletion), the copy window of NYC-203 and of a LIST kind
// with many copies ("New Copy" rows, paging, the row after the chosen one), and F6 on a line.
// Runs in a temporary home holding the real catalogue, NY92.S92 and NYSCRN1.S92; the screen
// is read at every key wait, since the copy window puts back what it covered when it ends.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "copies_fixture.h"
#include "files/save.h"
#include "forms/formhdlr_swap.h"
#include "session/status.h"
#include "platform/keyboard.h"
#include "screen/keycodes.h"
#include "screen/scnhdlr_disp.h"
#include "screen/scnhdlr_keys.h"
#include "scnhdlr_screen_builder.h"
#include "screen/chgdsply.h"

using namespace ny92;
namespace pf = ny92::platform;

namespace {

// These numbers serve both as indexes into form[] and as the kind stored in actforms[].aform, so
// the tests can compare either one with the same constant.
constexpr int kIT201 = 1, kIT112R = 4, kATT = 5, kIT220 = 8, kNYC = 9, kWS1 = 14, kList = 17,
              kNotes = 18;
// Field indexes of the IT-201, not its printed line numbers: index 106 carries the label "62". The
// same index selects the line in dsupp and pNY201 and is what a copy keeps in supl.
constexpr int kLine62 = 106, kLine65 = 110, kEstpaid = 119;

using Snap = std::vector<uint8_t>;

// The headless backend, keeping a copy of the screen each time a key is taken.
class SnapBackend : public pf::HeadlessBackend {
 public:
  // The screen is copied before the key is handed over, so snaps[0] is the screen before the first
  // key and snaps[i] the screen after i keys. A wait with an empty script leaves no copy, which
  // keeps the indexes in step with the scripted keys.
  bool next_key(int timeout_ms, pf::KeyPair& out) override {
    if (pending() > 0) snaps.emplace_back(pf::video_cells(), pf::video_cells() + pf::kVideoBytes);
    return HeadlessBackend::next_key(timeout_ms, out);
  }
  std::vector<Snap> snaps;
};

// Rows and columns count from 1 and both ends are included. A cell is two bytes, the character and
// then its attribute, on 80-column rows: row 7, column 22 is byte (6 * 80 + 21) * 2 = 1002.
std::string text(const Snap& s, int row, int from, int to) {
  std::string out;
  for (int c = from; c <= to; ++c) out += static_cast<char>(s[((row - 1) * 80 + c - 1) * 2]);
  return out;
}
// The attribute is the byte after the character: row 7, column 27 is byte (6 * 80 + 26) * 2 + 1 =
// 1013.
uint8_t attr(const Snap& s, int row, int col) { return s[((row - 1) * 80 + col - 1) * 2 + 1]; }

// Gives exactly n characters: the blanks are added first and the result is then cut, so a longer
// text is shortened and never overruns a fixed field.
std::string padded(const std::string& s, size_t n) { return (s + std::string(n, ' ')).substr(0, n); }

// Each test starts from an empty IT-201 return with the main form current. The helpers that load
// another kind must end with back_to_main(), because the code under test works on global tables
// that describe one current form.
class CopyLists : public ny92::testing::CopiesFixture {
 protected:
  void SetUp() override {
    install(ny92::testing::home_file("NY92.S92"));
    tmp.put("c/NYSCRN1.S92", ny92::testing::home_file("NYSCRN1.S92"));
    auto b = std::make_unique<SnapBackend>();
    // The raw pointer has to be taken before the move, since set_backend takes over the ownership.
    // It serves the tests for pushing keys and reading the snapshots.
    backend = b.get();
    pf::set_backend(std::move(b));
    pf::keyboard_reset();
    clear_key();
    page_adv = 0;
    menufld = 0;
    // The copy window keeps its start row here from one call to the next, so a value left by an
    // earlier test would move the first highlighted row.
    highlighted_copy = 0;
    std::strcpy(screen, menuscr);
    ASSERT_EQ(load_forms(0), 1);
    start_return(kIT201);
    set_addr(kIT201);
    std::memcpy(cfile, "SMITH   ", 8);
  }

  // Runs the keys through f, which must take them all; the screens seen are in snaps().
  template <class F>
  int run(const char* keys, F f) {
    // Clearing first makes snaps()[0] the first key wait of this run, even when a test calls run
    // several times.
    backend->snaps.clear();
    backend->push_script(keys);
    int result = f();
    // Keys still pending mean that f returned earlier than the script expected, which the result
    // alone might not show.
    EXPECT_EQ(backend->pending(), 0u) << keys << ": keys left over";
    return result;
  }
  const std::vector<Snap>& snaps() const { return backend->snaps; }

  // The main form made current again, as the form handler keeps it.
  static void back_to_main() {
    // A failed ASSERT leaves just this helper and not the test that called it; the failure is
    // still recorded.
    ASSERT_EQ(load_forms(kIT201), 1);
    set_addr(kIT201);
  }

  // A NYC-203 copy attached to line 62 for the taxpayer ('1') or the spouse ('2'), its
  // identification set from its record.
  static int add_nyc(char who) {
    // Entry 0, the main form, is the parent. The result is the new copy's index in actforms, and 0
    // or less means that no entry was made.
    int e = newentry(kNYC, 0, kLine62);
    EXPECT_GT(e, 0);
    // The order matters: the kind is made current and the copy's record is read into u before
    // nycwho is written, and set_formid comes after that because the identification depends on it.
    // '1' leads to "Your NYC-203" and '2' to "Spouse's NYC-203".
    EXPECT_EQ(load_forms(kNYC), 1);
    set_addr(kNYC);
    EXPECT_EQ(load_data(kNYC, e), 1);
    u.fNYC203.nycwho = who;
    set_formid(kNYC, e);
    back_to_main();
    return e;
  }

  // The IT-201 lines that take a supporting-detail list.
  static std::vector<int> list_lines() {
    std::vector<int> lines;
    // dsize is the index of the last field, not a count, hence the <=. dsupp describes the current
    // form, so the IT-201 must be loaded when this is called.
    for (int f = 0; f <= form[kIT201].dsize; ++f)
      if (dsupp[f].supform == kList) lines.push_back(f);
    return lines;
  }

  // n LIST copies on the IT-201 list lines in turn, identified "Detail 1" ... "Detail n".
  static std::vector<int> add_lists(int n) {
    // The returned entries are in creation order, so element i is the copy named "Detail i+1". The
    // form needs at least one list line when n is above 0, since the number of lines is the
    // divisor below.
    std::vector<int> lines = list_lines(), made;
    for (int i = 0; i < n; ++i) {
      int e = newentry(kList, 0, lines[i % lines.size()]);
      EXPECT_GT(e, 0) << i;
      // Exactly 20 characters are copied, blank padded and without a terminator, so readers of
      // formid must give the length themselves.
      std::memcpy(actforms[e].formid, padded("Detail " + std::to_string(i + 1), 20).c_str(), 20);
      made.push_back(e);
    }
    back_to_main();
    return made;
  }

  // Not owned: the platform layer holds the backend that SetUp installed.
  SnapBackend* backend = nullptr;
};

// ---- the copy window of NYC-203 -------------------------------------------------------------

TEST_F(CopyLists, CopyWindowRowsOfNYC203) {
  struct Case {
    const char* name;
    const char* who;     // the copies made, taxpayer '1' or spouse '2'
    int moved_to;        // 0, or the line every copy is moved to afterwards
    const char* keys;
    std::vector<std::string> rows;  // the texts of window rows 1 to 3
    int reversed_row;    // screen row shown reversed at the first key, 0 none
  };
  // Copies and "New Copy" rows together make two rows, one for each possible copy: none made gives
  // two "New Copy" rows, one made gives one. In the last case both copies exist but hang on
  // another line, so no row can be chosen, Enter is ignored and F10 ends the window.
  const Case cases[] = {
      {"no copy", "", 0, "Esc", {"New Copy", "New Copy", ""}, 7},
      {"one copy", "1", 0, "Esc", {"Your NYC-203", "New Copy", ""}, 7},
      {"the spouse's copy", "2", 0, "F10", {"Spouse's NYC-203", "New Copy", ""}, 7},
      {"both copies", "12", 0, "Esc", {"Your NYC-203", "Spouse's NYC-203", ""}, 7},
      {"both copies on another line", "12", kLine65, "Enter Down Tab PgDn PgUp Enter F10",
       {"", "", ""}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start_return(kIT201);
    set_addr(kIT201);
    for (const char* w = c.who; *w; ++w) add_nyc(*w);
    if (c.moved_to)
      for (int e = 1; e <= ctr5; ++e) actforms[e].supl = actforms[e].supl2 = static_cast<uint8_t>(c.moved_to);
    const int16_t entries = ctr5;
    scr_attr = c_normtext;
    // The area is filled with a known letter so that the last check of the loop can tell whether
    // the window restored the cells beneath it.
    for (int r = 3; r <= 22; ++r) scr_putcm(r, 1, 'x', 80);
    highlighted_copy = 0;

    // -1 is the result when the window is left without a choice.
    EXPECT_EQ(run(c.keys, [] { return chg_display(0, kLine62); }), -1);
    ASSERT_FALSE(snaps().empty());
    const Snap& s = snaps().front();
    EXPECT_EQ(text(s, 5, 21, 44), "NYC-203 NYC Earnings Tax");
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(text(s, 7 + i, 22, 24), copynum[i]) << "row " << i + 1;
      EXPECT_EQ(text(s, 7 + i, 27, 46), padded(c.rows[i], 20)) << "row " << i + 1;
    }
    // The window has 13 list rows, screen rows 7 to 19. Checking all of them proves that no second
    // row is reversed, and that none is when nothing can be chosen.
    for (int r = 7; r <= 19; ++r)
      EXPECT_EQ(attr(s, r, 27), r == c.reversed_row ? c_windowreverse : c_windowdata) << "screen row " << r;
    EXPECT_NE(text(s, 22, 22, 25), "PGUP");
    EXPECT_NE(text(s, 22, 28, 31), "PGDN");
    EXPECT_EQ(ctr5, entries) << "nothing attached";
    // This reads the live screen after the window has closed, while text() above reads the
    // snapshot taken while it was open.
    EXPECT_EQ(ny92::testing::cells(7, 27, 46), std::string(20, 'x')) << "the window puts back what it covered";
  }
}

// Follows highlighted_copy, a row counted from 0, through three calls: 0 at the start, 1 after the
// first copy is made, and 0 again after the second, which was the last row.
TEST_F(CopyLists, RepeatedF6WalksDownTheCopyWindow) {
  EXPECT_EQ(run("Enter", [] { return chg_display(0, kLine62); }), 1);
  EXPECT_EQ(highlighted_copy, 1);
  EXPECT_EQ(actforms[1].aform, kNYC);
  // The link is kept on both sides: the copy stores its line in supl, and the line's field in
  // pNY201 holds the entry number of the copy.
  EXPECT_EQ(actforms[1].supl, kLine62);
  EXPECT_STREQ(actforms[1].suplabel, "62");
  EXPECT_EQ(pNY201[kLine62], 1);

  EXPECT_EQ(run("Enter", [] { return chg_display(0, kLine62); }), 2);
  EXPECT_EQ(attr(snaps()[0], 8, 27), c_windowreverse) << "the window reopens on row 2";
  EXPECT_EQ(text(snaps()[0], 8, 27, 34), "New Copy");
  EXPECT_EQ(highlighted_copy, 0) << "the last selectable row leads back to the first";
  EXPECT_EQ(actforms[2].copy, 2);

  // The window now opens on row 1, so Down is needed to reach the second copy. Enter on an
  // existing copy returns its entry and ctr5 stays at 2.
  EXPECT_EQ(run("Down Enter", [] { return chg_display(0, kLine62); }), 2);
  EXPECT_EQ(attr(snaps()[0], 7, 27), c_windowreverse);
  EXPECT_EQ(text(snaps()[0], 8, 27, 34), "        ") << "no New Copy row with both copies";
  EXPECT_EQ(ctr5, 2);
}

TEST_F(CopyLists, CopyWindowStartRowStaysOnTheSelectableRows) {
  struct Case {
    int16_t highlighted;
    int copies;
    int reversed_row;  // 0: none
    int result;        // of Enter
  };
  // A start row outside the list is brought to the nearest selectable one: 40 becomes the second
  // row, screen row 8, and -3 the first, screen row 7. Without copies Enter makes entry 1; with
  // two copies, row 8 is the existing entry 2.
  const Case cases[] = {{1, 0, 8, 1}, {40, 0, 8, 1}, {-3, 0, 7, 1}, {40, 2, 8, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.highlighted);
    start_return(kIT201);
    set_addr(kIT201);
    for (int i = 0; i < c.copies; ++i) add_nyc('1');
    highlighted_copy = c.highlighted;
    EXPECT_EQ(run("Enter", [] { return chg_display(0, kLine62); }), c.result);
    for (int r = 7; r <= 19; ++r)
      EXPECT_EQ(attr(snaps()[0], r, 27), r == c.reversed_row ? c_windowreverse : c_windowdata) << r;
  }
}

TEST_F(CopyLists, CopyWindowOfFifteenCopiesPages) {
  // With 13 rows to a page, 15 copies need two pages, and the second starts at copy 14.
  std::vector<int> lists = add_lists(15);
  struct Step {
    const char* key;
    int first_label;  // label number on the window's first row after the key
    bool pgup, pgdn;
    int reversed_row;
  };
  // Keys in order, each seen at the following key wait.
  const Step steps[] = {
      {"", 1, false, true, 7},        {"PgDn", 14, true, false, 7},  {"Down", 14, true, false, 8},
      {"PgUp", 1, false, true, 7},    {"PgUp", 1, false, true, 7},   {"End", 1, false, true, 7},
      {"PgDn", 14, true, false, 7},   {"Up", 13, true, false, 7},    {"PgUp", 1, false, true, 7},
  };
  std::string keys;
  for (const Step& s : steps) keys += std::string(s.key) + " ";
  keys += "PgDn Down Down Down Enter";  // row 15, the last: Down past it stays
  // The last PgUp leaves row 1 current; PgDn goes to 14, the first Down to 15 and the next two
  // stay there, so Enter returns the entry of the fifteenth copy.
  EXPECT_EQ(run(keys.c_str(), [] { return select_copy_F8(kList); }), lists[14]);
  EXPECT_EQ(highlighted_copy, 0);
  ASSERT_GE(snaps().size(), std::size(steps));
  // The first step has an empty key, so snapshot i is the screen after step i's key and no offset
  // is needed.
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(std::string("after \"") + steps[i].key + "\", step " + std::to_string(i));
    const Snap& s = snaps()[i];
    const int first = steps[i].first_label;
    EXPECT_EQ(text(s, 7, 22, 24), copynum[first - 1]);
    EXPECT_EQ(text(s, 7, 27, 46), padded("Detail " + std::to_string(first), 20));
    EXPECT_EQ(text(s, 22, 22, 25) == "PGUP", steps[i].pgup);
    EXPECT_EQ(text(s, 22, 28, 31) == "PGDN", steps[i].pgdn);
    EXPECT_EQ(attr(s, steps[i].reversed_row, 27), c_windowreverse);
  }
  EXPECT_EQ(text(snaps()[1], 8, 27, 46), padded("Detail 15", 20));
  EXPECT_EQ(text(snaps()[1], 9, 27, 46), padded("", 20)) << "no New Copy rows from the forms list";
}

// ---- F6 on a line -----------------------------------------------------------------------------

TEST_F(CopyLists, F6OnALine) {
  struct Case {
    const char* name;
    int field;
    int lists;            // LIST copies made first
    bool orphan_ws1;      // a WS1 copy whose line names no copy
    int parent_level;
    int result;           // -10: a new entry (ctr5 + 1)
    int message;          // 0: none shown
  };
  // A negative result means that no copy was opened, and the message tells the reason. Two
  // different causes share -1 with message 22: all lists in use, and a single-copy kind whose one
  // copy the line does not name.
  const Case cases[] = {
      {"line without supporting form", 0, 0, false, 0, -2, 15},
      {"field past the screen", 250, 0, false, 0, -2, 15},
      {"single-copy line, nothing attached", kEstpaid, 0, false, 0, -10, 0},
      {"LIST line, nothing attached", -1, 0, false, 0, -10, 0},
      {"LIST line, all 50 lists in use", -1, 50, false, 0, -1, 22},
      {"single-copy kind in use elsewhere", kEstpaid, 0, true, 0, -1, 22},
      {"parent at level 9", kEstpaid, 0, false, 9, -2, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start_return(kIT201);
    set_addr(kIT201);
    clear_message();
    // -1 picks the first list line of the loaded form, so the table needs no fixed index for it.
    const int field = c.field == -1 ? list_lines().front() : c.field;
    add_lists(c.lists);
    if (c.orphan_ws1) {
      ASSERT_GT(add_form(kWS1), 0);
      back_to_main();
      // add_form attaches the copy properly; clearing the line's field afterwards leaves a copy in
      // use that F6 cannot find from this line.
      pNY201[kEstpaid] = 0;
    }
    actforms[0].lvl = static_cast<uint8_t>(c.parent_level);
    // Taken after the setup copies were made, so that the checks below measure what F6 itself
    // added.
    const int16_t before = ctr5;
    const int want = c.result == -10 ? before + 1 : c.result;
    EXPECT_EQ(chg_display(0, field), want);
    EXPECT_EQ(shown(), c.message ? text_of(c.message) : "");
    EXPECT_EQ(ctr5, c.result == -10 ? before + 1 : before);
    EXPECT_EQ(actd, dsupp) << "the main form is current again";
    if (c.result == -10) {
      EXPECT_EQ(pNY201[field], want);
      EXPECT_STREQ(actforms[want].suplabel, dsupp[field].label);
      // The second F6 finds the entry number stored in the line's field and opens that copy, so
      // ctr5 must not grow again.
      EXPECT_EQ(chg_display(0, field), want) << "F6 again opens the same copy";
      EXPECT_EQ(ctr5, before + 1);
    }
    actforms[0].lvl = 0;
  }
}

// At parent level 9 the window still opens and the refusal comes after Enter on "New Copy". The
// key tables get recognizable values beforehand, so that a window which fails to restore them
// shows up on this path too.
TEST_F(CopyLists, RefusalInTheCopyWindowKeepsTheMessageAndTheKeys) {
  clear_key();
  ftbl[6] = 7;  // the form's F6 " Supp "
  ekey[0] = KEY_ESC;
  page_adv = 1;
  actforms[0].lvl = 9;
  EXPECT_EQ(run("Enter", [] { return chg_display(0, kLine62); }), -2);
  EXPECT_EQ(shown(), text_of(20));
  EXPECT_EQ(ctr5, 0);
  EXPECT_EQ(ftbl[6], 7);
  EXPECT_EQ(ftbl[1], 0);
  EXPECT_EQ(ekey[0], KEY_ESC);
  EXPECT_EQ(page_adv, 1);
  EXPECT_EQ(text(snaps()[0], 25, 1, 8), "F1 Help ");
  // The snapshot above proves that the key line was shown during the window; the live screen
  // proves that it is gone afterwards.
  EXPECT_EQ(ny92::testing::cells(25, 1, 8), std::string(8, ' ')) << "the key line is put back";
}

// ---- the list of all copies -----------------------------------------------------------------

TEST_F(CopyLists, RowsFollowTheDisplayOrder) {
  // The copies are made out of display order on purpose: the LIST copy comes first and the second
  // NYC-203 last, yet the rows must be grouped by kind, with copies of one kind in the order they
  // were made.
  add_lists(1);
  int nyc1 = add_nyc('1');
  ASSERT_GT(add_form(kIT112R), 0);  // adds IT-201-ATT first
  ASSERT_GT(add_form(kNotes), 0);
  back_to_main();
  int nyc2 = add_nyc('2');
  int16_t list[kMaxCopies];
  // sort_forms returns the index of the last row, not a count: 6 stands for seven rows, the main
  // form included.
  ASSERT_EQ(sort_forms(list), 6);
  const int att = form[kATT].firstcpy, it112r = form[kIT112R].firstcpy, notes = form[kNotes].firstcpy;
  EXPECT_EQ(std::vector<int>(list, list + 7),
            (std::vector<int>{0, att, it112r, nyc1, nyc2, form[kList].firstcpy, notes}));

  get_allcopies(kNYC);
  // fctr is also a last index, so 1 means two copies in formseq and -1 means none.
  EXPECT_EQ(fctr, 1);
  EXPECT_EQ(std::vector<int>(formseq, formseq + 2), (std::vector<int>{nyc1, nyc2}));
  get_supforms(0, kNYC, kLine62);
  EXPECT_EQ(fctr, 1);
  get_supforms(0, kNYC, kLine65);
  EXPECT_EQ(fctr, -1);
  get_supforms(att, kNYC, kLine62);
  EXPECT_EQ(fctr, -1) << "the copies hang on the main form";
  get_supforms(att, kIT112R, 0);
  EXPECT_EQ(fctr, 0);
  // A parent entry just past the last one in use must give an empty list.
  get_supforms(ctr5 + 1, kNYC, kLine62);
  EXPECT_EQ(fctr, -1);
}

TEST_F(CopyLists, DamagedChainsListEachCopyOnceInsideTheTable) {
  struct Case {
    const char* name;
    int first, next1, next2, inuse;  // kind LIST, copies in entries 1 and 2
    int aform2;
    std::vector<int> rows;  // after the main form
  };
  // In a sound chain the last copy names itself as the next one, here entry 2 with next 2. The
  // other rows break one thing at a time, and the walk has to stop at the first bad link or after
  // inuse copies, keeping the rows already found.
  const Case cases[] = {
      {"sound chain", 1, 2, 2, 2, kList, {1, 2}},
      {"copies in a circle", 1, 2, 1, 5, kList, {1, 2}},
      {"inuse beyond the chain", 1, 2, 2, 9, kList, {1, 2}},
      {"inuse short of the chain", 1, 2, 2, 1, kList, {1}},
      {"first copy past ctr5", 40, 2, 2, 2, kList, {}},
      {"next copy past the table", 1, 200, 2, 2, kList, {1}},
      {"an entry of another kind", 1, 2, 2, 2, kNotes, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start_return(kIT201);
    ctr5 = 2;
    // The entries are written by hand because the normal way of adding copies would build a
    // correct chain.
    for (int e : {1, 2}) {
      actforms[e] = table5{};
      actforms[e].aform = kList;
      actforms[e].copy = static_cast<uint8_t>(e);
      actforms[e].supf = kIT201;
      actforms[e].supc = 1;
    }
    actforms[2].aform = static_cast<uint8_t>(c.aform2);
    actforms[1].nextcpy = static_cast<uint8_t>(c.next1);
    actforms[2].nextcpy = static_cast<uint8_t>(c.next2);
    form[kList].firstcpy = static_cast<uint8_t>(c.first);
    form[kList].inuse = static_cast<uint8_t>(c.inuse);
    std::vector<int> want{0};
    // sort_forms puts the main form in row 0 even when the chain yields nothing, while
    // get_allcopies below lists the copies alone. For an empty result fctr is -1 and the compared
    // range has length 0.
    want.insert(want.end(), c.rows.begin(), c.rows.end());
    int16_t list[kMaxCopies];
    int last = sort_forms(list);
    EXPECT_EQ(std::vector<int>(list, list + last + 1), want);
    get_allcopies(kList);
    EXPECT_EQ(std::vector<int>(formseq, formseq + fctr + 1), c.rows);
    // The hand-made chain heads are cleared so that they do not outlive the case; kNotes is
    // included because one case stores that kind in entry 2.
    form[kList] = table4{};
    form[kNotes] = table4{};
  }
}

TEST_F(CopyLists, ReviewListOfTheMainFormAlone) {
  EXPECT_EQ(run("Enter", [] { return list_forms(24); }), KEY_ENTER);
  EXPECT_EQ(fctr, 0);
  // Enter with nothing marked marks the current row, so the caller finds at least one '+' in dr.
  EXPECT_EQ(dr[0], '+');
  const Snap& s = snaps()[0];
  EXPECT_EQ(text(s, 4, 50, 61), "REVIEW FORMS");
  EXPECT_EQ(text(s, 4, 16, 23), "SMITH   ");
  EXPECT_EQ(text(s, 6, 6, 36), padded(form[kIT201].longdesc, 31));
  EXPECT_EQ(text(s, 6, 38, 52), std::string(15, ' ')) << "blank parent and line";
  EXPECT_EQ(text(s, 7, 4, 74), std::string(71, ' ')) << "rows past the list are blank";
  EXPECT_EQ(attr(s, 6, 4), c_windowreverse);
  EXPECT_NE(text(s, 22, 11, 14), "PGUP");
  EXPECT_NE(text(s, 22, 17, 20), "PGDN");
  EXPECT_EQ(text(s, 25, 1, 8), "F1 Help ");
  EXPECT_EQ(text(s, 25, 73, 80), "F0Return");
}

TEST_F(CopyLists, ReviewListOfSixteenRowsPages) {
  // The main form and 15 copies make 16 rows. A page holds 14 of them, so page 2 starts at list
  // row 14 and shows two rows.
  add_lists(15);
  struct Step {
    const char* key;
    int first_row;  // list row (from 0) on the first screen row after the key
    bool pgup, pgdn;
    int current;    // list row of the current (reversed) mark
  };
  // PgDn starts the page at row 14, but End starts it at the last row, 15. Up from row 14 goes
  // above the page and makes row 13 its first.
  const Step steps[] = {
      {"", 0, false, true, 0},     {"PgDn", 14, true, false, 14}, {"Down", 14, true, false, 15},
      {"Down", 14, true, false, 15}, {"PgUp", 0, false, true, 0},  {"End", 15, true, false, 15},
      {"Home", 0, false, true, 0},  {"Up", 0, false, true, 0},    {"PgDn", 14, true, false, 14},
      {"Up", 13, true, false, 13},  {"PgUp", 0, false, true, 0},
  };
  std::string keys;
  for (const Step& s : steps) keys += std::string(s.key) + " ";
  keys += "End Enter";
  EXPECT_EQ(run(keys.c_str(), [] { return list_forms(24); }), KEY_ENTER);
  EXPECT_EQ(fctr, 15);
  EXPECT_EQ(std::string(dr, 16), std::string(15, ' ') + "+");
  ASSERT_GE(snaps().size(), std::size(steps));
  for (size_t i = 0; i < std::size(steps); ++i) {
    const Step& st = steps[i];
    SCOPED_TRACE(std::string("after \"") + st.key + "\", step " + std::to_string(i));
    const Snap& s = snaps()[i];
    // formseq still holds the order of the list after list_forms has returned, which lets the
    // expected texts be taken from the entries themselves.
    const int e = formseq[st.first_row];
    EXPECT_EQ(text(s, 6, 55, 74), std::string(actforms[e].formid, 20));
    // The main form has no parent and no line, so these two columns are checked for copies alone.
    if (e != 0) {
      EXPECT_EQ(text(s, 6, 38, 47), padded("NY201", 10));
      EXPECT_EQ(text(s, 6, 50, 52), padded(actforms[e].suplabel, 3));
    }
    EXPECT_EQ(text(s, 22, 11, 14) == "PGUP", st.pgup);
    EXPECT_EQ(text(s, 22, 17, 20) == "PGDN", st.pgdn);
    for (int r = 0; r < 14; ++r)
      EXPECT_EQ(attr(s, 6 + r, 4), st.first_row + r == st.current ? c_windowreverse : c_windowdata) << r;
  }
  EXPECT_EQ(text(snaps()[1], 7, 55, 74), padded("Detail 15", 20));
  EXPECT_EQ(text(snaps()[1], 8, 6, 74), std::string(69, ' '));
}

TEST_F(CopyLists, MarksOfTheList) {
  add_lists(4);  // five rows
  struct Case {
    const char* keys;
    int result;
    const char* marks;  // rows 0 to 4
  };
  // Space toggles the mark and moves down, + sets it and - clears it, both also moving down. In "+
  // - Up Up Space Space Enter", row 0 is marked, row 1 cleared, Up twice returns to row 0, the
  // first Space unmarks it and the second marks row 1.
  const Case cases[] = {
      {"Enter", KEY_ENTER, "+    "},
      {"Down Down Enter", KEY_ENTER, "  +  "},
      {"Down + + Enter", KEY_ENTER, " ++  "},              // two marked: returned unchanged
      {"Down Space Space Up Space Enter", KEY_ENTER, " +   "},
      {"Space Up Space Enter", KEY_ENTER, " +   "},          // toggled off again: current marked
      {"+ - Up Up Space Space Enter", KEY_ENTER, " +   "},
      {"End Down Tab Enter", KEY_ENTER, "    +"},
      {"End Space Enter", KEY_ENTER, "    +"},
      {"Home Up Shift+Tab Enter", KEY_ENTER, "+    "},
      {"F1 x a Enter", KEY_ENTER, "+    "},                   // help takes one key
      {"Down + Esc", KEY_ESC, " +   "},
      {"F10", KEY_F10, "     "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    EXPECT_EQ(run(c.keys, [] { return list_forms(11); }), c.result);
    EXPECT_EQ(fctr, 4);
    EXPECT_EQ(std::string(dr, 5), c.marks);
    // dr has 100 mark positions and a terminator; positions past the last row must be blank, so
    // that no mark from an earlier list is taken for a real one.
    EXPECT_EQ(std::string(dr + 5, 95), std::string(95, ' '));
    EXPECT_EQ(dr[100], '\0');
  }
}

TEST_F(CopyLists, DeleteListMarksReachTheDeletion) {
  struct Case {
    const char* keys;
    int result;
    int16_t ctr5_after;
    const char* message;  // status line afterwards
  };
  // Rows: IT-201, IT-201-ATT, IT-112-R, IT-220, NOTES.
  const Case cases[] = {
      {"Esc", -2, 4, ""},
      {"Down Space Enter N", -1, 4, ""},
      {"Down Space Enter Y", -1, 1, ""},  // IT-201-ATT with its IT-112-R and IT-220
      {"End Enter Y", -1, 3, ""},         // the highlighted NOTES alone
      {"Space Down Space Enter", -1, 4, "Can't delete main form"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    start_return(kIT201);
    set_addr(kIT201);
    clear_message();
    ASSERT_GT(add_form(kIT112R), 0);
    ASSERT_GT(add_form(kIT220), 0);
    ASSERT_GT(add_form(kNotes), 0);
    back_to_main();
    // Three calls make four entries, because adding IT-112-R brings in IT-201-ATT first.
    ASSERT_EQ(ctr5, 4);
    EXPECT_EQ(run(c.keys, [] { return status(); }), c.result);
    EXPECT_EQ(ctr5, c.ctr5_after);
    EXPECT_EQ(shown(), c.message);
    if (c.ctr5_after == 1) {
      // The remaining copy has moved down to entry 1, so entry numbers noted before a deletion do
      // not hold after it.
      EXPECT_EQ(actforms[1].aform, kNotes);
      EXPECT_EQ(pNY201[96], 0) << "the attachment line lost its link";
    }
  }
}

}  // namespace
