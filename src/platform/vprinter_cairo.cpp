// Drawing the virtual printer's pages with cairo: a PDF document (one letter-size page per
// printed page) or one PNG image per page. Characters are set in DejaVu Sans Mono (bold for
// bold glyphs), each scaled to fill its cell: the advance to the cell width and the font's
// line height to the cell height, so that the box-drawing characters of neighbouring cells
// and lines join.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "platform/hostio.h"
#include "platform/vprinter.h"
#include "platform/vprinter_cairo_lib.h"

namespace ny92::platform {
namespace vprinter {
namespace {

constexpr double kPt = 72.0 / kUnitsPerInch;  // points per unit
constexpr double kSheetWidthPt = kPageWidth * kPt;
constexpr double kSheetLengthPt = kPageLength * kPt;
constexpr const char* kFamily = "DejaVu Sans Mono";

// The library, found by the entry points below before anything is drawn.
const CairoLib* cl = nullptr;

// The shape of a face at size 1 (em = 1): the advance, the line height and the ascent.
struct Face {
  cairo_font_face_t* face = nullptr;
  double advance = 0.6, line = 1.2, ascent = 0.9;
  std::map<char32_t, unsigned long> index;  // glyph index of each character
};

// The faces live to the very end: a print run still open at exit is drawn by an exit handler.
Face& face(bool bold) {
  static Face* const faces = new Face[2];
  Face& f = faces[bold];
  if (f.face) return f;
  f.face = cl->cairo_toy_font_face_create(kFamily, CAIRO_FONT_SLANT_NORMAL,
                                      bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_surface_t* s = cl->cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cl->cairo_create(s);
  cairo_font_options_t* exact = cl->cairo_font_options_create();
  cl->cairo_font_options_set_hint_metrics(exact, CAIRO_HINT_METRICS_OFF);
  cl->cairo_font_options_set_hint_style(exact, CAIRO_HINT_STYLE_NONE);
  cl->cairo_set_font_options(cr, exact);
  cl->cairo_font_options_destroy(exact);
  cl->cairo_set_font_face(cr, f.face);
  cl->cairo_set_font_size(cr, 1000);
  cairo_font_extents_t fe;
  cl->cairo_font_extents(cr, &fe);
  cairo_text_extents_t te;
  cl->cairo_text_extents(cr, "M", &te);
  if (fe.height > 0 && te.x_advance > 0) {
    f.advance = te.x_advance / 1000;
    f.line = (fe.ascent + fe.descent) / 1000;
    f.ascent = fe.ascent / 1000;
  }
  cl->cairo_destroy(cr);
  cl->cairo_surface_destroy(s);
  return f;
}

unsigned long glyph_index(Face& f, cairo_scaled_font_t* sf, char32_t ch) {
  auto it = f.index.find(ch);
  if (it != f.index.end()) return it->second;
  std::string utf8;
  append_utf8(utf8, ch);
  cairo_glyph_t* glyphs = nullptr;
  int n = 0;
  unsigned long index = 0;
  cairo_status_t status = cl->cairo_scaled_font_text_to_glyphs(
      sf, 0, 0, utf8.data(), static_cast<int>(utf8.size()), &glyphs, &n, nullptr, nullptr, nullptr);
  if (status == CAIRO_STATUS_SUCCESS && n > 0) index = glyphs[0].index;
  cl->cairo_glyph_free(glyphs);
  return f.index[ch] = index;
}

// The font size of a cell: x scale (advance = width), y scale (line height = height).
std::pair<double, double> scale(const Face& f, const Glyph& g) {
  return {g.width * kPt / f.advance, g.height * kPt / f.line};
}

// One rule under each run of underlined cells that touch on the same line.
void draw_underlines(cairo_t* cr, const Page& page) {
  const Face& f = face(false);
  const Glyph* run = nullptr;  // the first cell of the pending rule
  int end = 0;                 // where the pending rule ends, in units
  auto flush = [&] {
    if (!run) return;
    double em = scale(f, *run).second;
    cl->cairo_rectangle(cr, (kLeftMargin + run->x) * kPt, run->y * kPt + (f.ascent + 0.1) * em,
                    (end - run->x) * kPt, std::max(0.5, 0.06 * em));
  };
  for (const Glyph& g : page.glyphs) {
    if (!g.underline) continue;
    if (run && g.x == end && g.y == run->y && g.height == run->height) {
      end += g.width;
      continue;
    }
    flush();
    run = &g;
    end = g.x + g.width;
  }
  flush();
  cl->cairo_fill(cr);
}

// Sets the glyphs of one run (same cell size and weight). The PDF maps each glyph back to
// its character, so the text can be searched and copied.
void draw_run(cairo_t* cr, const Glyph* first, const Glyph* last) {
  Face& f = face(first->bold);
  auto [xx, yy] = scale(f, *first);
  cl->cairo_set_font_face(cr, f.face);
  cairo_matrix_t m;
  cl->cairo_matrix_init(&m, xx, 0, 0, yy, 0, 0);
  cl->cairo_set_font_matrix(cr, &m);
  cairo_scaled_font_t* sf = cl->cairo_get_scaled_font(cr);
  std::vector<cairo_glyph_t> glyphs;
  for (const Glyph* g = first; g != last; ++g) {
    if (g->ch == U' ') continue;
    double x = (kLeftMargin + g->x) * kPt, baseline = g->y * kPt + f.ascent * yy;
    glyphs.push_back({glyph_index(f, sf, g->ch), x, baseline});
  }
  cl->cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
}

void draw_page(cairo_t* cr, const Page& page) {
  cl->cairo_set_source_rgb(cr, 0, 0, 0);
  draw_underlines(cr, page);
  const Glyph* begin = page.glyphs.data();
  const Glyph* end = begin + page.glyphs.size();
  for (const Glyph* run = begin; run != end;) {
    const Glyph* next = run + 1;
    while (next != end && next->width == run->width && next->height == run->height &&
           next->bold == run->bold)
      ++next;
    draw_run(cr, run, next);
    run = next;
  }
}

cairo_status_t append_to(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string pdf_bytes(const Pages& pages) {
  std::string out;
  if (!(cl = cairo_lib())) return out;
  cairo_surface_t* s =
      cl->cairo_pdf_surface_create_for_stream(append_to, &out, kSheetWidthPt, kSheetLengthPt);
  cl->cairo_pdf_surface_set_metadata(s, CAIRO_PDF_METADATA_CREATOR, "ny92");
  cairo_t* cr = cl->cairo_create(s);
  for (const Page& page : pages) {
    draw_page(cr, page);
    cl->cairo_show_page(cr);
  }
  if (pages.empty()) cl->cairo_show_page(cr);
  cairo_status_t status = cl->cairo_status(cr);
  cl->cairo_destroy(cr);
  cl->cairo_surface_finish(s);
  if (status == CAIRO_STATUS_SUCCESS) status = cl->cairo_surface_status(s);
  cl->cairo_surface_destroy(s);
  if (status != CAIRO_STATUS_SUCCESS) out.clear();
  return out;
}

bool render_pdf(const Pages& pages, const std::filesystem::path& path, int* error_number) {
  int error = EIO;
  std::string bytes = pdf_bytes(pages);
  bool ok = !bytes.empty() && write_output_file(path.c_str(), bytes, error);
  if (error_number) *error_number = ok ? 0 : error;
  return ok;
}

std::string existing_png(const std::filesystem::path& dir, const std::string& stem) {
  std::error_code ec;
  std::string first;  // the least name, so that the answer does not depend on the listing order
  std::filesystem::directory_iterator it(dir, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.size() <= stem.size() + 5 || name.compare(0, stem.size() + 1, stem + "-") != 0 ||
        !name.ends_with(".png"))
      continue;
    std::string number = name.substr(stem.size() + 1, name.size() - stem.size() - 5);
    if (std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
        (first.empty() || name < first))
      first = name;
  }
  return first;
}

bool render_png(const Pages& pages, const std::filesystem::path& dir, const std::string& stem,
                int dpi, int* error_number) {
  int error = 0;
  auto fail = [&](int e) {
    if (error_number) *error_number = e;
    return false;
  };
  std::error_code ec;
  const bool made = std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir, ec)) return fail(ENOTDIR);
  if (!existing_png(dir, stem).empty()) return fail(EEXIST);
  if (!(cl = cairo_lib())) return fail(EIO);
  auto fail_placed = [&](int e, const std::vector<std::filesystem::path>& placed) {
    for (const auto& p : placed) std::filesystem::remove(p, ec);
    if (made) std::filesystem::remove(dir, ec);  // only when it is empty again
    return fail(e);
  };
  dpi = std::clamp(dpi, 10, 600);
  int width = static_cast<int>(std::lround(kPageWidth * dpi / double(kUnitsPerInch)));
  int height = kPageLength * dpi / kUnitsPerInch;
  std::vector<std::filesystem::path> placed;
  for (size_t k = 0; k < pages.size(); ++k) {
    cairo_surface_t* s = cl->cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cl->cairo_create(s);
    cl->cairo_set_source_rgb(cr, 1, 1, 1);
    cl->cairo_paint(cr);
    cl->cairo_scale(cr, dpi / 72.0, dpi / 72.0);
    draw_page(cr, pages[k]);
    cl->cairo_destroy(cr);
    std::string bytes;
    cairo_status_t status = cl->cairo_surface_write_to_png_stream(s, append_to, &bytes);
    cl->cairo_surface_destroy(s);
    auto path = dir / (stem + "-" + std::to_string(k + 1) + ".png");
    if (status != CAIRO_STATUS_SUCCESS) error = EIO;
    else if (write_new_file(path.string(), bytes, error)) placed.push_back(path);
    if (placed.size() != k + 1) return fail_placed(error ? error : EIO, placed);
  }
  if (error_number) *error_number = 0;
  return true;
}

}  // namespace vprinter

bool vprint_pdf(const std::string& bytes, const std::string& path, char family, int* error_number) {
  return vprinter::render_pdf(vprinter::parse(bytes, vprinter::family_of(family)), path, error_number);
}

bool vprint_png(const std::string& bytes, const std::string& dir, const std::string& stem,
                char family, int* error_number) {
  return vprinter::render_png(vprinter::parse(bytes, vprinter::family_of(family)), dir, stem, 100,
                              error_number);
}

}  // namespace ny92::platform
