// The virtual printer's reader for HP printers (PCL). An escape sequence is ESC and one
// character from 48 to 126, or a parameterised one: ESC, a character from 33 to 47, an
// optional group character (lower case), then value fields each ended by a parameter
// character, lower case to go on with the same group, upper case to end (ESC &l0o0l6d0e66F).
// A value field of a W parameter is followed by that many data bytes, which are skipped.
#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/vprinter_internal.h"

namespace ny92::platform::vprinter::detail {
namespace {

constexpr int kEsc = 27;
constexpr int kHalfInch = kUnitsPerInch / 2;

int whole(double v) { return static_cast<int>(std::lround(std::clamp(v, -1e8, 1e8))); }

struct PclHead {
  Paper paper;
  int hmi = 216;  // horizontal motion: the cell width
  int height = 360;
  bool bold = false;
  bool underline = false;
  int top_margin = kHalfInch;
  int text_length = 60 * 360;
  bool perf_skip = true;     // the text area ends at the text length, not the sheet's end
  int line_termination = 0;  // bit 0: CR also feeds a line; bit 1: LF also returns
  int units = 300;           // PCL units per inch of ESC *p
  std::vector<std::pair<int, int>> pushed;

  int& vmi() { return paper.spacing; }
  Style style() const { return Style{hmi, height, bold, underline}; }

  void set_area() {
    paper.top = std::clamp(top_margin, 0, kPageLength - 1);
    paper.bottom = perf_skip ? std::min(kPageLength, paper.top + text_length) : kPageLength;
    if (paper.bottom <= paper.top) paper.bottom = kPageLength;
  }
  // ESC E: prints a page that holds anything, then every setting back to its default and the
  // head to the top margin.
  void reset() {
    if (paper.marked()) paper.end_page();
    Paper kept = std::move(paper);
    *this = PclHead{};
    paper = std::move(kept);
    paper.spacing = 360;
    paper.wrap = false;
    set_area();
    paper.x = 0;
    paper.y = paper.top;
  }
  // The line top for an absolute vertical position: PCL places the baseline there.
  void set_baseline(int from_top) {
    paper.y = std::clamp(paper.top + from_top - vmi() * 3 / 4, 0, kPageLength - 1);
  }
  void move_down(int dy, bool relative, bool baseline) {
    if (relative) paper.feed(dy);
    else if (baseline) set_baseline(dy);
    else paper.y = std::clamp(paper.top + dy, 0, kPageLength - 1);
  }
  void move_right(int dx, bool relative) { paper.x = std::max(0, relative ? paper.x + dx : dx); }

  size_t escape(const std::string& b, size_t i);
  size_t command(const std::string& b, size_t i, uint8_t c, uint8_t group, uint8_t param,
                 double v, bool relative);
  void set(uint8_t c, uint8_t group, uint8_t param, double v, bool relative);
};

size_t PclHead::escape(const std::string& b, size_t i) {
  if (i >= b.size()) return i;
  uint8_t c = static_cast<uint8_t>(b[i]);
  if (c < 33 || c > 126) return i;  // a lone ESC: dropped
  ++i;
  if (c >= 48) {
    if (c == 'E') reset();
    else if (c == '=') paper.feed(vmi() / 2);  // half line feed
    return i;
  }
  uint8_t group = 0;
  if (i < b.size() && b[i] >= 96 && b[i] <= 126) group = static_cast<uint8_t>(b[i++]);
  while (i < b.size()) {
    bool relative = b[i] == '+' || b[i] == '-';
    bool negative = b[i] == '-';
    if (relative) ++i;
    double v = 0, scale = 0;
    for (; i < b.size(); ++i) {
      char d = b[i];
      if (d == '.' && scale == 0) scale = 1;
      else if (d >= '0' && d <= '9') {
        if (scale == 0) v = std::min(v * 10 + (d - '0'), 1e9);
        else v += (d - '0') * (scale /= 10);
      } else break;
    }
    if (i >= b.size()) return i;
    uint8_t param = static_cast<uint8_t>(b[i]);
    if (param < 64 || param > 126) return i;  // not a parameter: the sequence ends before it
    ++i;
    bool more = param >= 96;
    i = command(b, i, c, group, more ? param - 32 : param, negative ? -v : v, relative);
    if (!more) break;
  }
  return i;
}

// Runs one parameter and skips the data that follows it; returns the index after them.
size_t PclHead::command(const std::string& b, size_t i, uint8_t c, uint8_t group, uint8_t param,
                        double v, bool relative) {
  size_t n = static_cast<size_t>(std::max(0, whole(v)));
  size_t end = std::min(b.size(), i + n);
  if (param == 'W') return end;  // font, raster, pattern and other data
  if (c == '&' && group == 'p' && param == 'X') {  // transparent data: printed as characters
    for (; i < end; ++i) paper.print(static_cast<uint8_t>(b[i]), style());
    return i;
  }
  if (c == '%' && param == 'B') {  // HP-GL/2: skipped up to the next ESC % or ESC E
    for (; i + 1 < b.size(); ++i)
      if (b[i] == kEsc && (b[i + 1] == '%' || b[i + 1] == 'E')) return i;
    return b.size();
  }
  if (c == '%' && param == 'X') {  // universal exit: job-language lines skipped
    while (b.compare(i, 4, "@PJL") == 0) {
      size_t lf = b.find('\n', i);
      i = lf == std::string::npos ? b.size() : lf + 1;
    }
    return i;
  }
  set(c, group, param, v, relative);
  return i;
}

void PclHead::set(uint8_t c, uint8_t group, uint8_t param, double v, bool relative) {
  int k = whole(v);
  if (c == '&' && group == 'l') {
    switch (param) {
      case 'D': if (v > 0) vmi() = std::max(1, whole(kUnitsPerInch / v)); break;
      case 'C': vmi() = std::max(0, whole(v * kUnitsPerInch / 48)); break;
      case 'E': {
        int old_top = paper.top;
        top_margin = std::clamp(k, 0, 1000) * vmi();
        text_length = std::max(vmi(), kPageLength - top_margin - kHalfInch);
        set_area();
        if (!paper.marked() && paper.y == old_top) paper.y = paper.top;
        break;
      }
      case 'F': text_length = std::clamp(k, 0, 1000) * vmi(); set_area(); break;
      case 'L': perf_skip = k != 0; set_area(); break;
      case 'H': if (k == 0 && paper.marked()) { paper.end_page(); paper.x = 0; } break;
      default: break;
    }
  } else if (c == '&' && group == 'a') {
    switch (param) {
      case 'R': move_down(whole(v * vmi()), relative, false); break;
      case 'C': move_right(whole(v * hmi), relative); break;
      case 'H': move_right(whole(v * 3), relative); break;
      case 'V': move_down(whole(v * 3), relative, true); break;
      default: break;
    }
  } else if (c == '*' && group == 'p') {
    int d = whole(v * kUnitsPerInch / units);
    if (param == 'X') move_right(d, relative);
    else if (param == 'Y') move_down(d, relative, true);
  } else if (c == '&' && group == 'u' && param == 'D') {
    units = k > 0 ? std::min(k, 7200) : 300;
  } else if (c == '&' && group == 'k') {
    if (param == 'H') hmi = std::max(1, whole(v * kUnitsPerInch / 120));
    else if (param == 'S') hmi = k == 2 ? 130 : k == 4 ? 180 : 216;
    else if (param == 'G') line_termination = k & 3;
  } else if (c == '&' && group == 'd') {
    if (param == 'D') underline = true;
    else if (param == '@') underline = false;
  } else if (c == '&' && group == 's' && param == 'C') {
    paper.wrap = k == 0;
  } else if (c == '&' && group == 'f' && param == 'S') {
    if (k == 0 && pushed.size() < 20) pushed.emplace_back(paper.x, paper.y);
    if (k == 1 && !pushed.empty()) {
      std::tie(paper.x, paper.y) = pushed.back();
      pushed.pop_back();
    }
  } else if (c == '(' && group == 's') {
    if (param == 'H' && v > 0) hmi = std::max(1, whole(kUnitsPerInch / v));
    else if (param == 'V' && v > 0) height = std::max(1, whole(v * kUnitsPerInch / 72));
    else if (param == 'B') bold = v > 0;
  }
}

}  // namespace

Pages parse_pcl(const std::string& b) {
  PclHead h;
  h.reset();
  Paper& p = h.paper;
  size_t i = 0;
  while (i < b.size()) {
    uint8_t c = static_cast<uint8_t>(b[i++]);
    switch (c) {
      case kEsc: i = h.escape(b, i); break;
      case '\r':
        p.x = 0;
        if (h.line_termination & 1) p.line_feed();
        break;
      case '\n':
        if (h.line_termination & 2) p.x = 0;
        p.line_feed();
        break;
      case '\f':
        p.x = 0;
        p.end_page();
        break;
      case '\b': p.x = std::max(0, p.x - h.hmi); break;
      case '\t': {
        int tab = std::max(1, 8 * h.hmi);
        p.x = (p.x / tab + 1) * tab;
        break;
      }
      default:
        if (c >= 32) p.print(c, h.style());
        break;
    }
  }
  return p.finish();
}

}  // namespace ny92::platform::vprinter::detail
