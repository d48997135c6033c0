// Fuzz harness of the ".NY2" loader (libFuzzer): each input is written as a return file on a
// private work drive and recalled with the program's catalogue and form screens; a return that
// loads must recalculate (which may add or delete copies and renumber the table, as F2
// does), save, and load again. Built and run by fuzz/run.sh; NY92_HOME (compiled in, or the
// environment) names the directory holding NYFORMS.S92 and NY92.S92.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "calc/recalc0.h"
#include "files/save.h"
#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/formhdlr_swap.h"
#include "options/parms.h"
#include "platform/dos.h"
#include "tools/scnhdlr.h"
#include "shell/begin1.h"
#include "shell/calccmd.h"
#include "tools/ctools.h"

#ifndef NY92_HOME
#define NY92_HOME "."
#endif

namespace {

ny92::CalcSession* session = nullptr;

// Forgets the previous input's return: records, flag tables, parking areas, the copy table
// and the temporary work file.
void fresh_state() {
  using namespace ny92;
  if (tempfl > 0) platform::dos_close(tempfl);
  tempfl = 0;
  platform::dos_unlink(tempname);
  std::memset(&fNY201, 0, sizeof fNY201);
  std::memset(&u, 0, sizeof u);
  std::memset(pNY201, 0, sizeof pNY201);
  for (int kind = 4; kind < kFormKinds; ++kind) std::memset(flag_table(kind), 0, static_cast<size_t>(field_count(kind)));
  for (int kind = 2; kind < kFormKinds; ++kind)
    if (uint8_t* area = parking_area(kind)) std::memset(area, 0, form[kind].fldsize);
  for (table5& c : actforms) c = table5{};
  errflag = 0;
  zap_values();
  std::memcpy(cfile, "FUZZ    ", 8);
  new_str(d_returns, "W:\\", sizeof d_returns - 1);
  new_str(save_dir, d_returns, sizeof save_dir - 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* home = std::getenv("NY92_HOME");
  try {
    session = new ny92::CalcSession(home && *home ? home : NY92_HOME);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ny2_loader_fuzz: %s\n", e.what());
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fresh_state();
  {
    std::ofstream out(session->work_dir() / "FUZZ.NY2", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  if (ny92::recall() != 1) return 0;
  // What loaded is a return the program can work on: it recalculates and saves, and the
  // saved file loads.
  ny92::calc_all();
  ny92::platform::dos_unlink("W:\\FUZZ.NY2");
  if (ny92::save_cont() != 1) {
    std::fprintf(stderr, "ny2_loader_fuzz: a loaded return could not be saved\n");
    std::abort();
  }
  ny92::errflag = 0;
  if (ny92::recall() != 1) {
    std::fprintf(stderr, "ny2_loader_fuzz: a saved return could not be loaded again\n");
    std::abort();
  }
  return 0;
}
