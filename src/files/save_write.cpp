// Writing the return file: the header, one copy entry per copy followed by the fields of that
// copy that hold a value or a flag byte, and the carried values, forced to the disk at the end.
#include <cstdio>
#include <cstring>

#include "files/save.h"
#include "files/save_format.h"
#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/formhdlr_swap.h"
#include "platform/dos.h"
#include "platform/process.h"
#include "tools/VIDEO.h"
#include "tools/scnhdlr.h"
#include "forms/scnhdlr_load.h"
#include "tools/ctools.h"

namespace ny92 {
namespace {

constexpr int kDone = 255;
constexpr int kShortWrite = 5, kNoScreen = 11, kNotCurrent = 28;
constexpr int kNoName = 6, kDriveError = 10;

// The file todisk has open, and the records waiting to go to it: they are written 16 KB at a
// time and at the end, so that a record costs no call into the file layer.
platform::DosStream* retfl = nullptr;
unsigned char outbuf[16384];
size_t outlen = 0;

int flush_out() {
  size_t n = outlen;
  outlen = 0;
  return n == 0 || platform::dos_fwrite(outbuf, 1, n, retfl) == n ? kDone : kShortWrite;
}

// Room for n more bytes at the end of the waiting records (those written out first when n
// would not fit), or nullptr when that write failed (*r then its message number).
unsigned char* reserve(size_t n, int* r) {
  if (outlen + n > sizeof outbuf)
    if ((*r = flush_out()) != kDone) return nullptr;
  unsigned char* at = outbuf + outlen;
  outlen += n;
  return at;
}

int put(const void* bytes, size_t n) {
  int r = kDone;
  if (unsigned char* at = reserve(n, &r)) std::memcpy(at, bytes, n);
  return r;
}

// Whether field d, of type letter t, holds something a D record must keep: a text with at
// least one non-blank character (fewer blanks than its width), B not blank, Y not "_", a
// number not 0.
bool holds_value(const table1a& d, char t) {
  if (!d.uval.any) return false;
  switch (t) {
    case 'A': {
      int n = static_cast<int>(strnlen(d.uval.sval, d.len)), blank = 0;
      for (int i = 0; i < n; ++i) blank += d.uval.sval[i] == ' ';
      return blank < d.len;
    }
    case 'B': return *d.uval.sval != ' ';
    case 'Y': return *d.uval.sval != '_';
    case 'I': return *d.uval.ival != 0;
    default: return *d.uval.dval != 0;
  }
}

// Bytes of the value in a D record for field d of type t: a text's width and its terminator
// (none for an empty text, keep false), 1 for B and Y, 2 for I, 4 for the other letters.
int value_bytes(const table1a& d, char t, bool keep) {
  switch (t) {
    case 'A': return keep ? d.len + 1 : 0;
    case 'B': case 'Y': return 1;
    case 'I': return 2;
    default: return 4;
  }
}

// The first 7 bytes of field f's D record, whose value takes `bytes`.
void dtl_head(int f, const table1a& d, int bytes, uint8_t flag, unsigned char* buf) {
  put16(buf, static_cast<uint16_t>(kDtlHead + bytes));
  buf[2] = 'D';
  put16(buf + 3, static_cast<uint16_t>(f));
  buf[5] = d.dcode;
  buf[6] = flag;
}

// The value of field d of type t as its D record holds it (an unbound field: its blank value).
void put_value(const table1a& d, char t, bool keep, unsigned char* v) {
  switch (t) {
    case 'A':
      if (!keep) return;
      std::memcpy(v, d.uval.sval, d.len);
      v[d.len] = '\0';
      return;
    case 'B': v[0] = d.uval.any ? static_cast<unsigned char>(*d.uval.sval) : ' '; return;
    case 'Y': v[0] = d.uval.any ? static_cast<unsigned char>(*d.uval.sval) : '_'; return;
    case 'I': put16(v, d.uval.any ? static_cast<uint16_t>(*d.uval.ival) : 0); return;
    default: put32(v, d.uval.any ? static_cast<uint32_t>(*d.uval.dval) : 0); return;
  }
}

// The D record of field f of the current form, whose flag table holds `fields` bytes, built
// where it waits to be written; nothing when the field holds no value and no flag byte.
int put_dtl(int f, int fields) {
  const table1a& d = actd[f];
  const char t = decode_type(d.dcode);
  bool keep = holds_value(d, t);
  uint8_t flag = f < fields ? actp[f] : 0;
  if (!keep && flag == 0) return kDone;
  int bytes = value_bytes(d, t, keep), r = kDone;
  unsigned char* rec = reserve(static_cast<size_t>(kDtlHead + bytes), &r);
  if (!rec) return r;
  dtl_head(f, d, bytes, flag, rec);
  put_value(d, t, keep, rec + kDtlHead);
  return kDone;
}

}  // namespace

int write_hdr() {
  unsigned char rec[kHdrLen] = {};
  put16(rec, kHdrLen);
  rec[2] = 'H';
  platform::DosDateTime now = platform::dos_now();
  char stamp[24];
  std::snprintf(stamp, sizeof stamp, "%02u/%02u/%02u%02u:%02u", unsigned(now.month % 100),
                unsigned(now.day % 100), unsigned((now.year % 100 + 100) % 100),
                unsigned(now.hour % 100), unsigned(now.minute % 100));
  std::memcpy(rec + 3, stamp, kDateBytes + kTimeBytes);
  size_t n = strnlen(cdesc, kDescBytes);
  std::memset(rec + 16, ' ', kDescBytes);
  std::memcpy(rec + 16, cdesc, n);
  return put(rec, sizeof rec);
}

int write_formid(int e) {
  unsigned char rec[kFormLen];
  put16(rec, kFormLen);
  rec[2] = 'F';
  encode_entry(actforms[e], rec + 3);
  if (int r = put(rec, sizeof rec); r != kDone) return r;
  int kind = actforms[e].aform;
  if (!load_forms(kind)) return kNoScreen;
  if (!load_data(kind, e)) return kNotCurrent;
  return kDone;
}

int write_save() {
  unsigned char rec[kSaveLen + kFsaveBytes];
  put16(rec, kSaveLen);
  rec[2] = 'S';
  encode_fsave(fSAVE, rec + kSaveLen);
  return put(rec, sizeof rec);
}

int todisk(const char* path) {
  err_code = 255;
  retfl = platform::dos_fopen(path, "wb");
  if (!retfl) {
    message(err_code == 255 ? kNoName : kDriveError);
    return 0;
  }
  uint8_t attr = scr_attr;
  scr_attr = c_message;
  scr_puts(24, 3, "Saving tax return...");
  scr_attr = attr;

  outlen = 0;
  // Copies only pass through memory here: one the temporary file still holds as it is in
  // memory is not written back.
  UnchangedStayOnFile unchanged;
  int r = write_hdr();
  for (int e = 0; r == kDone && e <= ctr5 && e < kMaxCopies; ++e) {
    r = write_formid(e);
    int fields = r == kDone ? flag_bytes(frminmem) : 0;
    for (int f = 0; r == kDone && f < fields; ++f) r = put_dtl(f, fields);
  }
  if (r == kDone) r = write_save();
  if (r == kDone) r = flush_out();
  outlen = 0;
  if (r == kDone && platform::dos_fsync(retfl) != 0) r = kShortWrite;
  if (platform::dos_fclose(retfl) != 0 && r == kDone) r = kShortWrite;
  retfl = nullptr;
  // Never a file its own loader would refuse: what was written is read back first.
  if (r == kDone && !check_return_file(path)) r = kNoScreen;
  if (r == kDone) return 1;
  message(r);
  return 0;
}

}  // namespace ny92
