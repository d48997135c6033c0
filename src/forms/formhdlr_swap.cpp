// Supporting-form swapping: u and the parking areas, and the copies kept in TEMP!.S92.
#include "forms/formhdlr_swap.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "tools/option_values.h"
#include "platform/dos.h"
#include "platform/memory.h"
#include "tools/scnhdlr.h"
#include "forms/scnhdlr_load.h"
#include "tools/program_state.h"
#include "tools/ctools.h"

namespace ny92 {
namespace {

constexpr int32_t kTempFree = 20000;  // bytes the work drive must have for a write (method 1)
constexpr int kTempError = 19;        // "Error with temp storage file"

bool supporting(int kind) { return kind >= 4 && kind < kFormKinds; }
bool valid_entry(int e) { return e >= 0 && e <= ctr5 && e < kMaxCopies; }

// The temporary file's handle for one transfer: with tempmethod 2 the file stays open (and
// is opened here if it is not yet); otherwise it is opened now and closed by end_transfer.
// Opened only under its lock: platform::kDosLocked when another copy of the program holds it.
int begin_transfer() {
  if (tempfl > 0) return tempfl;
  int h = platform::dos_open_locked(tempname);  // existing images are kept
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

// A transfer that could not begin: the work file cannot be opened, or another copy holds it.
int fail_begin(int h) {
  if (h != platform::kDosLocked) return fail_transfer();
  message(kWorkDriveInUse);
  return 0;
}

// One write at `at` that must be whole.
bool write_at(int h, const void* p, int n, long at) {
  return n == 0 || platform::dos_pwrite_accounted(h, p, static_cast<unsigned>(n), at) == n;
}

constexpr int kImageRoom = sizeof(taxvalues) + 256;

// Where temp_get reads an image before it replaces the copy in memory.
uint8_t image_buffer[kImageRoom];

// Images lately moved through the temporary file. Each holds the bytes the file holds at
// `at`, for as long as the file's handle keeps the id recorded (a reopening, a truncation or
// any other write renews it): temp_put's own writes keep the id and first forget the images
// they overlap. A copy then need not be written back unchanged nor read twice.
struct KnownImage {
  uint64_t file = 0;  // dos_handle_id of the transfer; 0 for a free slot
  long at = 0;
  int size = 0;
  uint64_t used = 0;  // last use, for replacing the oldest
  uint8_t bytes[kImageRoom];
};
constexpr int kKnownImages = 4;
KnownImage known[kKnownImages];
uint64_t known_clock = 0;
int unchanged_stay = 0;  // UnchangedStayOnFile objects alive

// The image of `size` bytes the file holds at `at`, or nullptr when none is known.
KnownImage* known_at(uint64_t file, long at, int size) {
  for (KnownImage& k : known)
    if (k.file == file && file != 0 && k.at == at && k.size == size) {
      k.used = ++known_clock;
      return &k;
    }
  return nullptr;
}

// Forgets the images of other file contents and those that bytes [at, at + size) overlap.
void forget(uint64_t file, long at, int size) {
  for (KnownImage& k : known)
    if (k.file != file || (k.at < at + size && at < k.at + k.size)) k.file = 0;
}

// Records the image just written or read: record bytes then flag bytes.
void remember(uint64_t file, long at, const void* record, int rsize, const void* flags, int fsize) {
  if (file == 0 || rsize + fsize > kImageRoom) return;
  KnownImage* slot = &known[0];
  for (KnownImage& k : known)
    if (k.file == 0 || k.used < slot->used) slot = &k;
  if (rsize) std::memcpy(slot->bytes, record, static_cast<size_t>(rsize));
  if (fsize) std::memcpy(slot->bytes + rsize, flags, static_cast<size_t>(fsize));
  slot->file = file;
  slot->at = at;
  slot->size = rsize + fsize;
  slot->used = ++known_clock;
}

// True when the file already holds record and flag bytes as they are at `at`.
bool on_file(uint64_t file, long at, const void* record, int rsize, const void* flags, int fsize) {
  const KnownImage* k = known_at(file, at, rsize + fsize);
  return k && std::memcmp(k->bytes, record, static_cast<size_t>(rsize)) == 0 &&
         std::memcmp(k->bytes + rsize, flags, static_cast<size_t>(fsize)) == 0;
}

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

UnchangedStayOnFile::UnchangedStayOnFile() { ++unchanged_stay; }
UnchangedStayOnFile::~UnchangedStayOnFile() { --unchanged_stay; }

int temp_put(int e) {
  if (!valid_entry(e) || !supporting(actforms[e].aform)) {
    message(kTempError);
    return 0;
  }
  table5& c = actforms[e];
  int kind = c.aform;
  int h = begin_transfer();
  if (h < 0) return fail_begin(h);
  if (tempmethod != 2 && diskspc(d_work[0]) < kTempFree) return fail_transfer();
  if (!load_forms(kind)) return fail_transfer();
  // Only the copy whose record is in memory can be written.
  if (form[kind].copyinmem != e && form[kind].copyinmem != 0) return fail_transfer();
  const uint64_t file = platform::dos_handle_id(h);
  const int record = databytes, flags = flag_bytes(kind);
  if (unchanged_stay > 0 && c.diskadr >= 0 && on_file(file, c.diskadr, dataptr, record, actp, flags)) {
    end_transfer();
    return 1;
  }
  long at = c.diskadr == -1 ? platform::dos_lseek(h, 0, SEEK_END) : c.diskadr;
  if (at < 0) return fail_transfer();
  forget(file, at, record + flags);
  if (!write_at(h, dataptr, record, at) || !write_at(h, actp, flags, at + record)) return fail_transfer();
  c.diskadr = static_cast<int32_t>(at);
  remember(file, at, dataptr, record, actp, flags);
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
  if (h < 0) return fail_begin(h);
  if (!load_forms(kind)) return fail_transfer();
  const uint64_t file = platform::dos_handle_id(h);
  const int record = std::min<int>(databytes, sizeof(taxvalues)), flags = flag_bytes(kind);
  const uint8_t* image = image_buffer;
  if (const KnownImage* k = known_at(file, c.diskadr, record + flags)) {
    image = k->bytes;
  } else {
    if (platform::dos_pread(h, image_buffer, static_cast<unsigned>(record + flags), c.diskadr) != record + flags)
      return fail_transfer();
    remember(file, c.diskadr, image_buffer, record, image_buffer + record, flags);
  }
  std::memcpy(dataptr, image, static_cast<size_t>(record));
  if (flags) std::memcpy(actp, image + record, static_cast<size_t>(flags));
  end_transfer();
  return 1;
}

int opentempfl(char choice) {
  err_code = 255;
  if (tempfl > 0) {
    // Removed while still locked, so no other copy of the program takes it meanwhile.
    platform::dos_unlink(tempname);
    platform::dos_close(tempfl);
    tempfl = -1;
  }
  // The file is ours only under its lock; with method 1 the lock is taken for each transfer,
  // and here only tried, so that a work drive in use is refused before the return starts.
  int handle = platform::dos_open_locked(tempname);  // existing contents are kept
  if (handle == platform::kDosLocked) {
    tempfl = -1;
    message(kWorkDriveInUse);
    return 0;
  }
  if (tempmethod == 1) {
    if (handle > 0) platform::dos_close(handle);
    return 1;
  }
  tempfl = static_cast<int16_t>(handle);
  if (tempfl < 0) {
    tempfl = -1;
    message(err_code == 255 ? 1 : 7);
    return 0;
  }
  int32_t need = choice == '1' ? 20000 : 12000;
  if (diskspc(d_work[0]) >= need) return 1;
  message(3);
  return 0;
}

}  // namespace ny92
