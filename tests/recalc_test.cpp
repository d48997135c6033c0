// The recalculation driver: the order in which calc_all and calc_return compute copies, the
// copy made current for each, the status text while it runs, the supporting-detail total
// handed to its line, and the totals on the status line.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "calc/NYrecalc.h"
#include "calc/recalc0.h"
#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "forms/formhdlr_swap.h"
#include "forms/reset.h"
#include "host_temp_dir.h"
#include "options/parms.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "platform/memory.h"
#include "platform/video.h"
#include "tools/VIDEO.h"
#include "tools/scnhdlr.h"
#include "forms/scnhdlr_load.h"
#include "shell/begin1.h"
#include "shell/taxmenu.h"
#include "tools/ctools.h"

namespace ny92 {
namespace {

std::string home_file(const char* name) {
  std::ifstream in(std::filesystem::path(NY92_BINARY_DIR) / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// One computation as a recording stand-in saw it.
struct Call {
  int entry, kind;
  int copyinmem;   // the kind's copy in memory when it ran
  int datainbuff;  // the kind occupying u
  bool operator==(const Call&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Call& c) {
  return os << "{entry " << c.entry << ", kind " << c.kind << ", in memory " << c.copyinmem
            << ", u " << c.datainbuff << "}";
}

// A return in progress with the real catalogue and form screens (home C:), TEMP!.S92 on D:,
// the memory pool laid out and whole dollars off. Stand-in computations that record their
// calls replace the dispatch table on request; everything is put back afterwards.
class RecalcDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace pf = platform;
    std::memcpy(saved_dispatch_, calc_dispatch, sizeof calc_dispatch);
    std::memcpy(saved_whole_, whole_dol, sizeof whole_dol);
    std::strcpy(whole_dol, "N");
    pf::set_backend(std::make_unique<pf::HeadlessBackend>());
    pf::video_reset({});
    set_default_colors('C');
    std::filesystem::create_directories(tmp_.path() / "c");
    std::filesystem::create_directories(tmp_.path() / "d");
    ASSERT_TRUE(pf::dos_init(tmp_.path() / "c", "D=" + (tmp_.path() / "d").string()));
    tmp_.put("c/NYFORMS.S92", home_file("NYFORMS.S92"));
    tmp_.put("c/NY92.S92", home_file("NY92.S92"));
    reset_globals();
    ASSERT_EQ(init_forms(), 1);
    pf::mem_reset();
    alloc_space();
    new_str(d_work, "D:\\", sizeof d_work - 1);
    build_fname(tempname, sizeof tempname, d_work, "TEMP!", formext);
    tempmethod = 2;
    tempfl = 0;
    start_return(1);
  }
  void TearDown() override {
    if (tempfl > 0) platform::dos_close(tempfl);
    tempfl = 0;
    platform::dos_faults() = platform::DosFaults{};
    reset_globals();
    std::memcpy(calc_dispatch, saved_dispatch_, sizeof calc_dispatch);
    std::memcpy(whole_dol, saved_whole_, sizeof whole_dol);
  }

  // No catalogue, no return, and the form screens' label storage empty.
  static void reset_globals() {
    for (auto& f : form) f = table4{};
    reset_return();
    diskflag = 0;
    form_lblptr = form_lblbuff;
  }

  // A fresh return whose main form is kind, loaded and blank.
  void start_return(int kind) {
    zap_table4();
    ASSERT_EQ(load_forms(kind), 1);
    init_input(kind);
    actforms[0] = table5{};
    actforms[0].aform = static_cast<uint8_t>(kind);
    actforms[0].copy = 1;
    form[kind].inuse = 1;
  }

  // Appends a copy of kind attached to line `line` of copy `parent_copy` of parent_kind, made
  // current and blank. Returns its entry.
  int add_copy(int kind, int parent_kind, int parent_copy, int line) {
    int e = ++ctr5;
    table4& f = form[kind];
    table5& c = actforms[e];
    c = table5{};
    c.aform = static_cast<uint8_t>(kind);
    c.copy = static_cast<uint8_t>(f.inuse + 1);
    c.supf = static_cast<uint8_t>(parent_kind);
    c.supc = static_cast<uint8_t>(parent_copy);
    c.supl = c.supl2 = static_cast<uint8_t>(line);
    c.nextcpy = static_cast<uint8_t>(e);
    c.lvl = static_cast<uint8_t>(parent_kind <= 3 ? 1 : actforms[track_chain(parent_kind, parent_copy)].lvl + 1);
    c.diskadr = -1;
    if (f.inuse == 0) f.firstcpy = static_cast<uint8_t>(e);
    else actforms[f.lastcpy].nextcpy = static_cast<uint8_t>(e);
    f.lastcpy = static_cast<uint8_t>(e);
    ++f.inuse;
    make_current(e);
    return e;
  }

  // Makes copy entry e current (its record in u for a supporting kind).
  static void make_current(int e) {
    int kind = actforms[e].aform;
    EXPECT_EQ(load_forms(kind), 1);
    EXPECT_EQ(load_data(kind, e), 1);
  }

  static int field(int kind, const char* name) {
    std::vector<int> f = find_fields(kind, name);
    EXPECT_FALSE(f.empty()) << name;
    return f.empty() ? 0 : f[0];
  }

  // Replaces every computation by one that records its call (and then runs extra, if set).
  void record_calls() {
    for (int k = 1; k < kFormKinds; ++k)
      calc_dispatch[k] = [](int e) {
        int kind = actforms[e].aform;
        calls().push_back({e, kind, form[kind].copyinmem, datainbuff});
        if (extra()) extra()(e);
      };
  }
  static std::vector<Call>& calls() {
    static std::vector<Call> c;
    return c;
  }
  static calc_routine& extra() {
    static calc_routine r = nullptr;
    return r;
  }
  std::vector<int> entries() const {
    std::vector<int> v;
    for (const Call& c : calls()) v.push_back(c.entry);
    return v;
  }

  // Removes entry e of a single-copy kind from the table, as a deletion compacts it.
  static void remove_entry(int e) {
    int kind = actforms[e].aform;
    for (int i = e; i < ctr5; ++i) actforms[i] = actforms[i + 1];
    actforms[ctr5--] = table5{};
    form[kind].inuse = form[kind].firstcpy = form[kind].lastcpy = form[kind].copyinmem = 0;
    for (int i = 1; i <= ctr5; ++i)
      if (actforms[i].nextcpy > e) --actforms[i].nextcpy;
    for (table4& f : form) {
      if (f.firstcpy > e) --f.firstcpy;
      if (f.lastcpy > e) --f.lastcpy;
      if (f.copyinmem > e) --f.copyinmem;
    }
  }

  void clear_calls() {
    calls().clear();
    extra() = nullptr;
  }

  test::TempDir tmp_;

 private:
  calc_routine saved_dispatch_[kFormKinds]{};
  char saved_whole_[sizeof whole_dol]{};
};

// ---- calc_all and calc_return: order and the copy in memory ----------------------------------

TEST_F(RecalcDriver, MainFormAloneRunsOnce) {
  record_calls();
  clear_calls();
  calc_all();
  EXPECT_EQ(calls(), (std::vector<Call>{{0, 1, 0, 0}}));
}

// Supporting copies run from the last entry down, then the main form, then every supporting
// copy again upwards; each runs with its own record in memory.
TEST_F(RecalcDriver, WholeReturnRunsDownThenUpWithEachCopyInMemory) {
  int nyc1 = add_copy(9, 1, 1, field(1, "line62"));
  int nyc2 = add_copy(9, 1, 1, field(1, "line62"));
  int list = add_copy(17, 9, 2, field(9, "nyc1"));
  int ws1 = add_copy(14, 1, 1, field(1, "estpaid"));
  record_calls();
  clear_calls();
  calc_all();
  const std::vector<Call> expected = {
      {ws1, 14, ws1, 14},   {list, 17, list, 17}, {nyc2, 9, nyc2, 9}, {nyc1, 9, nyc1, 9},
      {0, 1, 0, 9},         {nyc1, 9, nyc1, 9},   {nyc2, 9, nyc2, 9}, {list, 17, list, 17},
      {ws1, 14, ws1, 14},
  };
  EXPECT_EQ(calls(), expected);
}

// A copy the main form adds at the end is computed in the upward pass; one it removes is not.
TEST_F(RecalcDriver, UpwardPassReadsTheCopyCountAtEveryStep) {
  add_copy(16, 1, 1, field(1, "line40"));
  record_calls();
  clear_calls();
  extra() = [](int e) {
    if (actforms[e].aform != 1 || form[15].inuse) return;
    int w = ++ctr5;
    actforms[w] = table5{};
    actforms[w].aform = 15;
    actforms[w].copy = 1;
    actforms[w].supf = 1;
    actforms[w].supc = 1;
    actforms[w].nextcpy = static_cast<uint8_t>(w);
    actforms[w].diskadr = -1;
    form[15].inuse = 1;
    form[15].firstcpy = form[15].lastcpy = static_cast<uint8_t>(w);
  };
  calc_all();
  EXPECT_EQ(entries(), (std::vector<int>{1, 0, 1, 2}));

  clear_calls();
  extra() = [](int e) {
    if (actforms[e].aform == 1 && form[15].inuse) remove_entry(form[15].firstcpy);
  };
  calc_all();
  EXPECT_EQ(entries(), (std::vector<int>{2, 1, 0, 1}));
}

// Entries of no form kind (0 marks one being deleted, 19 and above none) are passed over.
TEST_F(RecalcDriver, EntriesOfNoKindAreSkipped) {
  add_copy(14, 1, 1, field(1, "estpaid"));
  add_copy(16, 1, 1, field(1, "line40"));
  actforms[1].aform = 0;
  record_calls();
  clear_calls();
  calc_all();
  EXPECT_EQ(entries(), (std::vector<int>{2, 0, 2}));
  clear_calls();
  calc_form(1);
  calc_form(-1);
  calc_form(kMaxCopies);
  actforms[2].aform = 19;
  calc_form(2);
  EXPECT_TRUE(calls().empty());
}

// The copies of a kind are computed each with its own record and copy number: both NYC-203
// taxes reach the main form although only one record is in memory at a time.
TEST_F(RecalcDriver, CarriedResultsOfEachCityCopyReachTheMainForm) {
  add_copy(9, 1, 1, field(1, "line62"));
  u.fNYC203.nyc9 = 12300;
  add_copy(9, 1, 1, field(1, "line62"));  // copy 1 goes to the temporary file
  u.fNYC203.nyc9 = 4500;
  calc_dispatch[9] = [](int e) {
    swap_data(9);
    fSAVE.sv_nyctax[actforms[e].copy] = u.fNYC203.nyc9;
  };
  calc_dispatch[1] = [](int) {
    fNY201.line62 = 0;
    for (int n = 1; n <= form[9].inuse; ++n) fNY201.line62 += fSAVE.sv_nyctax[n];
  };
  calc_all();
  EXPECT_EQ(fNY201.line62, 16800);
  EXPECT_EQ(fSAVE.sv_nyctax[1], 12300);
  EXPECT_EQ(fSAVE.sv_nyctax[2], 4500);
  EXPECT_EQ(errflag, 0) << "no temporary-file message";
}

// When the copy in memory cannot be written to the temporary file, the other copy is not
// computed: the record in memory is not its own.
TEST_F(RecalcDriver, CopyThatCannotBeMadeCurrentIsNotComputed) {
  add_copy(9, 1, 1, field(1, "line62"));
  u.fNYC203.nyc9 = 12300;
  add_copy(9, 1, 1, field(1, "line62"));
  u.fNYC203.nyc9 = 4500;
  calc_dispatch[9] = [](int e) {
    swap_data(9);
    fSAVE.sv_nyctax[actforms[e].copy] = u.fNYC203.nyc9;
  };
  platform::dos_faults().disk_full = true;
  calc_all();
  EXPECT_EQ(fSAVE.sv_nyctax[1], 0);
  EXPECT_EQ(fSAVE.sv_nyctax[2], 4500);
  EXPECT_EQ(errflag, 1) << "message 19";
}

TEST_F(RecalcDriver, StatusTextWhileRecalculatingThenBlanked) {
  for (int col = 1; col <= 80; ++col) {
    scr_attr = 0x1E;
    scr_putc(24, col, 'x');
  }
  record_calls();
  clear_calls();
  static std::string during;
  static uint8_t attr_during;
  extra() = [](int) {
    during = platform::screen_row(24);
    attr_during = platform::screen_attr(24, 3);
  };
  scr_attr = c_normtext;
  calc_all();
  EXPECT_EQ(during, std::string(54, ' ').replace(2, 16, "Re-calculating..") + std::string(26, 'x'));
  EXPECT_EQ(attr_during, c_message | 0x08);
  EXPECT_EQ(platform::screen_row(24), std::string(54, ' ') + std::string(26, 'x'));
  EXPECT_EQ(platform::screen_attr(24, 3), c_clear);
  EXPECT_EQ(platform::screen_attr(24, 54), c_clear);
  EXPECT_EQ(platform::screen_attr(24, 55), 0x1E);
  EXPECT_EQ(scr_attr, c_normtext);
}

// Only the copy and its ancestors are computed, nearest first; the copy is current again.
TEST_F(RecalcDriver, OneCopyRunsUpItsChainAndIsCurrentAgain) {
  int nyc = add_copy(9, 1, 1, field(1, "line62"));
  int list = add_copy(17, 9, 1, field(9, "nyc1"));
  add_copy(14, 1, 1, field(1, "estpaid"));  // a sibling, not computed
  record_calls();
  clear_calls();
  calc_return(list);
  EXPECT_EQ(calls(), (std::vector<Call>{{list, 17, list, 17}, {nyc, 9, nyc, 9}, {0, 1, 0, 9}}));
  EXPECT_EQ(frminmem, 17);
  EXPECT_EQ(datainbuff, 17);
  EXPECT_EQ(form[17].copyinmem, list);

  clear_calls();
  calc_return(0);
  EXPECT_EQ(entries(), (std::vector<int>{0}));
  EXPECT_EQ(frminmem, 1);
}

// The main form's removal of an earlier copy moves the starting copy down one entry: the
// same copy is made current at its new entry.
TEST_F(RecalcDriver, OneCopyIsFoundAgainWhenTheMainFormMovedIt) {
  add_copy(15, 1, 1, field(1, "line51"));
  int ws1 = add_copy(14, 1, 1, field(1, "estpaid"));
  record_calls();
  clear_calls();
  extra() = [](int e) {
    if (actforms[e].aform == 1 && form[15].inuse) remove_entry(form[15].firstcpy);
  };
  calc_return(ws1);
  EXPECT_EQ(entries(), (std::vector<int>{ws1, 0}));
  ASSERT_EQ(ctr5, 1);
  EXPECT_EQ(actforms[1].aform, 14);
  EXPECT_EQ(form[14].copyinmem, 1);
  EXPECT_EQ(frminmem, 14);
}

// A chain whose parent is missing from the table stops there instead of computing a stranger.
TEST_F(RecalcDriver, OneCopyWithABrokenChainStopsAtTheBreak) {
  add_copy(16, 1, 1, field(1, "line40"));
  int list = add_copy(17, 16, 1, 0);
  actforms[list].supf = 5;  // an IT-201-ATT the return does not hold
  record_calls();
  clear_calls();
  calc_return(list);
  EXPECT_EQ(entries(), (std::vector<int>{list}));
}

// ---- calc_LIST ----------------------------------------------------------------------------

class RecalcListTotal : public RecalcDriver {
 protected:
  // A LIST copy on IT-201 line 15, current, with all rows blank. The form computations do
  // nothing here, so only the lists move amounts.
  void SetUp() override {
    RecalcDriver::SetUp();
    for (int k = 1; k < 17; ++k) calc_dispatch[k] = [](int) {};
    line15_ = field(1, "line15");
    list_ = add_copy(17, 1, 1, line15_);
    blank_rows();
  }
  static void blank_rows() {
    for (auto& row : u.fLIST.lbuffer) fill(row, ' ', 30);
    for (auto& amount : u.fLIST.lamt) amount = 0;
  }
  int line15_ = 0, list_ = 0;
};

TEST_F(RecalcListTotal, TotalGoesIntoTheLineItSupports) {
  struct Case { bool whole; int32_t a, b, line, ltot; };
  const Case cases[] = {
      {false, 10000, 2550, 12550, 12550},
      {true, 10000, 2550, 12600, 12550},   // the line in whole dollars, the list keeps cents
      {true, 10000, 2549, 12500, 12549},
      {false, -10000, 2550, -7450, -7450},
      {true, -10000, 2450, -7600, -7550},
      {false, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},  // held within 32 bits
      {false, INT32_MIN, -1, INT32_MIN, INT32_MIN},
  };
  for (const Case& c : cases) {
    std::strcpy(whole_dol, c.whole ? "Y" : "N");
    make_current(list_);
    blank_rows();
    u.fLIST.lamt[0] = c.a;
    u.fLIST.lamt[44] = c.b;
    fNY201.line15 = 777;
    calc_LIST(list_);
    EXPECT_EQ(fNY201.line15, c.line) << c.a << " + " << c.b << (c.whole ? " whole" : "");
    EXPECT_EQ(datainbuff, 17);
    EXPECT_EQ(form[17].copyinmem, list_);
    EXPECT_EQ(u.fLIST.ltot, c.ltot) << c.a << " + " << c.b;
  }
}

TEST_F(RecalcListTotal, BlankListLeavesTheLineAsItIs) {
  fNY201.line15 = 777;
  calc_LIST(list_);
  EXPECT_EQ(fNY201.line15, 777);
  EXPECT_EQ(u.fLIST.ltot, 0);

  // Descriptions that are empty or shorter than the field are blank too.
  u.fLIST.lbuffer[0][0] = '\0';
  fill(u.fLIST.lbuffer[1], ' ', 12);
  calc_LIST(list_);
  EXPECT_EQ(fNY201.line15, 777);
}

TEST_F(RecalcListTotal, ADescriptionAloneMakesTheTotalCount) {
  std::memcpy(u.fLIST.lbuffer[7], "Dividends", 9);
  fNY201.line15 = 777;
  calc_LIST(list_);
  EXPECT_EQ(fNY201.line15, 0);
}

// Through the driver: the override flag of the line does not stop the list's total (the
// list's copy is attached there), and the main form runs after the list.
TEST_F(RecalcListTotal, DriverRunsTheListBeforeTheMainForm) {
  u.fLIST.lamt[3] = 4200;
  pNY201[line15_] = static_cast<uint8_t>(list_);
  static int32_t seen = 0;
  calc_dispatch[1] = [](int) { seen = fNY201.line15; };
  calc_all();
  EXPECT_EQ(seen, 4200);
}

// A list on a line of another list passes its sum unrounded; the outer list rounds.
TEST_F(RecalcListTotal, ListOnAListPassesCentsAndTheOuterListRounds) {
  std::strcpy(whole_dol, "Y");
  u.fLIST.lamt[0] = 20000;
  int inner = add_copy(17, 17, 1, field(17, "lamt[3]"));  // the outer copy goes to the file
  blank_rows();
  u.fLIST.lamt[0] = 10049;
  calc_LIST(inner);
  EXPECT_EQ(form[17].copyinmem, inner) << "the inner list is current again";
  EXPECT_EQ(u.fLIST.lamt[0], 10049);
  calc_return(inner);
  EXPECT_EQ(u.fLIST.ltot, 10049);
  EXPECT_EQ(form[17].copyinmem, inner);
  EXPECT_EQ(fNY201.line15, 30000);  // 200.00 + 100.49 rounded
  make_current(list_);
  EXPECT_EQ(u.fLIST.lamt[3], 10049);
  EXPECT_EQ(u.fLIST.ltot, 30049);
  EXPECT_EQ(errflag, 0) << "no temporary-file message";
}

// The total goes only into a 32-bit amount: a list attached to a text or a 16-bit count
// leaves it as it is.
TEST_F(RecalcListTotal, TotalIsNotStoredIntoATextOrACount) {
  u.fLIST.lamt[0] = 0x41414141;
  std::strcpy(fNY201.yname, "Jones");
  fNY201.exemp = 2;
  const xNY201 before = fNY201;
  for (const char* name : {"yname", "filstat", "exemp"}) {
    actforms[list_].supl = static_cast<uint8_t>(field(1, name));
    calc_LIST(list_);
    EXPECT_EQ(std::memcmp(&fNY201, &before, sizeof before), 0) << name;
  }
  actforms[list_].supl = 250;  // past the form's fields
  calc_LIST(list_);
  EXPECT_EQ(std::memcmp(&fNY201, &before, sizeof before), 0) << "field 250";
}

TEST_F(RecalcDriver, NotesOnlyTakeTheSharedArea) {
  add_copy(14, 1, 1, field(1, "estpaid"));
  u.fNYWS1.ws78a = 99;
  calc_NOTES();
  EXPECT_EQ(datainbuff, 18);
  swap_data(14);
  EXPECT_EQ(u.fNYWS1.ws78a, 99);
}

// ---- tax_stat -------------------------------------------------------------------------------

TEST_F(RecalcDriver, TotalsOnTheStatusLine) {
  struct Case {
    int32_t tottax, overpaid, balancedue;
    const char *tax, *label, *amount;  // the texts at columns 15, 25 and 38 or 41
    int amount_col;
  };
  const Case cases[] = {
      {123456, 5000, 0, "   1234.56", "  OVERPAID = ", "     50.00", 38},
      {123456, 0, 7725, "   1234.56", "  BALANCE DUE = ", "     77.25", 41},
      {123456, 0, 0, "   1234.56", "  BALANCE DUE = ", "          ", 41},
      {0, -300, 5, "          ", "  BALANCE DUE = ", "       .05", 41},
      {-1234, 1, 0, "    -12.34", "  OVERPAID = ", "       .01", 38},
      {99999999, 0, 99999999, " 999999.99", "  BALANCE DUE = ", " 999999.99", 41},
  };
  for (const Case& c : cases) {
    for (int col = 1; col <= 80; ++col) {
      scr_attr = 0x1E;
      scr_putc(24, col, 'x');
    }
    fNY201.tottax = c.tottax;
    fNY201.overpaid = c.overpaid;
    fNY201.balancedue = c.balancedue;
    scr_attr = c_normtext;
    tax_stat();
    std::string expected = std::string(53, ' ') + std::string(27, 'x');
    expected.replace(3, 6, "TAX = ");
    expected.replace(14, 10, c.tax);
    expected.replace(24, std::strlen(c.label), c.label);
    expected.replace(c.amount_col - 1, 10, c.amount);
    EXPECT_EQ(platform::screen_row(24), expected)
        << c.tottax << " " << c.overpaid << " " << c.balancedue;
    EXPECT_EQ(platform::screen_attr(24, 4), c_message);
    EXPECT_EQ(platform::screen_attr(24, 24), c_message);
    EXPECT_EQ(platform::screen_attr(24, c.amount_col + 9), c_message);
    EXPECT_EQ(platform::screen_attr(24, 1), c_clear);
    EXPECT_EQ(platform::screen_attr(24, 53), c_clear);
    EXPECT_EQ(platform::screen_attr(24, 54), 0x1E);
    EXPECT_EQ(scr_attr, c_normtext);
  }
}

}  // namespace
}  // namespace ny92
