// Storage and defaults of the program's options.
#include "options/parms.h"

namespace ny92 {

char whole_dol[2] = "N";

}  // namespace ny92
