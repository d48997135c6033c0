// Start-up state of the program shell shared with the rest of the system.
#pragma once
#include <cstdint>

namespace ny92 {

// The display adapter decided at start-up: 'M' monochrome, 'C' colour.
extern char monitor;

// ---- the memory pool (defined in begin1_pool.cpp) ----
// Paragraph (16-byte unit) address of the first free paragraph of the pool, and the number of
// free paragraphs left. Space is taken from the front and never given back.
extern uint16_t mem_start;
extern uint16_t mem_avail;

}  // namespace ny92
