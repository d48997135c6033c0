// Answers for the routines of subsystems still being built (see pending.h).
#include "shell/pending.h"

namespace ny92 {

int print_return(int) { return 1; }
int print_sel() { return 190; }
int print_loop() { return 27; }

}  // namespace ny92
