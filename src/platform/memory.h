// The DOS memory blocks the program allocates: one arena addressed by 16-byte paragraphs,
// with the "largest free block" answer a refused request gives. Pointers are formed from a
// segment (paragraph number) and an offset, as far pointers were.
#pragma once
#include <cstddef>
#include <cstdint>

namespace ny92::platform {

// Resets the arena to `paragraphs` paragraphs, all free (default: 0x6000 paragraphs,
// 393,216 bytes, about what a DOS machine had left below 640 KB; NY92_MEMORY=KB overrides
// it at start-up: an arena first used without mem_reset takes its size from there, so the
// program itself never calls mem_reset).
void mem_reset(uint32_t paragraphs = 0x6000);

// DOS allocate: on success true with the block's segment. On failure false, with the DOS
// error number (12 not enough memory) and the largest block that could be had in paragraphs.
bool mem_alloc(uint32_t paragraphs, uint16_t& segment, int& dos_error, uint32_t& largest);
// Frees the block that starts at segment; false when no block starts there.
bool mem_free(uint16_t segment);

// The byte at segment:offset. Asserts that it lies inside an allocated block.
uint8_t* mem_ptr(uint16_t segment, uint32_t offset = 0);

}  // namespace ny92::platform
