// Start-up state of the program shell shared with the rest of the system.
#pragma once

namespace ny92 {

// The display adapter decided at start-up: 'M' monochrome, 'C' colour.
extern char monitor;

}  // namespace ny92
