// The byte layouts of the return file shared by its writer and its reader: the record sizes,
// the 38-byte copy entry of an F record and the 146-byte carried-values block after S, each
// laid out member by member in little-endian order whatever the records hold in memory.
#pragma once
#include <cstddef>
#include <cstdint>

#include "forms/NYaddr_records.h"
#include "forms/NYroot.h"

namespace ny92 {

constexpr int kHdrLen = 41;        // H: length field of the record
constexpr int kFormLen = 41;       // F
constexpr int kDtlHead = 7;        // D: length, type, index, dcode, flag byte
constexpr int kSaveLen = 3;        // S: the length does not count the block after it
constexpr int kEntryBytes = 38;    // copy entry in an F record
constexpr int kFsaveBytes = 146;   // fSAVE after the S record
constexpr int kSkipBytes = 3960;   // after an I or a B record
constexpr int kMaxPayload = 256;   // length - 2 must be 1 to 256
constexpr int kDateBytes = 8, kTimeBytes = 5, kDescBytes = 25;

inline void put16(unsigned char* p, uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}
inline void put32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
inline uint16_t get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t get32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// aform 0, copy 1, supf 2, supc 3, supl 4, supl2 5, suplabel 6 (4), nextcpy 10, lvl 11,
// formid 12 (21), padding 33 (0), diskadr 34 (4).
void encode_entry(const table5& c, unsigned char* out);
// The entry of out's 38 bytes; suplabel and formid get their terminators whatever was stored,
// diskadr is -1.
table5 decode_entry(const unsigned char* in);

// sv_minstate 0, sv_mincity 4, sv_attcred 8 (5 x 4), sv_rescred 28, sv_rescarry 32, sv_estpay
// 36 (6 x 4), spare 60 (0), sv_nycwho 64 (3), sv_ykwho 67 (3), sv_nyctax 70, sv_yktax 82,
// sv_nycwages 94, sv_ykwages 106, sv_nycse 118, sv_ykse 130 (3 x 4 each), sv_atta1 142.
void encode_fsave(const xSAVE& s, unsigned char* out);
xSAVE decode_fsave(const unsigned char* in);

}  // namespace ny92
