// The virtual printer: where the glyphs of small byte streams land and in what style, for
// the Epson, IBM and HP families; every command of the shipped drivers read as its printer
// would; and the pages drawn as PDF and PNG.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "host_temp_dir.h"
#include "pdf_tools.h"
#include "platform/cp437.h"
#include "platform/vprinter.h"
#include "print/print_drvsrc.h"

using namespace ny92::platform;
using namespace ny92::platform::vprinter;
using ny92::test::TempDir;

namespace {

// Adding ESC apart from the rest keeps a following letter such as A or E from being read as a hex
// digit of \x1b.
std::string esc(const std::string& rest) { return "\x1b" + rest; }
// Takes an explicit length because many parameters are NUL bytes, at which a plain C string would
// end.
std::string bytes(const char* s, size_t n) { return std::string(s, n); }
std::string line_ends(int n) {
  std::string s;
  while (n-- > 0) s += "\r\n";
  return s;
}

// Pages as text: "CH@X,Y" per glyph (SP for a blank), "wN"/"hN" when the cell is not 10 cpi
// 12 point, "+b" bold, "+u" underlined; pages separated by " | ", a blank page as "()".
std::string describe(const Pages& pages) {
  std::string out;
  for (size_t p = 0; p < pages.size(); ++p) {
    if (p) out += " | ";
    if (pages[p].glyphs.empty()) out += "()";
    for (size_t k = 0; k < pages[p].glyphs.size(); ++k) {
      const Glyph& g = pages[p].glyphs[k];
      if (k) out += ' ';
      if (g.ch == U' ') out += "SP";
      else append_utf8(out, g.ch);
      out.append(1, '@').append(std::to_string(g.x)).append(1, ',').append(std::to_string(g.y));
      if (g.width != 216) out.append(1, 'w').append(std::to_string(g.width));
      if (g.height != 360) out.append(1, 'h').append(std::to_string(g.height));
      if (g.bold) out += "+b";
      if (g.underline) out += "+u";
    }
  }
  return out;
}

// The input with control and high bytes as \xNN, for failure messages.
std::string shown(const std::string& in) {
  std::string out;
  char hex[8];
  for (unsigned char c : in) {
    // A backslash is written as hex too, so that it cannot be confused with the start of an
    // escape. The comma in the else branch keeps both the formatting and the append under it.
    if (c >= 32 && c < 127 && c != '\\') out += static_cast<char>(c);
    else std::snprintf(hex, sizeof hex, "\\x%02X", c), out += hex;
  }
  return out;
}

// One row of a table test. The input is a std::string because it may contain NUL bytes; expected
// is in the notation of describe.
struct TestCase {
  const char* what;
  Family family;
  std::string input;
  const char* expected;
};

// Uses EXPECT, so one failing row does not hide the rows after it.
void check(const std::vector<TestCase>& cases) {
  for (const auto& c : cases)
    EXPECT_EQ(describe(parse(c.input, c.family)), c.expected) << c.what << ": " << shown(c.input);
}

TEST(VirtualPrinter, TextPagesAndPaper) {
  check({
      {"text and line ends", Family::Epson, "AB\r\nC", "A@0,0 B@216,0 C@0,360"},
      {"an Epson line feed also returns", Family::Epson, "A\nB", "A@0,0 B@0,360"},
      {"an IBM line feed only feeds", Family::Ibm, "A\nB", "A@0,0 B@216,360"},
      {"box characters of code page 437", Family::Epson, "\xC9\xCD\xBB\r\n\xBA \xBA",
       "╔@0,0 ═@216,0 ╗@432,0 ║@0,360 ║@432,360"},
      {"a blank prints nothing: overstriking keeps both", Family::Epson, "AB\r X",
       "A@0,0 B@216,0 X@216,0"},
      {"backspace and tab", Family::Epson, "A\bB\tC", "A@0,0 B@0,0 C@1728,0"},
      {"a form feed ends a page", Family::Epson, "A\fB", "A@0,0 | B@0,0"},
      {"no empty page after a final form feed", Family::Epson, "A\r\n\f", "A@0,0"},
      {"form feeds in a row give blank pages", Family::Epson, "\f\fA", "() | () | A@0,0"},
      {"nothing printed, no page", Family::Epson, esc("@") + "\r\n\r\n", ""},
      {"line 66 is the last of a page", Family::Epson,
       std::string("A") + line_ends(65) + "B\r\nC",
       "A@0,0 B@0,23400 | C@0,0"},
      {"a feed past the bottom goes on on the next sheet", Family::Epson,
       esc("3") + "\x64" + "A" + std::string(24, '\n') + "B", "A@0,0 | B@0,240"},
      {"SO doubles the width until the line feed", Family::Epson, "\x0e" "A\r\nB",
       "A@0,0w432 B@0,360"},
      {"HP form feeds", Family::Hp, "A\fB\f", "A@0,1080 | B@0,1080"},
  });
}

TEST(VirtualPrinter, EpsonAndIbmStyles) {
  // Widths follow from the pitch: 12 cpi gives 2160 / 12 = 180, condensed pica 126, condensed
  // elite 108. In the bold case C stays bold after ESC F because double-strike is still on, and
  // ESC H ends that. On IBM, DC2 leaves condensed and elite together, so C is back at 216. ESC !
  // takes a bit mask: 0x89 is 0x80 underline, 0x08 emphasis and 0x01 elite.
  check({
      {"underline on and off, blanks underlined", Family::Epson,
       esc("-1") + "A B" + esc("-0") + " C", "A@0,0+u SP@216,0+u B@432,0+u C@864,0"},
      {"underline with byte parameters 1 and 0", Family::Ibm,
       esc("-") + "\x01" + "A" + esc("-") + bytes("\0", 1) + "B", "A@0,0+u B@216,0"},
      {"emphasis and double-strike both bold, each ended by its own command", Family::Epson,
       esc("E") + "A" + esc("G") + "B" + esc("F") + "C" + esc("H") + "D",
       "A@0,0+b B@216,0+b C@432,0+b D@648,0"},
      {"Epson condensed from pica and from elite", Family::Epson,
       "\x0f" "A\x12" "B" + esc("M") + "C\x0f" "D\x12" + esc("P") + "E",
       "A@0,0w126 B@126,0 C@342,0w180 D@522,0w108 E@630,0"},
      {"IBM: ESC : elite, DC2 pica and condensed off", Family::Ibm,
       esc(":") + "A\x0f" "B\x12" "C", "A@0,0w180 B@180,0w108 C@288,0"},
      {"ESC @ resets pitch, styles and spacing", Family::Epson,
       esc("M") + esc("E") + esc("-1") + esc("0") + "A" + esc("@") + "\r\nB",
       "A@0,0w180+b+u B@0,360"},
      {"ESC ! selects several at once", Family::Epson, esc("!") + "\x89" + "A",
       "A@0,0w180+b+u"},
  });
}

TEST(VirtualPrinter, LineSpacing) {
  // Each distance is the parameter over the command's own unit. ESC A with 0x18 is 24/72 inch, or
  // 720; ESC 3 with 0x24 is 36/216 inch, or 360; ESC J with 0x12 is 18/216 inch, or 180. With 24
  // pins the units change: 10/60 inch is 360 and 15/180 inch is 180. In the IBM case the first
  // line end still moves 360, and after ESC 2 the next moves 720, which puts C at 1080.
  check({
      {"8 lines an inch, then 6", Family::Epson, esc("0") + "A\r\nB" + esc("2") + "\r\nC",
       "A@0,0 B@0,270 C@0,630"},
      {"ESC A n: n/72 inch at once", Family::Epson, esc("A") + "\x18" + "A\r\nB", "A@0,0 B@0,720"},
      {"ESC 3 n: n/216 inch", Family::Epson, esc("3") + "\x24" + "A\r\nB", "A@0,0 B@0,360"},
      {"ESC J n: n/216 inch down, no return", Family::Epson,
       std::string("A") + esc("J") + "\x12" + "B", "A@0,0 B@216,180"},
      {"24 pins: ESC A n/60, ESC J n/180", Family::Epson24,
       esc("A") + "\x0a" + "A\r\nB" + esc("J") + "\x0f" + "C", "A@0,0 B@0,360 C@216,540"},
      {"IBM ESC A n waits for ESC 2", Family::Ibm,
       esc("A") + "\x18" + "A\r\nB" + esc("2") + "\r\nC", "A@0,0 B@0,360 C@0,1080"},
  });
}

TEST(VirtualPrinter, SequencesSwallowedWhole) {
  // A reader that takes the wrong number of parameter bytes prints the surplus as text or loses
  // the letter after it, so the letters act as markers. The bit image also moves the head: its
  // three columns at 60 per inch are 3 * 36 = 108 units, which puts B at 216 + 108 = 324. In the
  // cut-off case the count asks for 5 bytes and 2 follow. The IBM and PCL commands for literal
  // data are the exception, since their counted bytes, ESC included, appear as characters.
  check({
      {"quality, an unknown ESC y, bit image and ESC ( data", Family::Epson,
       esc("x1") + esc("y") + "A" + esc("K") + bytes("\x03\x00\xFF\xFE\xFD", 5) + "B" +
           esc("(") + bytes("t\x03\x00\x01\x02\x03", 6) + "C",
       "A@0,0 B@324,0 C@540,0"},
      {"Epson ESC : takes three parameters", Family::Epson, bytes("\x1b:\0\0\0A", 6), "A@0,0"},
      {"tab lists end at their NUL", Family::Epson, esc("D") + bytes("\x08\x10\0", 3) + "A",
       "A@0,0"},
      {"IBM quality and margins", Family::Ibm, esc("I") + "\x02" + esc("X") + "\x01\x50" + "A",
       "A@0,0"},
      {"a sequence cut off by the end prints nothing", Family::Epson,
       std::string("A") + esc("K") + "\x05" + bytes("\0", 1) + "ab", "A@0,0"},
      {"a lone ESC at the end", Family::Hp, "A\x1b", "A@0,1080"},
      {"IBM ESC \\ and ESC ^ print control codes as characters", Family::Ibm,
       esc("\\") + bytes("\x02\x00\x01\x03", 4) + esc("^") + "\x04" + "A",
       "☺@0,0 ♥@216,0 ♦@432,0 A@648,0"},
      {"PCL rectangles, raster data and font headers", Family::Hp,
       esc("*c100a2b0P") + esc("*b3W") + "xyz" + "A" + esc("(s0p10h12v0s0b3T") + esc("9") +
           esc(")s4W") + "abcd" + esc("&l1X") + "B",
       "A@0,1080 B@216,1080"},
      {"PCL transparent data prints", Family::Hp, esc("&p2X") + "\x01\x1b",
       "☺@0,1080 ←@216,1080"},
  });
}

// Reset, page layout, symbol set and font, in that order, since the reset would undo whatever came
// before it. Lower-case letters join commands into one sequence and the capital ends it. The
// layout sets the top margin to 0, so text starts at y 0 instead of 1080.
const std::string kHpPageStart =
    esc("E") + esc("&l0o0l6d0e66F") + esc("(10U") + esc("(s0p10h12v0s0b3T");

TEST(VirtualPrinter, HpCommands) {
  // Condensed is 2160 / 16.66, rounded to 130 wide, and 8.5 points, or 255 units, high; C
  // therefore starts at 260. A decipoint is 1/720 inch, so +60 moves 180 units, from 1080 to 1260.
  // Unsigned rows and columns are absolute and count from 0: row 2 is y 720 and column 10 is x
  // 2160. A sign makes the move relative, so -1R goes up one line to 360 and keeps the x that A
  // left behind.
  check({
      {"reset alone: half-inch top margin", Family::Hp, esc("E") + "A", "A@0,1080"},
      {"page set-up: top margin 0, 6 lpi, 10 cpi", Family::Hp, kHpPageStart + "AB\r\nC",
       "A@0,0 B@216,0 C@0,360"},
      {"a reset after text ejects the page", Family::Hp, "A" + kHpPageStart + "B",
       "A@0,1080 | B@0,0"},
      {"condensed L and back M", Family::Hp, esc("(s16.66h8.5V") + "AB" + esc("(s10h12V") + "C",
       "A@0,1080w130h255 B@130,1080w130h255 C@260,1080"},
      {"bold and underline on and off", Family::Hp,
       esc("(s3B") + "A" + esc("&d0D") + "B C" + esc("&d@") + esc("(s0B") + "D",
       "A@0,1080+b B@216,1080+b+u SP@432,1080+b+u C@648,1080+b+u D@864,1080"},
      {"a relative move of 60 decipoints", Family::Hp, "A\r" + esc("&a+60V") + "B",
       "A@0,1080 B@0,1260"},
      {"8 lines an inch", Family::Hp, esc("&l8D") + "A\r\nB", "A@0,1080 B@0,1350"},
      {"a motion index of 0 still gives each character a cell", Family::Hp,
       esc("&k0H") + "AB", "A@0,1080w1 B@1,1080w1"},
      {"columns and rows", Family::Hp, kHpPageStart + esc("&a2r10C") + "A" + esc("&a-1R") + "B",
       "A@2160,720 B@2376,360"},
  });
}

TEST(VirtualPrinter, LongLinesWrapOnDotMatrixAndAreCutOnHp) {
  std::string line(81, 'x');
  Pages epson = parse(line, Family::Epson);
  ASSERT_EQ(epson.size(), 1u);
  ASSERT_EQ(epson[0].glyphs.size(), 81u);
  // The 80th character is the last that fits, as 80 * 216 is 17280 units, or 8 inches.
  EXPECT_EQ(epson[0].glyphs[79].x, 79 * 216);
  EXPECT_EQ(epson[0].glyphs[80].x, 0) << "the 81st column starts the next line";
  EXPECT_EQ(epson[0].glyphs[80].y, 360);
  // 137 * 126 = 17262 stays below the 17280 units of the line; a 138th character would not fit.
  Pages condensed = parse("\x0f" + std::string(137, 'x'), Family::Ibm);
  EXPECT_EQ(condensed[0].glyphs.back().y, 0) << "137 condensed columns fit 8 inches";
  Pages hp = parse(kHpPageStart + line, Family::Hp);
  EXPECT_EQ(hp[0].glyphs.size(), 80u) << "past the right margin a LaserJet drops the text";
}

TEST(VirtualPrinter, AnyStreamStaysOnThePaper) {
  // Random bytes rich in ESC, digits and PCL punctuation: whatever the grammar makes of them,
  // every glyph lands on a sheet and the reader ends.
  std::mt19937 rng(1992);
  // ESC, CR, LF and FF sit beside the PCL punctuation, and ESC is listed three times to make it
  // more frequent. About half the bytes come from this list and the rest may have any value.
  const std::string common = "\x1b\x1b\x1b\r\n\f&(*%sl+-.0123456789aAdDHJKWXV@";
  for (Family family : {Family::Epson, Family::Epson24, Family::Ibm, Family::Hp}) {
    for (int run = 0; run < 200; ++run) {
      std::string s;
      for (int k = 0; k < 2000; ++k)
        s += rng() % 2 ? common[rng() % common.size()] : static_cast<char>(rng());
      for (const Page& page : parse(s, family))
        for (const Glyph& g : page.glyphs) {
          ASSERT_GE(g.x, 0) << shown(s);
          ASSERT_GE(g.y, 0) << shown(s);
          // The page length itself is already off the sheet. Streams that feed past the bottom
          // must carry on to a new page instead of letting y grow.
          ASSERT_LT(g.y, kPageLength) << shown(s);
          ASSERT_GT(g.width, 0) << shown(s);
          ASSERT_GT(g.height, 0) << shown(s);
        }
    }
  }
}

// The commands of a shipped driver, by letter, from its source.
std::string driver_commands(const std::string& name, std::string (&cmd)[15]) {
  std::ifstream in(std::string(NY92_SOURCE_DIR) + "/data/drivers/" + name + ".drvsrc");
  std::stringstream src;
  src << in.rdbuf();
  std::string drv;
  std::vector<std::string> errors;
  if (!ny92::drvsrc::compile(name, src.str(), drv, errors)) return "does not compile";
  std::istringstream lines(drv);
  for (std::string l; std::getline(lines, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    size_t eq = l.find('=');
    // Takes just the lines that begin with a letter from A to O and contain an equals sign. The
    // range check also keeps the index into cmd within its 15 entries.
    if (l.empty() || l[0] < 'A' || l[0] > 'O' || eq == std::string::npos) continue;
    size_t v = l.find_first_not_of(' ', eq + 1);
    std::string value = v == std::string::npos ? "" : l.substr(v);
    // The search for the closing quote starts after the opening one, and its position less 1 is
    // the length between them. Anything after the closing quote is dropped.
    if (!value.empty() && value[0] == '"') value = value.substr(1, value.find('"', 1) - 1);
    cmd[l[0] - 'A'] = value;
  }
  return "";
}

TEST(VirtualPrinter, EveryDriverCommandReadsAsItsPrinterWould) {
  // One row per shipped driver: the family its stream is read as and the cell expected from its
  // condensed command L. HP differs in height as well because its condensed font is also smaller,
  // 8.5 points or 255 units.
  struct Driver {
    const char* name;
    Family family;
    int condensed_width, condensed_height;
  } drivers[] = {{"EPSON9", Family::Epson, 126, 360}, {"EPSON24", Family::Epson24, 126, 360},
                 {"IBM9", Family::Ibm, 126, 360},     {"IBM24", Family::Ibm, 126, 360},
                 {"HP", Family::Hp, 130, 255}};
  for (const Driver& d : drivers) {
    std::string c[15];
    ASSERT_EQ(driver_commands(d.name, c), "") << d.name;
    auto cmd = [&](char letter) { return c[letter - 'A']; };
    std::string start = cmd('A') + cmd('K');  // a page start: reset, 6 lpi (HP: half a line down)
    bool hp = d.family == Family::Hp;
    // "X", the commands, then "Y": Y's glyph shows what the commands did.
    auto y_after = [&](const std::string& commands, const std::string& before_y = "") {
      // before_y goes between the commands and Y. The line spacing tests pass a line end there,
      // because a changed spacing does not show until the paper moves.
      Pages pages = parse(start + "X" + commands + before_y + "Y", d.family);
      std::string text;
      for (const Page& p : pages)
        for (const Glyph& g : p.glyphs) append_utf8(text, g.ch);
      EXPECT_EQ(text, "XY") << d.name << ": " << shown(commands) << " prints nothing itself";
      // Anything but two glyphs on the first page yields a default Glyph, so a wrong reading ends
      // in failed expectations and not in an access past the end.
      return pages.empty() || pages[0].glyphs.size() != 2 ? Glyph{} : pages[0].glyphs[1];
    };
    // The glyph is ignored here; the check is the one inside y_after, that no command prints
    // characters of its own.
    for (char letter = 'A'; letter <= 'O'; ++letter) y_after(cmd(letter));
    // X is the reference for the vertical checks below. On HP it already stands at 180, because
    // the page start contains K.
    Glyph x = parse(start + "X", d.family)[0].glyphs[0];
    EXPECT_EQ(x.y, hp ? 180 : 0) << d.name << ": the page starts at the top (HP: half a line down)";
    EXPECT_EQ(y_after(cmd('B')).width, 180) << d.name << " elite";
    // B is sent first so that G has something to undo; the other off commands are tested in the
    // same way.
    EXPECT_EQ(y_after(cmd('B') + cmd('G')).width, 216) << d.name << " pica";
    EXPECT_TRUE(y_after(cmd('C')).underline) << d.name;
    EXPECT_FALSE(y_after(cmd('C') + cmd('D')).underline) << d.name;
    EXPECT_TRUE(y_after(cmd('E')).bold) << d.name;
    EXPECT_FALSE(y_after(cmd('E') + cmd('F')).bold) << d.name;
    EXPECT_TRUE(y_after(cmd('I')).bold) << d.name;
    EXPECT_FALSE(y_after(cmd('I') + cmd('J')).bold) << d.name;
    EXPECT_EQ(y_after(cmd('H'), "\r\n").y - x.y, 270) << d.name << " 8 lpi";
    // K has two meanings: on HP it moves the paper 180 units at once, on the other printers it
    // sets the spacing back to 6 lines an inch, seen only after a line end.
    if (hp) EXPECT_EQ(y_after(cmd('K')).y - x.y, 180) << d.name << ": K is half a line down";
    else EXPECT_EQ(y_after(cmd('H') + cmd('K'), "\r\n").y, 360) << d.name << " back to 6 lpi";
    Glyph small = y_after(cmd('L'));
    EXPECT_EQ(small.width, d.condensed_width) << d.name;
    EXPECT_EQ(small.height, d.condensed_height) << d.name;
    Glyph normal = y_after(cmd('L') + cmd('M'));
    EXPECT_EQ(normal.width, 216) << d.name;
    EXPECT_EQ(normal.height, 360) << d.name;
    Glyph half = y_after(cmd('N'));
    // The move is 180 units straight down. Y stays in the second column at x 216, as N must not
    // return the carriage.
    EXPECT_EQ(half.y - x.y, 180) << d.name << ": half a line down";
    EXPECT_EQ(half.x, 216) << d.name << ": without a return";
    // A reset keeps the paper where it is; on a LaserJet it prints the page that holds text
    // and sets the new page up from its top.
    Pages reset = parse(start + "X" + cmd('A') + "\r\nY", d.family);
    ASSERT_EQ(reset.size(), hp ? 2u : 1u) << d.name;
    // Both cases end at 360 by different routes: the dot matrix printers move one line from X on
    // the same sheet, while HP moves one line from the top of its new page. This start has no K
    // after the reset, so no half line is added.
    EXPECT_EQ(reset.back().glyphs.back().y, 360) << d.name << " after a reset";
  }
}

// A two-page form: a box with text in several styles, then a second page.
std::string sample_form() {
  std::string s = esc("@");
  std::string rule(30, '\xCD');
  s += "\xC9" + rule + "\xBB\r\n";
  s += "\xBA Form IT-201 " + esc("E") + "BOLD" + esc("F") + " " + esc("-1") + "under" + esc("-0") +
       "          \xBA\r\n";
  s += "\xC7" + std::string(30, '\xC4') + "\xB6\r\n";
  s += "\xBA \x0f" "condensed text" "\x12" "                \xBA\r\n";
  // The form feed follows the last line end directly, so page two starts at its top. The final
  // form feed adds no third page.
  s += "\xC8" + rule + "\xBC\r\n\f";
  s += "page two\r\n\f";
  return s;
}

TEST(VirtualPrinter, PdfPagesAndText) {
  TempDir dir;
  auto pdf = dir.path() / "form.pdf";
  ASSERT_TRUE(render_pdf(parse(sample_form(), Family::Epson), pdf));
  EXPECT_EQ(ny92::test::pdf_pages(pdf), 2);
  // US Letter, 8.5 by 11 inches at 72 points an inch. Sixteen characters are compared, which
  // leaves out the rest of the paper name.
  EXPECT_EQ(ny92::test::pdf_info(pdf, "Page size").substr(0, 16), "612 x 792 pts (l");
  std::string one = ny92::test::pdf_text(pdf, 1);
  EXPECT_NE(one.find("╔══════════════════════════════╗"), std::string::npos) << one;
  EXPECT_NE(one.find("Form IT-201"), std::string::npos) << one;
  EXPECT_NE(one.find("BOLD"), std::string::npos) << one;
  EXPECT_NE(one.find("condensed text"), std::string::npos) << one;
  EXPECT_NE(one.find("╚"), std::string::npos) << one;
  // Text of the second page must not turn up on the first.
  EXPECT_EQ(one.find("page two"), std::string::npos);
  EXPECT_NE(ny92::test::pdf_text(pdf, 2).find("page two"), std::string::npos);

  // render_pdf does not create a missing directory but returns false, and vprint_pdf passes on the
  // same result below.
  EXPECT_FALSE(render_pdf({}, dir.path() / "no-such-dir" / "x.pdf"));
  ASSERT_TRUE(render_pdf({}, dir.path() / "empty.pdf"));
  EXPECT_EQ(ny92::test::pdf_pages(dir.path() / "empty.pdf"), 1) << "a valid file, one blank page";
  EXPECT_TRUE(vprint_pdf(sample_form(), (dir.path() / "v.pdf").string(), '1'));
  EXPECT_EQ(ny92::test::pdf_pages(dir.path() / "v.pdf"), 2);
  EXPECT_FALSE(vprint_pdf(sample_form(), (dir.path() / "none" / "v.pdf").string(), '1'));
}

TEST(VirtualPrinter, EveryCharacterOfTheCodePageIsInThePdf) {
  TempDir dir;
  std::string stream, want;
  // Starts after the blank and stops before 255, the no-break space of code page 437, since
  // neither leaves a visible character to read back.
  for (int b = 33; b < 255; ++b) {
    if (b == 127) continue;
    stream += static_cast<char>(b);
    append_utf8(want, cp437_to_unicode(static_cast<uint8_t>(b)));
    // Breaks after each multiple of 32, so no line is longer than 32 characters and none wraps at
    // column 80. The comma keeps both appends under the if, so the expected text breaks in the
    // same places as the stream.
    if (b % 32 == 0 || b == 254) stream += "\r\n", want += "\n";
  }
  auto pdf = dir.path() / "all.pdf";
  ASSERT_TRUE(vprint_pdf(stream, pdf.string(), '4'));
  std::string text = ny92::test::pdf_text(pdf, 1);
  // Drops the line ends and form feed that follow the text but keeps one newline: the + 2 covers
  // the last byte of the text and the newline after it, which want also ends with.
  EXPECT_EQ(text.substr(0, text.find_last_not_of("\n\f") + 2), want)
      << "each character drawn from the font and mapped back to its character";
}

TEST(VirtualPrinter, HpStreamPrintsNoEscapeText) {
  TempDir dir;
  // Uses pitch, underline, a relative move and condensed type in one line. The carriage return
  // before the 60 decipoint move puts "small" at the left margin, half a line lower than the rest.
  std::string s = kHpPageStart + esc("(s12H") + "Elite" + esc("(s10H") + " " + esc("&d0D") +
                  "under" + esc("&d@") + "\r" + esc("&a+60V") + esc("(s16.66h8.5V") + "small" +
                  esc("(s10h12V") + "\r\n\f";
  auto pdf = dir.path() / "hp.pdf";
  ASSERT_TRUE(vprint_pdf(s, pdf.string(), '5'));
  EXPECT_EQ(ny92::test::pdf_pages(pdf), 1);
  std::string text = ny92::test::pdf_text(pdf, 1);
  EXPECT_NE(text.find("Elite"), std::string::npos) << text;
  EXPECT_NE(text.find("small"), std::string::npos) << text;
  // Pieces of the sequences sent above. If one were read as text, its characters would show up in
  // the PDF.
  for (const char* garbage : {"(s", "&d", "&a", "&l", "(10U"})
    EXPECT_EQ(text.find(garbage), std::string::npos) << garbage << " in " << text;
}

// True when the pixel at (x, y) of an RGB24 image is dark.
bool dark(cairo_surface_t* img, int x, int y) {
  // Rows are found by the stride, which may be larger than the width times 4.
  const unsigned char* row =
      cairo_image_surface_get_data(img) + y * cairo_image_surface_get_stride(img);
  uint32_t px;
  // An RGB24 pixel is a 32-bit value in the machine's byte order. Copying it into an integer lets
  // the shifts work on any machine and avoids an unaligned read.
  std::memcpy(&px, row + 4 * x, 4);
  // Dark means that the three colours average below 128, so partly covered grey edge pixels count
  // by their shade.
  return ((px >> 16 & 0xFF) + (px >> 8 & 0xFF) + (px & 0xFF)) < 3 * 128;
}

TEST(VirtualPrinter, PngBoxCharactersJoin) {
  TempDir dir;
  // A vertical bar on three lines, then a rule across three cells.
  Pages pages = parse("\xB3\r\n\xB3\r\n\xB3\r\n\xC4\xC4\xC4\f" "two\f", Family::Epson);
  ASSERT_TRUE(render_png(pages, dir.path() / "png", "T", 200));
  EXPECT_EQ(dir.list("png"), (std::vector<std::string>{"T-1.png", "T-2.png"}));
  auto png = dir.path() / "png" / "T-1.png";
  cairo_surface_t* img = cairo_image_surface_create_from_png(png.c_str());
  ASSERT_EQ(cairo_surface_status(img), CAIRO_STATUS_SUCCESS);
  // 8.5 by 11 inches at the 200 dots an inch asked for.
  EXPECT_EQ(cairo_image_surface_get_width(img), 1700);
  EXPECT_EQ(cairo_image_surface_get_height(img), 2200);
  // Cairo requires a flush before the pixel data is read directly.
  cairo_surface_flush(img);
  // The bar's column at the middle of the first cell: dark from line 1 to line 3.
  int mid = (kLeftMargin + 108) * 200 / kUnitsPerInch;
  int gaps = 0;
  // Three lines at 200 dpi are 3 * 200 / 6 = 100 pixels, so y runs from 4 to 95. The 4 pixels left
  // out at each end allow for the ends of the bar; the joins near 33 and 67 are inside the range.
  for (int y = 4; y < 3 * 200 / 6 - 4; ++y) gaps += !(dark(img, mid, y) || dark(img, mid + 1, y));
  EXPECT_EQ(gaps, 0) << "the bars of three lines meet";
  // Some row of line 4 is dark across all three cells of the rule.
  int left = kLeftMargin * 200 / kUnitsPerInch;
  int right = (kLeftMargin + 3 * 216) * 200 / kUnitsPerInch;
  bool joined = false;
  // Searches pixel rows 100 to 132, the fourth line, because the exact height of the rule within
  // its cell depends on the font. One row that is dark across all three cells is enough.
  for (int y = 3 * 200 / 6; y < 4 * 200 / 6 && !joined; ++y) {
    bool all = true;
    // One pixel is left out at each outer end, where the edge may be rounded or blended. The joins
    // between the cells are still covered.
    for (int x = left + 1; x < right - 1 && all; ++x) all = dark(img, x, y);
    joined = all;
  }
  EXPECT_TRUE(joined) << "the rule's cells meet";
  cairo_surface_destroy(img);
  // Unlike the PDF functions, this one creates the missing directories, here two levels.
  EXPECT_TRUE(vprint_png("x\f", (dir.path() / "made" / "here").string(), "S", '3'));
  EXPECT_TRUE(dir.has("made/here/S-1.png"));
  dir.put("file", "x");
  // "file" is a plain file, so no directory can be made below it and the call must report failure.
  EXPECT_FALSE(vprint_png("x\f", (dir.path() / "file" / "sub").string(), "S", '3'));
}

}  // namespace
