// The print run over tiny layouts in a temporary home on the real screens: the print order,
// the layout and section each copy is read from, copies and passes, marked forms, copies
// printed inside another layout, missing layouts, the laser data file, the print file or the
// port, the F7 sequence, the print menu and the print format screen, and printing saved
// returns from the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "print_run_fixture.h"
#include "forms/scnhdlr_load.h"
#include "screen/keycodes.h"

using namespace ny92;
namespace pf = ny92::platform;

namespace {

constexpr int kATT201 = 5, kATT203 = 6, kNYC = 9, kSchedA = 11, kEstimate = 12, kWS1 = 14;
constexpr int kLine62 = 106;  // the IT-201 line NYC-203 attaches to

class PrintRun : public ny92::testing::PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    put_every_layout();
  }

  // IT-201 with IT-201-ATT, two NYC-203 copies (nycafrom "C1" and "C2"), WS1 and IT-2105,
  // added in an order unlike the print order.
  void build_201() {
    const int ws1 = add_form(kWS1), nyc1 = newentry(kNYC, 0, kLine62), est = add_form(kEstimate),
              nyc2 = newentry(kNYC, 0, kLine62), att = add_form(kATT201);
    for (int e : {att, nyc1, nyc2, ws1, est}) EXPECT_GT(e, 0);
    make_current(nyc1);
    ny92::testing::put_text(u.fNYC203.nycafrom, "C1");
    make_current(nyc2);
    ny92::testing::put_text(u.fNYC203.nycafrom, "C2");
    make_current(0);
  }

  // print_loop into the print file; its result in result_.
  std::string run_loop() {
    result_ = print_loop();
    if (printer) pf::dos_fclose(printer);
    printer = nullptr;
    return print_out();
  }

  int result_ = 0;
};

const char* const kAll201 = "K1 S1 | K5 S1 | K9 S1 C1 | K9 S1 C2 | K14 S1 | K12 S1";

TEST_F(PrintRun, PrintsEveryCopyOnceInPrintOrder) {
  build_201();
  EXPECT_EQ(tags(run_loop()), kAll201) << "kinds absent from the return print nothing";
  EXPECT_EQ(result_, 1);
  EXPECT_STREQ(print_file, "C:\\OUT\\JONES.LDT");
  for (int e = 0; e <= ctr5; ++e) EXPECT_EQ(copy_printed[e], 'Y') << "entry " << e;
}

TEST_F(PrintRun, SectionAndLayoutOfEachCopyByFormat) {
  build_201();
  struct {
    const char* main;
    const char* supp;
    const char* expected;
  } cases[] = {
      {"1", "1", kAll201},
      {"2", "2", "K1 S2 | K5 S2 | K9 S2 C1 | K9 S2 C2 | K14 S1 | K12 S2"},  // worksheets in Draft
      {"3", "3", "K1 S2 | K5 S2 | K9 S2 C1 | K9 S2 C2 | K14 S1 | K12 S2"},  // Laser reads section 2
      {"4", "1", "GX1 S4 | K5 S1 | K9 S1 C1 | K9 S1 C2 | K14 S1 | K12 S1"},
      {"2", "1", "K1 S2 | K5 S1 | K9 S1 C1 | K9 S1 C2 | K14 S1 | K12 S1"},
  };
  for (const auto& c : cases) {
    std::strcpy(pr_opt2, c.main);
    std::strcpy(pr_opt5, c.supp);
    EXPECT_EQ(tags(run_loop()), c.expected) << "pr_opt2 " << c.main << " pr_opt5 " << c.supp;
  }
}

TEST_F(PrintRun, LayoutNames) {
  struct {
    int kind;
    char section;
    const char* name;
  } cases[] = {
      {1, '1', "NY201.P92"},     {1, '2', "NY201.P92"},       {1, '4', "GXNY201.P92"},
      {kSchedA, '1', "NY203ATT.P92"}, {kSchedA, '4', "GXNY203ATT.P92"}, {17, '1', "LIST.P92"},
      {kEstimate, '2', "NY2105.P92"},
  };
  for (const auto& c : cases) {
    char name[15];
    layout_name(name, c.kind, c.section);
    EXPECT_STREQ(name, c.name) << "kind " << c.kind << " section " << c.section;
  }
}

TEST_F(PrintRun, CopiesInARowOrWholeSets) {
  build_201();
  add_list("RENTS", "LINE 2", 0);
  struct {
    const char* copies;
    const char* together;
    const char* expected;
  } cases[] = {
      {"1", "Y", "K1 S1 | K5 S1 | K9 S1 C1 | K9 S1 C2 | STMT | K14 S1 | K12 S1"},
      {"0", "Y", "K1 S1 | K5 S1 | K9 S1 C1 | K9 S1 C2 | STMT | K14 S1 | K12 S1"},
      {"x", "N", "K1 S1 | K5 S1 | K9 S1 C1 | K9 S1 C2 | STMT | K14 S1 | K12 S1"},
      {":", "Y", "K1 S1 | K5 S1 | K9 S1 C1 | K9 S1 C2 | STMT | K14 S1 | K12 S1"},
      {"2", "Y",
       "K1 S1 | K1 S1 | K5 S1 | K5 S1 | K9 S1 C1 | K9 S1 C1 | K9 S1 C2 | K9 S1 C2 | STMT | STMT | K14 S1 | "
       "K14 S1 | K12 S1 | K12 S1"},
      {"3", "N",
       "K1 S1 | K5 S1 | K9 S1 C1 | K9 S1 C2 | STMT | K14 S1 | K12 S1 | "
       "K1 S1 | K5 S1 | K9 S1 C1 | K9 S1 C2 | STMT | K14 S1 | K12 S1 | "
       "K1 S1 | K5 S1 | K9 S1 C1 | K9 S1 C2 | STMT | K14 S1 | K12 S1"},  // one print file holds all three
  };
  for (const auto& c : cases) {
    std::strcpy(pr_opt12, c.copies);
    std::strcpy(pr_opt13, c.together);
    EXPECT_EQ(tags(run_loop()), c.expected) << "pr_opt12 " << c.copies << " pr_opt13 " << c.together;
  }
}

// A copy printed inside another layout is not printed again in the pass: Schedule A after
// "named NYA" in the IT-203-ATT layout. Without IT-203-ATT, Schedule A prints from that layout.
TEST_F(PrintRun, ScheduleAPrintedWithTheAttachmentIsNotPrintedAgain) {
  put_layout("NY203ATT.P92", kATT203, "section 1 \"K6 S1 \" named NYA field schafed eol");
  struct {
    bool with_att;
    const char* expected;
  } cases[] = {{true, "K3 S1 | K6 S1     5,000.00"}, {false, "K3 S1 | K6 S1     5,000.00"}};
  for (const auto& c : cases) {
    new_return(3, "JONES");
    if (c.with_att) {
      ASSERT_GT(add_form(kATT203), 0);
    }
    int sched = add_form(kSchedA);
    ASSERT_GT(sched, 0);
    make_current(sched);
    u.fNYA.schafed = 500000;
    make_current(0);
    EXPECT_EQ(tags(run_loop()), c.expected) << (c.with_att ? "with" : "without") << " IT-203-ATT";
    EXPECT_EQ(copy_printed[sched], 'Y');
  }
}

TEST_F(PrintRun, OnlyTheCopiesMarkedInTheFormsList) {
  build_201();
  std::strcpy(pr_opt1, "2");
  struct {
    const char* keys;
    int result;
    const char* expected;
  } cases[] = {
      // Rows: IT-201, IT-201-ATT, IT-2105, NYC-203 C1, NYC-203 C2, WS1.
      {"Space Down Down Space Down Space Enter", 1, "K1 S1 | K9 S1 C1 | K14 S1"},
      {"Down Down Enter", 1, "K12 S1"},
      {"Space Esc", 27, ""},
      {"F10", 27, ""},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(tmp.path() / "c" / "OUT" / "JONES.LDT");
    backend->push_script(c.keys);
    EXPECT_EQ(tags(run_loop()), c.expected) << c.keys;
    EXPECT_EQ(result_, c.result) << c.keys;
    EXPECT_EQ(backend->pending(), 0u) << c.keys;
    EXPECT_EQ(has_print_out(), c.result != 27) << c.keys << ": the output is opened after the list";
  }
}

TEST_F(PrintRun, MissingLayoutEndsTheRun) {
  build_201();
  struct {
    const char* main;
    const char* supp;
    const char* missing;
    int message;
    const char* printed;
  } cases[] = {
      {"3", "1", "NY201.P92", 41, ""},
      {"1", "1", "NY201.P92", 40, ""},
      {"2", "1", "NY201.P92", 40, ""},
      {"4", "1", "GXNY201.P92", 40, ""},
      {"1", "1", "NY201ATT.P92", 40, "K1 S1"},     // the copies after it are not printed
      {"1", "3", "NY201ATT.P92", 41, "K1 S1"},     // Laser on a supporting form
      {"1", "1", "NYC203.P92", 40, "K1 S1 | K5 S1"},
  };
  for (const auto& c : cases) {
    put_every_layout();
    std::filesystem::remove(tmp.path() / "c" / c.missing);
    std::strcpy(pr_opt2, c.main);
    std::strcpy(pr_opt5, c.supp);
    clear_message();
    scr_scrup(0, 13, 1, 13, 80);
    EXPECT_EQ(tags(run_loop()), c.printed) << c.missing;
    EXPECT_EQ(result_, 27) << c.missing;
    EXPECT_EQ(shown(), text_of(c.message)) << c.missing;
    std::string row = pf::screen_row(13);
    EXPECT_EQ(row.substr(25, 14), "Error with    ") << c.missing;
    EXPECT_EQ(row.substr(39, std::strlen(c.missing)), c.missing);
  }
}

TEST_F(PrintRun, LayoutFoundOnDriveB) {
  build_201();
  std::filesystem::rename(tmp.path() / "c" / "NY201.P92", tmp.path() / "b" / "NY201.P92");
  EXPECT_EQ(tags(run_loop()), kAll201);
}

// The reader's underlining is switched off before every copy; the laser data file never
// underlines.
TEST_F(PrintRun, UnderliningEndsWithTheCopy) {
  build_201();
  put_layout("NY201.P92", 1,
             "section 1 \"K1 S1 \" underline on \"A B\" eol section 2 \"K1 S2 \" underline on \"A B\" eol");
  put_layout("NY201ATT.P92", kATT201, "section 1 \"K5 S1 C D\" eol section 2 \"K5 S2 C D\" eol");
  std::strcpy(pr_opt7, "Y");
  EXPECT_EQ(tags(run_loop()), "K1 S1 A_B | K5 S1 C D | K9 S1 C1 | K9 S1 C2 | K14 S1 | K12 S1");
  std::strcpy(pr_opt11, "Y");
  EXPECT_EQ(tags(run_loop()), "K1 S2 A B | K5 S2 C D | K9 S2 C1 | K9 S2 C2 | K14 S1 | K12 S2");
}

TEST_F(PrintRun, LaserDataFileForcesOneCopyOfDataOnlyIntoTheFile) {
  build_201();
  std::strcpy(pr_opt11, "Y");
  std::strcpy(pr_opt10, "N");
  std::strcpy(pr_opt12, "3");
  std::strcpy(pr_opt13, "N");
  std::strcpy(pr_opt2, "1");
  std::strcpy(pr_opt5, "3");
  std::strcpy(pr_opt7, "Y");
  EXPECT_EQ(tags(run_loop()), "K1 S2 | K5 S2 | K9 S2 C1 | K9 S2 C2 | K14 S1 | K12 S2");
  EXPECT_STREQ(print_file, "C:\\OUT\\JONES.LDT");
  EXPECT_STREQ(pr_opt10, "Y");
  EXPECT_STREQ(pr_opt2, "2");
  EXPECT_STREQ(pr_opt5, "2");
  EXPECT_STREQ(pr_opt7, "N");
  EXPECT_STREQ(pr_opt12, "3") << "the copies option itself is kept";
}

TEST_F(PrintRun, ToThePrinterPort) {
  build_201();
  std::strcpy(pr_opt10, "N");
  pf::printer_set_target(0, "file:" + (tmp.path() / "c" / "LPT1.OUT").string());
  EXPECT_EQ(run_loop(), "");
  pf::printer_close(0);
  EXPECT_STREQ(print_file, "PRN");
  EXPECT_EQ(tags(tmp.get("c/LPT1.OUT")), kAll201);
  EXPECT_FALSE(has_print_out());
}

TEST_F(PrintRun, PrintFileThatCannotBeCreated) {
  build_201();
  new_str(d_output, "C:\\NOWHERE", sizeof d_output - 1);
  clear_message();
  EXPECT_EQ(print_loop(), 27);
  EXPECT_EQ(shown(), text_of(39));
  EXPECT_STREQ(print_file, "PRN");
  EXPECT_NE(printer, nullptr) << "the printer device is the output";
  EXPECT_FALSE(tmp.has("c/NOWHERE"));
}

TEST_F(PrintRun, PrintFileName) {
  build_201();
  struct {
    const char* dir;
    const char* name;
    const char* path;
  } cases[] = {
      {"C:\\OUT", "JONES   ", "C:\\OUT\\JONES.LDT"},
      {"C:\\", "JONES   ", "C:\\JONES.LDT"},
      {"C:\\OUT", "AB      ", "C:\\OUT\\AB.LDT"},
  };
  for (const auto& c : cases) {
    new_str(d_output, c.dir, sizeof d_output - 1);
    std::memcpy(cfile, c.name, 9);
    run_loop();
    EXPECT_STREQ(print_file, c.path);
    std::string host = std::string(c.path + 3);
    std::replace(host.begin(), host.end(), '\\', '/');
    EXPECT_EQ(tags(tmp.get("c/" + host)), kAll201) << c.path;
  }
}

TEST_F(PrintRun, EscWhilePrintingEndsTheRun) {
  build_201();
  backend->push_script("Esc");
  EXPECT_EQ(tags(run_loop()), "");
  EXPECT_EQ(result_, 27);
  EXPECT_EQ(copy_printed[0], ' ');
  EXPECT_EQ(copy_printed[1], ' ');
}

// ---- F7: the print menu, then the return in memory ---------------------------------------

TEST_F(PrintRun, F7NamesABlankReturnTax) {
  build_201();
  fill(cfile, ' ', 8);
  std::strcpy(pr_opt4, "Y");
  std::strcpy(pr_opt15, "Y");
  backend->push_script("3");
  print_in_memory();
  EXPECT_EQ(backend->pending(), 0u);
  EXPECT_STREQ(cfile, "TAX     ");
  EXPECT_STREQ(print_file, "C:\\OUT\\TAX.LDT");
  EXPECT_EQ(tags(print_out("TAX")), kAll201);
  EXPECT_EQ(printer, nullptr) << "the print file is closed";
  EXPECT_STREQ(pr_opt4, "N");
  EXPECT_STREQ(pr_opt15, "N");
  EXPECT_STREQ(screen, menuscr);
}

// After F7 the status line says where the pages went: the virtual printer's PDF (named as
// the user finds it from the program's home) or the print file.
TEST_F(PrintRun, F7SaysWhereThePrintWent) {
  build_201();
  new_str(cfile, "SMITH   ", 8);
  std::strcpy(pr_opt10, "N");
  std::strcpy(pr_opt11, "N");
  pf::printer_set_target(0, "pdf:PRINTS");
  backend->push_script("3");
  print_in_memory();
  EXPECT_TRUE(tmp.has("c/PRINTS/SMITH.PDF"));
  EXPECT_EQ(shown(), "Printed to PRINTS\\SMITH.PDF");
  std::strcpy(pr_opt10, "Y");
  backend->push_script("3");
  print_in_memory();
  EXPECT_EQ(shown(), "Printed to C:\\OUT\\SMITH.LDT");
  pf::printer_set_target(0, "");
}

TEST_F(PrintRun, F7KeepsTheDataFileOptions) {
  build_201();
  std::strcpy(pr_opt11, "Y");
  std::strcpy(pr_opt10, "N");
  backend->push_script("3");
  print_in_memory();
  EXPECT_EQ(tags(print_out()), "K1 S2 | K5 S2 | K9 S2 C1 | K9 S2 C2 | K14 S1 | K12 S2");
  EXPECT_STREQ(pr_opt10, "Y");
  EXPECT_STREQ(pr_opt2, "2");
}

TEST_F(PrintRun, F7GivenUpPrintsNothing) {
  build_201();
  struct {
    const char* keys;
    const char* to_file;
  } cases[] = {
      {"Esc", "Y"},    // left at the print menu
      {"3 Esc", "N"},  // the port is not connected: Esc at message 14 gives up
  };
  for (const auto& c : cases) {
    std::strcpy(pr_opt10, c.to_file);
    backend->push_script(c.keys);
    print_in_memory();
    EXPECT_EQ(backend->pending(), 0u) << c.keys;
    EXPECT_FALSE(has_print_out()) << c.keys;
    EXPECT_EQ(copy_printed[0], ' ') << c.keys;
  }
}

// ---- the print menu and the print format screen -------------------------------------------

TEST_F(PrintRun, PrintMenuChoices) {
  struct {
    const char* keys;
    int result;
    const char* opt1;  // pr_opt1 afterwards (it was "1")
  } cases[] = {
      {"3", KEY_F2, "1"}, {"4", KEY_F2, "2"}, {"Esc", KEY_F10, "1"}, {"Q", KEY_F10, "1"},
      {"q", KEY_F10, "1"}, {"F10", KEY_F10, "1"},
      {"Down Down Enter", KEY_F2, "1"},   // the highlighted choice
      {"x 5 F9 Tab 4", KEY_F2, "2"},      // keys that are no choice leave the menu where it was
      {"2 Esc Enter", KEY_F2, "1"},       // after the format screen the highlight is on the next choice
  };
  for (const auto& c : cases) {
    std::strcpy(pr_opt1, "1");
    backend->push_script(c.keys);
    EXPECT_EQ(print_sel(), c.result) << c.keys;
    EXPECT_EQ(backend->pending(), 0u) << c.keys;
    EXPECT_STREQ(pr_opt1, c.opt1) << c.keys;
    EXPECT_STREQ(screen, menuscr) << c.keys << ": the menus are the system screens again";
  }
}

// The printer definition is shown again at once after each of its sub-screens; leaving it, or
// the format screen, puts the highlight on the next choice.
TEST_F(PrintRun, PrintMenuSubScreens) {
  struct {
    const char* keys;
    const char* opt1;
    const char* port;
  } cases[] = {
      {"1 3 2 Q 4", "2", "2"},            // port LPT2, the definition again, left, choice 4
      {"1 Q Enter Esc Enter", "1", "1"},  // 1, then 2 (the format screen), then 3
  };
  for (const auto& c : cases) {
    std::strcpy(pr_connect1, "1");
    backend->push_script(c.keys);
    EXPECT_EQ(print_sel(), KEY_F2) << c.keys;
    EXPECT_EQ(backend->pending(), 0u) << c.keys;
    EXPECT_STREQ(pr_opt1, c.opt1) << c.keys;
    EXPECT_STREQ(pr_connect1, c.port) << c.keys;
  }
}

TEST_F(PrintRun, PrintMenuShowsThePrinterAndTheFormats) {
  struct {
    const char* type;
    const char* main;
    const char* supp;
    const char* printer;
    const char* formats;
  } cases[] = {
      {"1", "1", "1", "Epson 9-pin", "Draft; Substitute"},
      {"2", "2", "2", "Epson 24-pin", "Data Only; Data Only"},
      {"5", "4", "3", "HP Laserjet", "Graphic; Laser"},
      {"6", "3", "7", "HP Deskjet", "Laser; Laser"},
  };
  for (const auto& c : cases) {
    std::strcpy(pr_type1, c.type);
    std::strcpy(pr_opt2, c.main);
    std::strcpy(pr_opt5, c.supp);
    backend->push_script("Esc");
    print_sel();
    auto field = [](int row, size_t width) {
      std::string s = pf::screen_row(row).substr(17, width);  // the window starts at column 3
      return s.erase(s.find_last_not_of(' ') + 1);
    };
    EXPECT_EQ(field(7, 12), c.printer) << c.type;
    EXPECT_EQ(field(8, 25), c.formats) << c.main << c.supp;
  }
}

TEST_F(PrintRun, AlignmentValues) {
  struct {
    const char* text;
    int16_t value;
  } cases[] = {
      {" -3", -3}, {"+12", 12}, {"ab", 0}, {"   ", 0}, {"", 0}, {"7x1", 7}, {"  9", 9}, {"- 4", 0}, {"--1", 0},
      {"999", 999}, {"-99999999", INT16_MIN}, {"99999999", INT16_MAX},
  };
  for (const auto& c : cases) EXPECT_EQ(alignment_value(c.text), c.value) << "[" << c.text << "]";
}

// The print format screen with the printing screens in the system slot, as the print menu
// runs it.
class PrintFormat : public PrintRun {
 protected:
  void SetUp() override {
    PrintRun::SetUp();
    new_str(screen, printscr, sizeof screen - 1);
    form[0].inuse = 0;
    ASSERT_EQ(load_forms(0), 1);
  }
};

TEST_F(PrintFormat, TwelveFieldsInScreenOrder) {
  fill(d_output, ' ', 25);
  backend->push_script(
      "2 Tab 3 Tab Y Tab 4 Tab N Tab Y Tab \"C:\\\\OUT\" Tab N Tab Y Tab \" -3\" Tab \"+12\" Tab Y F2");
  print_format();
  EXPECT_EQ(backend->pending(), 0u);
  const struct {
    const char* name;
    const char* value;
    const char* expected;
  } fields[] = {
      {"pr_opt2", pr_opt2, "2"},   {"pr_opt5", pr_opt5, "3"},   {"pr_opt7", pr_opt7, "Y"},
      {"pr_opt12", pr_opt12, "4"}, {"pr_opt13", pr_opt13, "N"}, {"pr_opt10", pr_opt10, "Y"},
      {"d_output", d_output, "C:\\OUT                   "},
      {"pr_opt14", pr_opt14, "N"}, {"pr_opt3", pr_opt3, "Y"},   {"horiz_in", horiz_in, " -3"},
      {"vert_in", vert_in, "+12"}, {"pr_opt11", pr_opt11, "Y"},
  };
  for (const auto& f : fields) EXPECT_STREQ(f.value, f.expected) << f.name;
  EXPECT_EQ(horiz_adj, -3);
  EXPECT_EQ(vert_adj, 12);
}

TEST_F(PrintFormat, AlignmentTextsWithoutDigitsGiveZero) {
  horiz_adj = 7;
  vert_adj = 7;
  backend->push_script("End Shift+Tab Shift+Tab \"ab\" Tab \"   \" Esc");
  print_format();
  EXPECT_STREQ(horiz_in, "ab ");
  EXPECT_STREQ(vert_in, "   ");
  EXPECT_EQ(horiz_adj, 0);
  EXPECT_EQ(vert_adj, 0);
}

// A format the field does not offer is refused (message 2) and the field is kept until a value
// it takes is typed; any exit key is refused meanwhile.
TEST_F(PrintFormat, FormatsAndCopiesOutsideTheirRangeAreRefused) {
  struct {
    const char* to_field;  // keys to reach the field
    const char* bad;
    const char* good;
    const char* option;
    const char* expected;
  } cases[] = {
      {"", "4", "3", pr_opt2, "3"},
      {"Tab", "4", "2", pr_opt5, "2"},
      {"Tab Tab Tab", "0", "9", pr_opt12, "9"},
  };
  for (const auto& c : cases) {
    clear_message();
    backend->push_script(std::string(c.to_field) + " " + c.bad + " Esc");
    EXPECT_ANY_THROW(print_format()) << c.bad << ": the run waits in the field for a value it takes";
    EXPECT_EQ(shown(), text_of(2)) << c.bad;
    ASSERT_EQ(load_forms(0), 1);
    backend->push_script(std::string(c.to_field) + " " + c.bad + " F10 " + c.good + " Esc");
    print_format();
    EXPECT_EQ(backend->pending(), 0u);
    EXPECT_STREQ(c.option, c.expected);
  }
}

// ---- printing saved returns from the main menu ---------------------------------------------

class PrintReturns : public PrintRun {
 protected:
  void SetUp() override {
    PrintRun::SetUp();
    put_tagged("NY201.P92", 1, "K1", "field lname");
    sort_dir = 1;
  }
  // Saves an IT-201 return named name (its last name the same), with IT-201-ATT when asked.
  void save(const char* name, bool with_att = false) {
    new_return(1, name);
    ny92::testing::put_text(fNY201.lname, name);
    if (with_att) {
      ASSERT_GT(add_form(kATT201), 0);
    }
    make_current(0);
    ASSERT_EQ(save_with(), 1) << name;
  }
  // print_return with the keys of the returns list and the print menu, printing to the port.
  int run_returns(const std::string& keys) {
    std::strcpy(pr_opt10, "N");
    pf::printer_set_target(0, "file:" + (tmp.path() / "c" / "LPT1.OUT").string());
    backend->push_script(keys);
    int r = print_return('P');
    EXPECT_EQ(backend->pending(), 0u) << keys;
    return r;
  }
  std::string port_out() const { return tmp.get("c/LPT1.OUT"); }
};

TEST_F(PrintReturns, NoSavedReturn) {
  clear_message();
  EXPECT_EQ(print_return('P'), 0);
  EXPECT_EQ(shown(), text_of(13));
}

// Marked returns print in the list's order; one that cannot be loaded is passed over.
TEST_F(PrintReturns, MarkedReturnsInDirectoryOrder) {
  save("SMITH", true);
  save("JONES");
  save("TAYLOR");
  tmp.put("e/ADAMS.NY2", "not a return");
  EXPECT_EQ(run_returns("Space Space Space Enter 3"), 1);
  EXPECT_EQ(tags(port_out()), "K1 S1 JONES | K1 S1 SMITH | K5 S1") << "ADAMS skipped, TAYLOR not marked";
}

TEST_F(PrintReturns, EscWhilePrintingEndsTheRun) {
  save("JONES");
  save("SMITH");
  EXPECT_EQ(run_returns("F9 Enter 3 Esc"), 1);
  EXPECT_EQ(tags(port_out()), "");
}

// The temporary work file cannot be opened for a return (the work drive is full): the run ends.
TEST_F(PrintReturns, WorkDriveFullEndsTheRun) {
  save("JONES");
  pf::dos_faults().disk_free = 100;
  clear_message();
  EXPECT_EQ(run_returns("Enter 3"), 1);
  EXPECT_EQ(port_out(), "");
  EXPECT_EQ(shown(), text_of(3));
}

TEST_F(PrintReturns, LeavingTheListOrTheMenuPrintsNothing) {
  save("JONES");
  for (const char* keys : {"Esc", "F10", "Enter Esc", "Enter Q"}) {
    EXPECT_EQ(run_returns(keys), 1) << keys;
    EXPECT_EQ(port_out(), "") << keys;
  }
}

// The options a return's run may force (the laser data file's) are put back after all returns.
TEST_F(PrintReturns, PrintOptionsArePutBack) {
  save("JONES");
  save("SMITH", true);
  std::strcpy(pr_opt11, "Y");
  std::strcpy(pr_opt2, "1");
  std::strcpy(pr_opt5, "3");
  std::strcpy(pr_opt7, "Y");
  horiz_adj = 5;
  vert_adj = -2;
  EXPECT_EQ(run_returns("F9 Enter 3"), 1);
  EXPECT_EQ(tags(print_out("JONES")), "K1 S2 JONES");
  EXPECT_EQ(tags(print_out("SMITH")), "K1 S2 SMITH | K5 S2");
  EXPECT_EQ(port_out(), "");
  EXPECT_STREQ(pr_opt10, "N");
  EXPECT_STREQ(pr_opt2, "1");
  EXPECT_STREQ(pr_opt5, "3");
  EXPECT_STREQ(pr_opt7, "Y");
  EXPECT_STREQ(pr_opt1, "1");
  EXPECT_EQ(horiz_adj, 5);
  EXPECT_EQ(vert_adj, -2);
  EXPECT_EQ(printer, nullptr) << "each print file is closed";
}

}  // namespace
