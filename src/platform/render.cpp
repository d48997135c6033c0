// The renderer: cell diffing, SGR colour mapping and cursor moves.
#include "platform/render.h"

#include <algorithm>

#include "platform/cp437.h"

namespace ny92::platform {
namespace {

struct Style {
  int fg, bg;  // SGR codes
  bool bold, blink;
};

// BIOS colour bits are blue 1, green 2, red 4; ANSI's are red 1, green 2, blue 4.
int ansi(int bios) { return ((bios & 1) << 2) | (bios & 2) | ((bios & 4) >> 2); }

Style style_of(uint8_t attr, bool sixteen) {
  int fg = attr & 0x0F;
  Style s{};
  s.bg = 40 + ansi((attr >> 4) & 7);
  s.blink = (attr & 0x80) != 0;
  if (sixteen) s.fg = (fg & 8 ? 90 : 30) + ansi(fg & 7);
  else { s.fg = 30 + ansi(fg & 7); s.bold = (fg & 8) != 0; }
  return s;
}

// Glyphs a terminal might draw two cells wide (symbols with an emoji form): after one of
// them the cursor column is not trusted. Box drawing and block elements are safe.
bool width_uncertain(char32_t ch) { return ch >= 0x2000 && !(ch >= 0x2500 && ch <= 0x259F); }

void append_number(std::string& out, int n) { out += std::to_string(n); }

bool blank_cell(uint8_t ch, uint8_t attr) {
  return (ch == ' ' || ch == 0 || ch == 0xFF) && (attr & 0xF0) == 0;
}

}  // namespace

std::string sgr_change(int from, uint8_t to, bool sixteen) {
  if (from == to) return {};
  Style n = style_of(to, sixteen);
  Style o{};
  bool reset = from < 0;
  if (!reset) {
    o = style_of(static_cast<uint8_t>(from), sixteen);
    reset = (o.bold && !n.bold) || (o.blink && !n.blink);
  }
  std::string out = "\x1b[";
  auto add = [&](int code) {
    if (out.size() > 2) out += ';';
    append_number(out, code);
  };
  if (reset) add(0);
  if (reset || o.fg != n.fg) add(n.fg);
  if (reset || o.bg != n.bg) add(n.bg);
  if (n.bold && (reset || !o.bold)) add(1);
  if (n.blink && (reset || !o.blink)) add(5);
  out += 'm';
  return out;
}

void Renderer::move_to(std::string& out, int row, int col) {
  if (row_ == row && col_ == col) return;
  if (row_ == row && col_ >= 0 && col > col_ && col - col_ <= 3) {
    // A short hop over unchanged cells: rewriting them is shorter than a cursor move.
    bool ok = true;
    for (int c = col_; c < col && ok; ++c) {
      uint16_t v = shown_[row * kCols + c];
      ok = (v >> 8) == sgr_ && !width_uncertain(cp437_to_unicode(v & 0xFF));
    }
    if (ok) {
      for (int c = col_; c < col; ++c) append_utf8(out, cp437_to_unicode(shown_[row * kCols + c] & 0xFF));
      col_ = col;
      return;
    }
  }
  if (row_ == row && col_ >= 0 && col == 0) {
    out += '\r';
  } else if (row_ == row && col_ >= 0) {
    out += "\x1b[";
    append_number(out, col + 1);
    out += 'G';
  } else {
    out += "\x1b[";
    if (row > 0 || col > 0) append_number(out, row + 1);
    if (col > 0) { out += ';'; append_number(out, col + 1); }
    out += 'H';
  }
  row_ = row;
  col_ = col;
}

void Renderer::put_cell(std::string& out, int index, uint8_t ch, uint8_t attr) {
  out += sgr_change(sgr_, attr, sixteen_);
  sgr_ = attr;
  char32_t glyph = cp437_to_unicode(ch);
  append_utf8(out, glyph);
  shown_[index] = static_cast<uint16_t>(ch | attr << 8);
  ++col_;
  // At the last column (autowrap off) and after a glyph of doubtful width the terminal's
  // cursor column is not known for sure.
  if (col_ >= kCols || width_uncertain(glyph)) row_ = col_ = -1;
}

std::string Renderer::update(const uint8_t* cells, const CursorState& cursor) {
  std::string body;
  bool full = full_;
  if (full) {
    body += "\x1b[?7l\x1b[0m\x1b[2J";
    sgr_ = -1;
    row_ = col_ = -1;
  }
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) {
      int i = r * kCols + c;
      uint8_t ch = cells[2 * i], attr = cells[2 * i + 1];
      if (!full && shown_[i] == static_cast<uint16_t>(ch | attr << 8)) continue;
      move_to(body, r, c);
      put_cell(body, i, ch, attr);
    }
  full_ = false;

  std::string out;
  if (!body.empty() && cursor_shown_ != 0) {  // no cursor flicker across the update
    out += "\x1b[?25l";
    cursor_shown_ = 0;
  }
  out += body;
  if (cursor.visible) {
    move_to(out, cursor.row, cursor.col);
    if (cursor_shown_ != 1) out += "\x1b[?25h";
    cursor_shown_ = 1;
  } else if (cursor_shown_ != 0) {
    out += "\x1b[?25l";
    cursor_shown_ = 0;
  }
  return out;
}

int rows_to_leave(const uint8_t* cells, int cursor_row) {
  int rows = 0;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) {
      uint8_t ch = cells[(r * kCols + c) * 2];
      if (ch != ' ' && ch != 0 && ch != 0xFF) rows = r + 1;
    }
  return std::clamp(std::max(rows, cursor_row), 0, kRows);
}

std::string render_lines(const uint8_t* cells, bool sixteen, int kept) {
  auto last_col = [&](int r) {
    int last = -1;
    for (int c = 0; c < kCols; ++c) {
      int i = (r * kCols + c) * 2;
      if (!blank_cell(cells[i], cells[i + 1])) last = c;
    }
    return last;
  };
  int rows = std::clamp(kept, 0, kRows);
  while (rows > 0 && last_col(rows - 1) < 0) --rows;
  std::string out = "\r";
  for (int r = 0; r < rows; ++r) {
    int sgr = -1;
    int end = last_col(r);
    for (int c = 0; c <= end; ++c) {
      int i = (r * kCols + c) * 2;
      out += sgr_change(sgr, cells[i + 1], sixteen);
      sgr = cells[i + 1];
      char32_t glyph = cp437_to_unicode(cells[i]);
      append_utf8(out, glyph);
      if (width_uncertain(glyph) && c < end) {
        out += "\x1b[";
        append_number(out, c + 2);
        out += 'G';
      }
    }
    if (sgr >= 0) out += "\x1b[0m";
    out += "\r\n";
  }
  return out;
}

}  // namespace ny92::platform
