// The one headless session of the benchmark program, shared by every benchmark that needs
// one (a process may hold only one). Never destroyed: the platform tables it closes its
// temporary file through may be gone by the time static objects are destroyed; its work
// directory is removed at exit.
#pragma once
#include "shell/calccmd.h"

namespace ny92::bench {

inline CalcSession& session() {
  static CalcSession* s = new CalcSession(NY92_BINARY_DIR);
  return *s;
}

}  // namespace ny92::bench
