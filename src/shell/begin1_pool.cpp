// The memory pool's free-space pointers (laid out at start-up, used by the screen swapping).
#include "shell/begin1.h"

namespace ny92 {

uint16_t mem_start = 0;
uint16_t mem_avail = 0;

}  // namespace ny92
