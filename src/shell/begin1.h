// Start-up of the program shell: the machine state the program prepares before the main menu
// (text mode, monitor kind, current drive and directory, options, catalogue, memory pool,
// the main-menu screen file) and the program-wide values first set there.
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

// ---- the memory pool (defined in begin1_pool.cpp) ----
// Paragraph (16-byte unit) address of the first free paragraph of the pool, and the number of
// free paragraphs left. Space is taken from the front and never given back.
extern uint16_t mem_start;
extern uint16_t mem_avail;

// Start-up, given the program's own DOS path (argument 0). Ends through abend when the
// catalogue, the form screens or the main-menu screens cannot be read, or memory is short.
void begin_pgm1(const char* progpath);

// Lays out the parking areas of form kinds 2 to 18 and the free pool in one DOS block;
// abend(4) when the block cannot be had.
void alloc_space();

}  // namespace ny92
