// The on-screen calculator run headless over the menu screens built into the program's home:
// the arithmetic and its limits, the memory keys, the transfer value and its rounding, Num
// Lock and whole_dol while it runs, and what a transfer stores into each kind of field.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "files/save.h"
#include "forms/NYroot.h"
#include "forms/NYaddr.h"
#include "forms/NYroot1.h"
#include "host_temp_dir.h"
#include "options/parms.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "tools/VIDEO.h"
#include "screen/keycodes.h"
#include "tools/scnhdlr.h"
#include "screen/scnhdlr_entry.h"
#include "screen/scnhdlr_keys.h"
#include "forms/scnhdlr_load.h"
#include "session/calc_window.h"

using namespace ny92;
namespace pf = ny92::platform;

namespace {

constexpr int kField = 7;  // the form field the calculator is opened on (in dsupp)

// The characters of n cells from (row, col), 1-based.
std::string cells(int row, int col, int n) {
  std::string s;
  for (int k = 0; k < n; ++k) s += static_cast<char>(pf::screen_char(row, col + k));
  return s;
}

std::string trimmed(std::string s) {
  size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The menu screens in a fresh home, loaded into the system slot; a form field of IT-201's
// arrays to open the calculator on.
class Calculator : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ifstream in(std::string(NY92_BINARY_DIR) + "/NYSCRN1.S92", std::ios::binary);
    ASSERT_TRUE(in) << "NYSCRN1.S92 is not in the build directory";
    std::ostringstream all;
    all << in.rdbuf();
    home_.put("NYSCRN1.S92", all.str());
    ASSERT_TRUE(pf::dos_init(home_.path(), ""));
    keys_ = &pf::install_headless();
    pf::video_reset({});
    set_default_colors('C');
    form[0] = table4{};
    std::strcpy(screen, menuscr);
    ASSERT_EQ(load_forms(0), 1);
    std::strcpy(whole_dol, "N");
    std::strcpy(auto_skip, "N");
    ins_mode = 0;
    errflag = 0;
    pf::shift_state() = 0;
    dos_keystat(1);
    set_addr(1);
    kept_field_ = dsupp[kField];
  }
  void TearDown() override {
    dsupp[kField] = kept_field_;
    pf::shift_state() = 0;
    std::strcpy(whole_dol, "N");
  }

  // Makes dsupp[kField] a field of `letter` at row 10, column 40, bound to value_.
  void open_on(char letter, int32_t value) {
    value_ = value;
    table1a& d = dsupp[kField];
    d = table1a{};
    d.drow = 10;
    d.dcol = 40;
    d.len = 12;
    d.dcode = encode('N', 0, letter);
    d.uval.dval = &value_;
  }

  // Runs the calculator on dsupp[kField] with a key script; every key must be used.
  int run(const char* script, int32_t* transfer) {
    keys_->push_script(script);
    set_addr(1);
    int r = calculator(kField, transfer);
    EXPECT_EQ(keys_->pending(), 0u) << script;
    return r;
  }

  bool over_limits_shown() {
    return pf::screen_row(24).find("Calculator result exceeds Korvel limits") != std::string::npos;
  }
  // The memory (row 11) and result (row 13) fields of the window, columns 38-48.
  std::string memory_shown() { return trimmed(cells(11, 38, 11)); }
  std::string result_shown() { return trimmed(cells(13, 38, 11)); }

  test::TempDir home_;
  pf::HeadlessBackend* keys_ = nullptr;
  table1a kept_field_;
  int32_t value_ = 0;
};

// ---- arithmetic, limits, memory and the transfer value ------------------------------------------

struct CalcCase {
  const char* script;
  int32_t field_value;   // the money field the calculator opens on
  int returns;
  int32_t transfer;      // after the run (starts at -1 so "unchanged" shows)
  const char* result;    // the result field as shown at the end
  const char* memory;    // the memory field as shown at the end
  bool over_limits;      // message 42 on the status line
};

TEST_F(Calculator, KeysComputeInCentsWithinTheLimits) {
  const CalcCase cases[] = {
      {"1 0 * 3 Enter F9", 0, 1, 3000, "30.00", "0.00", false},
      {"1 0 / 3 Enter F9", 0, 1, 333, "3.33", "0.00", false},  // 333.33 cents
      {"2 0 / 3 = F9", 0, 1, 667, "6.67", "0.00", false},      // 666.67 cents, half up
      {"1 0 - 2 0 / 3 Enter F9", 0, 1, -333, "-3.33", "0.00", false},  // -333.33 cents
      {"Enter F9", 123456, 1, 123456, "1234.56", "0.00", false},
      {"F9", 123456, 1, 123456, "0.00", "0.00", false},  // no key: the field's own value
      {"\"999999.99\" + 1 Enter F9", 0, 1, 99999999, "999999.99", "0.00", true},
      {"0 - \"99999.99\" Enter F9", 0, 1, -9999999, "-99999.99", "0.00", false},
      {"0 - \"100000\" Enter F9", 0, 1, 0, "0.00", "0.00", true},
      {"1 0 * 3 Enter C F9", 0, 1, 3000, "0.00", "0.00", false},  // the last computed result
      {"1 0 * 3 Enter C Esc", 0, 0, -1, "0.00", "0.00", false},
      {"1 0 * 3 Enter F10", 0, 0, -1, "30.00", "0.00", false},
      {"1 0 / 0 Enter F9", 0, 1, 1000, "10.00", "0.00", false},  // division by 0: unchanged
      {"1 0 * \"1.5\" Enter F9", 0, 1, 1500, "15.00", "0.00", false},
      {"\"1,000\" Enter F9", 0, 1, 100000, "1000.00", "0.00", false},
      {"5 E 7 Enter F9", 0, 1, 700, "7.00", "0.00", false},
      {"1 0 0 Enter M 2 5 Enter M F6 Enter F9", 0, 1, 12500, "125.00", "125.00", false},
      {"1 0 0 Enter m 3 0 Enter F5 F6 Enter F9", 0, 1, 7000, "70.00", "70.00", false},
      {"1 0 0 Enter M F4 F6 Enter F9", 0, 1, 0, "0.00", "0.00", false},
      {"1 0 F1 x Enter F9", 0, 1, 1000, "10.00", "0.00", false},  // help keeps the entry
      // the memory is held within the limits as well
      {"\"999999.99\" Enter M \"999999.99\" Enter M F9", 0, 1, 99999999, "999999.99",
       "999999.99", true},
  };
  for (const CalcCase& c : cases) {
    SCOPED_TRACE(c.script);
    open_on('$', c.field_value);
    saved = 1;
    int beeps = keys_->beeps();
    int32_t transfer = -1;
    EXPECT_EQ(run(c.script, &transfer), c.returns);
    EXPECT_EQ(transfer, c.transfer);
    EXPECT_EQ(result_shown(), c.result);
    EXPECT_EQ(memory_shown(), c.memory);
    // message 42 beeps, and nothing else in these scripts does; the next key cleared its text
    EXPECT_EQ(keys_->beeps() - beeps, c.over_limits ? 1 : 0);
    EXPECT_EQ(value_, c.field_value) << "the calculator itself never stores";
    EXPECT_EQ(saved, 1) << "typing into the calculator changes nothing of the return";
  }
}

TEST_F(Calculator, ResultBeyondTheLimitsShowsMessage42AndKeepsTheResult) {
  open_on('$', 0);
  int32_t transfer = -1;
  keys_->push_script("\"999999.99\" + 1 Enter");
  set_addr(1);
  EXPECT_THROW(calculator(kField, &transfer), pf::OutOfKeys);  // waiting for the next key
  EXPECT_TRUE(over_limits_shown());
  EXPECT_EQ(result_shown(), "999999.99");
  EXPECT_EQ(cells(15, 39, 10), "__________");  // the entry was cleared
}

TEST_F(Calculator, MathClearsTheEntryAndKeepsTheResultBeyondTheLimits) {
  struct MathCase {
    char op;
    const char* entry;
    int32_t before, after;
    int returns;
  };
  const MathCase cases[] = {
      {'+', "    100.25", 0, 10025, 1},  {'-', "-5", 100, 600, 1},
      {'*', "3", 1000, 3000, 1},         {'/', "3", 1000, 333, 1},
      {'/', "0", 1000, 1000, 1},         {'/', "      ", 1000, 1000, 1},
      {'x', "5", 77, 77, 1},             {'+', "1", 99999999, 99999999, 0},
      {'-', "1", -9999999, -9999999, 0}, {'*', "2", 60000000, 60000000, 0},
      {'+', "__5_______", 0, 500, 1},    {'+', "nan", 5, 5, 1},
      {'+', "0x1p30", 0, 0, 1},          {'+', "12.345", 0, 1235, 1},  // 1234.5 cents
  };
  for (const MathCase& c : cases) {
    SCOPED_TRACE(std::string(1, c.op) + " [" + c.entry + "]");
    char entry[kCalcEntry + 1];
    std::memset(entry, 0, sizeof entry);
    std::strncpy(entry, c.entry, kCalcEntry);
    int32_t r = c.before;
    clear_status_line();
    EXPECT_EQ(math(c.op, entry, &r), c.returns);
    EXPECT_EQ(r, c.after);
    EXPECT_STREQ(entry, "          ");
    EXPECT_EQ(over_limits_shown(), c.returns == 0);
  }
}

// ---- window, keys, rounding, Num Lock -------------------------------------------------------

TEST_F(Calculator, DrawsItsWindowAndKeyLineAndGivesBackTheCallersState) {
  clear_key();
  ekey[0] = KEY_ALT_T;
  ftbl[2] = 5;
  page_adv = 1;
  eop_key = 43;
  int16_t ekey_before[kExitKeys], ftbl_before[kFkeySlots];
  std::memcpy(ekey_before, ekey, sizeof ekey);
  std::memcpy(ftbl_before, ftbl, sizeof ftbl);

  open_on('Z', 0);
  int32_t transfer = -1;
  EXPECT_EQ(run("4 2 Enter F10", &transfer), 0);

  EXPECT_NE(pf::screen_row(9).find("CALCULATOR"), std::string::npos);
  EXPECT_NE(pf::screen_row(11).find("Memory"), std::string::npos);
  EXPECT_EQ(result_shown(), "42.00");
  EXPECT_EQ(pf::screen_row(25),
            "F1 Help F2      F3      F4C Mem F5Mem - F6R Mem F7      F8      F9Save RF0NoSave");
  EXPECT_EQ(pf::screen_char(15, 36), '+');  // the pending operator

  EXPECT_EQ(actd, dsupp);
  EXPECT_EQ(actp, flag_table(1));
  EXPECT_EQ(0, std::memcmp(ekey, ekey_before, sizeof ekey));
  EXPECT_EQ(0, std::memcmp(ftbl, ftbl_before, sizeof ftbl));
  EXPECT_EQ(page_adv, 1);
  EXPECT_EQ(eop_key, 43);
}

TEST_F(Calculator, TransferIsRoundedUnderTheUsersWholeDollarOption) {
  struct RoundCase {
    const char* whole;
    const char* script;
    int32_t field_value, transfer;
  };
  const RoundCase cases[] = {
      {"N", "Enter F9", 123456, 123456}, {"Y", "Enter F9", 123456, 123500},
      {"Y", "F9", 123449, 123400},       {"Y", "0 - \"12.50\" Enter F9", 0, -1300},
      {"Y", "1 0 / 3 Enter F9", 0, 300},
  };
  for (const RoundCase& c : cases) {
    SCOPED_TRACE(std::string(c.whole) + " " + c.script);
    std::strcpy(whole_dol, c.whole);
    open_on('$', c.field_value);
    int32_t transfer = -1;
    EXPECT_EQ(run(c.script, &transfer), 1);
    EXPECT_EQ(transfer, c.transfer);
    EXPECT_STREQ(whole_dol, c.whole);
  }
}

TEST_F(Calculator, OpensBlankOnAFieldThatHoldsNoMoney) {
  for (char letter : {'%', 'N', '@'}) {
    SCOPED_TRACE(letter);
    open_on(letter, 123456);
    int32_t transfer = -1;
    EXPECT_EQ(run("F9", &transfer), 1);
    EXPECT_EQ(transfer, 0);
    EXPECT_EQ(cells(15, 39, 10), "__________");
  }
  open_on('$', 123456);
  int32_t transfer = -1;
  EXPECT_EQ(run("F10", &transfer), 0);
  EXPECT_EQ(cells(15, 39, 10), "   1234.56");
}

TEST_F(Calculator, NumLockIsOnWhileItRunsAndPutBackAfter) {
  struct LockCase {
    uint8_t before, after;
  };
  const LockCase cases[] = {
      {0x00, 0x00},
      {pf::kCapsLock | pf::kShiftLeft | pf::kShiftRight, pf::kCapsLock},  // shift bits dropped
      {pf::kNumLock, pf::kNumLock},
  };
  for (const LockCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.before));
    pf::shift_state() = c.before;
    dos_keystat(1);
    EXPECT_EQ(cells(24, 56, 3), (c.before & pf::kNumLock) ? "NUM" : "   ");
    open_on('$', 0);
    int32_t transfer = 0;
    run("1 Esc", &transfer);
    EXPECT_EQ(cells(24, 56, 3), "NUM") << "shown while waiting for its keys";
    EXPECT_EQ(pf::shift_state(), c.after);
  }
  // however it is left
  pf::shift_state() = 0;
  open_on('$', 0);
  int32_t transfer = 0;
  keys_->push_script("1 2");
  EXPECT_THROW(calculator(kField, &transfer), pf::OutOfKeys);
  EXPECT_EQ(pf::shift_state(), 0);
}

// ---- storing a transfer --------------------------------------------------------------------

TEST_F(Calculator, TransferStoresOnlyIntoMoneyAndNumberFields) {
  struct StoreCase {
    char letter;
    int32_t value, stored;
    int returns;
  };
  const StoreCase cases[] = {
      {'$', 33333, 33333, 1}, {'Z', -4567, -4567, 1}, {'X', 33399, 33300, 1},
      {'X', -33399, -33300, 1}, {'N', 33399, 333, 1}, {'%', 33333, 77, 0},
      {'@', 33333, 77, 0},
  };
  for (const StoreCase& c : cases) {
    SCOPED_TRACE(c.letter);
    open_on(c.letter, 77);
    saved = 1;
    set_addr(1);
    EXPECT_EQ(calc_transfer(kField, c.value), c.returns);
    EXPECT_EQ(value_, c.stored);
    EXPECT_EQ(saved, c.returns ? 0 : 1);
  }
  // a text field and an unbound one are left alone
  char text[13] = "ABC         ";
  table1a& d = dsupp[kField];
  d.dcode = encode('N', 0, 'A');
  d.uval.sval = text;
  EXPECT_EQ(calc_transfer(kField, 12345), 0);
  EXPECT_STREQ(text, "ABC         ");
  d.dcode = encode('N', 0, '$');
  d.uval.any = nullptr;
  EXPECT_EQ(calc_transfer(kField, 12345), 0);
  EXPECT_EQ(calc_transfer(-1, 12345), 0);
  EXPECT_EQ(calc_transfer(kMaxItems, 12345), 0);
}

TEST_F(Calculator, PercentFieldRunsTheCalculatorButTakesNothing) {
  open_on('%', 1250);
  saved = 1;
  int32_t transfer = -1;
  ASSERT_EQ(run("1 0 * 3 Enter F9", &transfer), 1);
  EXPECT_EQ(transfer, 3000);
  EXPECT_EQ(calc_transfer(kField, transfer), 0);
  EXPECT_EQ(value_, 1250);
  EXPECT_EQ(saved, 1);
}

}  // namespace
