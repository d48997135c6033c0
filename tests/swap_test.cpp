// Supporting records between u, the parking areas and TEMP!.S92: copies of NYC-203 swapped
// out and back with their own values and flag bytes, images appended once and rewritten in
// place, single-copy kinds that never touch the file, the work drive's free space, and
// failing writes and reads that refuse the switch with message 19 and keep the copy in memory.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>

#include "copies_fixture.h"
#include "forms/NYroot1_copies.h"
#include "forms/formhdlr_swap.h"

using namespace ny92;
using ny92::testing::CopiesFixture;
namespace pf = ny92::platform;

namespace {

constexpr size_t kRecord = sizeof(xNYC203);
constexpr int kFlags = 6;  // fields of the test NYC-203 screen
constexpr size_t kImage = kRecord + kFlags;

// What one NYC-203 copy holds in the tests.
struct CityCopy {
  char who;
  int32_t nyc1;
  const char* from;
  uint8_t flag;
};

class Swap : public CopiesFixture {
 protected:
  void SetUp() override { install(ny92::testing::test_screens()); }

  // An IT-201 return with two NYC-203 copies (entries 1 and 2); copy 1 is current.
  void two_city_copies(char method) {
    start_return(1);
    tempmethod = method;
    ASSERT_EQ(newentry(9, 0, 106), 1);
    ASSERT_EQ(newentry(9, 0, 106), 2);
    ASSERT_EQ(load_forms(9), 1);
    ASSERT_EQ(load_data(9, 1), 1);
    ASSERT_EQ(flag_bytes(9), kFlags);
  }

  static void put(const CityCopy& c) {
    u.fNYC203.nycwho = c.who;
    new_str(u.fNYC203.nycafrom, c.from, 8);
    u.fNYC203.nyc1 = c.nyc1;
    pNYC203[0] = c.flag;
    pNYC203[kFlags - 1] = static_cast<uint8_t>(c.flag + 1);
  }
  static void expect(const CityCopy& c) {
    EXPECT_EQ(u.fNYC203.nycwho, c.who);
    EXPECT_STREQ(u.fNYC203.nycafrom, c.from);
    EXPECT_EQ(u.fNYC203.nyc1, c.nyc1);
    EXPECT_EQ(pNYC203[0], c.flag);
    EXPECT_EQ(pNYC203[kFlags - 1], c.flag + 1);
  }
  static void expect_blank() {
    EXPECT_EQ(u.fNYC203.nycwho, ' ');
    EXPECT_EQ(u.fNYC203.nycay1, '_');
    EXPECT_STREQ(u.fNYC203.nycafrom, "        ");
    EXPECT_EQ(u.fNYC203.nycmonths, 0);
    EXPECT_EQ(u.fNYC203.nyc1, 0);  // not on the test screen: cleared all the same
    for (int i = 0; i < kFlags; ++i) EXPECT_EQ(pNYC203[i], 0) << i;
  }
  size_t temp_size() const { return temp_file().size(); }
};

const CityCopy kYours{'1', 1234567, "01/01/92", 0x81};
const CityCopy kSpouse{'2', 777, "06/30/92", 0x03};

class SwapMethods : public Swap, public ::testing::WithParamInterface<char> {};

TEST_P(SwapMethods, CityCopiesKeepTheirOwnValues) {
  two_city_copies(GetParam());
  put(kYours);
  std::string yours(reinterpret_cast<const char*>(&u), kRecord);

  // Copy 2 opened: copy 1 goes to the end of the empty file, copy 2 starts blank.
  ASSERT_EQ(load_data(9, 2), 1);
  EXPECT_EQ(form[9].copyinmem, 2);
  EXPECT_EQ(actforms[1].diskadr, 0);
  EXPECT_EQ(actforms[2].diskadr, -1);
  ASSERT_EQ(temp_size(), kImage);
  EXPECT_EQ(temp_file().substr(0, kRecord), yours);
  EXPECT_EQ(static_cast<uint8_t>(temp_file()[kRecord]), kYours.flag);
  expect_blank();
  put(kSpouse);

  // Another kind in between parks the copy and brings it back.
  ASSERT_EQ(load_forms(5), 1);
  u.fNY201ATT.att1 = 42;
  ASSERT_EQ(load_forms(9), 1);
  expect(kSpouse);

  // Back to copy 1: copy 2 is appended, copy 1 read from its offset.
  ASSERT_EQ(load_data(9, 1), 1);
  EXPECT_EQ(actforms[2].diskadr, static_cast<int32_t>(kImage));
  EXPECT_EQ(temp_size(), 2 * kImage);
  expect(kYours);

  // Written again: in place, the file does not grow.
  u.fNYC203.nyc1 = 1234568;
  ASSERT_EQ(load_data(9, 2), 1);
  EXPECT_EQ(actforms[1].diskadr, 0);
  EXPECT_EQ(temp_size(), 2 * kImage);
  expect(kSpouse);
  ASSERT_EQ(load_data(9, 1), 1);
  EXPECT_EQ(temp_size(), 2 * kImage);
  EXPECT_EQ(u.fNYC203.nyc1, 1234568);

  if (GetParam() == 1) {
    EXPECT_EQ(tempfl, -1);  // closed after every transfer
  } else {
    EXPECT_GT(tempfl, 0);  // kept open
  }
  ASSERT_EQ(load_forms(5), 1);
  EXPECT_EQ(u.fNY201ATT.att1, 42);
}

INSTANTIATE_TEST_SUITE_P(TempMethods, SwapMethods, ::testing::Values(char{1}, char{2}),
                         [](const auto& info) { return "method" + std::to_string(int{info.param}); });

TEST_F(Swap, SingleCopyKindsNeverTouchTheFile) {
  for (char method : {1, 2}) {
    start_return(1);
    tempmethod = method;
    int tax = add_form(7), att = add_form(5);
    ASSERT_GT(tax, 0);
    ASSERT_GT(att, 0);
    for (int round = 0; round < 5; ++round) {
      ASSERT_EQ(load_forms(7), 1);
      ASSERT_EQ(load_data(7, tax), 1);
      if (round > 0) {
        EXPECT_EQ(u.fNY214.prop18, round - 1);
      }
      u.fNY214.prop18 = round;
      ASSERT_EQ(load_forms(5), 1);
      ASSERT_EQ(load_data(5, att), 1);
      if (round > 0) {
        EXPECT_EQ(u.fNY201ATT.att24, 100 + round - 1);
      }
      u.fNY201ATT.att24 = 100 + round;
      ASSERT_EQ(load_forms(1), 1);  // the main form leaves u alone
      EXPECT_EQ(datainbuff, 5);
    }
    EXPECT_FALSE(temp_exists()) << "method " << int{method};
    EXPECT_EQ(actforms[tax].diskadr, -1);
    EXPECT_EQ(tempfl, 0);
  }
}

TEST_F(Swap, FirstKindOfAReturnStartsFromU) {
  start_return(1);
  u.fNY214.prop18 = 5;
  set_addr(7);
  EXPECT_EQ(datainbuff, 7);
  EXPECT_EQ(u.fNY214.prop18, 5);
  EXPECT_EQ(dataptr, static_cast<void*>(&u));
  EXPECT_EQ(actp, pNY214);
  set_addr(18);
  EXPECT_EQ(u.fNY214.prop18, 0);  // NOTES' parking area, never used
  int32_t parked = 0;
  std::memcpy(&parked, parking_area(7) + offsetof(xNY214, prop18), sizeof parked);
  EXPECT_EQ(parked, 5);
  set_addr(7);
  EXPECT_EQ(u.fNY214.prop18, 5);
}

TEST_F(Swap, WorkDriveFreeSpace) {
  struct TestCase {
    char method;
    int64_t disk_free;
    bool written;
  } cases[] = {{1, 19999, false}, {1, 20000, true}, {2, 0, true}};
  for (const TestCase& c : cases) {
    SCOPED_TRACE("method " + std::to_string(c.method) + ", " + std::to_string(c.disk_free) + " free");
    two_city_copies(c.method);
    std::filesystem::remove(tmp.path() / "d" / "TEMP!.S92");
    if (tempfl > 0) pf::dos_close(tempfl);
    tempfl = 0;
    put(kYours);
    pf::dos_faults().disk_free = c.disk_free;
    clear_message();
    int r = load_data(9, 2);
    pf::dos_faults().disk_free = -1;
    if (c.written) {
      EXPECT_EQ(r, 1);
      EXPECT_EQ(shown(), "");
      EXPECT_EQ(actforms[1].diskadr, 0);
      EXPECT_EQ(temp_size(), kImage);
      expect_blank();
    } else {
      EXPECT_EQ(r, 0);
      EXPECT_EQ(shown(), text_of(19));
      EXPECT_EQ(actforms[1].diskadr, -1);
      EXPECT_EQ(temp_size(), 0u);
      EXPECT_EQ(form[9].copyinmem, 1);
      expect(kYours);
    }
  }
}

// A write that fails refuses the switch: the outgoing copy stays in memory as it was, and a
// later switch writes it whole.
TEST_F(Swap, FailingWriteRefusesTheSwitch) {
  struct TestCase {
    const char* what;
    char method;
    bool on_file;        // copy 1 written once before (the failing write is a rewrite)
    int writes_allowed;  // writes that succeed before the fault
  } cases[] = {
      {"first write, nothing written", 1, false, 0},
      {"first write, record but no flag bytes", 2, false, 1},
      {"rewrite in place, nothing written", 2, true, 0},
      {"rewrite in place, record only", 1, true, 1},
  };
  for (const TestCase& c : cases) {
    SCOPED_TRACE(c.what);
    two_city_copies(c.method);
    if (c.on_file) {
      put(kSpouse);  // copy 1's image on file then differs from what it holds below
      ASSERT_EQ(load_data(9, 2), 1);
      put(kSpouse);
      ASSERT_EQ(load_data(9, 1), 1);
    }
    put(kYours);
    int32_t adr = actforms[1].diskadr;
    pf::dos_faults().fail_write_after = c.writes_allowed;
    clear_message();
    EXPECT_EQ(load_data(9, 2), 0);
    pf::dos_faults().fail_write_after = -1;
    EXPECT_EQ(shown(), text_of(19));
    EXPECT_EQ(form[9].copyinmem, 1);
    EXPECT_EQ(actforms[1].diskadr, adr);
    expect(kYours);

    ASSERT_EQ(load_data(9, 2), 1);
    if (c.on_file) expect(kSpouse);
    else expect_blank();
    ASSERT_EQ(load_data(9, 1), 1);
    expect(kYours);
  }
}

TEST_F(Swap, ShortReadRefusesTheSwitch) {
  two_city_copies(1);
  put(kYours);
  ASSERT_EQ(load_data(9, 2), 1);
  put(kSpouse);
  ASSERT_EQ(load_data(9, 1), 1);  // copy 1 at 0, copy 2 at kImage
  u.fNYC203.nyc1 = 99;
  std::filesystem::resize_file(tmp.path() / "d" / "TEMP!.S92", kImage + 5);
  clear_message();
  EXPECT_EQ(load_data(9, 2), 0);
  EXPECT_EQ(shown(), text_of(19));
  EXPECT_EQ(form[9].copyinmem, 1);
  EXPECT_EQ(u.fNYC203.nyc1, 99);
  EXPECT_EQ(u.fNYC203.nycwho, kYours.who);
  EXPECT_EQ(pNYC203[0], kYours.flag);
}

TEST_F(Swap, MissingWorkDriveFailsTheTransfer) {
  two_city_copies(1);
  put(kYours);
  new_str(tempname, "Q:\\TEMP!.S92", sizeof tempname - 1);  // no drive Q:
  clear_message();
  EXPECT_EQ(load_data(9, 2), 0);
  EXPECT_EQ(shown(), text_of(19));
  EXPECT_EQ(tempfl, -1);
  EXPECT_EQ(form[9].copyinmem, 1);
  expect(kYours);
}

// Adding a second NYC-203 from the forms list while the first is shown leaves the first
// current and the new one blank on file.
TEST_F(Swap, AddFormOfASecondCopyKeepsTheFirstCurrent) {
  start_return(1);
  ASSERT_EQ(add_form(9), 1);
  ASSERT_EQ(load_forms(9), 1);
  ASSERT_EQ(load_data(9, 1), 1);
  put(kYours);
  ASSERT_EQ(add_form(9), 2);
  EXPECT_EQ(frminmem, 9);
  EXPECT_EQ(form[9].copyinmem, 1);
  expect(kYours);
  EXPECT_EQ(pNY201[106], 2);
  EXPECT_EQ(actforms[2].copy, 2);
  EXPECT_EQ(actforms[1].nextcpy, 2);
  ASSERT_EQ(load_data(9, 2), 1);
  expect_blank();
}

// The program's own screen file: whatever fields its NYC-203 screen has are blanked for a new
// copy, and every copy comes back with its own record and flag bytes.
class SwapRealScreens : public CopiesFixture {
 protected:
  void SetUp() override { install(ny92::testing::home_file("NY92.S92")); }
};

TEST_F(SwapRealScreens, CityCopiesRoundTrip) {
  start_return(1);
  ASSERT_EQ(newentry(9, 0, 106), 1);
  ASSERT_EQ(newentry(9, 0, 106), 2);
  ASSERT_EQ(load_forms(9), 1);
  ASSERT_EQ(load_data(9, 1), 1);
  const int flags = flag_bytes(9);
  const size_t image = form[9].fldsize + static_cast<size_t>(flags);
  u.fNYC203.nycwho = '1';
  u.fNYC203.nyc9 = 4321;
  for (int i = 0; i < flags; ++i) pNYC203[i] = static_cast<uint8_t>(i + 1);
  std::string yours(reinterpret_cast<const char*>(&u), form[9].fldsize);

  ASSERT_EQ(load_data(9, 2), 1);
  EXPECT_EQ(temp_file().size(), image);
  EXPECT_EQ(u.fNYC203.nyc9, 0);
  for (int i = 0; i < flags; ++i) EXPECT_EQ(pNYC203[i], 0) << i;
  for (int i = 0; i < flags; ++i) {
    const table1a& d = dsupp[i];
    if (!d.uval.any) continue;
    switch (decode_type(d.dcode)) {
      case 'A': EXPECT_EQ(std::string(d.uval.sval), std::string(d.len, ' ')) << i; break;
      case 'B': EXPECT_EQ(*d.uval.sval, ' ') << i; break;
      case 'Y': EXPECT_EQ(*d.uval.sval, '_') << i; break;
      case 'I': EXPECT_EQ(*d.uval.ival, 0) << i; break;
      default: EXPECT_EQ(*d.uval.dval, 0) << i; break;
    }
  }
  u.fNYC203.nycwho = '2';
  u.fNYC203.nyc9 = 55;

  ASSERT_EQ(load_data(9, 1), 1);
  EXPECT_EQ(temp_file().size(), 2 * image);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&u), form[9].fldsize), yours);
  for (int i = 0; i < flags; ++i) EXPECT_EQ(pNYC203[i], i + 1) << i;
  ASSERT_EQ(load_data(9, 2), 1);
  EXPECT_EQ(u.fNYC203.nycwho, '2');
  EXPECT_EQ(u.fNYC203.nyc9, 55);
}

}  // namespace
