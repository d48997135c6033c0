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
// The page-start command for page character p of form kind: the printer commands placed in
// the line before it (a reset) written, the status texts, the paper pause, the blank-page
// test; then the HP (or IT-2105 page 3) reset A and K, the setup string and the lines of a
// negative vertical alignment, in that order, so that no reset undoes the setup string.
void start_page(int kind, int p);

}  // namespace ny92
