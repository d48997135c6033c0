// The headless session every fuzz harness runs its inputs in, started once by
// LLVMFuzzerInitialize; NY92_HOME (compiled in, or the environment) names the directory
// holding the program's data files.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "fuzz_inputs.h"
#include "platform/headless.h"

#ifndef NY92_HOME
#define NY92_HOME "."
#endif

namespace ny92::fuzzing {

inline CalcSession*& session_slot() {
  static CalcSession* s = nullptr;
  return s;
}

inline CalcSession& session() { return *session_slot(); }

// Starts the session (and a headless screen and keyboard); aborts when the home lacks the
// data files. Returns 0, as LLVMFuzzerInitialize does.
inline int start_session() {
  const char* home = std::getenv("NY92_HOME");
  try {
    platform::install_headless();
    session_slot() = new CalcSession(home && *home ? home : NY92_HOME);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fuzz: %s\n", e.what());
    std::abort();
  }
  return 0;
}

}  // namespace ny92::fuzzing
