// The virtual printer's paper: where characters land, line and page ends, and the choice of
// reader by printer family.
#include "platform/cp437.h"
#include "platform/vprinter_internal.h"

namespace ny92::platform::vprinter {

// Any character other than 1 to 4 falls to Hp, so parse() then reads the bytes as PCL.
Family family_of(char pr_type1) {
  switch (pr_type1) {
    case '1': return Family::Epson;
    case '2': return Family::Epson24;
    case '3':
    case '4': return Family::Ibm;
    default: return Family::Hp;
  }
}

Pages parse(const std::string& bytes, Family family) {
  return family == Family::Hp ? detail::parse_pcl(bytes) : detail::parse_escp(bytes, family);
}

namespace detail {

void Paper::print(uint8_t byte, const Style& style) {
  // A cell ending exactly at kLineWidth still fits. When wrapping, the line feed may also end the
  // page, so x and y are settled before the glyph takes them.
  if (x + style.width > kLineWidth) {
    if (!wrap) return;
    x = 0;
    line_feed();
  }
  bool blank = byte == ' ' || byte == 0 || byte == 0xFF;
  // Plain blanks move the head but leave no glyph, so a last page holding only blanks is not
  // marked and finish() drops it.
  if ((!blank || style.underline) && done.size() < kMaxPages) {
    Glyph g;
    g.ch = blank ? U' ' : cp437_to_unicode(byte);
    g.x = x;
    g.y = y;
    g.width = style.width;
    g.height = style.height;
    g.bold = style.bold;
    g.underline = style.underline;
    current.glyphs.push_back(g);
  }
  x += style.width;
}

void Paper::feed(int dy) {
  y += dy;
  if (y < 0) y = 0;
  while (y >= bottom) {
    // The overshoot is taken before end_page() resets y: 100 units past bottom lands 100 below the
    // next top. A long feed may end several pages.
    int over = y - bottom;
    end_page();
    y = top + over;
  }
}

void Paper::end_page() {
  if (done.size() < kMaxPages) done.push_back(std::move(current));
  current = Page{};
  y = top;
}

Pages Paper::finish() {
  if (marked()) end_page();
  return std::move(done);
}

}  // namespace detail
}  // namespace ny92::platform::vprinter
