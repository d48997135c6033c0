// Program-wide values first set at start-up (begin_pgm1, alloc_space in shell/begin1*.cpp, where
// they are defined): the display adapter, the current drive and directory, the temporary work
// file, the memory pool. Declared here, low, so every layer can read them.
#pragma once
#include <cstdint>

namespace ny92 {

// The display adapter decided at start-up: 'M' monochrome, 'C' colour.
extern char monitor;

extern int16_t curdrive;      // current drive, 0 = A:
extern char curpath[26];      // current directory: letter, colon, backslash and path
extern char tempname[40];     // the temporary work file: work directory + TEMP!.S92
extern int16_t tempfl;        // its handle; 0 before first use, -1 after a failed open or close
extern char null_fld[25];     // 25 zero bytes, an empty value
extern char sort_dir;         // 1: sort the returns directory listing

// ---- the memory pool (defined in shell/begin1_pool.cpp) ----
// Paragraph (16-byte unit) address of the first free paragraph of the pool, and the number of
// free paragraphs left. Space is taken from the front and never given back.
extern uint16_t mem_start;
extern uint16_t mem_avail;

}  // namespace ny92
