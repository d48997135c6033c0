// Looking fields up by name across every kind's table: each field's own name finds every
// descriptor of that name in binding order, and kinds without a table find nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/NYaddr.h"
#include "forms/NYroot.h"

using namespace ny92;

namespace {

TEST(FindFieldsIndex, EveryFieldNameFindsAllItsDescriptorsInOrder) {
  for (int kind = 1; kind < kFormKinds; ++kind) {
    const FormTable* t = form_table(kind);
    ASSERT_NE(t, nullptr) << kind;
    for (int i = 0; i < t->count; ++i) {
      const std::string name = field_name(t->fields[i]);
      std::vector<int> expected;
      for (int j = 0; j < t->count; ++j)
        if (field_name(t->fields[j]) == name) expected.push_back(j);
      ASSERT_EQ(find_fields(kind, name), expected) << "kind " << kind << " " << name;
    }
  }
}

TEST(FindFieldsIndex, KindsWithoutATableFindNothing) {
  for (int kind : {-1, 0, kFormKinds, 99}) EXPECT_TRUE(find_fields(kind, "line1").empty()) << kind;
}

}  // namespace
