// Saving and recalling returns.
#include "files/save.h"

namespace ny92 {

char saved = 1;
char cfile[9] = "        ";
char cdesc[26] = "                         ";

}  // namespace ny92
