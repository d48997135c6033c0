// The printer driver load the options routines call after setting or reading the printer
// definition.
#include "options/parms.h"

namespace ny92 {

// Hook: the printer definition's driver load (printer_defaults) belongs here once the printer
// drivers are part of the program. Until then the commands and code slots stay as they are.
void load_printer_driver() {}

}  // namespace ny92
