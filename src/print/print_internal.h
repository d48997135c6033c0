// Pieces of the layout interpreter shared between its files.
#pragma once

namespace ny92 {

// True in sections "1" and "2", where text goes into the line buffer.
bool line_mode();
// Cuts line at 80 printable columns (plus the inserted printer-command bytes, never past the
// buffer) and writes it with a line end.
void write_line();
// Places taxval: into the line at pcol (pcol advances by its length), or in direct mode
// between printer commands M and L.
void emit_value();
// The page-start command for page character p of form kind.
void start_page(int kind, int p);

}  // namespace ny92
