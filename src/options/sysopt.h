// System options screens and the program's shutdown.
#pragma once

namespace ny92 {

// Shutdown: clears the screen, saves the options, closes every stream and the temporary
// work file (deleting it), restores the cursor shape and draws the farewell screen.
void end_pgm();

}  // namespace ny92
