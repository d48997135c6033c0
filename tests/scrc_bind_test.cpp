// The screen compiler's binding check: a form screen's fields follow the kind's field table.
#include <gtest/gtest.h>

#include "screen/scrsrc.h"

using namespace ny92::scrsrc;

namespace {

// One row of the table: some field lines, and the complaint they should cause.
struct BindCase {
  const char* fields;   // field lines of a WS1 (kind 14, seven int32 members ws78a..ws78g)
  const char* error;    // expected text in the first error, or nullptr when accepted
};

// The form line selects the kind whose field table is checked, and the page and title give the
// fields a valid place to stand.
std::string ws1_source(const char* fields) {
  return std::string("form 14\npage 1\ntext 1 20 \"WS1\"\n") + fields;
}

// Names each of the seven members once, in table order; shorter lists are measured against this
// one.
constexpr const char* kAll =
    "field 5 10 $ 12 bind=ws78a\nfield 6 10 $ 12 bind=ws78b\nfield 7 10 $ 12 bind=ws78c\n"
    "field 8 10 $ 12 bind=ws78d\nfield 9 10 $ 12 bind=ws78e\nfield 10 10 $ 12 bind=ws78f\n"
    "field 11 10 $ 12 bind=ws78g\n";

}  // namespace

TEST(ScreenCompilerBinding, FieldsFollowTheFieldTable) {
  const BindCase cases[] = {
      {kAll, nullptr},
      {"", "has 0 fields; its binding order has 7"},
      {"field 5 10 $ 12 bind=ws78b\n", "must bind ws78a, not ws78b"},
      {"field 5 10 $ 12\n", "must bind ws78a (no bind=)"},
      {"field 5 10 A 12 bind=ws78a\n", "does not fit"},
      {"field 5 10 I 5 bind=ws78a\n", "does not fit"},
      {"field 5 10 $ 12 bind=ws78a\n", "has 1 fields; its binding order has 7"},
  };
  for (const BindCase& c : cases) {
    std::vector<Definition> defs;
    std::vector<std::string> errors;
    // Each source must parse without trouble, so whatever stands in errors afterwards comes from
    // the binding check.
    ASSERT_TRUE(parse_source({"t.scr", ws1_source(c.fields)}, true, defs, errors)) << c.fields;
    bool ok = check_bindings(defs[0], errors);
    if (!c.error) {
      EXPECT_TRUE(ok) << c.fields << (errors.empty() ? "" : errors[0]);
    } else {
      ASSERT_FALSE(ok) << c.fields;
      // Only the first error counts here. A single correct field passes its own check, so what
      // remains is the count, 1 instead of 7.
      EXPECT_NE(errors[0].find(c.error), std::string::npos) << c.fields << " gave " << errors[0];
    }
  }
  std::vector<Definition> defs;
  std::vector<std::string> errors;
  ASSERT_TRUE(parse_source({"t.scr", ws1_source((std::string(kAll) + "field 12 10 $ 12 bind=ws78a\n").c_str())},
                           true, defs, errors));
  EXPECT_FALSE(check_bindings(defs[0], errors));
  // The eighth field repeats ws78a, and the last error, not the first, has to name the surplus.
  EXPECT_NE(errors.back().find("more fields than the form's 7"), std::string::npos) << errors.back();
}
