// Start-up of the program shell: the machine state the program prepares before the main menu
// (text mode, monitor kind, current drive and directory, options, catalogue, memory pool,
// the main-menu screen file).
#pragma once
#include <cstdint>

#include "tools/program_state.h"

namespace ny92 {

// The program-wide values first set here are declared in tools/program_state.h.

// Start-up, given the program's own DOS path (argument 0). Ends through abend when the
// catalogue, the form screens or the main-menu screens cannot be read, or memory is short.
void begin_pgm1(const char* progpath);

// Lays out the parking areas of form kinds 2 to 18 and the free pool in one DOS block;
// abend(4) when the block cannot be had.
void alloc_space();

}  // namespace ny92
