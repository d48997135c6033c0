// The printer driver load the options routines call after setting or reading the printer
// definition.
#include "options/parms.h"
#include "print/print_drv.h"

namespace ny92 {

void load_printer_driver() { printer_defaults(); }

}  // namespace ny92
