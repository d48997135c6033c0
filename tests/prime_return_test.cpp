// F3 priming through the list of federal returns (mode M on ".R92" files of d_federal):
// the chosen file primes the return and names it, leaving the list changes nothing, a file
// that cannot be primed keeps the return's name, and the form's key tables come back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "change_fixture.h"
#include "prime/primest.h"
#include "r92_writer.h"
#include "screen/scnhdlr_keys.h"
#include "session/formhdlr.h"

using namespace ny92;
using ny92::test::r92;

namespace {

class PrimeReturn : public ny92::testing::ChangeFixture {
 protected:
  void SetUp() override {
    ChangeFixture::SetUp();
    std::memcpy(saved_whole_, whole_dol, sizeof whole_dol);
    std::strcpy(whole_dol, "N");
    new_str(d_federal, "F:\\", sizeof d_federal - 1);
    start_return(1);
    std::memcpy(cfile, "TAX     ", 9);
    put_file("f/ADAMS.R92", r92("H Adams federal\nF 1\nA 0 ADAM\n$ 102 100\n"));
    put_file("f/BAKER.R92", r92("H Baker federal\nF 1\nA 0 BOB\n$ 102 200\n"));
    put_file("f/CLARK.R92", r92("F 1\nA 0 CARL\nbytes 01 00\n"));
    put_file("f/JONES.NY2", ny92::testing::ny2_bytes("not federal"));
  }
  void TearDown() override {
    std::memcpy(whole_dol, saved_whole_, sizeof whole_dol);
    ChangeFixture::TearDown();
  }
  // The key tables setup() gives a form.
  static std::string form_keys() {
    setup();
    return key_tables();
  }
  static std::string key_tables() {
    return std::string(reinterpret_cast<const char*>(ekey), sizeof ekey) +
           std::string(reinterpret_cast<const char*>(ftbl), sizeof ftbl);
  }
  char saved_whole_[2] = {};
};

TEST_F(PrimeReturn, ChosenFederalReturnPrimesAndNamesTheReturn) {
  const std::string keys = form_keys();
  clear_key();
  EXPECT_EQ(run("Down Enter", [] { return prime_return(); }), 1);
  EXPECT_STREQ(fNY201.yname, "BOB                 ");
  EXPECT_EQ(fNY201.line1, 20000);
  EXPECT_STREQ(cfile, "BAKER   ");
  EXPECT_STREQ(cdesc, "Baker federal            ");
  EXPECT_EQ(key_tables(), keys) << "the form's key tables";
  EXPECT_EQ(sort_dir, 1);
  // The list showed the federal returns only, with their descriptions, and its help page.
  ASSERT_FALSE(backend->snaps.empty());
  const std::string& list = backend->snaps.front();
  EXPECT_NE(list.find("ADAMS"), std::string::npos);
  EXPECT_NE(list.find("Adams federal"), std::string::npos);
  EXPECT_NE(list.find("PRIME FROM FEDERAL"), std::string::npos);
  EXPECT_EQ(list.find("JONES"), std::string::npos);
}

TEST_F(PrimeReturn, LeavingTheListChangesNothing) {
  new_str(fNY201.yname, "KEEP", 20);
  for (const char* keys : {"Esc", "F10"}) {
    EXPECT_EQ(run(keys, [] { return prime_return(); }), 27) << keys;
    EXPECT_STREQ(fNY201.yname, "KEEP") << keys;
    EXPECT_STREQ(cfile, "TAX     ") << keys;
  }
}

TEST_F(PrimeReturn, NoFederalReturns) {
  new_str(d_federal, "G:\\", sizeof d_federal - 1);
  clear_message();
  EXPECT_EQ(run("", [] { return prime_return(); }), 27);
  EXPECT_EQ(shown(), text_of(13));
}

TEST_F(PrimeReturn, AFileThatCannotBePrimedKeepsTheReturnsName) {
  clear_message();
  EXPECT_EQ(run("End Enter", [] { return prime_return(); }), 27);
  EXPECT_EQ(shown(), text_of(28));
  EXPECT_STREQ(fNY201.yname, "CARL                ") << "what was primed before the bad record stays";
  EXPECT_STREQ(cfile, "TAX     ");

  // A file gone since the listing: message 10, nothing changed.
  new_str(fNY201.yname, "KEEP", 20);
  backend->hook = [&](int taken) {
    if (taken == 0) std::filesystem::remove(tmp.path() / "f/ADAMS.R92");
  };
  clear_message();
  EXPECT_EQ(run("Enter", [] { return prime_return(); }), 27);
  backend->hook = nullptr;
  EXPECT_EQ(shown(), text_of(10));
  EXPECT_STREQ(fNY201.yname, "KEEP");
  EXPECT_STREQ(cfile, "TAX     ");
}

}  // namespace
