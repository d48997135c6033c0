// Answers for the routines of subsystems still being built (see pending.h).
#include "shell/pending.h"

namespace ny92 {

int form_handler(int) { return 0; }
int print_return(int) { return 1; }
void sys_options() {}
void file_maint() {}
void goto_fed() {}
int change_return() { return 0; }

}  // namespace ny92
