// A return in progress for the main-form computation tests: the real catalogue and form
// screens on the home drive C:, TEMP!.S92 on D:, the memory pool laid out, whole dollars off,
// and a fresh main form of the given kind loaded and blank. Lines are overridden by name.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "forms/formhdlr_swap.h"
#include "forms/reset.h"
#include "host_temp_dir.h"
#include "options/parms.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "platform/memory.h"
#include "platform/video.h"
#include "tools/VIDEO.h"
#include "tools/scnhdlr.h"
#include "forms/scnhdlr_load.h"
#include "shell/begin1.h"
#include "shell/taxmenu.h"
#include "tools/ctools.h"

namespace ny92::testing {

// One expected line of a case: the member's value, its name for the message, the value
// expected (amounts, counts and check-box characters alike).
struct Expect {
  int32_t (*line)(const xNY201&);
  const char* name;
  int32_t value;
};
#define NY92_LINE(m) [](const xNY201& r) -> int32_t { return r.m; }, #m

// A case of a main form's computation: a blank main record (filing status "1") with the
// overrides and the inputs set, then the lines expected after the computation.
struct LineCase {
  const char* inputs;
  std::vector<const char*> overrides;
  void (*set)(xNY201&);
  std::vector<Expect> expect;
};

class MainReturn : public ::testing::Test {
 protected:
  explicit MainReturn(int kind) : kind_(kind) {}

  void SetUp() override {
    namespace pf = platform;
    std::memcpy(saved_whole_, whole_dol, sizeof whole_dol);
    std::strcpy(whole_dol, "N");
    pf::set_backend(std::make_unique<pf::HeadlessBackend>());
    pf::video_reset({});
    set_default_colors('C');
    std::filesystem::create_directories(tmp_.path() / "c");
    std::filesystem::create_directories(tmp_.path() / "d");
    ASSERT_TRUE(pf::dos_init(tmp_.path() / "c", "D=" + (tmp_.path() / "d").string()));
    tmp_.put("c/NYFORMS.S92", home_file("NYFORMS.S92"));
    tmp_.put("c/NY92.S92", home_file("NY92.S92"));
    reset_globals();
    ASSERT_EQ(init_forms(), 1);
    pf::mem_reset();
    alloc_space();
    new_str(d_work, "D:\\", sizeof d_work - 1);
    build_fname(tempname, sizeof tempname, d_work, "TEMP!", formext);
    tempmethod = 2;
    tempfl = 0;
    zap_table4();
    ASSERT_EQ(load_forms(kind_), 1);
    init_input(kind_);
    actforms[0] = table5{};
    actforms[0].aform = static_cast<uint8_t>(kind_);
    actforms[0].copy = 1;
    form[kind_].inuse = 1;
    fNY201.filstat = '1';
  }

  void TearDown() override {
    if (tempfl > 0) platform::dos_close(tempfl);
    tempfl = 0;
    reset_globals();
    std::memcpy(whole_dol, saved_whole_, sizeof whole_dol);
  }

  // No catalogue, no return, and the form screens' label storage empty.
  static void reset_globals() {
    for (auto& f : form) f = table4{};
    reset_return();
    form_lblptr = form_lblbuff;
  }

  static void reset_flags() { std::memset(pNY201, 0, sizeof pNY201); }

  // Descriptor index of the main form's field bound to name.
  int field(const char* name) const {
    std::vector<int> f = find_fields(kind_, name);
    EXPECT_FALSE(f.empty()) << name;
    return f.empty() ? 0 : f[0];
  }
  // Sets the user's override (F9) on the main form's line.
  void override_line(const char* name) const { pNY201[field(name)] = 0x80; }

  // Runs compute on every case from a blank record and flag table; reports each wrong line
  // with the case's inputs.
  void run_cases(const std::vector<LineCase>& cases, void (*compute)()) const {
    for (const LineCase& c : cases) {
      reset_flags();
      std::memset(&fNY201, 0, sizeof fNY201);
      fNY201.filstat = '1';
      for (const char* line : c.overrides) override_line(line);
      c.set(fNY201);
      compute();
      for (const Expect& e : c.expect)
        EXPECT_EQ(e.line(fNY201), e.value) << c.inputs << ": " << e.name;
    }
  }

  static std::string home_file(const char* name) {
    std::ifstream in(std::filesystem::path(NY92_BINARY_DIR) / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  int kind_;
  test::TempDir tmp_;

 private:
  char saved_whole_[sizeof whole_dol]{};
};

}  // namespace ny92::testing
