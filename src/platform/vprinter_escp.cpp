// The virtual printer's reader for the dot-matrix families: Epson ESC/P (9 and 24 pins) and
// the IBM Proprinters. Every escape sequence is consumed with its parameters and data by the
// family's grammar; those that change nothing on paper (quality, typeface, margins, tabs,
// downloaded characters) are read and ignored, and an unknown ESC x is taken as two bytes.
#include <algorithm>

#include "platform/vprinter_internal.h"

namespace ny92::platform::vprinter::detail {
namespace {

constexpr int kEsc = 27;

struct EscpHead {
  Family family;
  Paper paper;
  int cpi = 10;              // 10, 12 (elite) or 15 (Epson ESC g)
  bool condensed = false;    // SI: 17 cpi from pica, 20 from elite
  bool wide = false;         // ESC W 1
  bool wide_line = false;    // SO: double width until the line feed or DC4
  bool emphasis = false;
  bool double_strike = false;
  bool underline = false;
  int stored_spacing = 360;  // IBM: ESC A n, put in force by ESC 2

  bool ibm() const { return family == Family::Ibm; }
  bool lq() const { return family == Family::Epson24; }
  // n fine feed steps: 1/216 inch on 9-pin Epsons and every Proprinter, 1/180 on 24 pins.
  int fine(int n) const { return (lq() ? 12 : 10) * n; }

  Style style() const {
    int w = cpi == 12 ? 180 : cpi == 15 ? 144 : 216;
    if (condensed && cpi != 15) w = cpi == 12 ? 108 : 126;
    if (wide || wide_line) w *= 2;
    return Style{w, 360, emphasis || double_strike, underline};
  }
  void reset() {
    cpi = 10;
    condensed = wide = wide_line = emphasis = double_strike = underline = false;
    paper.spacing = stored_spacing = 360;
  }
  void master_select(int n) {
    cpi = n & 1 ? 12 : 10;
    condensed = n & 4;
    emphasis = n & 8;
    double_strike = n & 16;
    wide = n & 32;
    underline = n & 128;
  }

  size_t escape(const std::string& b, size_t i);
  size_t epson_escape(const std::string& b, size_t i, uint8_t c);
  size_t ibm_escape(const std::string& b, size_t i, uint8_t c);
};

// Index after a list of at most max values ended by a NUL (the NUL included when present).
size_t nul_list(const std::string& b, size_t i, size_t max) {
  for (size_t k = 0; k <= max && i < b.size(); ++k)
    if (b[i++] == 0) break;
  return i;
}

// Columns of bit-image graphics in ESC * m: bytes per column and units per column.
void image_mode(int m, int& bytes, int& step) {
  static const int kDpi[8] = {60, 120, 120, 240, 80, 72, 90, 144};
  bytes = m >= 64 ? 6 : m >= 32 ? 3 : 1;
  int dpi = m < 8 ? kDpi[m] : m == 32 ? 60 : m == 33 ? 120 : m == 38 ? 90 : m == 39 ? 180
          : m == 40 ? 360 : 0;
  step = dpi ? kUnitsPerInch / dpi : 0;
}

size_t EscpHead::escape(const std::string& b, size_t i) {
  if (i >= b.size()) return i;
  uint8_t c = static_cast<uint8_t>(b[i++]);
  auto arg = [&](size_t k) { return byte_at(b, i + k); };
  auto skip = [&](size_t n) { return past(b, i, n); };
  switch (c) {  // the commands both families share
    case 'E': emphasis = true; return i;
    case 'F': emphasis = false; return i;
    case 'G': double_strike = true; return i;
    case 'H': double_strike = false; return i;
    case '-': underline = arg(0) & 3; return skip(1);
    case 'W': wide = arg(0) & 1; return skip(1);
    case 15: condensed = true; return i;
    case 14: wide_line = true; return i;
    case '0': paper.spacing = 270; return i;
    case '1': paper.spacing = 210; return i;
    case '3': paper.spacing = fine(arg(0)); return skip(1);
    case 'J': paper.feed(fine(arg(0))); return skip(1);
    case 'S': case 'N': case 'U': return skip(1);
    case 'C': return skip(arg(0) == 0 ? 2 : 1);
    case 'B': return nul_list(b, i, 16);
    case 'D': return nul_list(b, i, 32);
    case 'K': case 'L': case 'Y': case 'Z': {
      int cols = count16(b, i);
      paper.x += cols * (c == 'K' ? 36 : c == 'Z' ? 9 : 18);
      return skip(2 + static_cast<size_t>(cols));
    }
    case '*': {
      int bytes = 1, step = 0;
      image_mode(arg(0), bytes, step);
      int cols = count16(b, i + 1);
      paper.x += cols * step;
      return skip(3 + static_cast<size_t>(cols) * bytes);
    }
    default: break;
  }
  return ibm() ? ibm_escape(b, i, c) : epson_escape(b, i, c);
}

size_t EscpHead::epson_escape(const std::string& b, size_t i, uint8_t c) {
  auto arg = [&](size_t k) { return byte_at(b, i + k); };
  auto skip = [&](size_t n) { return past(b, i, n); };
  switch (c) {
    case '@': reset(); return i;
    case 'P': cpi = 10; return i;
    case 'M': cpi = 12; return i;
    case 'g': cpi = 15; return i;
    case '2': paper.spacing = 360; return i;
    case 'A': paper.spacing = (lq() ? 36 : 30) * arg(0); return skip(1);
    case '+': paper.spacing = 6 * arg(0); return skip(1);
    case 'j': paper.feed(-fine(arg(0))); return skip(1);
    case '!': master_select(arg(0)); return skip(1);
    case '$': paper.x = 36 * count16(b, i); return skip(2);
    case '\\': {
      int n = static_cast<int16_t>(count16(b, i));
      paper.x = std::max(0, paper.x + n * (lq() ? 12 : 18));
      return skip(2);
    }
    case 'x': case 'k': case 't': case 'R': case 's': case 'p': case 'q': case 'a': case ' ':
    case 'w': case 'r': case '/': case 'h': case 'i': case 'I': case 'm': case 'l': case 'Q':
    case '%': case 25:
      return skip(1);
    case 'e': case 'f': case '?': case 'c': return skip(2);
    case 'X': case ':': return skip(3);
    case 'b': return nul_list(b, std::min(b.size(), i + 1), 16);
    case '^': return skip(3 + 2 * static_cast<size_t>(count16(b, i + 1)));
    case '(': return skip(3 + static_cast<size_t>(count16(b, i + 1)));
    case '&': {  // downloaded characters n to m
      int first = arg(1), last = arg(2);
      i = skip(3);
      for (int ch = first; ch <= last && i < b.size(); ++ch)
        i = skip(lq() ? 3 + 3 * static_cast<size_t>(arg(1)) : 12);
      return i;
    }
    case '.': {  // raster graphics: c v h m nL nH, then m rows of n dots
      int mode = arg(0), rows = arg(3), dots = count16(b, i + 4);
      size_t total = static_cast<size_t>(rows) * ((dots + 7) / 8);
      i = skip(6);
      if (mode == 0) return skip(total);
      for (size_t done = 0; mode == 1 && done < total && i < b.size();) {  // run lengths
        int k = arg(0);
        if (k < 128) {
          done += k + 1;
          i = skip(2 + k);
        } else {
          done += 257 - k;
          i = skip(2);
        }
      }
      return i;
    }
    default: return i;  // ESC 4, 5, 6, 7, 8, 9, <, O, T, ... : no parameters
  }
}

size_t EscpHead::ibm_escape(const std::string& b, size_t i, uint8_t c) {
  auto arg = [&](size_t k) { return byte_at(b, i + k); };
  auto skip = [&](size_t n) { return past(b, i, n); };
  switch (c) {
    case ':': cpi = 12; return i;
    case '2': paper.spacing = stored_spacing; return i;
    case 'A': stored_spacing = 30 * arg(0); return skip(1);
    case 'd': paper.x += 18 * count16(b, i); return skip(2);
    case '^':  // the next byte prints as a character, a control code included
      if (i < b.size()) paper.print(static_cast<uint8_t>(b[i]), style());
      return skip(1);
    case '\\': {  // nL nH, then that many bytes printed as characters
      size_t n = static_cast<size_t>(count16(b, i));
      i = skip(2);
      for (size_t k = 0; k < n && i < b.size(); ++k)
        paper.print(static_cast<uint8_t>(b[i++]), style());
      return i;
    }
    case '_': case '5': case 'I': case 'P': case 'Q': return skip(1);
    case 'X': return skip(2);
    case '=': return skip(2 + static_cast<size_t>(count16(b, i)));
    case '[': return skip(3 + static_cast<size_t>(count16(b, i + 1)));
    default: return i;  // ESC T, 4, 6, 7, 8, 9, <, O, R, j, ... : no parameters
  }
}

}  // namespace

Pages parse_escp(const std::string& b, Family family) {
  EscpHead h{family, Paper{}};
  Paper& p = h.paper;
  size_t i = 0;
  while (i < b.size()) {
    uint8_t c = static_cast<uint8_t>(b[i++]);
    switch (c) {
      case kEsc: i = h.escape(b, i); break;
      case '\r': p.x = 0; break;
      case '\n':
      case '\v':
        h.wide_line = false;
        if (!h.ibm()) p.x = 0;
        p.line_feed();
        break;
      case '\f':
        h.wide_line = false;
        p.x = 0;
        p.end_page();
        break;
      case '\b': p.x = std::max(0, p.x - h.style().width); break;
      case '\t': {
        int tab = 8 * h.style().width;
        p.x = (p.x / tab + 1) * tab;
        break;
      }
      case 14: h.wide_line = true; break;
      case 15: h.condensed = true; break;
      case 18:
        h.condensed = false;
        if (h.ibm()) h.cpi = 10;
        break;
      case 20: h.wide_line = false; break;
      default:
        if (c >= 32 && c != 127) p.print(c, h.style());
        break;
    }
  }
  return p.finish();
}

}  // namespace ny92::platform::vprinter::detail
