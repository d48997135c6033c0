// Supporting-form swapping: u and the parking areas, and the copies kept in TEMP!.S92.
#include "forms/formhdlr_swap.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "options/parms.h"
#include "platform/dos.h"
#include "platform/memory.h"
#include "screen/scnhdlr.h"
#include "screen/scnhdlr_load.h"
#include "shell/begin1.h"
#include "tools/ctools.h"

namespace ny92 {
namespace {

constexpr int32_t kTempFree = 20000;  // bytes the work drive must have for a write (method 1)
constexpr int kTempError = 19;        // "Error with temp storage file"

bool supporting(int kind) { return kind >= 4 && kind < kFormKinds; }
bool valid_entry(int e) { return e >= 0 && e <= ctr5 && e < kMaxCopies; }

// The temporary file's handle for one transfer: with tempmethod 2 the file stays open (and
// is opened here if it is not yet); otherwise it is opened now and closed by end_transfer.
int begin_transfer() {
  if (tempfl > 0) return tempfl;
  int h = platform::dos_open(tempname, true);  // existing images are kept
  if (h < 0) h = platform::dos_creat(tempname);
  tempfl = static_cast<int16_t>(h < 0 ? -1 : h);
  return h;
}

void end_transfer() {
  if (tempmethod == 2 || tempfl <= 0) return;
  platform::dos_close(tempfl);
  tempfl = -1;
}

int fail_transfer() {
  end_transfer();
  message(kTempError);
  return 0;
}

bool write_all(int h, const void* p, int n) {
  return n == 0 || platform::dos_write(h, p, static_cast<unsigned>(n)) == n;
}

bool read_all(int h, void* p, int n) {
  return n == 0 || platform::dos_read(h, p, static_cast<unsigned>(n)) == n;
}

// Where temp_get reads an image before it replaces the copy in memory.
uint8_t image_buffer[sizeof(taxvalues) + 256];

// Blanks the fields of a copy never written: every record and flag byte 0, then the blank
// value of each screen field (init_input).
void blank_copy(int kind) {
  std::memset(record_of(kind), 0, std::min<size_t>(form[kind].fldsize, sizeof(taxvalues)));
  if (uint8_t* flags = flag_table(kind)) std::memset(flags, 0, static_cast<size_t>(field_count(kind)));
  init_input(kind);
}

}  // namespace

int flag_bytes(int kind) {
  if (kind < 1 || kind >= kFormKinds) return 0;
  int fields = form[kind].dsize == 255 ? 0 : form[kind].dsize + 1;
  int room = kind <= 3 ? static_cast<int>(sizeof pNY201) : field_count(kind);
  return std::min(fields, room);
}

uint8_t* parking_area(int kind) {
  if (kind < 2 || kind >= kFormKinds || form[kind].fldseg == 0) return nullptr;
  return platform::mem_ptr(form[kind].fldseg, form[kind].fldoff);
}

void swap_data(int kind) {
  if (datainbuff != kind && supporting(datainbuff)) {
    auto* area = reinterpret_cast<uint8_t*>(&u);
    if (uint8_t* out = parking_area(datainbuff))
      std::memcpy(out, area, std::min<size_t>(form[datainbuff].fldsize, sizeof u));
    if (uint8_t* in = parking_area(kind))
      std::memcpy(area, in, std::min<size_t>(form[kind].fldsize, sizeof u));
  }
  datainbuff = static_cast<int16_t>(kind);
}

int load_data(int kind, int e) {
  table4& f = form[kind];
  if (f.maxcopy < 2 || f.copyinmem == 0) {
    f.copyinmem = static_cast<uint8_t>(e);
    return 1;
  }
  if (f.copyinmem == e) return 1;
  int out = f.copyinmem;
  // A copy in memory that is no longer an entry of this kind has nothing to keep.
  if (valid_entry(out) && actforms[out].aform == kind && !temp_put(out)) return 0;
  if (actforms[e].diskadr == -1) {
    if (!load_forms(kind)) {
      message(kTempError);
      return 0;
    }
    blank_copy(kind);
  } else if (!temp_get(e)) {
    return 0;
  }
  f.copyinmem = static_cast<uint8_t>(e);
  return 1;
}

int temp_put(int e) {
  if (!valid_entry(e) || !supporting(actforms[e].aform)) {
    message(kTempError);
    return 0;
  }
  table5& c = actforms[e];
  int kind = c.aform;
  int h = begin_transfer();
  if (h < 0) return fail_transfer();
  if (tempmethod != 2 && diskspc(d_work[0]) < kTempFree) return fail_transfer();
  if (!load_forms(kind)) return fail_transfer();
  // Only the copy whose record is in memory can be written.
  if (form[kind].copyinmem != e && form[kind].copyinmem != 0) return fail_transfer();
  long at = c.diskadr == -1 ? platform::dos_lseek(h, 0, SEEK_END) : platform::dos_lseek(h, c.diskadr, SEEK_SET);
  if (at < 0) return fail_transfer();
  if (!write_all(h, dataptr, databytes) || !write_all(h, actp, flag_bytes(kind))) return fail_transfer();
  c.diskadr = static_cast<int32_t>(at);
  end_transfer();
  return 1;
}

int temp_get(int e) {
  if (!valid_entry(e) || !supporting(actforms[e].aform) || actforms[e].diskadr < 0) {
    message(kTempError);
    return 0;
  }
  const table5& c = actforms[e];
  int kind = c.aform;
  int h = begin_transfer();
  if (h < 0) return fail_transfer();
  if (platform::dos_lseek(h, c.diskadr, SEEK_SET) != c.diskadr) return fail_transfer();
  if (!load_forms(kind)) return fail_transfer();
  int record = std::min<int>(databytes, sizeof(taxvalues)), flags = flag_bytes(kind);
  if (!read_all(h, image_buffer, record) || !read_all(h, image_buffer + record, flags))
    return fail_transfer();
  std::memcpy(dataptr, image_buffer, static_cast<size_t>(record));
  if (flags) std::memcpy(actp, image_buffer + record, static_cast<size_t>(flags));
  end_transfer();
  return 1;
}

}  // namespace ny92
