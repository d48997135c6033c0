// Start-up state of the program shell.
#include "shell/begin1.h"

namespace ny92 {

char monitor = 'C';

}  // namespace ny92
