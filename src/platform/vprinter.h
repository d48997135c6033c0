// The virtual printer: turns the byte stream sent to a printer into printed pages, the way the
// printer families of our drivers would print it, and draws the pages as PDF or PNG.
//
// parse() is a pure model of the paper and the print head: text in code page 437 (the IBM
// box-drawing characters included), CR, LF, FF, BS, HT and the control sequences of ESC/P
// (Epson), the IBM Proprinter and PCL (HP). Sequences it does not render are consumed whole by
// their family's grammar and print nothing. A blank prints nothing (so overstriking never
// erases) unless underlining is on.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace ny92::platform {
namespace vprinter {

// Positions and sizes are in units of 1/2160 inch, in which every Epson and IBM pitch and
// feed is whole: 216 a column at 10 cpi, 360 a line at 6 lpi.
constexpr int kUnitsPerInch = 2160;
constexpr int kPageWidth = 17 * kUnitsPerInch / 2;   // letter paper, 8.5 x 11 inches
constexpr int kPageLength = 11 * kUnitsPerInch;
constexpr int kLeftMargin = kUnitsPerInch / 4;       // column 1 starts 1/4 inch in
constexpr int kLineWidth = 8 * kUnitsPerInch;        // 80 columns at 10 cpi

// Epson: the 9-pin FX family (feeds in 1/216 inch); Epson24: the 24-pin LQ family (1/180);
// Ibm: the Proprinters, 9 and 24 pins alike; Hp: LaserJet and DeskJet (PCL).
enum class Family { Epson, Epson24, Ibm, Hp };

// The family of a printer type pr_type1: "1" Epson, "2" Epson24, "3" and "4" Ibm, any other Hp.
Family family_of(char pr_type1);

struct Glyph {
  char32_t ch = U' ';     // the character (Unicode); a blank only when underlined
  int x = 0;              // left edge of the cell, from the left margin
  int y = 0;              // top of the line, from the top edge of the sheet
  int width = 216;        // cell width (at least 1): 216 at 10 cpi, 180 at 12, 126 condensed
  int height = 360;       // cell height (at least 1): 360 for 12-point type
  bool bold = false;      // emphasized, double-struck or a heavier stroke weight
  bool underline = false;
  bool operator==(const Glyph&) const = default;
};

struct Page {
  std::vector<Glyph> glyphs;  // in the order printed
};
using Pages = std::vector<Page>;

// The pages that bytes print. Every form feed (or page eject) ends a page, a blank one too;
// the page under the head at the end counts only when something was printed on it.
Pages parse(const std::string& bytes, Family family);

// The pages as a PDF document, one letter-size page each (one blank page when there are
// none); empty when cairo fails.
std::string pdf_bytes(const Pages& pages);
// Writes pdf_bytes to path as OutputFile writes (a file replaced whole or not at all, a FIFO
// or a device as a stream); false, with error_number when asked, when it cannot be written.
bool render_pdf(const Pages& pages, const std::filesystem::path& path, int* error_number = nullptr);
// The name of an image STEM-N.png (N any number) in dir, "" when there is none.
std::string existing_png(const std::filesystem::path& dir, const std::string& stem);
// Writes one PNG image per page, dir/STEM-1.png, STEM-2.png ..., at dpi dots per inch;
// creates dir when missing. Never replaces an image: refused (EEXIST) when dir holds any
// STEM-N.png. Each image appears whole; when one cannot be written, those written before it
// are removed: false, with error_number when asked.
bool render_png(const Pages& pages, const std::filesystem::path& dir, const std::string& stem,
                int dpi = 100, int* error_number = nullptr);

}  // namespace vprinter

// A print stream of printer type family ("1" to "6") rendered to a PDF file at path, or as
// PNG pages dir/STEM-N.png, as render_pdf and render_png write them. False when the output
// cannot be written (error_number, when asked, says why).
bool vprint_pdf(const std::string& bytes, const std::string& path, char family, int* error_number = nullptr);
bool vprint_png(const std::string& bytes, const std::string& dir, const std::string& stem,
                char family, int* error_number = nullptr);

}  // namespace ny92::platform
