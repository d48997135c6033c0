// The one headless session of the benchmark program, shared by every benchmark that needs
// one (a process may hold only one). Not destroyed at exit: the platform tables it closes its
// temporary file through may be gone by the time static objects are destroyed; its work
// directory is removed at exit.
#pragma once
#include "forms/reset.h"
#include "shell/calccmd.h"

namespace ny92::bench {

inline CalcSession*& session_slot() {
  static CalcSession* s = nullptr;
  return s;
}

inline CalcSession& session() {
  CalcSession*& s = session_slot();
  if (!s) s = new CalcSession(NY92_BINARY_DIR);
  return *s;
}

// The session started anew, for a benchmark to begin from a fresh return state whatever an
// earlier benchmark of the run left: the drives mapped again (others map their own), the
// catalogue, the pool and the work file as a headless command starts, no return in memory.
// Called before a benchmark's timed loop.
inline CalcSession& fresh_session() {
  CalcSession*& s = session_slot();
  delete s;
  s = nullptr;
  reset_return();
  return session();
}

}  // namespace ny92::bench
