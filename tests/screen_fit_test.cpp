// Damaged screen files are refused, never used: a form screen with more fields than its
// kind's flag table and field table hold does not load, and an options page of NYSCRN3.S92
// whose field's letter or width does not fit the option it is bound to is not shown (the
// message for a screen file that cannot be used), the option left as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "copies_fixture.h"
#include "options/sysopt.h"
#include "platform/backend.h"

using namespace ny92;
using ny92::testing::CopiesFixture;
using ny92::testing::home_file;
namespace pf = ny92::platform;

namespace {

class FormScreenFit : public CopiesFixture {};

TEST_F(FormScreenFit, MoreFieldsThanTheKindHoldsAreRefused) {
  struct TestCase {
    int kind, fields;
    bool loads;
  } cases[] = {{7, 69, true}, {7, 70, false}, {18, 36, true}, {18, 37, false}, {1, 140, true}, {1, 141, false}};
  for (const TestCase& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " with " + std::to_string(c.fields) + " fields");
    install(ny92::testing::forms_file({{c.kind, ny92::testing::numbered_fields(c.fields)}}));
    EXPECT_EQ(load_forms(c.kind), c.loads ? 1 : 0);
  }
}

// Offsets of the type byte of each field record of page `page` in a screen definition.
std::vector<size_t> fields_of_page(const std::string& b, int page) {
  std::vector<size_t> out;
  auto at = [&](size_t i) { return i < b.size() ? static_cast<unsigned char>(b[i]) : 255u; };
  int current = 0;
  for (size_t i = 0; i < b.size() && at(i) != '~';) {
    if (at(i) == '-') {
      current = at(i + 1);
      i += 2;
      continue;
    }
    int kind = at(i + 2) & 15;
    if (kind == 10 || kind == 11) {
      for (i += 3; at(i) != 255; ++i) {
      }
      ++i;
      continue;
    }
    if (current == page) out.push_back(i + 2);
    i += 4;  // row, column, type, length
    if (at(i) == 255) {
      ++i;
      continue;
    }
    for (++i; at(i) != 255; ++i) {  // past the supporting form, then the label
    }
    ++i;
  }
  return out;
}

class OptionPageFit : public CopiesFixture {
 protected:
  void SetUp() override {
    install(ny92::testing::test_screens());
    tmp.put("c/NYSCRN1.S92", home_file("NYSCRN1.S92"));
    keys_ = &pf::install_headless();
    monitor = 'C';
    parm_defaults();
    std::strcpy(screen, menuscr);
    form[0].inuse = 0;
    ASSERT_EQ(load_forms(0), 1);
  }
  bool run(const std::string& script) {
    keys_->push_script(script);
    try {
      sys_options();
      return true;
    } catch (const pf::OutOfKeys&) {
      return false;
    }
  }
  pf::HeadlessBackend* keys_ = nullptr;
};

TEST_F(OptionPageFit, FieldThatDoesNotFitItsOptionRefusesThePage) {
  const std::string real = home_file("NYSCRN3.S92");
  struct TestCase {
    const char* what;
    int page, field;
    int byte;            // 0 the type byte, 1 the length byte
    int value;
    const char* choice;  // the menu key of the page
    const char* title;
    std::string (*option)();
  } cases[] = {
      {"a colour code 40 wide", 4, 0, 1, 40, "2", "SCREEN COLORS", [] { return std::string(str_bkgd); }},
      {"a yes/no option read as a 4-byte number", 3, 3, 0, 0x04, "1", "DIRECTORIES AND PREFERENCES",
       [] { return std::string(whole_dol); }},
      {"the preparer's name one wider than its room", 5, 1, 1, 31, "3", "PAID PREPARER",
       [] { return std::string(prep_name); }},
  };
  for (const TestCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<size_t> fields = fields_of_page(real, c.page);
    ASSERT_GT(fields.size(), static_cast<size_t>(c.field));
    std::string damaged = real;
    size_t at = fields[c.field] + c.byte;
    int old = static_cast<unsigned char>(damaged[at]);
    damaged[at] = static_cast<char>(c.byte == 0 ? (old & 0xF0) | c.value : (old & 0x80) | c.value);
    tmp.put("c/NYSCRN3.S92", damaged);
    const std::string before = c.option();
    clear_message();
    EXPECT_FALSE(run(c.choice));
    EXPECT_EQ(shown(), text_of(0));
    EXPECT_EQ(pf::screen_text().find(c.title), std::string::npos) << "the page is not shown";
    EXPECT_EQ(c.option(), before);
    // The undamaged file shows the page.
    tmp.put("c/NYSCRN3.S92", real);
    std::strcpy(screen, menuscr);
    form[0].inuse = 0;
    ASSERT_EQ(load_forms(0), 1);
    clear_message();
    EXPECT_FALSE(run(c.choice));
    EXPECT_NE(pf::screen_text().find(c.title), std::string::npos) << "the real file's page";
    std::strcpy(screen, menuscr);
    form[0].inuse = 0;
    ASSERT_EQ(load_forms(0), 1);
  }
}

}  // namespace
