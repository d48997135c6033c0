// Saving and recalling returns.
#include "files/save.h"

namespace ny92 {

char saved = 1;

}  // namespace ny92
