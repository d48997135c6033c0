// libFuzzer harness for the ".R92" reader: every input is a federal return file, primed in
// turn into a new IT-201, IT-200 and IT-203 return through primest_main, the routine F3
// runs. Priming must never crash, hang or touch memory outside the records, whatever the
// file holds. The program's home (NYFORMS.S92, NY92.S92) is $NY92_HOME, else NY92_HOME as
// compiled in (fuzz/run.sh), else the directory of the executable.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/save.h"
#include "options/parms.h"
#include "prime/primest.h"
#include "tools/scnhdlr.h"
#include "shell/calccmd.h"
#include "shell/calccmd_build.h"
#include "shell/calccmd_input.h"

namespace {

namespace fs = std::filesystem;

ny92::CalcSession* session = nullptr;
ny92::ReturnInput returns[3];

fs::path home_dir(const char* argv0) {
  if (const char* home = std::getenv("NY92_HOME"); home && *home) return home;
#ifdef NY92_HOME
  return NY92_HOME;
#endif
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return (ec ? fs::absolute(argv0) : exe).parent_path();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  (void)argc;
  try {
    session = new ny92::CalcSession(home_dir((*argv)[0]));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "r92_reader_fuzz: %s\n", e.what());
    std::abort();
  }
  const char* mains[3] = {"IT-201", "IT-200", "IT-203"};
  for (int i = 0; i < 3; ++i)
    returns[i] = ny92::parse_return(std::string("{\"main\":\"") + mains[i] + "\",\"copies\":[{\"form\":\"" +
                                    mains[i] + "\"}]}");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream f(session->work_dir() / "FUZZ.R92", std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  for (const ny92::ReturnInput& r : returns) {
    ny92::build_return(r);
    std::strcpy(ny92::d_federal, "W:\\");
    std::memcpy(ny92::cfile, "FUZZ    ", 9);
    ny92::primest_main();
    ny92::errflag = 0;
  }
  return 0;
}
