// The layout interpreter run over compiled layouts into a print file in a temporary home, on
// the real form screens: section selection and the byte after a marker, "/" in and out of the
// printed section, repeats, vertical and horizontal alignment, column placement per format,
// blank-page skipping, underlining, direct mode, the laser data file and form images, keys
// while printing, and a line buffer that holds whatever a layout asks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "files/save.h"
#include "forms/formhdlr_swap.h"
#include "layout_fixture.h"
#include "options/parms.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "platform/printer.h"
#include "print/NYprint.h"
#include "print/print.h"
#include "screen/keycodes.h"
#include "print/print_drv.h"

using namespace ny92;
namespace pf = ny92::platform;
using namespace std::string_literals;

namespace {

// How a $ field of width 12 prints 12.34.
const std::string kValue = std::string(8, ' ') + "12.34";

class Interpreter : public ny92::testing::LayoutFixture {
 protected:
  Interpreter() : LayoutFixture({1, true, 'N'}) {}

  // The bytes printed for a layout source (without its form line) for kind in format fmt.
  std::string run(const std::string& source, int kind, char fmt) {
    return print_layout(compiled(source, kind), kind, fmt);
  }
};

struct SectionCase {
  std::string bytes;
  char fmt;
  char before;  // the section in force when the file is opened
  const char* expected;
};

TEST_F(Interpreter, PrintsOnlyTheSectionLookedFor) {
  const std::string two = "//1\xE4" "1ONE\xDD\xF0//2\xE4" "1TWO\xDD\xF0//4\xE4" "1GX\xDD";
  const SectionCase cases[] = {
      {two, '1', '1', "ONE\n\n<FF>"},
      {two, '2', '1', "TWO\n\n<FF>"},
      {two, '3', '1', "TWO\n\n<FF>"},
      {two, '4', '1', "GX\n"},
      {"//2X\xDD", '2', '1', "X\n"},            // the byte after the marker belongs to it
      {"//1X//2Y\xDD", '2', '1', "Y\n"},
      {"//1/A\xDD", '1', '1', "/A\n"},           // "/" and the next byte in the printed section
      {"//1/A\xDD", '2', '1', ""},               // and nothing of them in another
      {"//1a/b/\xDD", '1', '1', "a/b/\n"},
      {"Z\xDD", '2', '2', "Z\n"},                // no marker: the section of the last file
      {"Z\xDD", '2', '1', ""},
      {"//3Q\xDD//1R\xDD", '1', '1', "R\n"},     // section 3 is never printed
      {"//1\xF2-\x00\xDD\xF2=\x04\xDD"s, '1', '1', "-\n=====\n"},  // repeat counts 0 and 4
  };
  for (const auto& c : cases) {
    file_format = c.before;
    EXPECT_EQ(text(print_layout(c.bytes, 14, c.fmt)), c.expected) << "format " << c.fmt << " bytes " << c.bytes;
  }
}

TEST_F(Interpreter, VerticalAlignmentDropsOrAddsLinesOnEveryPage) {
  const std::string page = "page 1 \"L1\" eol \"L2\" eol \"L3\" eol eop\n";
  const std::string layout = "section 2\n" + page + page;
  struct {
    int16_t vert;
    const char* one_page;
  } cases[] = {{0, "L1\nL2\nL3\n\n<FF>"}, {2, "L3\n\n<FF>"}, {-2, "\n\nL1\nL2\nL3\n\n<FF>"}, {5, "\n<FF>"}};
  for (const auto& c : cases) {
    vert_adj = c.vert;
    EXPECT_EQ(text(run(layout, 14, '2')), std::string(c.one_page) + c.one_page) << "vert_adj " << c.vert;
  }
  vert_adj = 2;
  EXPECT_EQ(text(run("section 1\n" + page, 14, '1')), "L1\nL2\nL3\n\n<FF>") << "Draft has no alignment";
}

TEST_F(Interpreter, ColumnPlacementByFormat) {
  std::strcpy(pr_opt14, "N");
  horiz_adj = 3;
  struct {
    char fmt;
    int kind;
    char page;
    size_t at;
  } cases[] = {
      {'1', 14, '1', 9},  {'2', 14, '1', 12}, {'3', 14, '1', 10},
      {'3', 12, '3', 12}, {'3', 12, '1', 10}, {'2', 12, '3', 12},
  };
  for (const auto& c : cases) {
    std::string section(1, c.fmt == '3' ? '2' : c.fmt);
    std::string out = run("section " + section + " page " + c.page + " col 10 \"V\" eol", c.kind, c.fmt);
    EXPECT_EQ(out.find('V'), c.at) << "format " << c.fmt << " kind " << c.kind << " page " << c.page;
  }
  // A value ending in column 80 keeps its last character when aligned to the right.
  EXPECT_EQ(text(run("section 2 page 1 col 78 \"123\" eol", 14, '2')), std::string(80, ' ') + "123\n");
  EXPECT_EQ(text(run("section 1 page 1 col 78 \"123\" eol", 14, '1')), std::string(77, ' ') + "123\n");
  horiz_adj = -20;
  EXPECT_EQ(run("section 2 page 1 col 10 \"V\" eol", 14, '2').find('V'), 0u) << "never left of column 1";
  // Printer-command bytes in the line do not count as columns.
  printer_command[0] = "[A]";
  horiz_adj = 0;
  std::string out = run("section 1 page 1 printer A col 10 \"V\" col 80 \"|\" eol", 14, '1');
  EXPECT_EQ(out.substr(0, 3), "[A]");
  EXPECT_EQ(out.find('V'), 12u);
  EXPECT_EQ(out.find("|\r\n"), 82u);
  // Direct mode: CR and blanks.
  EXPECT_EQ(run("section 4 page 1 col 4 \"V\"", 14, '4'), "\r   V");
}

TEST_F(Interpreter, BlankPagesOfSupportingFormsAreSkipped) {
  struct {
    int kind;
    const char* member;
    char page;
    int32_t value;
    const char* skip;
    bool printed;
  } cases[] = {
      {14, "ws78a", '2', 0, "Y", false},   {14, "ws78a", '2', 1234, "Y", true},
      {14, "ws78a", '1', 0, "Y", true},    {14, "ws78a", '2', 0, "N", true},
      {14, "ws78a", 'A', 0, "Y", false},   {1, "line1", '2', 0, "Y", true},
      {3, "line1", '2', 0, "Y", true},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(load_forms(c.kind), 1);
    if (c.kind == 14) u.fNYWS1.ws78a = c.value;
    std::strcpy(pr_opt14, c.skip);
    // The page after the tested one starts "1", which is never skipped.
    std::string layout = std::string("section 1 page 1 \"P1\" eol eop page ") + c.page + " \"PX\" field " +
                         c.member + " eol eop page 1 \"P3\" eol eop";
    std::string out = text(run(layout, c.kind, '1'));
    std::string page = c.printed ? "PX" + (c.value ? kValue : "") + "\n\n<FF>" : "";
    EXPECT_EQ(out, "P1\n\n<FF>" + page + "P3\n\n<FF>") << "kind " << c.kind << " page " << c.page << " value " << c.value;
  }
}

TEST_F(Interpreter, SkippedPageEndingAtASectionLeavesTheMarkerToTheReader) {
  ASSERT_EQ(load_forms(14), 1);
  u.fNYWS1.ws78a = 0;
  EXPECT_EQ(text(run("section 1 page 2 \"P2\" field ws78a eol section 2 \"Q\" eol section 1 eol", 14, '1')), "\n");
  // A check mark that prints keeps its page.
  ASSERT_EQ(load_forms(9), 1);
  u.fNYC203.nycwho = '2';
  EXPECT_EQ(text(run("section 1 page 2 \"W\" check nycwho \"2\" eol eop", 9, '1')), "WX\n\n<FF>");
  u.fNYC203.nycwho = '1';
  EXPECT_EQ(text(run("section 1 page 2 \"W\" check nycwho \"2\" eol eop", 9, '1')), "");
}

// The blank-page test's own readings: an unanswered yes/no field ("_", how the form screens
// leave it) is blank and an answered one filled; a command's operand is never taken for a
// command (a repeat of 241 has the count byte F0, the end-of-page byte).
TEST_F(Interpreter, BlankPageTestReadsAnswersAndOperandsAsTheyPrint) {
  ASSERT_EQ(load_forms(13), 1);
  for (char answer : {'_', 'N'}) {
    u.fNY21059.penqa = answer;
    EXPECT_EQ(text(run("section 1 page 2 \"P\" field penqa eol eop", 13, '1')), answer == '_' ? "" : "PNO\n\n<FF>")
        << answer;
  }
  ASSERT_EQ(load_forms(14), 1);
  u.fNYWS1.ws78a = 1234;
  EXPECT_NE(run("section 1 page 2 repeat 241 \"-\" eol field ws78a eol eop", 14, '1').find("12.34"), std::string::npos);
}

TEST_F(Interpreter, UnderliningTurnsLiteralBlanksIntoUnderscores) {
  ASSERT_EQ(load_forms(14), 1);
  u.fNYWS1.ws78a = 1234;
  const std::string layout = "section 1 page 1 underline on \"A B\" field ws78a underline off \" C\" eol";
  struct {
    const char* opt7;
    const char* type;
    std::string expected;
  } cases[] = {
      {"Y", "1", "[C]A_B" + kValue + "[D] C"},  // Epson: blanks of the text, not of the value
      {"Y", "5", "[C]A B" + kValue + "[D] C"},  // HP: the printer underlines by itself
      {"N", "1", "A B" + kValue + " C"},        // underline option off: nothing
  };
  printer_command[2] = "[C]";
  printer_command[3] = "[D]";
  for (const auto& c : cases) {
    std::strcpy(pr_opt7, c.opt7);
    std::strcpy(pr_type1, c.type);
    EXPECT_EQ(text(run(layout, 14, '1')), c.expected + "\n") << c.opt7 << c.type;
  }
  std::strcpy(pr_opt7, "N");
  std::strcpy(pr_type1, "1");
  EXPECT_EQ(run("section 4 underline on \"a b\" repeat 2 \" \" underline off \" \"", 14, '4'), "[C]a_b__[D] ")
      << "Graphic underlines whatever the option";
}

TEST_F(Interpreter, DirectModeValuesAndLineEnds) {
  ASSERT_EQ(load_forms(14), 1);
  u.fNYWS1.ws78a = 1234;
  printer_command[11] = "<L>";
  printer_command[12] = "<M>";
  EXPECT_EQ(run("section 4 field ws78a eol \"x\\x1Ay\" cr emit F6", 14, '4'),
            "<M>" + kValue + "<L>\r\nxy\r\xF6") << "values between M and L, Ctrl-Z dropped";
  std::strcpy(pr_type1, "5");
  EXPECT_EQ(run("section 4 \"a\" eol \"b\" eol", 14, '4'), "a\r\x1b&a+60Vb\r\x1b&a+60V") << "HP line ends";
  EXPECT_EQ(run("section 1 \"a\" eol", 14, '1').substr(80), "\r\n") << "HP in Draft: CR LF";
}

TEST_F(Interpreter, PrinterResetAndPageStartCommands) {
  const char* letters[] = {"[A]", "[B]", "[C]", "[D]", "[E]", "[F]", "[G]", "[H]",
                           "[I]", "[J]", "[K]", "[L]", "[M]", "[N]", "[O]"};
  for (int k = 0; k < 15; ++k) printer_command[k] = letters[k];
  std::strcpy(pr_opt14, "N");
  EXPECT_EQ(run("section 4 reset printer L printer B hpk", 14, '4'), "[A][M][D][F][J][K][L][B]");
  std::strcpy(pr_type1, "6");
  EXPECT_EQ(run("section 4 hpk", 14, '4'), "[K]");
  // HP page starts in Draft and Data Only send A and K at once; IT-2105 page 3 on any printer.
  EXPECT_EQ(run("section 1 page 1", 14, '1'), "[A][K]");
  EXPECT_EQ(run("section 2 page 1", 14, '3'), "");
  std::strcpy(pr_type1, "1");
  EXPECT_EQ(run("section 1 page 1", 14, '1'), "");
  EXPECT_EQ(run("section 2 page 3", 12, '2'), "[A][K]");
  // The setup string at every page start.
  std::memcpy(prstring, "\x1B" "E\r", 4);
  prstring_len = 3;
  EXPECT_EQ(run("section 4 page 1 \"x\" page 2", 14, '4'), "\x1B" "E\rx\x1B" "E\r");
  // Resets come before the setup string, which they would undo: a layout's reset ahead of the
  // page start (in Draft and Data Only it waits in the line until the page starts), the page
  // start's own A and K, and before the lines of a negative vertical alignment.
  EXPECT_EQ(run("section 1 reset page 1 \"x\" eol", 14, '1'), "[A][M][D][F][J][K]\x1B" "E\rx" + std::string(79, ' ') + "\r\n");
  EXPECT_EQ(run("section 4 reset page 1 \"x\"", 14, '4'), "[A][M][D][F][J][K]\x1B" "E\rx");
  std::strcpy(pr_type1, "5");
  vert_adj = -1;
  EXPECT_EQ(run("section 2 reset page 1 \"x\" eol", 14, '2'),
            "[A][M][D][F][J][K][A][K]\x1B" "E\r\r\nx" + std::string(79, ' ') + "\r\n");
}

TEST_F(Interpreter, LaserDataFileHasHeadersAndNoFormFeeds) {
  std::strcpy(pr_opt11, "Y");
  printer_command[0] = "[A]";
  std::memcpy(prstring, "\x1B" "E\r", 4);
  prstring_len = 3;
  std::string out = run("section 2 page 1 reset \"V1\" image NY201 eol eop", 14, '2');
  EXPECT_EQ(text(out), "\\\\NY201\nV1\n\n\n");
  EXPECT_EQ(out.find('\f'), std::string::npos);
  EXPECT_EQ(out.find("\x1B" "E"), std::string::npos) << "no setup string";
  EXPECT_EQ(out.find("[A]"), std::string::npos) << "no reset";
}

TEST_F(Interpreter, LaserFormImagesFromTheLaserPackage) {
  std::filesystem::create_directories(tmp.path() / "j" / "LASERMRG");
  ASSERT_TRUE(pf::dos_init(tmp.path() / "c", "D=" + (tmp.path() / "d").string() + ",J=" + (tmp.path() / "j").string()));
  tmp.put("c/FORM1.HP", "<image one>");
  tmp.put("j/LASERMRG/FORM2.HP", "<image two>");
  EXPECT_EQ(text(run("section 2 page 1 image FORM1 \"V\" eol", 14, '3')), "<image one>V\n");
  EXPECT_EQ(text(run("section 2 page 1 image FORM2 \"V\" eol", 14, '3')), "<image two>V\n");
  EXPECT_EQ(text(run("section 2 page 1 image FORM1 \"V\" eol", 14, '2')), "V\n") << "only in Laser";
  errflag = 0;
  EXPECT_EQ(text(run("section 2 page 1 image NONE \"V\" eol", 14, '3')), "V\n");
  EXPECT_EQ(errflag, 1);
  EXPECT_NE(pf::screen_row(24).find("Sheetwright Software not installed"), std::string::npos);
}

// IT-203-ATT's layout prints Schedule A after "NYA": the copy's fields, marked printed; blanks
// when the return has none.
TEST_F(Interpreter, ScheduleAInsideTheAttachmentLayout) {
  start_return(3);
  int att = add_form(6);
  ASSERT_GT(att, 0);
  const std::string layout = "section 1 page 1 field att1 named NYA field schafed eol";
  ASSERT_EQ(load_forms(6), 1);
  ASSERT_EQ(load_data(6, att), 1);
  u.fNY203ATT.att1 = 1234;
  EXPECT_EQ(text(run(layout, 6, '1')), kValue + "\n") << "no Schedule A: its fields blank";
  int sched = add_form(11);
  ASSERT_GT(sched, 0);
  ASSERT_EQ(load_forms(11), 1);
  ASSERT_EQ(load_data(11, sched), 1);
  u.fNYA.schafed = 500000;
  ASSERT_EQ(load_forms(6), 1);
  ASSERT_EQ(load_data(6, att), 1);
  EXPECT_EQ(u.fNY203ATT.att1, 1234);
  std::string out = text(run(layout, 6, '1'));
  EXPECT_EQ(out, kValue + "    5,000.00\n");
  EXPECT_EQ(copy_printed[sched], 'Y');
  EXPECT_EQ(print_kind, 11);
}

TEST_F(Interpreter, PrintsToThePortOfTheDefinition) {
  pf::printer_init(tmp.path() / "c");
  pf::printer_set_target(1, "file:LPT2.OUT");
  std::strcpy(pr_opt10, "N");
  std::strcpy(pr_connect1, "2");
  EXPECT_EQ(run("section 4 \"to the port\" eol", 14, '4'), "") << "nothing in the print file";
  pf::printer_close(1);
  EXPECT_EQ(tmp.get("c/LPT2.OUT"), "to the port\r\n");
  pf::printer_set_target(1, "");
}

TEST_F(Interpreter, KeysWhilePrinting) {
  keys_->push_script("a");
  run("section 1 \"abc\" eol", 14, '1');
  EXPECT_EQ(result_, 'a');
  keys_->push_script("F1");
  run("section 1 \"abc\" eol", 14, '1');
  EXPECT_EQ(result_, KEY_F1);
  run("section 1 \"abc\" eol", 14, '1');
  EXPECT_EQ(result_, 1);
  keys_->push_script("Esc");
  EXPECT_EQ(run("section 1 \"abc\" eol", 14, '1'), "") << "Esc stops the reading at once";
  EXPECT_EQ(result_, 27);
}

TEST_F(Interpreter, PageStartShowsWhatIsPrinting) {
  std::strcpy(cfile, "JONES   ");
  std::strcpy(pr_opt14, "N");
  run("section 1 page 2", 14, '1');
  EXPECT_NE(pf::screen_row(9).find("Working on tax return: JONES"), std::string::npos) << pf::screen_row(9);
  EXPECT_NE(pf::screen_row(11).find("Building page 2 of " + std::string(form[14].longdesc)), std::string::npos)
      << pf::screen_row(11);
  // The paper pause waits for a key (a headless run out of keys ends there), then clears its
  // rows. The page start has cleared the work area before it.
  scr_scrup(0, 3, 1, 22, 80);
  EXPECT_ANY_THROW(change_paper(14, '2'));
  EXPECT_NE(pf::screen_row(11).find("Ready to print PAGE 2 of " + std::string(form[14].longdesc)), std::string::npos)
      << pf::screen_row(11);
  EXPECT_NE(pf::screen_row(13).find("Strike any key when ready..."), std::string::npos);
  keys_->push_script("F1");
  change_paper(14, '2');
  EXPECT_EQ(keys_->pending(), 0u) << "an extended key is read whole";
  EXPECT_EQ(pf::screen_row(11), std::string(80, ' '));
}

// Whatever a layout or a value holds, the line buffer keeps its terminator and a written line
// at most 80 columns plus the inserted command bytes.
TEST_F(Interpreter, LineBufferNeverOverflows) {
  ASSERT_EQ(load_forms(14), 1);
  u.fNYWS1.ws78a = -2147483647 - 1;
  put_text(fNY201.lname, std::string(20, 'L'));
  put_text(fNY201.yname, std::string(20, 'Y'));
  put_text(fNY201.sname, std::string(20, 'S'));
  put_text(fNY201.slname, std::string(20, 'T'));
  put_text(fNY201.city, std::string(25, 'C'));
  set_pvalues();
  printer_command[0] = "[AAAAA]";
  std::string many_codes;
  for (int i = 0; i < 60; ++i) many_codes += "printer A ";
  const struct {
    const char* name;
    std::string layout;
    char fmt;
  } cases[] = {
      {"value at the last column", "section 1 col 199 field ws78a eol", '1'},
      {"repeat past the end", "section 1 col 190 repeat 256 \"x\" eol", '1'},
      {"long text", "section 1 \"" + std::string(300, 'y') + "\" field ws78a eol", '1'},
      {"name at the end", "section 2 col 195 named NAME named CITY eol", '2'},
      {"command bytes", "section 1 " + many_codes + " \"z\" col 199 \"w\" eol", '1'},
      {"words past the end", "section 1 col 197 \"Nonresident Nonresident\" eol", '1'},
  };
  for (horiz_adj = 0; horiz_adj <= 999; horiz_adj = static_cast<int16_t>(horiz_adj + 999)) {
    for (const auto& c : cases) {
      std::string out = run(c.layout, 14, c.fmt);
      EXPECT_EQ(line[kLineMax], '\0') << c.name;
      size_t first = out.find("\r\n");
      ASSERT_NE(first, std::string::npos) << c.name;
      EXPECT_LE(first, static_cast<size_t>(kLineMax)) << c.name;
      EXPECT_LE(pcol, kLineMax) << c.name;
    }
  }
  horiz_adj = 0;
}

}  // namespace
