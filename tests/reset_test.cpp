// The complete reset of the return in memory: every byte a previous return can leave in the
// copy table, the records, the flag tables, the parking areas and the carried results is
// cleared, and the catalogue, the screens and the pool layout are left as they were.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "files/save.h"
#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "forms/formhdlr_swap.h"
#include "forms/reset.h"
#include "platform/memory.h"
#include "tools/scnhdlr.h"
#include "shell/begin1.h"

namespace ny92 {
namespace {

// Index of the first byte of [p, p + n) that is not b, or -1 when all are.
long first_other(const void* p, size_t n, uint8_t b) {
  const auto* bytes = static_cast<const uint8_t*>(p);
  for (size_t i = 0; i < n; ++i)
    if (bytes[i] != b) return static_cast<long>(i);
  return -1;
}

// A catalogue with every kind's parking area laid out in a fresh pool, and a previous return
// that left every per-return byte dirty.
class ResetReturn : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memcpy(saved_form_, form, sizeof form);
    for (auto& f : form) f = table4{};
    set_fldsize();
    platform::mem_reset();
    alloc_space();
  }
  void TearDown() override {
    for (auto& f : form) f = table4{};
    reset_return();
    std::memcpy(form, saved_form_, sizeof form);
  }

  static void dirty_everything() {
    for (table4& f : form) {
      f.inuse = f.firstcpy = f.lastcpy = f.copyinmem = 7;
      f.maxcopy = 4;
      f.dsize = 12;
    }
    for (table5& c : actforms) {
      c.aform = 5;
      c.copy = 2;
      c.lvl = 3;
      std::strcpy(c.formid, "STALE");
      c.diskadr = 4096;
    }
    ctr5 = kMaxCopies - 1;
    std::memset(&fNY201, '#', sizeof fNY201);
    std::memset(&u, '#', sizeof u);
    std::memset(pNY201, 0x81, sizeof pNY201);
    for (int k = 4; k < kFormKinds; ++k) std::memset(flag_table(k), 0x81, static_cast<size_t>(field_count(k)));
    for (int k = 2; k < kFormKinds; ++k) std::memset(parking_area(k), '#', form[k].fldsize);
    std::memset(&fSAVE, 0x5A, sizeof fSAVE);
    std::strcpy(cfile, "SMITH   ");
    std::strcpy(cdesc, "last year's");
    saved = 0;
    frminmem = 9;
    datainbuff = 10;
    errflag = 1;
  }

 private:
  table4 saved_form_[kFormKinds];
};

TEST_F(ResetReturn, ClearsEveryPerReturnByte) {
  dirty_everything();
  reset_return();

  for (int k = 1; k < kFormKinds; ++k) {
    const table4& f = form[k];
    EXPECT_EQ(f.inuse + f.firstcpy + f.lastcpy + f.copyinmem, 0) << "kind " << k;
  }
  for (int e = 0; e < kMaxCopies; ++e) {
    const table5& c = actforms[e];
    EXPECT_EQ(c.aform + c.copy + c.lvl, 0) << "entry " << e;
    EXPECT_EQ(c.formid[0], '\0') << "entry " << e;
    EXPECT_EQ(c.diskadr, -1) << "entry " << e << ": not on disk";
  }
  EXPECT_EQ(ctr5, 0);
  EXPECT_EQ(first_other(&fNY201, sizeof fNY201, 0), -1);
  EXPECT_EQ(first_other(&u, sizeof u, 0), -1);
  EXPECT_EQ(first_other(pNY201, sizeof pNY201, 0), -1);
  for (int k = 4; k < kFormKinds; ++k)
    EXPECT_EQ(first_other(flag_table(k), static_cast<size_t>(field_count(k)), 0), -1) << "flags of kind " << k;
  for (int k = 2; k < kFormKinds; ++k) {
    ASSERT_NE(parking_area(k), nullptr) << k;
    EXPECT_EQ(first_other(parking_area(k), form[k].fldsize, 0), -1) << "parking area of kind " << k;
  }
  // fSAVE as a fresh return has it: numbers 0, the per-copy city answers blank.
  EXPECT_EQ(fSAVE.sv_minstate, 0);
  EXPECT_EQ(fSAVE.sv_estpay[5], 0);
  for (int copy = 1; copy <= 2; ++copy) {
    EXPECT_EQ(fSAVE.sv_nycwho[copy], ' ');
    EXPECT_EQ(fSAVE.sv_ykwho[copy], ' ');
    EXPECT_EQ(fSAVE.sv_nyctax[copy], 0);
  }
  EXPECT_STREQ(cfile, "        ");
  EXPECT_EQ(std::string(cdesc), std::string(25, ' '));
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(frminmem, 0);
  EXPECT_EQ(datainbuff, 0);
  EXPECT_EQ(errflag, 0);
}

// The catalogue otherwise, the system screen slot and the pool layout belong to the run.
TEST_F(ResetReturn, LeavesTheCatalogueAndThePool) {
  table4 before[kFormKinds];
  dirty_everything();
  std::memcpy(before, form, sizeof form);
  reset_return();

  EXPECT_EQ(form[0].inuse, 7) << "the system screen slot is not a return's";
  EXPECT_EQ(form[0].copyinmem, 7);
  for (int k = 0; k < kFormKinds; ++k) {
    EXPECT_EQ(form[k].maxcopy, before[k].maxcopy) << k;
    EXPECT_EQ(form[k].dsize, before[k].dsize) << k;
    EXPECT_EQ(form[k].fldseg, before[k].fldseg) << k;
    EXPECT_EQ(form[k].fldoff, before[k].fldoff) << k;
    EXPECT_EQ(form[k].fldsize, before[k].fldsize) << k;
  }
}

// A catalogue set to table4{} has no parking areas: nothing is cleared in a pool that is not
// laid out for it (the pool's bytes stay as they were).
TEST_F(ResetReturn, CatalogueWithoutParkingAreasTouchesNoPool) {
  const int kind = 9;
  uint8_t* area = parking_area(kind);
  ASSERT_NE(area, nullptr);
  const size_t size = form[kind].fldsize;
  std::memset(area, '#', size);
  for (auto& f : form) f = table4{};
  reset_return();
  EXPECT_EQ(first_other(area, size, '#'), -1);
  EXPECT_EQ(first_other(&u, sizeof u, 0), -1);
}

}  // namespace
}  // namespace ny92
