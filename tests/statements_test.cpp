// Attached statements through the print run, on the real LIST screen in a temporary home: one
// page byte for byte, which entries print, lists without entries, page breaks before a
// statement and before an entry, the form feeds, the laser data file's page header, repeated
// copies, and the status text when there is nothing to print.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "print_run_fixture.h"
#include "tools/VIDEO.h"

using namespace ny92;
namespace pf = ny92::platform;
using ny92::testing::put_text;

namespace {

const std::string kEol = "\r\n";
const std::string kTitle = "(1992)  Other Supporting Detail";
const std::string kBlank = std::string(80, ' ') + kEol;
const std::string kRule = std::string(80, '=') + kEol;

// An 80-column line with the texts placed at their (0-based) columns, then CR LF.
std::string row(const std::vector<std::pair<size_t, std::string>>& parts) {
  std::string l(80, ' ');
  for (const auto& [col, text] : parts) l.replace(col, std::min(text.size(), 80 - col), text.substr(0, 80 - col));
  return l + kEol;
}
// A text padded with blanks to width.
std::string padded(const std::string& s, size_t width) { return (s + std::string(width, ' ')).substr(0, width); }
// How a $ field of width 12 prints an amount text ("1,200.00"): right-aligned in 13.
std::string amount(const std::string& text) { return std::string(13 - text.size(), ' ') + text; }

size_t count(const std::string& out, const std::string& what) {
  size_t n = 0;
  for (size_t at = out.find(what); at != std::string::npos; at = out.find(what, at + 1)) ++n;
  return n;
}

class Statements : public ny92::testing::PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    put_every_layout();  // a LIST printed from its own layout would show "K17"
    put_layout("NY201.P92", 1, "section 1 nop section 2 nop");
  }

  // The run's output: the print file, or the port when pr_opt10 is "N".
  std::string run() {
    if (pr_opt10[0] == 'N') pf::printer_set_target(0, "file:" + (tmp.path() / "c" / "LPT1.OUT").string());
    result_ = print_loop();
    if (printer) pf::dos_fclose(printer);
    printer = nullptr;
    pf::printer_close(0);
    return pr_opt10[0] == 'N' ? tmp.get("c/LPT1.OUT") : print_out();
  }

  // A LIST of n entries "ITEM k" of k dollars each (its total not computed).
  int numbered_list(const std::string& desc, int n) {
    int e = add_list(desc, "LINE", 0);
    for (int k = 1; k <= n; ++k) set_entry(e, k, "ITEM " + std::to_string(k), k * 100);
    make_current(0);
    return e;
  }

  // The page start on paper: title, name line, separator.
  static std::string paper_header() {
    return kEol + kTitle + kEol + kEol + row({{5, j_name}, {64, "123-45-6789"}}) + kBlank + kRule;
  }

  int result_ = 0;
};

TEST_F(Statements, OnePageByteForByte) {
  int e = add_list("OFFICE EXPENSES", "IT-201 LINE 2", 125000);
  set_entry(e, 1, "RENT", 120000);
  set_entry(e, 2, "POSTAGE", 5000);
  make_current(0);
  set_pvalues();  // the name line the run prints
  ASSERT_STRNE(j_name, "");
  const std::string expected = paper_header() + kEol + kEol + padded("OFFICE EXPENSES", 40) + kEol +
                               padded("IT-201 LINE 2", 40) + kEol +
                               row({{5, padded("RENT", 30)}, {46, amount("1,200.00")}}) +
                               row({{5, padded("POSTAGE", 30)}, {46, amount("50.00")}}) + kBlank +
                               row({{5, "TOTAL"}, {46, amount("1,250.00")}}) + kBlank + kRule + "\f";
  std::string out = run();
  EXPECT_EQ(out, expected);
  EXPECT_EQ(copy_printed[e], 'Y');
  EXPECT_EQ(result_, 1);
}

// An entry prints when either its description or its amount is given, on any of the three
// pages of the list; an entry with neither is left out.
TEST_F(Statements, EntriesWithADescriptionOrAnAmount) {
  int e = add_list("MISC", "LINE", 0);
  set_entry(e, 1, "", 500);
  set_entry(e, 2, "NOTHING OWED", 0);
  set_entry(e, 3, "", 0);
  std::memset(u.fLIST.lbuffer[3], 0, sizeof u.fLIST.lbuffer[3]);  // a text ended at once: blank too
  set_entry(e, 16, "SECOND PAGE", 100);
  set_entry(e, 45, "LAST", -100);
  make_current(0);
  std::vector<std::string> lines = lines_of(run());
  auto first = std::find(lines.begin(), lines.end(), "MISC");
  ASSERT_NE(first, lines.end());
  std::vector<std::string> body(first + 2, first + 7);
  const std::vector<std::string> expected = {
      std::string(46, ' ') + amount("5.00"),
      "     NOTHING OWED",  // an amount of 0 prints blank
      "     SECOND PAGE" + std::string(46 - 16, ' ') + amount("1.00"),
      "     LAST" + std::string(46 - 9, ' ') + amount("-1.00"),
      "",
  };
  EXPECT_EQ(body, expected);
}

TEST_F(Statements, ListWithoutEntriesPrintsItsHeadingsAndTotal) {
  add_list("EMPTY LIST", "LINE", 0);  // its entries as a new copy holds them
  set_pvalues();
  const std::string expected = paper_header() + kEol + kEol + padded("EMPTY LIST", 40) + kEol +
                               padded("LINE", 40) + kEol + kBlank + row({{5, "TOTAL"}}) + kBlank + kRule + "\f";
  EXPECT_EQ(run(), expected);
}

// No statement to print: nothing, not even a form feed; the status text shows all the same.
TEST_F(Statements, NothingToPrint) {
  struct {
    bool with_list;
    const char* marks;  // the forms list's keys, or "" for every form
  } cases[] = {{false, ""}, {true, "Enter"}};  // Enter marks the main form alone
  for (const auto& c : cases) {
    new_return(1, "JONES");
    if (c.with_list) add_list("RENTS", "LINE", 100);
    std::strcpy(pr_opt1, *c.marks ? "2" : "1");
    backend->push_script(c.marks);
    scr_scrup(0, 11, 1, 11, 80);
    EXPECT_EQ(run(), "") << (c.with_list ? "a list not marked" : "no list");
    EXPECT_EQ(pf::screen_row(11).substr(25, 29), "Printing Attaching Statements");
  }
}

TEST_F(Statements, NoOutputNoStatement) {
  int e = add_list("RENTS", "LINE", 100);
  std::memset(copy_wanted, '+', sizeof copy_wanted);
  std::memset(stmt_pending, ' ', sizeof stmt_pending);
  std::memset(copy_printed, ' ', sizeof copy_printed);
  printer = nullptr;
  EXPECT_EQ(statements(), 1);
  EXPECT_EQ(copy_printed[e], ' ');
  EXPECT_EQ(pf::screen_row(11).substr(25, 29), "Printing Attaching Statements");
}

// A statement begun below row 55 starts a new page, and so does an entry that prints below
// row 57 (with the headings again). Every page but the first begins with a form feed, and one
// closes the last.
TEST_F(Statements, PageBreaks) {
  struct {
    int first, second;  // entries of the two lists
    size_t pages;
    size_t second_headings;
  } cases[] = {
      {38, 2, 1, 1},  // its last entry on row 57: the empty entries after it start no page
      {40, 1, 2, 2},  // its entry would be on row 58: a new page, the headings again
      {41, 1, 2, 2},  // the second list begins on row 55
      {42, 1, 2, 1},  // it would begin on row 56: a new page
  };
  for (const auto& c : cases) {
    new_return(1, "JONES");
    numbered_list("FIRST LIST", c.first);
    numbered_list("SECOND LIST", c.second);
    std::string out = run();
    std::string where = std::to_string(c.first) + " + " + std::to_string(c.second);
    EXPECT_EQ(count(out, kTitle), c.pages) << where;
    EXPECT_EQ(count(out, "\f"), c.pages) << where;
    EXPECT_EQ(count(out, "\f" + kEol + kTitle), c.pages - 1) << where << ": later pages begin with a form feed";
    EXPECT_EQ(out.substr(0, kEol.size() + kTitle.size()), kEol + kTitle) << where;
    EXPECT_EQ(out.back(), '\f') << where;
    EXPECT_EQ(count(out, padded("SECOND LIST", 40)), c.second_headings) << where;
  }
}

// The data file's page start takes four lines more, so 38 entries push the second list onto a
// page of its own: two header lines, no form feed.
TEST_F(Statements, LaserDataFilePageHeaders) {
  std::strcpy(pr_opt11, "Y");
  numbered_list("FIRST LIST", 38);
  numbered_list("SECOND LIST", 1);
  set_pvalues();
  std::string out = run();
  const std::string header = kEol + "\\\\N92STMT1" + kEol + kEol + kEol + kEol + kEol +
                             std::string(70, ' ') + "1992" + std::string(125, ' ') + kEol + kEol + kEol +
                             row({{5, j_name}, {64, "123-45-6789"}}) + kBlank + kRule;
  EXPECT_EQ(out.substr(0, header.size()), header);
  EXPECT_EQ(count(out, "\\\\N92STMT1"), 2u);
  EXPECT_EQ(count(out, "\f"), 0u);
  EXPECT_EQ(count(out, kTitle), 0u);
}

TEST_F(Statements, EveryCopyPrintsTheSameStatements) {
  int e = add_list("RENTS", "LINE", 100);
  set_entry(e, 1, "MAY", 100);
  make_current(0);
  const std::string once = run();
  ASSERT_EQ(count(once, kTitle), 1u);
  std::strcpy(pr_opt12, "2");
  for (const char* together : {"Y", "N"}) {
    std::strcpy(pr_opt13, together);
    EXPECT_EQ(run(), once + once) << "pr_opt13 " << together;
  }
}

TEST_F(Statements, ToThePrinterPort) {
  add_list("RENTS", "LINE", 100);
  std::strcpy(pr_opt10, "N");
  std::string out = run();
  EXPECT_EQ(count(out, kTitle), 1u);
  EXPECT_EQ(count(out, "\f"), 1u);
  EXPECT_EQ(out.back(), '\f');
  EXPECT_FALSE(has_print_out());
}

}  // namespace
