// Fuzz harness (libFuzzer) of the screen-file loader (.S92): a system screen or a form kind's definition; each input goes
// to ny92::fuzzing::screen_input (fuzz_inputs.h). Built and run by fuzz/run.sh.
#include <cstddef>
#include <cstdint>

#include "harness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return ny92::fuzzing::start_session(); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ny92::fuzzing::screen_input(ny92::fuzzing::session(), data, size);
  return 0;
}
