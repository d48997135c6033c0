// What a flag byte claims, on the real screens: a return file whose flag byte names a copy
// that is not that line's own is refused on loading (before a recalculation that renumbers
// the table could save it into a file that no longer loads); and a save whose written file
// would not load again is refused before the renames, the old return file and its backup
// kept byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "calc/recalc0.h"
#include "platform/process.h"
#include "save_fixture.h"

using namespace ny92;
using ny92::testing::SaveFixture;
namespace pf = ny92::platform;

namespace {

constexpr int kWS2 = 15, kList = 17;
constexpr int kWS2Line = 89, kListLine = 31, kOtherLine = 33;  // IT-201 line51, line2, line3

class SaveClaims : public SaveFixture {
 protected:
  void SetUp() override { setup_home_at_fixed_clock(ny92::testing::home_file("NY92.S92")); }

  // An IT-201 with WS2 on line 51 (entry 1) and a LIST on line 2 (entry 2), saved as JONES.
  void save_ws2_and_list() {
    new_return(1);
    ASSERT_EQ(add_form(kWS2), 1);
    ASSERT_EQ(actforms[1].supl, kWS2Line);
    ASSERT_EQ(newentry(kList, 0, kListLine), 2);
    make_current(2);
    init_input(kList);
    u.fLIST.lamt[0] = 12300;
    make_current(0);
    ASSERT_EQ(save_with(), 1) << shown();
  }

  // A D record of the IT-201 field f holding 0 with flag byte `flag`.
  static std::string main_record(int f, int flag) {
    load_forms(1);
    std::string r(11, '\0');
    r[0] = 11;
    r[2] = 'D';
    r[3] = static_cast<char>(f);
    r[5] = static_cast<char>(dsupp[f].dcode);
    r[6] = static_cast<char>(flag);
    return r;
  }
};

TEST_F(SaveClaims, FlagByteNamingAnotherLinesCopyIsRefusedWithMessage28) {
  save_ws2_and_list();
  const std::string good = returns_file("JONES.NY2");
  // After the header and the main form's F record: line 3 claims the LIST of line 2.
  std::string bad = good;
  bad.insert(82, main_record(kOtherLine, 2));
  tmp.put("e/JONES.NY2", bad);
  forget();
  EXPECT_EQ(recall(), 0);
  EXPECT_EQ(shown(), text_of(28));
  EXPECT_EQ(actforms[0].aform, 0) << "nothing half-loaded to recalculate and save";
  // The same claims of other kinds: WS2 on the LIST's line, the LIST on WS2's line (WS2 may
  // hang only on line 51; a LIST line names its own LIST only).
  for (auto [line, entry] : {std::pair{kListLine, 1}, std::pair{kWS2Line, 2}, std::pair{kOtherLine, 1}}) {
    SCOPED_TRACE("line " + std::to_string(line) + " naming entry " + std::to_string(entry));
    std::string other = good;
    other.insert(82, main_record(line, entry));
    tmp.put("e/JONES.NY2", other);
    forget();
    EXPECT_EQ(recall(), 0);
    EXPECT_EQ(shown(), text_of(28));
  }
  // The file as written loads, recalculates (dropping WS2, the LIST renumbered), saves and
  // loads again.
  tmp.put("e/JONES.NY2", good);
  forget();
  ASSERT_EQ(recall(), 1) << shown();
  calc_all();
  EXPECT_EQ(form[kWS2].inuse, 0) << "WS2 is not needed on this income";
  std::filesystem::remove(tmp.path() / "e/JONES.NY2");
  ASSERT_EQ(save_with(), 1) << shown();
  forget();
  EXPECT_EQ(recall(), 1) << shown();
}

TEST_F(SaveClaims, SaveThatWouldNotLoadAgainKeepsTheOldFiles) {
  save_ws2_and_list();
  const std::string old_file = returns_file("JONES.NY2");
  tmp.put("e/JONES.BNY", "the backup before");
  // The return in memory goes wrong: line 3 claims the LIST of line 2.
  pNY201[kOtherLine] = 2;
  for (const char* answer : {"1", "2"}) {
    SCOPED_TRACE(std::string("answer ") + answer);
    errflag = 0;
    EXPECT_EQ(save_with(answer), 0);
    EXPECT_EQ(shown(), text_of(11));
    EXPECT_EQ(returns_file("JONES.NY2"), old_file);
    EXPECT_EQ(returns_file("JONES.BNY"), "the backup before");
    EXPECT_FALSE(has_return_file("JONES.$$$"));
  }
  // Under a new name: no file at all.
  std::memcpy(cfile, "NEWNAME ", 8);
  errflag = 0;
  EXPECT_EQ(save_with(), 0);
  EXPECT_FALSE(has_return_file("NEWNAME.NY2"));
  EXPECT_FALSE(has_return_file("NEWNAME.$$$"));
  // The return in memory is as it was, its current copy current.
  EXPECT_EQ(pNY201[kOtherLine], 2);
  EXPECT_EQ(frminmem, 1);
}

}  // namespace
