// The paragraph arena behind memory.h: first-fit blocks addressed by segment numbers.
//
// Segment 0 is never handed out, so the usable paragraphs are segments 1 .. size and a valid
// block never starts at 0. Until mem_reset is called the arena has NY92_MEMORY kilobytes
// (whole KB, at most 1023) or the default 0x6000 paragraphs.
#include "platform/memory.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace ny92::platform {
namespace {

constexpr uint32_t kParagraph = 16;
constexpr uint32_t kDefaultParagraphs = 0x6000;
constexpr uint32_t kMaxParagraphs = 0xFFFF;  // segments 1 .. 0xFFFF
constexpr int kNotEnoughMemory = 12;

struct Block {
  uint32_t start;  // segment
  uint32_t size;   // paragraphs
};

struct Arena {
  bool ready = false;
  uint32_t paragraphs = 0;
  std::vector<uint8_t> bytes;  // indexed by segment * 16 + offset
  std::vector<Block> blocks;   // sorted by start
};

Arena& arena_state() {
  static Arena a;
  return a;
}

uint32_t paragraphs_from_env() {
  const char* kb = std::getenv("NY92_MEMORY");
  if (!kb || !*kb) return kDefaultParagraphs;
  char* end = nullptr;
  long n = std::strtol(kb, &end, 10);
  if (*end != '\0' || n <= 0 || n > 1023) return kDefaultParagraphs;
  return static_cast<uint32_t>(n) * (1024 / kParagraph);
}

Arena& arena() {
  Arena& a = arena_state();
  if (!a.ready) mem_reset(paragraphs_from_env());
  return a;
}

// The free runs between blocks, as (start, size), in address order.
template <typename F>
void each_free_run(const Arena& a, F f) {
  uint32_t at = 1;
  for (const Block& b : a.blocks) {
    if (b.start > at && f(at, b.start - at)) return;
    at = b.start + b.size;
  }
  uint32_t end = a.paragraphs + 1;
  if (end > at) f(at, end - at);
}

uint32_t largest_free(const Arena& a) {
  uint32_t largest = 0;
  each_free_run(a, [&](uint32_t, uint32_t size) {
    largest = std::max(largest, size);
    return false;
  });
  return largest;
}

}  // namespace

void mem_reset(uint32_t paragraphs) {
  Arena& a = arena_state();
  a.ready = true;
  a.paragraphs = std::min(paragraphs, kMaxParagraphs);
  a.bytes.assign((a.paragraphs + 1) * kParagraph, 0);
  a.blocks.clear();
}

bool mem_alloc(uint32_t paragraphs, uint16_t& segment, int& dos_error, uint32_t& largest) {
  Arena& a = arena();
  uint32_t want = std::max<uint32_t>(paragraphs, 1);  // a zero request gets one paragraph
  uint32_t found = 0;
  each_free_run(a, [&](uint32_t start, uint32_t size) {
    if (size < want) return false;
    found = start;
    return true;
  });
  if (found == 0) {
    dos_error = kNotEnoughMemory;
    largest = largest_free(a);
    return false;
  }
  auto pos = std::lower_bound(a.blocks.begin(), a.blocks.end(), found,
                              [](const Block& b, uint32_t s) { return b.start < s; });
  a.blocks.insert(pos, Block{found, want});
  segment = static_cast<uint16_t>(found);
  dos_error = 0;
  largest = largest_free(a);
  return true;
}

bool mem_free(uint16_t segment) {
  Arena& a = arena();
  auto it = std::find_if(a.blocks.begin(), a.blocks.end(),
                         [segment](const Block& b) { return b.start == segment; });
  if (it == a.blocks.end()) return false;
  a.blocks.erase(it);
  return true;
}

uint8_t* mem_ptr(uint16_t segment, uint32_t offset) {
  Arena& a = arena();
  uint64_t at = uint64_t{segment} * kParagraph + offset;
  for (const Block& b : a.blocks) {
    uint64_t from = uint64_t{b.start} * kParagraph, to = from + uint64_t{b.size} * kParagraph;
    if (at >= from && at < to) return &a.bytes[at];
  }
  std::fprintf(stderr, "ny92: memory access %04X:%X outside every allocated block\n", segment,
               offset);
  std::abort();
}

}  // namespace ny92::platform
