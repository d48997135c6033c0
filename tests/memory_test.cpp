// The paragraph arena: first-fit blocks, the largest-free-block answer, error 12, bounds.
#include <gtest/gtest.h>

#include "platform/memory.h"

using namespace ny92::platform;

namespace {

struct Alloc {
  bool ok;
  uint16_t segment;
  int error;
  uint32_t largest;
};

// Value-initialising the result makes a field that mem_alloc leaves unwritten read as zero or
// false, so checks on refused requests are repeatable.
Alloc alloc(uint32_t paragraphs) {
  Alloc a{};
  a.ok = mem_alloc(paragraphs, a.segment, a.error, a.largest);
  return a;
}

TEST(Memory, RefusedRequestsAnswerError12AndTheLargestBlock) {
  mem_reset(100);
  Alloc probe = alloc(65535);  // how start-up learns what there is
  EXPECT_FALSE(probe.ok);
  EXPECT_EQ(probe.error, 12);
  EXPECT_EQ(probe.largest, 100u);

  // 40 + 30 + 30 uses up all 100 paragraphs, so the next request, even for one, is refused with a
  // largest block of 0.
  Alloc a = alloc(40), b = alloc(30), c = alloc(30);
  ASSERT_TRUE(a.ok && b.ok && c.ok);
  EXPECT_NE(a.segment, 0) << "segment 0 is never a block";
  EXPECT_EQ(b.segment, a.segment + 40);
  EXPECT_EQ(c.segment, b.segment + 30);
  Alloc none = alloc(1);
  EXPECT_FALSE(none.ok);
  EXPECT_EQ(none.error, 12);
  EXPECT_EQ(none.largest, 0u);

  ASSERT_TRUE(mem_free(b.segment));
  EXPECT_FALSE(mem_free(b.segment)) << "already free";
  EXPECT_FALSE(mem_free(a.segment + 1)) << "not the start of a block";
  Alloc big = alloc(31);
  EXPECT_FALSE(big.ok);
  EXPECT_EQ(big.largest, 30u);
  ASSERT_TRUE(mem_free(a.segment));
  EXPECT_EQ(alloc(71).largest, 70u) << "neighbouring free runs join";
  // 50 fits neither the 40 freed at a nor the 30 freed at b, so success at a's segment shows the
  // two became one run of 70.
  Alloc again = alloc(50);
  ASSERT_TRUE(again.ok);
  EXPECT_EQ(again.segment, a.segment);
}

TEST(Memory, FirstFitAsDosDoesByDefault) {
  mem_reset(100);
  Alloc a = alloc(10), b = alloc(10), c = alloc(10);
  ASSERT_TRUE(a.ok && b.ok && c.ok);
  ASSERT_TRUE(mem_free(b.segment));  // holes: 10 paragraphs at b, 70 after c
  Alloc small = alloc(5);
  ASSERT_TRUE(small.ok);
  EXPECT_EQ(small.segment, b.segment) << "the first hole that fits";
  // A granted request reports the largest block too: 5 paragraphs remain at b, but the 70 after c
  // are larger.
  EXPECT_EQ(small.largest, 70u);
  // 11 exceeds the 5 left in b's hole, so the search moves on to the run that starts where c's 10
  // paragraphs end.
  Alloc wide = alloc(11);
  ASSERT_TRUE(wide.ok);
  EXPECT_EQ(wide.segment, c.segment + 10);
}

TEST(Memory, PointersAddressBytesBySegmentAndOffset) {
  mem_reset(0x20000);  // more than 16-bit segments can address: clamped
  EXPECT_TRUE(alloc(0xFFFF).ok) << "segments 1 to FFFF";
  mem_reset(64);
  Alloc a = alloc(2), b = alloc(1);
  ASSERT_TRUE(a.ok && b.ok);
  *mem_ptr(a.segment, 16) = 0x5A;
  EXPECT_EQ(*mem_ptr(a.segment + 1, 0), 0x5A) << "segment + 1 is 16 bytes further";
  *mem_ptr(a.segment, 31) = 1;
  *mem_ptr(b.segment) = 2;
  EXPECT_EQ(mem_ptr(a.segment, 31) + 1, mem_ptr(b.segment)) << "blocks lie side by side";
}

TEST(MemoryDeathTest, AccessOutsideEveryBlockStops) {
  mem_reset(64);
  Alloc a = alloc(2);
  ASSERT_TRUE(a.ok);
  // Two paragraphs hold offsets 0 to 31, so 32 is the first byte past the block, though the arena
  // itself is larger.
  EXPECT_DEATH(mem_ptr(a.segment, 32), "outside every allocated block");
  EXPECT_DEATH(mem_ptr(0), "outside every allocated block");
  ASSERT_TRUE(mem_free(a.segment));
  EXPECT_DEATH(mem_ptr(a.segment), "outside every allocated block");
}

}  // namespace
