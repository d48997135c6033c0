// The seed corpora of the screen-file, layout, driver, options and --calc JSON harnesses
// (fuzz/corpus/NAME) and every crash the fuzzer ever kept for them (fuzz/crashes/NAME),
// replayed through the harnesses' own routines (fuzz/fuzz_inputs.h) in a headless session:
// every input must come back; seeds named ok_* are taken (the screen loads, the layout prints,
// the driver loads, the options file is written and read again, the return computes). With NY92_WRITE_FUZZ_CORPUS=1 the seeds are written
// afresh from the program's real files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../fuzz/fuzz_inputs.h"
#include "corpus_files.h"
#include "platform/headless.h"

using namespace ny92;
namespace fs = std::filesystem;

namespace {

const fs::path kFuzz = fs::path(NY92_SOURCE_DIR) / "fuzz";
const fs::path kHome = fs::path(NY92_BINARY_DIR);

using ny92::testing::files_in;
using ny92::testing::read_host;

using Routine = bool (*)(CalcSession&, const uint8_t*, size_t);

// The seeds of each corpus, from the program's real files.
std::vector<std::pair<std::string, std::string>> seeds(const std::string& corpus, CalcSession& s) {
  std::vector<std::pair<std::string, std::string>> out;
  auto prefixed = [](char first, const std::string& bytes) { return std::string(1, first) + bytes; };
  if (corpus == "s92") {
    for (const char* name : {"NYSCRN1", "NYSCRN2", "NYSCRN3"})
      out.push_back({std::string("ok_") + name + ".s92", prefixed(0, read_host(kHome / (std::string(name) + ".S92")))});
    const std::string forms = read_host(kHome / "NY92.S92");
    auto offset = [&](int k) {
      size_t at = static_cast<size_t>(k - 1) * 4, v = 0;
      for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(forms[at + i]);
      return v;
    };
    for (int k = 1; k <= 18; ++k) {
      size_t from = offset(k), to = k < 18 ? offset(k + 1) : forms.size();
      out.push_back({"ok_form" + std::to_string(k) + ".s92", prefixed(static_cast<char>(k), forms.substr(from, to - from))});
    }
  } else if (corpus == "p92") {
    for (const char* name : {"NY201", "NY200", "NYC203", "NY214", "NOTES", "WS2"})
      out.push_back({std::string("ok_draft_") + name + ".p92", prefixed(0, read_host(kHome / (std::string(name) + ".P92")))});
    out.push_back({"ok_laser_NY201.p92", prefixed(2, read_host(kHome / "NY201.P92"))});
    out.push_back({"ok_graphic_GXNY201.p92", prefixed(3, read_host(kHome / "GXNY201.P92"))});
  } else if (corpus == "drv") {
    const char* drivers[] = {"EPSON9", "EPSON24", "IBM9", "IBM24", "HP"};
    for (int t = 0; t < 5; ++t)
      out.push_back({"ok_" + std::string(drivers[t]) + ".drv", prefixed(static_cast<char>(t), read_host(kHome / (std::string(drivers[t]) + ".DRV")))});
    out.push_back({"ok_EPSON9_manual.drv", prefixed(8, read_host(kHome / "EPSON9.DRV"))});
  } else if (corpus == "opt") {
    // The options file as the program writes it: the defaults, then a filled-in preparer,
    // colours, alignment and codes set by hand.
    parm_defaults();
    fuzzing::on_work_drive([] { save_parms(); });
    out.push_back({"ok_defaults.opt", read_host(s.work_dir() / opt_file)});
    std::strcpy(prep_name, "ANN PREPARER");
    std::strcpy(prep_eid, "12-3456789");
    std::strcpy(self_empl, "X");
    std::strcpy(str_bkgd, "9");
    std::strcpy(horiz_in, "-3");
    std::strcpy(printer_code_override, "M");
    printer_codea[0] = 27;
    printer_codeb[3] = 200;
    fuzzing::on_work_drive([] { save_parms(); });
    out.push_back({"ok_filled.opt", read_host(s.work_dir() / opt_file)});
    parm_defaults();
  } else if (corpus == "json") {
    const fs::path calc = fs::path(NY92_SOURCE_DIR) / "tests/fixtures/calc";
    for (const fs::path& dir : {calc, calc / "returns"})
      for (const fs::path& p : files_in(dir)) {
        const std::string name = p.filename().string();
        if (p.extension() == ".json" && name.find(".expected.") == std::string::npos) out.push_back({"ok_" + name, read_host(p)});
      }
  }
  return out;
}

struct Corpus {
  const char* name;
  Routine run;
};
void PrintTo(const Corpus& c, std::ostream* os) { *os << c.name; }

bool screen(CalcSession& s, const uint8_t* d, size_t n) { return fuzzing::screen_input(s, d, n); }
bool layout(CalcSession& s, const uint8_t* d, size_t n) { return fuzzing::layout_input(s, d, n); }
bool driver(CalcSession& s, const uint8_t* d, size_t n) { return fuzzing::driver_input(s, d, n); }
bool options(CalcSession& s, const uint8_t* d, size_t n) { return fuzzing::options_input(s, d, n); }
bool calc(CalcSession& s, const uint8_t* d, size_t n) { return fuzzing::calc_input(s, d, n); }

class FuzzCorpus : public ::testing::TestWithParam<Corpus> {};

TEST_P(FuzzCorpus, SeedsAndCrashesReplayThroughTheHarness) {
  const Corpus c = GetParam();
  platform::install_headless();
  CalcSession session(kHome);
  const fs::path corpus = kFuzz / "corpus" / c.name;
  if (std::getenv("NY92_WRITE_FUZZ_CORPUS")) {
    fs::create_directories(corpus);
    for (const auto& [name, bytes] : seeds(c.name, session)) std::ofstream(corpus / name, std::ios::binary) << bytes;
  }
  const std::vector<fs::path> seed_files = files_in(corpus);
  ASSERT_GE(seed_files.size(), 2u) << "the seed corpus is in " << corpus;
  for (const fs::path& p : seed_files) {
    SCOPED_TRACE(p.filename().string());
    const std::string bytes = read_host(p);
    bool taken = c.run(session, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    if (p.filename().string().rfind("ok_", 0) == 0) {
      EXPECT_TRUE(taken) << "a seed of the real files";
    }
  }
  for (const fs::path& p : files_in(kFuzz / "crashes" / c.name)) {
    SCOPED_TRACE(p.filename().string());
    const std::string bytes = read_host(p);
    c.run(session, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());  // must come back
  }
}

INSTANTIATE_TEST_SUITE_P(Harnesses, FuzzCorpus,
                         ::testing::Values(Corpus{"s92", screen}, Corpus{"p92", layout}, Corpus{"drv", driver},
                                           Corpus{"opt", options}, Corpus{"json", calc}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
