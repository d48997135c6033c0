// The paper and print head shared by the virtual printer's ESC/P and PCL readers.
#pragma once
#include <cstdint>
#include <string>

#include "platform/vprinter.h"

namespace ny92::platform::vprinter::detail {

// The style a printed character takes.
struct Style {
  int width = 216;
  int height = 360;
  bool bold = false;
  bool underline = false;
};

// The sheets printed so far and the head's place on the current one. The text area runs
// from top to bottom: a feed that reaches bottom continues on the next sheet, as continuous
// paper would (HP: at the next page's top margin).
struct Paper {
  Pages done;        // pages ended
  Page current;      // the page under the head
  int x = 0, y = 0;  // the head: left edge of the next cell, top of the line
  int top = 0;
  int bottom = kPageLength;  // always below top
  int spacing = 360;         // the line spacing in force: a line feed, and a wrapped line
  bool wrap = true;  // a character past the line width prints at the start of the next line
                     // (dot-matrix); false: it is lost (PCL without end-of-line wrap)

  bool marked() const { return !current.glyphs.empty(); }
  // Prints a code page 437 character (or an underlined blank) at the head and moves right.
  void print(uint8_t byte, const Style& style);
  // Moves the head down by dy units (up when negative, not above the sheet's top).
  void feed(int dy);
  void line_feed() { feed(spacing); }
  // Ends the current page, a blank one included; the head goes to the top of the next.
  void end_page();
  // The pages, the current one only when something was printed on it.
  Pages finish();
};

// At most this many pages are kept; what a stream prints past them is dropped.
constexpr size_t kMaxPages = 9999;

// The byte at bytes[k], 0 past the end.
inline int byte_at(const std::string& bytes, size_t k) {
  return k < bytes.size() ? static_cast<uint8_t>(bytes[k]) : 0;
}
// The index n bytes after i, not past the end.
inline size_t past(const std::string& bytes, size_t i, size_t n) {
  return i + n < bytes.size() ? i + n : bytes.size();
}
// A little-endian 16-bit count nL nH at bytes[i] (0 past the end).
inline int count16(const std::string& bytes, size_t i) {
  return byte_at(bytes, i) | byte_at(bytes, i + 1) << 8;
}

Pages parse_escp(const std::string& bytes, Family family);
Pages parse_pcl(const std::string& bytes);

}  // namespace ny92::platform::vprinter::detail
