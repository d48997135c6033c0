// The returns directory and its list on the real menu screens, with returns in a real
// temporary directory: the date and time texts, the sort orders, the cached table and when it
// is read again, odd files, the marks of each mode, letter jumps, paging, F3, and recalling a
// return that was deleted behind the program's back.
#include "change_fixture.h"

using namespace ny92;
using ny92::testing::local_time;

namespace {

class ChangeDir : public ny92::testing::ChangeFixture {};

// ---- date and time texts -----------------------------------------------------------------------

uint16_t dos_date(int year, int month, int day) {
  return static_cast<uint16_t>((year - 1980) << 9 | month << 5 | day);
}

TEST(ChangeTexts, DateAndTime) {
  struct TestCase {
    uint16_t value;
    const char* text;
  };
  const TestCase dates[] = {
      {dos_date(1992, 4, 15), "04-15-92"},
      {dos_date(1980, 1, 1), "01-01-80"},
      {dos_date(1999, 12, 31), "12-31-99"},
      {dos_date(2000, 1, 1), "01-01-00"},  // a year 2000 or later: its last two digits
      {dos_date(2019, 10, 9), "10-09-19"},
      {dos_date(2107, 12, 31), "12-31-07"},
      {0, "00-00-80"},
      {0xFFFF, "15-31-07"},  // every bit set: still two digits each
  };
  for (const TestCase& c : dates) {
    char d[9];
    date_str(c.value, d);
    EXPECT_STREQ(d, c.text) << "date " << c.value;
  }
  const TestCase times[] = {
      {0, "00:00"},
      {static_cast<uint16_t>(9 << 11 | 5 << 5 | 7), "09:05"},  // seconds are not shown
      {static_cast<uint16_t>(23 << 11 | 59 << 5 | 29), "23:59"},
      {0xFFFF, "31:63"},
  };
  for (const TestCase& c : times) {
    char t[6];
    time_str(c.value, t);
    EXPECT_STREQ(t, c.text) << "time " << c.value;
  }
}

// ---- reading and sorting -------------------------------------------------------------------------

TEST_F(ChangeDir, SortOrders) {
  // Two returns on the same day, ordered by time; a third a day earlier; a fourth a year later.
  put_return("SMITH.NY2", "Smith", local_time(1992, 4, 14, 16, 0));
  put_return("ADAMS.NY2", "Adams", local_time(1992, 4, 15, 9, 30));
  put_return("JONES.NY2", "Jones", local_time(1992, 4, 15, 8, 0));
  put_return("BAKER.NY2", "Baker", local_time(1993, 1, 2, 8, 0));
  struct TestCase {
    const char* order;
    std::vector<std::string> expected;
  };
  const TestCase cases[] = {
      {"1", {"ADAMS", "BAKER", "JONES", "SMITH"}},  // as found (the directory search's order)
      {"2", {"ADAMS", "BAKER", "JONES", "SMITH"}},
      {"3", {"SMITH", "JONES", "ADAMS", "BAKER"}},  // same day: the earlier time first
      {"4", {"BAKER", "ADAMS", "JONES", "SMITH"}},  // same day: the later time first
  };
  for (const TestCase& c : cases) {
    new_str(sort_yn, c.order, 1);
    sort_dir = 1;
    EXPECT_EQ(get_dir(d_returns, ".NY2"), 4) << c.order;
    EXPECT_EQ(names(), c.expected) << "sort_yn " << c.order;
  }
}

TEST_F(ChangeDir, ExchangeSortOfEqualEntries) {
  // The same date and time compare equal in both date orders and are never swapped.
  dirarray a{"B", dos_date(1992, 4, 15), 100}, b{"A", dos_date(1992, 4, 15), 100};
  for (char order : {'1', '3', '4', 'x'}) EXPECT_FALSE(dir_out_of_order(a, b, order)) << order;
  EXPECT_TRUE(dir_out_of_order(a, b, '2'));
  EXPECT_FALSE(dir_out_of_order(b, a, '2'));
}

TEST_F(ChangeDir, CacheAndWhenTheDirectoryIsReadAgain) {
  put_return("ADAMS.NY2", "Adams");
  put_return("BAKER.NY2", "Baker");
  ASSERT_EQ(get_dir(d_returns, ".NY2"), 2);
  EXPECT_EQ(sort_dir, 0);

  put_return("CLARK.NY2", "Clark");  // added from outside: the cached table is kept
  EXPECT_EQ(get_dir(d_returns, ".NY2"), 2);

  std::filesystem::remove(tmp.path() / "e/RETURNS/ADAMS.NY2");  // the first listed file gone
  EXPECT_EQ(get_dir(d_returns, ".NY2"), 2);
  EXPECT_EQ(names(), (std::vector<std::string>{"BAKER", "CLARK"}));

  put_return("DAVIS.NY2", "Davis");
  sort_dir = 1;  // an operation changed the returns
  EXPECT_EQ(get_dir(d_returns, ".NY2"), 3);

  // Another directory holding a file of the first entry's name is read for itself.
  put_return("BAKER.NY2", "Other Baker", 0, "f");
  EXPECT_EQ(get_dir("F:\\", ".NY2"), 1);
  EXPECT_EQ(names(), (std::vector<std::string>{"BAKER"}));
  EXPECT_EQ(get_dir(d_returns, ".NY2"), 3);

  // So is another extension, and another order.
  put_file("e/RETURNS/BAKER.BNY", "");
  EXPECT_EQ(get_dir(d_returns, ".BNY"), 1);
  EXPECT_EQ(get_dir(d_returns, ".NY2"), 3);
  new_str(sort_yn, "4", 1);
  put_return("ZED.NY2", "Zed", local_time(2099, 1, 1));
  EXPECT_EQ(get_dir(d_returns, ".NY2"), 4);
  EXPECT_EQ(names()[0], "ZED");
}

TEST_F(ChangeDir, MessagesOfTheRead) {
  struct TestCase {
    const char* directory;
    int files;
    int count;
    int message;  // -1 none
  };
  const TestCase cases[] = {
      {"E:\\RETURNS", 0, 0, 13},
      {"E:\\RETURNS", 3, 3, -1},
      {"E:\\RETURNS", 503, 500, 26},  // more files than the table: the first 500
      {"Q:\\", 0, 0, 10},             // a drive that is not ready
  };
  for (const TestCase& c : cases) {
    std::filesystem::remove_all(tmp.path() / "e/RETURNS");
    std::filesystem::create_directories(tmp.path() / "e/RETURNS");
    for (int i = 0; i < c.files; ++i) put_file("e/RETURNS/R" + std::to_string(i) + ".NY2", "");
    clear_message();
    sort_dir = 1;
    EXPECT_EQ(get_dir(c.directory, ".NY2"), c.count) << c.directory << " " << c.files;
    EXPECT_EQ(shown(), c.message < 0 ? "" : text_of(c.message)) << c.directory << " " << c.files;
    for (int i = 0; i < dir_ctr; ++i) EXPECT_LE(std::strlen(dir[i].filename), 8u);
  }
}

TEST_F(ChangeDir, OddFilesAndTheirDescriptions) {
  put_return("lower.ny2", "Lower case host name");
  put_return("TOOLONGNAME.NY2", "not a DOS name");
  put_file("e/RETURNS/SHORT.NY2", std::string("\x29\x00H04/1", 7));  // header cut short
  std::string not_h = ny92::testing::ny2_bytes("Not a header");
  not_h[2] = 'F';
  put_file("e/RETURNS/NOTH.NY2", not_h);
  std::string nul = ny92::testing::ny2_bytes("Cut here");
  nul[16 + 3] = '\0';
  put_file("e/RETURNS/NUL.NY2", nul);
  put_return("FULL.NY2", "Twenty-five characters!!!+extra");
  std::filesystem::create_directories(tmp.path() / "e/RETURNS/DIR.NY2");  // a directory
  ASSERT_EQ(get_dir(d_returns, ".NY2"), 5);
  EXPECT_EQ(names(), (std::vector<std::string>{"FULL", "LOWER", "NOTH", "NUL", "SHORT"}));
  struct TestCase {
    int entry;
    std::string desc;
  };
  const TestCase cases[] = {
      {0, "Twenty-five characters!!!"},
      {1, "Lower case host name     "},
      {2, std::string(25, ' ')},
      {3, "Cut" + std::string(22, ' ')},
      {4, std::string(25, ' ')},
  };
  for (const TestCase& c : cases) {
    get_taxdesc(c.entry, 0, 'C');
    EXPECT_EQ(std::string(taxdir[0].desc), c.desc) << names()[c.entry];
  }
  // Outside the tables nothing is read or written.
  std::memcpy(taxdir[0].desc, "kept", 5);
  get_taxdesc(dir_ctr, 0, 'C');
  get_taxdesc(-1, 0, 'C');
  get_taxdesc(0, kListRows, 'C');
  EXPECT_STREQ(taxdir[0].desc, "kept");
}

// ---- the list ------------------------------------------------------------------------------------

TEST_F(ChangeDir, MarksPerMode) {
  for (const char* n : {"A1", "A2", "A3", "A4", "A5"}) put_return(std::string(n) + ".NY2", n);
  for (const char* n : {"A1", "A2", "A3", "A4", "A5"}) put_return(std::string(n) + ".BNY", n);
  struct TestCase {
    char mode;
    const char* keys;
    int result;
    const char* marks;
  };
  const TestCase cases[] = {
      {'C', "Space + Down - F9 Enter", 1, " +   "},  // marks ignored; Enter picks the row
      {'M', "Down Down Space Enter", 1, "  +  "},
      {'D', "Space Space F9 Enter", 1, "++   "},    // no F9 in D
      {'D', "Space Up Space Enter", 1, " +   "},    // toggled off again: Enter marks its row
      {'O', "F9 Enter", 1, "+++++"},
      {'P', "Down Down + Up Up Enter", 1, "  +  "},  // marks kept; the current row not added
      {'R', "F9 Home - Down Down - Enter", 1, " ++ +"},
      {'P', "Space Esc", 27, "+    "},
      {'C', "F10", 27, "     "},
  };
  for (const TestCase& c : cases) {
    const char* ext = c.mode == 'R' ? ".BNY" : ".NY2";
    sort_dir = 1;
    int r = run(c.keys, [&] { return tax_dir(d_returns, ext, c.mode, sel); });
    EXPECT_EQ(r, c.result) << c.mode << ": " << c.keys;
    EXPECT_EQ(marks(5), c.marks) << c.mode << ": " << c.keys;
    EXPECT_EQ(sel[kDirEntries], '\0');
  }
}

TEST_F(ChangeDir, FunctionKeyLineAndHelpPageByMode) {
  put_return("A.NY2", "A");
  struct TestCase {
    char mode;
    bool all;
    const char* help;  // a text of the mode's help page
  };
  const TestCase cases[] = {
      {'C', false, "RECALL A RETURN"}, {'M', false, "PRIME FROM FEDERAL"},
      {'D', false, "DELETE RETURNS"},  {'O', true, "COPY RETURNS"},
      {'P', true, "PRINT RETURNS"},    {'R', true, "RESTORE BACKUPS"},
  };
  for (const TestCase& c : cases) {
    sort_dir = 1;
    run("Esc", [&] { return tax_dir(d_returns, ".NY2", c.mode, sel); });
    ASSERT_EQ(backend->snaps.size(), 1u);
    const std::string& s = backend->snaps[0];
    EXPECT_NE(s.find(c.help), std::string::npos) << c.mode;
    EXPECT_EQ(cells(s, 25, 65, 72).find("ALL") != std::string::npos, c.all) << c.mode << cells(s, 25, 1, 80);
    EXPECT_NE(cells(s, 25, 17, 24).find("NewDir"), std::string::npos) << c.mode;
  }
}

TEST_F(ChangeDir, LetterJumps) {
  for (const char* n : {"ADAMS", "BAKER", "SMITH", "STONE", "SUTTON", "ZED", "4SALE"})
    put_return(std::string(n) + ".NY2", n);
  ASSERT_EQ(get_dir(d_returns, ".NY2"), 7);
  ASSERT_EQ(names()[0], "4SALE");
  struct TestCase {
    int from;
    int key;
    int to;
  };
  const TestCase cases[] = {
      {0, 'S', 3},  // the next S
      {3, 'S', 4},
      {5, 'S', 3},  // from the last S: back to the first
      {3, 's', 4},  // lower case as upper case
      {0, 'Q', 3},  // no Q: the first name after Q
      {1, 'Z', 6},
      {6, 'Z', 6},  // the only Z: stays
      {2, '4', 0},
      {4, '9', 1},  // no 9: the first name after 9
      {6, '[', 6},  // nothing sorts after it: stays
  };
  for (const TestCase& c : cases)
    EXPECT_EQ(jump_row(c.from, dir_ctr, c.key), c.to) << c.from << " " << static_cast<char>(c.key);

  // Through the list: letters move, "1" and "2" do nothing.
  sort_dir = 1;
  EXPECT_EQ(run("S S S S S 1 2 Enter", [&] { return tax_dir(d_returns, ".NY2", 'C', sel); }), 1);
  EXPECT_EQ(marks(7), "    +  ");
}

TEST_F(ChangeDir, PagesOfSixteenRows) {
  for (int i = 1; i <= 20; ++i) {
    char n[9];
    std::snprintf(n, sizeof n, "F%02d", i);
    put_return(std::string(n) + ".NY2", "Return " + std::to_string(i), local_time(1992, 4, i, 9, i));
  }
  struct TestCase {
    const char* keys;
    int chosen;       // row marked by Enter
    const char* top;  // name on the first list row when Enter was pressed
  };
  const TestCase cases[] = {
      {"PgDn Enter", 16, "F17"},         // the 17th file on page 2, current
      {"PgDn PgDn Enter", 16, "F17"},    // no page after the last
      {"PgDn PgUp Enter", 0, "F01"},
      {"End Enter", 19, "F20"},          // the page starts at the last row
      {"End Home Enter", 0, "F01"},
      {"Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Enter", 15, "F01"},
      {"Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Enter", 16, "F17"},
      {"PgDn Up Enter", 15, "F16"},      // above the page: it starts at the new row
      {"Up Enter", 0, "F01"},
      {"End Down Tab Enter", 19, "F20"},
  };
  for (const TestCase& c : cases) {
    sort_dir = 1;
    EXPECT_EQ(run(c.keys, [&] { return tax_dir(d_returns, ".NY2", 'C', sel); }), 1) << c.keys;
    std::string m = marks(20);
    EXPECT_EQ(m.find('+'), static_cast<size_t>(c.chosen)) << c.keys;
    EXPECT_EQ(screen_cells(6, 6, 13), (c.top + std::string(5, ' '))) << c.keys;
  }

  // Page 1 shows rows 1-16 with their texts and PGDN; page 2 rows 17-20, PGUP, blank rows.
  sort_dir = 1;
  run("PgDn Esc", [&] { return tax_dir(d_returns, ".NY2", 'C', sel); });
  const std::string& p1 = backend->snaps[0];
  const std::string& p2 = backend->snaps[1];
  EXPECT_EQ(cells(p1, 6, 6, 54), "F01      04-01-92 09:01 Return 1                 ");
  EXPECT_EQ(cells(p1, 21, 6, 13), "F16     ");
  EXPECT_EQ(cells(p1, 22, 17, 20), "PGDN");
  EXPECT_NE(cells(p1, 22, 11, 14), "PGUP");
  EXPECT_EQ(cells(p2, 22, 11, 14), "PGUP");
  EXPECT_NE(cells(p2, 22, 17, 20), "PGDN");
  EXPECT_EQ(cells(p2, 9, 6, 13), "F20     ");
  EXPECT_EQ(cells(p2, 10, 4, 54), std::string(51, ' '));
  EXPECT_EQ(cells(p1, 4, 14, 23), "E:\\RETURNS");
}

TEST_F(ChangeDir, DescriptionsOnlyWhenAsked) {
  put_return("A.NY2", "Shown description", local_time(1992, 3, 2, 14, 5));
  for (const char* opt : {"Y", "N"}) {
    new_str(display_desc, opt, 1);
    sort_dir = 1;
    run("Esc", [&] { return tax_dir(d_returns, ".NY2", 'C', sel); });
    std::string want = *opt == 'Y' ? "Shown description        " : std::string(25, ' ');
    EXPECT_EQ(cells(backend->snaps[0], 6, 30, 54), want) << opt;
    EXPECT_EQ(cells(backend->snaps[0], 6, 15, 28), "03-02-92 14:05") << opt;
  }
}

TEST_F(ChangeDir, F3ReadsTheDirectoryAgain) {
  put_return("A.NY2", "A");
  put_return("B.NY2", "B");
  backend->hook = [&](int n) {
    if (n == 0) put_return("C.NY2", "C");
  };
  EXPECT_EQ(run("End F3 End Enter", [&] { return tax_dir(d_returns, ".NY2", 'C', sel); }), 1);
  EXPECT_EQ(dir_ctr, 3);
  EXPECT_EQ(marks(3), "  +");

  // A directory emptied behind the list: F3 finds nothing and the list ends.
  backend->hook = [&](int n) {
    if (n == 0) std::filesystem::remove_all(tmp.path() / "e/RETURNS");
  };
  sort_dir = 1;
  clear_message();
  EXPECT_EQ(run("F3", [&] { return tax_dir(d_returns, ".NY2", 'C', sel); }), 0);
  EXPECT_EQ(shown(), text_of(13));
}

TEST_F(ChangeDir, ListRestoresKeyTablesAndTheSystemScreen) {
  put_return("A.NY2", "A");
  new_str(screen, optscr, sizeof screen - 1);
  tmp.put("c/NYSCRN3.S92", ny92::testing::home_file("NYSCRN3.S92"));
  form[0].inuse = 0;
  ASSERT_EQ(load_forms(0), 1);
  clear_key();
  ftbl[2] = 2;
  ekey[0] = KEY_F2;
  eop_key = KEY_PLUS;
  EXPECT_EQ(run("Enter", [&] { return tax_dir(d_returns, ".NY2", 'C', sel); }), 1);
  EXPECT_STREQ(screen, optscr);
  EXPECT_EQ(ftbl[2], 2);
  EXPECT_EQ(ftbl[10], 0);
  EXPECT_EQ(ekey[0], KEY_F2);
  EXPECT_EQ(eop_key, KEY_PLUS);
}

// ---- recalling -----------------------------------------------------------------------------------

TEST_F(ChangeDir, ChangeReturnRecallsTheChosenReturn) {
  // A real saved IT-200 return as JO, beside a header-only file that does not load.
  start_return(2);
  fill(cdesc, ' ', 25);
  std::memcpy(cdesc, "Jo's short return", 17);
  ASSERT_EQ(todisk("E:\\RETURNS\\JO.NY2"), 1);
  put_return("ADAMS.NY2", "Adams");
  start_return(1);
  fill(cdesc, ' ', 25);
  fill(cfile, 'x', 8);

  clear_message();
  EXPECT_EQ(run("Down Enter", [] { return change_return(); }), 1);
  EXPECT_EQ(std::string(cfile), "JO      ");
  EXPECT_EQ(actforms[0].aform, 2);
  EXPECT_EQ(std::string(cdesc), "Jo's short return        ");
  EXPECT_EQ(shown(), "");

  // A file that cannot be loaded: 27 after the loader's message.
  sort_dir = 1;
  EXPECT_EQ(run("Enter", [] { return change_return(); }), 27);
  EXPECT_EQ(std::string(cfile), "ADAMS   ");
  EXPECT_EQ(shown(), text_of(28));

  // Left with Esc: 27; nothing to list: 0 and message 13.
  EXPECT_EQ(run("Esc", [] { return change_return(); }), 27);
  std::filesystem::remove_all(tmp.path() / "e/RETURNS");
  sort_dir = 1;
  EXPECT_EQ(change_return(), 0);
  EXPECT_EQ(shown(), text_of(13));
  EXPECT_EQ(new_dir(), 27);
}

TEST_F(ChangeDir, ReturnDeletedBetweenListingAndRecall) {
  put_return("ADAMS.NY2", "Adams");
  put_return("BAKER.NY2", "Baker");
  backend->hook = [&](int n) {
    if (n == 0) std::filesystem::remove(tmp.path() / "e/RETURNS/BAKER.NY2");
  };
  clear_message();
  EXPECT_EQ(run("Down Enter", [] { return change_return(); }), 27);
  EXPECT_EQ(shown(), text_of(37));
  EXPECT_EQ(sort_dir, 1);
  EXPECT_EQ(get_dir(d_returns, ".NY2"), 1);
}

}  // namespace
