// The F3 operation of a form: the list of saved federal returns and priming from the chosen one.
#include <cstring>

#include "files/change.h"
#include "files/save.h"
#include "tools/option_values.h"
#include "prime/primest.h"
#include "screen/scnhdlr_disp.h"
#include "tools/program_state.h"
#include "tools/ctools.h"

namespace ny92 {

int prime_return() {
  sort_dir = 1;
  int result = 27;
  if (tax_dir(d_federal, ".R92", 'M', sel) == 1) {
    int chosen = 0;
    while (chosen < dir_ctr - 1 && sel[chosen] != '+') ++chosen;
    char kept[sizeof cfile];
    std::memcpy(kept, cfile, sizeof cfile);
    fill(cfile, ' ', 8);
    std::memcpy(cfile, dir[chosen].filename, strnlen(dir[chosen].filename, 8));
    if (primest_main() == 1) result = 1;
    // A federal return that could not be primed does not name the return.
    else std::memcpy(cfile, kept, sizeof cfile);
  }
  setup();
  sort_dir = 1;
  return result;
}

}  // namespace ny92
