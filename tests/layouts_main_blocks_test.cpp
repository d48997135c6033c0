// The main forms' layouts (IT-201, IT-200, IT-203) in Draft, Data Only and Graphic, run
// through the interpreter on the real form screens: the preparer's own name prints beside a
// named firm, both from the block tpcode chooses (the return's or the options'); the boxes of
// the IT-201-ATT (IT-203-ATT) and IT-2105 lines are marked once those forms are attached.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "forms/NYroot1_copies.h"
#include "layout_fixture.h"
#include "options/parms.h"
#include "print/NYprint.h"
#include "print/print.h"

using namespace ny92;

namespace {

struct MainCase {
  int kind;
  const char* layout;
  const char* att_caption;  // the Draft line of the attachment box (nullptr: no such line)
  int att_kind;
  const char* est_caption;  // the Draft line of the IT-2105 box
};

void PrintTo(const MainCase& c, std::ostream* os) { *os << c.layout; }

const MainCase kMains[] = {
    {1, "NY201", "Other New York State credits", 5, "Estimated tax for 1993"},
    {2, "NY200", nullptr, 0, "Estimated tax for 1993"},
    {3, "NY203", "IT-203-ATT attached", 6, "Estimated tax for 1993"},
};

class MainBlocks : public ny92::testing::LayoutFixture, public ::testing::WithParamInterface<MainCase> {
 protected:
  MainBlocks() : LayoutFixture({GetParam().kind, false, 'X'}) {}

  // The return in memory in Draft, Data Only and Graphic.
  std::vector<std::string> formats() {
    const std::string name = GetParam().layout;
    return {print_main(name, '1'), print_main(name, '2'), print_main("GX" + name, '4')};
  }
  // The Draft line holding caption.
  std::string draft_line(const char* caption) {
    for (const std::string& l : lines_of(print_main(GetParam().layout, '1')))
      if (l.find(caption) != std::string::npos) return l;
    ADD_FAILURE() << "no Draft line holds " << caption;
    return "";
  }
};

TEST_P(MainBlocks, PreparersOwnNameBesideTheFirmFromTheChosenBlock) {
  std::memset(&fNY201, 0, sizeof fNY201);
  fNY201.tpse = ' ';
  put_text(fNY201.tpfirm, "RETURN FIRM");
  put_text(fNY201.tpname, "RETURN PERSON");
  put_text(prep_firm, "OPTIONS FIRM");
  put_text(prep_name, "OPTIONS PERSON");
  std::strcpy(self_empl, " ");
  const char* fmt[] = {"Draft", "Data Only", "Graphic"};
  fNY201.tpcode = 'N';
  std::vector<std::string> out = formats();
  for (int f = 0; f < 3; ++f) {
    EXPECT_NE(out[f].find("RETURN FIRM"), std::string::npos) << fmt[f];
    EXPECT_NE(out[f].find("RETURN PERSON"), std::string::npos) << fmt[f];
  }
  fNY201.tpcode = 'Y';
  out = formats();
  for (int f = 0; f < 3; ++f) {
    EXPECT_NE(out[f].find("OPTIONS FIRM"), std::string::npos) << fmt[f];
    EXPECT_NE(out[f].find("OPTIONS PERSON"), std::string::npos) << fmt[f];
    EXPECT_EQ(out[f].find("RETURN PERSON"), std::string::npos) << fmt[f] << ": the person from the other block";
  }
}

TEST_P(MainBlocks, AttachedFormsMarkTheirBoxes) {
  const MainCase& c = GetParam();
  std::memset(&fNY201, 0, sizeof fNY201);
  fNY201.itatt = ' ';
  fNY201.esttax = ' ';
  const std::vector<std::string> before = formats();
  if (c.att_caption) {
    EXPECT_EQ(draft_line(c.att_caption).find('X'), std::string::npos);
  }
  EXPECT_EQ(draft_line(c.est_caption).find('X'), std::string::npos);
  if (c.att_kind) {
    ASSERT_GT(add_form(c.att_kind), 0);
  }
  ASSERT_GT(add_form(12), 0);
  if (c.att_caption) {
    EXPECT_NE(draft_line(c.att_caption).find("[X]"), std::string::npos) << draft_line(c.att_caption);
  }
  const std::string est = draft_line(c.est_caption);
  EXPECT_NE(est.find(c.kind == 2 ? "X" : "[X]"), std::string::npos) << est;  // IT-200: no brackets
  const std::vector<std::string> after = formats();
  EXPECT_NE(after[1], before[1]) << "Data Only";
  EXPECT_NE(after[2], before[2]) << "Graphic";
}

INSTANTIATE_TEST_SUITE_P(MainForms, MainBlocks, ::testing::ValuesIn(kMains),
                         [](const ::testing::TestParamInfo<MainCase>& i) { return std::string(i.param.layout); });

}  // namespace
