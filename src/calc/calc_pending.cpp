// Stand-ins for the form computations that have not landed yet: each does nothing, so the
// driver runs and the lines keep what they hold.
//
// When a form's computation lands, DELETE its line here in the same commit. These are
// ordinary (not weak) definitions on purpose: from the static library a weak stand-in could
// be linked in place of the real routine without a word, whereas two ordinary definitions
// fail the link whenever both files are linked.
#include "calc/NYrecalc.h"

namespace ny92 {


}  // namespace ny92
