// Moving the temporary work file TEMP!.S92 into a new work directory with every copy image
// at its old offset.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "options/parms.h"
#include "options/sysopt.h"
#include "platform/dos.h"
#include "tools/scnhdlr.h"
#include "forms/scnhdlr_load.h"
#include "tools/program_state.h"
#include "tools/ctools.h"

namespace ny92 {
namespace {

constexpr int kTempError = 19;  // "Error with temp storage file"

// True when the two DOS names reach the same host file (another spelling of the directory,
// or two drives mapped onto one directory).
bool same_file(const char* a, const char* b) {
  auto ha = platform::dos_host_path(a), hb = platform::dos_host_path(b);
  if (!ha || !hb) return false;
  std::error_code ec;
  if (std::filesystem::equivalent(*ha, *hb, ec)) return true;
  return *ha == *hb;
}

// Copies the whole content of handle `from` to handle `to`: true when every byte was written.
bool copy_all(int from, int to) {
  if (platform::dos_lseek(from, 0, SEEK_SET) != 0) return false;
  char buf[4096];
  for (;;) {
    int n = platform::dos_read(from, buf, sizeof buf);
    if (n < 0) return false;
    if (n == 0) return true;
    if (platform::dos_write(to, buf, static_cast<unsigned>(n)) != n) return false;
  }
}

}  // namespace

int move_tempfile() {
  char newname[sizeof tempname];
  build_fname(newname, d_work, "TEMP!", formext);
  const bool open = tempfl > 0;
  if ((!open && !platform::dos_exists(tempname)) || same_file(tempname, newname)) {
    new_str(tempname, newname, sizeof tempname - 1);
    return 1;
  }
  int old = open ? tempfl : platform::dos_open_locked(tempname);
  if (old == platform::kDosLocked) {  // another copy's work file: nothing of ours to move
    new_str(tempname, newname, sizeof tempname - 1);
    return 1;
  }
  // The new file only under its lock, emptied once it is ours.
  int fresh = old < 0 ? -1 : platform::dos_open_locked(newname);
  bool taken = fresh == platform::kDosLocked;
  if (fresh < 0 || platform::dos_truncate(fresh) != 0 || !copy_all(old, fresh)) {
    if (fresh >= 0) {
      platform::dos_unlink(newname);
      platform::dos_close(fresh);
    }
    if (!open && old >= 0) platform::dos_close(old);
    message(taken ? kWorkDriveInUse : kTempError);
    return 0;
  }
  platform::dos_unlink(tempname);  // while still locked
  platform::dos_close(old);
  if (open) {
    tempfl = static_cast<int16_t>(fresh);
  } else {
    platform::dos_close(fresh);
  }
  new_str(tempname, newname, sizeof tempname - 1);
  return 1;
}

}  // namespace ny92
