// The copy entry and the carried-values block as the return file lays them out.
#include "files/save_format.h"

#include <cstring>
#include <initializer_list>

namespace ny92 {
namespace {

// Writes or reads n 32-bit values at p, advancing p.
void put_all(unsigned char*& p, const int32_t* v, int n) {
  // Since p moves on by 4 bytes a value, the order of the calls is the file layout; a negative
  // value goes out as its two's complement bits.
  for (int i = 0; i < n; ++i, p += 4) put32(p, static_cast<uint32_t>(v[i]));
}
void get_all(const unsigned char*& p, int32_t* v, int n) {
  for (int i = 0; i < n; ++i, p += 4) v[i] = static_cast<int32_t>(get32(p));
}

}  // namespace

void encode_entry(const table5& c, unsigned char* out) {
  // Clearing first leaves byte 33, between formid (12 to 32) and diskadr (34 to 37), zero.
  std::memset(out, 0, kEntryBytes);
  out[0] = c.aform;
  out[1] = c.copy;
  out[2] = c.supf;
  out[3] = c.supc;
  out[4] = c.supl;
  out[5] = c.supl2;
  std::memcpy(out + 6, c.suplabel, 4);
  out[10] = c.nextcpy;
  out[11] = c.lvl;
  std::memcpy(out + 12, c.formid, 21);
  put32(out + 34, static_cast<uint32_t>(c.diskadr));
}

table5 decode_entry(const unsigned char* in) {
  table5 c;
  c.aform = in[0];
  c.copy = in[1];
  c.supf = in[2];
  c.supc = in[3];
  c.supl = in[4];
  c.supl2 = in[5];
  std::memcpy(c.suplabel, in + 6, 4);
  // The fourth stored byte is overwritten, so a label keeps at most three characters.
  c.suplabel[3] = '\0';
  c.nextcpy = in[10];
  c.lvl = in[11];
  std::memcpy(c.formid, in + 12, 21);
  c.formid[20] = '\0';
  // The stored bytes 34 to 37 are ignored, so diskadr does not survive a round trip.
  c.diskadr = -1;
  return c;
}

void encode_fsave(const xSAVE& s, unsigned char* out) {
  unsigned char* p = out;
  put_all(p, &s.sv_minstate, 1);
  put_all(p, &s.sv_mincity, 1);
  put_all(p, s.sv_attcred, 5);
  put_all(p, &s.sv_rescred, 1);
  put_all(p, &s.sv_rescarry, 1);
  put_all(p, s.sv_estpay, 6);
  // Bytes 60 to 63 go out as zero whatever s.sv_spare holds.
  const int32_t spare = 0;
  put_all(p, &spare, 1);
  std::memcpy(p, s.sv_nycwho, 3);
  std::memcpy(p + 3, s.sv_ykwho, 3);
  // memcpy does not move p as put_all does; this step takes it from 64 to 70.
  p += 6;
  for (const int32_t* v : {s.sv_nyctax, s.sv_yktax, s.sv_nycwages, s.sv_ykwages, s.sv_nycse, s.sv_ykse})
    put_all(p, v, 3);
  put_all(p, &s.sv_atta1, 1);
}

xSAVE decode_fsave(const unsigned char* in) {
  xSAVE s{};
  const unsigned char* p = in;
  get_all(p, &s.sv_minstate, 1);
  get_all(p, &s.sv_mincity, 1);
  get_all(p, s.sv_attcred, 5);
  get_all(p, &s.sv_rescred, 1);
  get_all(p, &s.sv_rescarry, 1);
  get_all(p, s.sv_estpay, 6);
  get_all(p, &s.sv_spare, 1);
  std::memcpy(s.sv_nycwho, p, 3);
  std::memcpy(s.sv_ykwho, p + 3, 3);
  p += 6;
  // Same order as in encode_fsave; six arrays of 12 bytes take p from 70 to 142.
  for (int32_t* v : {s.sv_nyctax, s.sv_yktax, s.sv_nycwages, s.sv_ykwages, s.sv_nycse, s.sv_ykse})
    get_all(p, v, 3);
  get_all(p, &s.sv_atta1, 1);
  return s;
}

// Terms follow the field order; the sum does not check the calls themselves.
static_assert(4 + 4 + 20 + 4 + 4 + 24 + 4 + 3 + 3 + 6 * 12 + 4 == kFsaveBytes);

}  // namespace ny92
