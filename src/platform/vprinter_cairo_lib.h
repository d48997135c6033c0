// cairo as the virtual printer draws with it, loaded the first time a page is drawn rather
// than at start-up: the library and the ones it needs (fonts, X, images) cost about a
// millisecond of every start, which the headless computations never use.
#pragma once
#include <cairo-pdf.h>
#include <cairo.h>

namespace ny92::platform::vprinter {

#define NY92_CAIRO_FUNCTIONS(X)                                                                \
  X(cairo_create) X(cairo_destroy) X(cairo_fill) X(cairo_font_extents)                         \
  X(cairo_font_options_create) X(cairo_font_options_destroy)                                   \
  X(cairo_font_options_set_hint_metrics) X(cairo_font_options_set_hint_style)                  \
  X(cairo_get_scaled_font) X(cairo_glyph_free) X(cairo_image_surface_create) X(cairo_matrix_init) \
  X(cairo_paint) X(cairo_pdf_surface_create_for_stream) X(cairo_pdf_surface_set_metadata)      \
  X(cairo_rectangle) X(cairo_scale) X(cairo_scaled_font_text_to_glyphs) X(cairo_set_font_face) \
  X(cairo_set_font_matrix) X(cairo_set_font_options) X(cairo_set_font_size)                    \
  X(cairo_set_source_rgb) X(cairo_show_glyphs) X(cairo_show_page) X(cairo_status)              \
  X(cairo_surface_destroy) X(cairo_surface_finish) X(cairo_surface_status)                     \
  X(cairo_surface_write_to_png_stream) X(cairo_text_extents) X(cairo_toy_font_face_create)

// The functions of the library, each under its own name.
struct CairoLib {
#define NY92_CAIRO_MEMBER(name) decltype(&::name) name = nullptr;
  NY92_CAIRO_FUNCTIONS(NY92_CAIRO_MEMBER)
#undef NY92_CAIRO_MEMBER
};

// The library with every function found, loaded on the first call; nullptr when it cannot be
// loaded (drawing then fails as a failing cairo would).
const CairoLib* cairo_lib();

}  // namespace ny92::platform::vprinter
