// Every shipped Draft and Substitute page image (section 1 of each layout) read cell by cell,
// its values at their widest, and the Graphic layouts' own text (section 4): no text or value is written over another (a heading that runs
// into the next caption, a value over a caption or the frame), no text touches the frame (the
// cells inside the left and right edges stay blank) or a line-number box, nothing passes
// column 80, every check mark falls inside its "[ ]" box, and the boxes of neighbouring lines
// stand in the same columns (the "Yes [ ]" answers of a block of questions, the "│" edges of
// the line-number boxes).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "forms/NYaddr.h"
#include "layout_fixture.h"
#include "options/parms.h"
#include "print/NYprint.h"
#include "print/layout_src.h"
#include "print/print.h"
#include "screen/scnhdlr_dict.h"
#include "forms/scnhdlr_load.h"

using namespace ny92;

namespace {

constexpr unsigned char kEdge = 0xBA;                // ║, the frame's left and right edge
constexpr unsigned char kBoxFirst = 0xB0, kBoxLast = 0xDB;  // the box-drawing characters
constexpr unsigned char kBar = 0xB3;                 // │, the edge of a line-number box

bool box_char(char c) {
  auto u = static_cast<unsigned char>(c);
  return u >= kBoxFirst && u <= kBoxLast;
}

// One cell of the line buffer: its character and whether a value put it there.
struct Cell {
  char ch = ' ';
  bool value = false;
};

// A page image as section 1 places it, and the faults found while placing it.
struct Sheet {
  std::vector<std::vector<Cell>> lines;  // the lines of the current page
  std::vector<Cell> line = std::vector<Cell>(kLineMax);
  int pcol = 0;
  std::vector<int> checks;  // columns of the check marks of the current line
  std::vector<std::string> over;  // the current line's cells written twice
  std::vector<std::string> faults;
  std::string where;  // "LAYOUT page P line L"
};

std::string text_of(const std::vector<Cell>& cells) {
  std::string s;
  for (const Cell& c : cells) s += c.ch;
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// The layout of one form read as its section 1 (line-buffered, 80 columns in a frame) or
// section 4 (Graphic, direct) prints it. In section 4 only the form's own text is placed, in
// condensed cells: a column move (CR and blanks) sets the head, while a value (normal pitch)
// or bold text leaves it unknown until the next column move.
class FrameReader {
 public:
  FrameReader(std::string name, char section) : name_(std::move(name)), section_(section) {}

  std::vector<std::string> read(const std::string& bytes) {
    char section = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
      auto next = [&]() -> int { return ++i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : -1; };
      int c = static_cast<unsigned char>(bytes[i]);
      if (c == '/') {
        int x = next();
        if (x == '/') {
          section = static_cast<char>(next());
          if ((c = next()) < 0) break;
        } else {
          if (section == section_) put('/', false);
          if (x < 0) break;
          c = x;
        }
      }
      if (section != section_) continue;
      if (c >= lay::kWordFirst && c <= lay::kWordLast) {
        expand_str(c);
        put_text(taxval, false);
      } else if (c < lay::kFirstCommand) {
        put(static_cast<char>(c), false);
      } else {
        command(c, next);
      }
    }
    return sheet_.faults;
  }

 private:
  bool framed() const { return section_ == '1'; }

  template <class Next>
  void command(int c, Next& next) {
    switch (c) {
      case lay::kCr: move_to(0); break;
      case lay::kCol: move_to(std::max(0, next() - 1)); break;
      case lay::kEol: end_line(); break;
      case lay::kEop: end_line(); end_page(); break;
      case lay::kPage: page_ = static_cast<char>(next()); line_no_ = 0; break;
      case lay::kField:
      case lay::kField3:
        get_taxval(next());
        put_text(taxval, true);
        break;
      case lay::kCheck:
        next();
        next();
        next();
        if (framed()) sheet_.checks.push_back(sheet_.pcol);
        put('X', true);
        break;
      case lay::kRepeat: {
        int ch = next(), n = next();
        for (int k = 0; k <= n; ++k) put(static_cast<char>(ch), false);
        break;
      }
      case lay::kNamed:
      case lay::kImage: {
        std::string name;
        for (int b; (b = next()) >= 0 && b != lay::kNameEnd;) name += static_cast<char>(b);
        if (c == lay::kNamed) named(name);
        break;
      }
      case 0xE9: bold_ = true; break;   // printer E: bold on
      case 0xEA: bold_ = false; break;  // printer F: bold off
      default: break;  // other printer commands and bytes written at once take no cell
    }
  }

  // "NYA" and "NY203ATT" make Schedule A or IT-203-ATT the form the fields read: here with
  // every field at its widest; any other name is the real named value of the widest record.
  void named(const std::string& name) {
    if (name == "NYA" || name == "NY203ATT") {
      widest(name == "NYA" ? 11 : 6);
      return;
    }
    common_pval(name.c_str(), 0);
    put_text(taxval, true);
  }

  std::string where() const {
    return name_ + " page " + page_ + " line " + std::to_string(line_no_ + 1);
  }

  void move_to(int col) {
    sheet_.pcol = col;
    known_ = true;
  }

  void put(char ch, bool value) {
    if (!framed() && (value || bold_)) known_ = false;
    if (!known_) return;
    int col = sheet_.pcol++;
    if (col >= kLineMax) return;
    Cell& cell = sheet_.line[col];
    if (cell.ch != ' ' && cell.ch != ch)
      sheet_.over.push_back(where() + " column " + std::to_string(col + 1) + ": " + (value ? "a value" : "text") +
                            " written over \"" + cell.ch + "\": ");
    cell = {ch, value};
  }
  void put_text(const char* s, bool value) {
    for (; *s; ++s) put(*s, value);
  }

  void end_line() {
    const std::vector<Cell>& l = sheet_.line;
    const std::string text = text_of(l);
    for (const std::string& f : sheet_.over) sheet_.faults.push_back(f + text);
    sheet_.over.clear();
    if (framed()) frame_faults(l, text);
    sheet_.lines.push_back(l);
    sheet_.line.assign(kLineMax, Cell{});
    sheet_.checks.clear();
    move_to(0);
    ++line_no_;
  }

  // A framed line: nothing past column 80, both edges, nothing touching them or a line-number
  // box, check marks in their boxes.
  void frame_faults(const std::vector<Cell>& l, const std::string& text) {
    if (text.size() > 80) sheet_.faults.push_back(where() + " passes column 80: " + text);
    if (static_cast<unsigned char>(l[0].ch) == kEdge) {
      if (static_cast<unsigned char>(l[79].ch) != kEdge)
        sheet_.faults.push_back(where() + " has no right edge in column 80: " + text);
      for (int col : {1, 78})
        if (l[col].ch != ' ' && !l[col].value && !box_char(l[col].ch))
          sheet_.faults.push_back(where() + " touches the frame in column " + std::to_string(col + 1) + ": " + text);
    }
    for (int c = 1; c + 4 < 80; ++c)  // a line-number box "│ 16│" keeps a blank before it
      if (static_cast<unsigned char>(l[c].ch) == kBar && static_cast<unsigned char>(l[c + 4].ch) == kBar &&
          l[c - 1].ch != ' ' && !box_char(l[c - 1].ch))
        sheet_.faults.push_back(where() + " column " + std::to_string(c) + ": text touches its line-number box: " + text);
    for (int col : sheet_.checks)
      if (col < 1 || l[col - 1].ch != '[' || l[col + 1].ch != ']')
        sheet_.faults.push_back(where() + " column " + std::to_string(col + 1) + ": a check mark outside its box: " + text);
  }

  // Neighbouring lines of a page keep their boxes in the same columns.
  void end_page() {
    auto columns = [](const std::vector<Cell>& l, auto is) {
      std::vector<int> cols;
      for (int c = 0; c < kLineMax; ++c)
        if (is(l, c)) cols.push_back(c + 1);
      return cols;
    };
    auto bar = [](const std::vector<Cell>& l, int c) { return static_cast<unsigned char>(l[c].ch) == kBar; };
    auto yes = [](const std::vector<Cell>& l, int c) {
      return c + 4 < kLineMax && l[c].ch == 'Y' && l[c + 1].ch == 'e' && l[c + 2].ch == 's' && l[c + 4].ch == '[';
    };
    for (size_t k = 1; k < sheet_.lines.size(); ++k) {
      for (auto* is : {+bar, +yes}) {
        std::vector<int> above = columns(sheet_.lines[k - 1], is), here = columns(sheet_.lines[k], is);
        if (above.empty() || here.empty() || above == here) continue;
        sheet_.faults.push_back(name_ + " page " + page_ + " lines " + std::to_string(k) + " and " +
                                std::to_string(k + 1) + ": boxes in other columns:\n  " +
                                text_of(sheet_.lines[k - 1]) + "\n  " + text_of(sheet_.lines[k]));
      }
    }
    sheet_.lines.clear();
  }

 public:
  // Makes kind's screen current with every field at its widest within reason: full texts,
  // amounts of 9,999,999.99, percentages and ratios of 100 %, two-digit counts, "X"
  // characters (the preparer's block of the return). IT-2105's amounts are 499,999.99: its
  // vouchers print sums of two of them 9 wide (up to 999,999.99 a voucher).
  static void widest(int kind) {
    ASSERT_EQ(load_forms(kind), 1);
    for (int i = 0; i < field_count(kind); ++i) {
      const FieldDef& f = form_table(kind)->fields[i];
      char* p = static_cast<char*>(field_address(kind, i));
      const char letter = i <= form[kind].dsize ? decode_type(actd[i].dcode) : '$';
      const int32_t amount = letter == '%' || letter == '@' ? 10000 : kind == 12 ? 49999999 : 999999999;
      const int16_t count = 99;
      switch (f.type) {
        case FieldType::text: std::memset(p, 'W', f.size); p[f.size] = '\0'; break;
        case FieldType::character: *p = 'X'; break;
        case FieldType::int16: std::memcpy(p, &count, sizeof count); break;
        case FieldType::int32: std::memcpy(p, &amount, sizeof amount); break;
      }
    }
  }

 private:
  std::string name_;
  char section_;
  char page_ = '?';
  int line_no_ = 0;
  bool known_ = true;  // the head's cell is known (section 4)
  bool bold_ = false;
  Sheet sheet_;
};

class LayoutFrames : public ny92::testing::LayoutFixture {
 protected:
  LayoutFrames() : LayoutFixture({1, false, 'N'}) {}
};

TEST_F(LayoutFrames, TextsStayInsideTheFrameAndBoxesLineUp) {
  struct Layout {
    const char* name;
    char section;
  };
  const Layout layouts[] = {{"NY201", '1'},   {"NY200", '1'},    {"NY203", '1'},  {"NY112R", '1'}, {"NY201ATT", '1'},
                            {"NY203ATT", '1'}, {"NY214", '1'},   {"NY220", '1'},  {"NYC203", '1'}, {"NYY203", '1'},
                            {"NY2105", '1'},  {"NY21059", '1'},  {"WS1", '1'},    {"WS2", '1'},    {"WS3", '1'},
                            {"NOTES", '1'},   {"GXNY201", '4'},  {"GXNY200", '4'}, {"GXNY203", '4'}};
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.name);
    const int kind = layoutsrc::kind_of_name(l.name);
    ASSERT_GT(kind, 0);
    // The main record at its widest (names, address, preparer) for the named values.
    FrameReader::widest(kind >= 1 && kind <= 3 ? kind : 1);
    fNY201.tpcode = 'N';
    set_pvalues();
    FrameReader::widest(kind);
    const std::string bytes = ny92::testing::home_file((std::string(l.name) + ".P92").c_str());
    ASSERT_FALSE(bytes.empty());
    for (const std::string& fault : FrameReader(l.name, l.section).read(bytes)) ADD_FAILURE() << fault;
  }
}

}  // namespace
