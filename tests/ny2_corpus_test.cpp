// The ".NY2" loader's seed corpus (fuzz/corpus/ny2) and every crash the fuzzer ever kept
// (fuzz/crashes/ny2) replayed through recall on the real screens: seeds named ok_* load, save
// and load again; bad_* are refused with a message; crashes must merely come back. With
// NY92_WRITE_NY2_CORPUS=1 the seeds are written afresh from the returns built here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "corpus_files.h"
#include "platform/process.h"
#include "save_fixture.h"

using namespace ny92;
using ny92::testing::SaveFixture;
namespace fs = std::filesystem;
namespace pf = ny92::platform;

namespace {

const fs::path kCorpus = fs::path(NY92_SOURCE_DIR) / "fuzz/corpus/ny2";
const fs::path kCrashes = fs::path(NY92_SOURCE_DIR) / "fuzz/crashes/ny2";

using ny92::testing::files_in;
using ny92::testing::read_host;

class Ny2Corpus : public SaveFixture {
 protected:
  void SetUp() override { setup_home_at_fixed_clock(ny92::testing::home_file("NY92.S92")); }

  // Recalls bytes as E:\SEED.NY2 with a fresh memory: recall's result.
  int load(const std::string& bytes) {
    tmp.put("e/SEED.NY2", bytes);
    forget("SEED");
    errflag = 0;
    return recall();
  }

  // The seeds: the file of each return built here, and files cut or changed from them.
  std::vector<std::pair<std::string, std::string>> seeds() {
    std::vector<std::pair<std::string, std::string>> out;
    auto saved_as = [&](const std::string& name) {
      EXPECT_EQ(save_with(), 1);
      out.push_back({name, returns_file("JONES.NY2")});
      fs::remove(tmp.path() / "e/JONES.NY2");
    };
    for (int kind : {1, 2, 3}) {
      new_return(kind);
      ny92::testing::add_every_kind(kind);
      for (int e = 0; e <= ctr5; ++e) fill_copy(e);
      saved_as(std::string("ok_every_form_") + (kind == 1 ? "it201" : kind == 2 ? "it200" : "it203") + ".ny2");
    }
    new_return(1);
    fNY201.line1 = 4500000;
    pNY201[82] = 0x80;
    saved_as("ok_small.ny2");
    std::string tax = out.back().second;
    tax.replace(3, 8, "TAX     ");
    out.push_back({"ok_tax_header.ny2", tax});
    new_return(1);
    int a = newentry(9, 0, 106), b = newentry(9, 0, 106);
    fill_copy(a);
    fill_copy(b);
    int l = newentry(17, b, 11);
    make_current(l);
    init_input(17);
    saved_as("ok_city_pair.ny2");
    const std::string& full = out[0].second;
    out.push_back({"bad_cut_short.ny2", full.substr(0, full.size() / 2 + 3)});
    out.push_back({"bad_no_copy.ny2", full.substr(0, 41)});
    std::string wrong_type = out[3].second;  // ok_small: its first D record made a text
    wrong_type[41 + 41 + 5] = 0;
    out.push_back({"bad_wrong_type.ny2", wrong_type});
    return out;
  }
};

TEST_F(Ny2Corpus, SeedsAndCrashesReplayThroughTheLoader) {
  if (std::getenv("NY92_WRITE_NY2_CORPUS")) {
    fs::create_directories(kCorpus);
    for (const auto& [name, bytes] : seeds()) std::ofstream(kCorpus / name, std::ios::binary) << bytes;
  }
  std::vector<fs::path> seed_files = files_in(kCorpus);
  ASSERT_GE(seed_files.size(), 8u) << "the seed corpus is in " << kCorpus;
  for (const fs::path& p : seed_files) {
    SCOPED_TRACE(p.filename().string());
    std::string name = p.filename().string();
    int r = load(read_host(p));
    if (name.rfind("ok_", 0) == 0) {
      ASSERT_EQ(r, 1) << shown();
      fs::remove(tmp.path() / "e/SEED.NY2");
      new_str(save_dir, "E:\\", sizeof save_dir - 1);
      ASSERT_EQ(save_cont(), 1) << shown();
      errflag = 0;
      EXPECT_EQ(recall(), 1) << shown();
    } else if (name.rfind("bad_", 0) == 0) {
      EXPECT_EQ(r, 0);
      EXPECT_EQ(shown(), text_of(28));
    }
  }
  for (const fs::path& p : files_in(kCrashes)) {
    SCOPED_TRACE(p.filename().string());
    load(read_host(p));  // must come back, whatever it answers
  }
}

TEST_F(Ny2Corpus, SeedsLoadAsTheReturnsTheyWereSavedFrom) {
  for (const auto& [name, bytes] : seeds()) {
    SCOPED_TRACE(name);
    std::string committed = read_host(kCorpus / name);
    EXPECT_FALSE(committed.empty()) << "missing from the corpus: run with NY92_WRITE_NY2_CORPUS=1";
    if (name.rfind("ok_", 0) != 0) continue;
    ASSERT_EQ(load(bytes), 1) << shown();
  }
}

}  // namespace
