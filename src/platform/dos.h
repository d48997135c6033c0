// DOS services on the host: drives mapped to host directories, DOS paths, buffered streams in
// text and binary mode, low-level handles, directory search, the current drive and directory,
// free space, and the critical-error report. Every file the program touches goes through here,
// so tests can swap in faults (see DosFaults).
//
// Drives: C: is the home, the user's directory of returns and options; the program's own files
// (screens, catalogue, layouts, drivers) are a read-only layer under C:'s root, read from the
// program's directory when the home has no file of the name. NY92_DRIVES="A=DIR1,D=DIR2" maps
// further drives, or C: elsewhere. The program sees itself as C:\NY92.EXE with C:\ current. A drive that is not mapped, or whose directory is missing,
// is "not ready": the critical-error handler gets code 2 and the call fails. Names match the
// host directory case-insensitively (scanned at each lookup) and are created in upper case.
// A path that climbs above its drive's root or names a host path is refused like a missing file.
// Symbolic links in a drive's directory never lead out of it: a link as the last component of
// a file is never opened through (deleting or renaming it acts on the link itself), and a
// directory that lies outside the drive's root (reached through a link) is refused like a
// missing one by every open, change, lookup, listing and dos_chdir.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ny92::platform {

// ---- drives ------------------------------------------------------------------------------

// Sets the drive map: home is drive C: unless drive_map maps C: elsewhere; drive_map is the
// NY92_DRIVES text ("A=DIR1,D=DIR2", relative directories taken from the home). program_files,
// when not empty, is the read-only layer under C:'s root (whatever C: maps): a NAME.S92 (but
// TEMP!.S92), NAME.P92 or NAME.DRV missing from C:'s root is read from there; dos_exists and
// dos_find see it; writing, renaming and deleting never reach it. Resets the current drive to
// C: and every drive's current directory to its root. Returns false on a malformed map (the
// well-formed pairs are still mapped).
bool dos_init(const std::filesystem::path& home, std::string_view drive_map,
              const std::filesystem::path& program_files = {});

// The host directory of a drive letter (either case), when mapped and present.
std::optional<std::filesystem::path> dos_drive_root(char letter);

// The host path a DOS path names (drive, current directory and ".." resolved; each existing
// component matched case-insensitively, a missing last component in upper case). nullopt when
// the path leaves its drive, names a host path, or the drive is not ready (code 2 reported).
std::optional<std::filesystem::path> dos_host_path(std::string_view dos_path);

int dos_get_drive();                         // current drive, 0 = A:
bool dos_set_drive(int drive);               // 0 = A:; false when the drive is not mapped
// Current directory of a drive (1 = A:, 0 = current) without drive and leading backslash:
// "" at the root, "TAX\1992" below it. false when the drive is not ready.
bool dos_get_curdir(int drive, std::string& dir);
bool dos_chdir(std::string_view dos_path);   // may name a drive; false when missing

// Free and total bytes of a drive (1 = A:, 0 = current) from the host file system, each
// clamped to 0x7FFFFFFF so that signed 32-bit figures stay positive. false when not ready.
bool dos_disk_space(int drive, int64_t& free_bytes, int64_t& total_bytes);

// ---- critical errors ------------------------------------------------------------------------

// Installed by the program at start-up; called with the DOS critical-error code (0 write
// protect, 2 drive not ready, 9 printer out of paper, 10 write fault, 12 general failure)
// before the failing call returns its error. Never prompts.
using CriticalErrorHandler = void (*)(int code);
void dos_set_critical_handler(CriticalErrorHandler handler);
void dos_critical_error(int code);  // reports through the installed handler

// ---- files and directories --------------------------------------------------------------------

bool dos_exists(std::string_view dos_path);       // a file or a directory
bool dos_is_directory(std::string_view dos_path);
bool dos_unlink(std::string_view dos_path);
bool dos_rename(std::string_view from, std::string_view to);  // fails when `to` exists
// Renames from to `to` in one step, replacing a file `to`: anyone looking sees the old `to`
// or the renamed file, never neither. Same drive only; false, nothing changed, when from is
// missing, either is a directory, or the host refuses.
bool dos_replace(std::string_view from, std::string_view to);
// Swaps the names of two files of one drive in one step: each name then holds the other's
// bytes, and anyone looking sees both files before or both after. false, nothing changed,
// when either is missing or a directory, or the host cannot swap names (a FAT drive).
bool dos_exchange(std::string_view a, std::string_view b);
// Forces the entries of the directory that holds dos_path (created, renamed and deleted
// names) to the disk. false when the directory is missing or the host refuses.
bool dos_sync_dir(std::string_view dos_path);
bool dos_mkdir(std::string_view dos_path);
bool dos_rmdir(std::string_view dos_path);

struct DosFindEntry {
  std::string name;     // upper-case 8.3 name as DOS shows it ("JONES.NY2")
  uint32_t size = 0;
  uint16_t date = 0;    // DOS date: (year - 1980) << 9 | month << 5 | day
  uint16_t time = 0;    // DOS time: hour << 11 | minute << 5 | seconds / 2
  bool directory = false;
};
// Entries of the pattern's directory whose names match its last component ("*", "?" as DOS
// wildcards, case-insensitive), files only unless with_dirs. Names that are not valid 8.3
// names are left out; of two host names that fold to the same DOS name the one that sorts
// first (byte order) is shown. Sorted by name. Empty when nothing matches or not ready.
std::vector<DosFindEntry> dos_find(std::string_view pattern, bool with_dirs = false);

// ---- buffered streams -------------------------------------------------------------------------

// A stream opened in text ("t") or binary ("b") mode with a mode string like fopen's:
// "r", "w", "a", "r+", "w+", "a+" followed by "t" or "b" (text when neither). In text mode a
// line feed is written as CR LF and CR is dropped on reading. The names "PRN", "LPT1" to
// "LPT4" (optionally with ":") open the printer ports (see printer.h); closing such a stream
// closes its port, which ends the job.
class DosStream;
DosStream* dos_fopen(std::string_view dos_path, std::string_view mode);  // nullptr on failure
int dos_fclose(DosStream* s);                     // 0, or -1 when a write could not be flushed
// Closes every open stream (as before running another program or at the end); returns how
// many. A stream closed this way fails every later call and is freed by dos_fclose.
int dos_fcloseall();
int dos_fgetc(DosStream* s);                      // a byte, or -1 (EOF) at end or on error
int dos_fputc(int c, DosStream* s);               // the byte, or -1 on error
size_t dos_fread(void* buf, size_t size, size_t count, DosStream* s);
size_t dos_fwrite(const void* buf, size_t size, size_t count, DosStream* s);
int dos_fputs(std::string_view text, DosStream* s);  // >= 0, or -1 on error
// Reads a line like fgets: at most n-1 bytes, keeping the line feed; nullptr at end.
char* dos_fgets(char* buf, int n, DosStream* s);
int dos_fseek(DosStream* s, long offset, int whence);  // SEEK_SET/CUR/END; 0 or -1
long dos_ftell(DosStream* s);
int dos_fflush(DosStream* s);
// dos_fflush, then the file's data forced from the host's caches to the disk. 0, or -1 (the
// stream's error set) when either fails; 0 for a printer stream.
int dos_fsync(DosStream* s);
bool dos_feof(DosStream* s);
bool dos_ferror(DosStream* s);

// ---- low-level handles -------------------------------------------------------------------------

// Handles are small positive integers (5 and up, as DOS hands them out after the standard
// ones); -1 on failure. Binary, no translation.
int dos_creat(std::string_view dos_path);        // create or truncate, read and write
int dos_open(std::string_view dos_path, bool write);  // existing file; write: read and write
// The result of dos_open_locked when another open of the file holds its lock.
constexpr int kDosLocked = -2;
// Opens the file for reading and writing, created when missing (what it holds is kept), and
// takes an exclusive lock on it that lasts while this handle stays open. Another open of the
// file, by this process or another, cannot take the lock meanwhile: the handle; kDosLocked
// (nothing opened) when another holds it; -1 when the file cannot be opened. With tempmethod 1
// the work file is opened for each transfer and closed after it, so its lock is held only
// during each transfer.
int dos_open_locked(std::string_view dos_path);
long dos_lseek(int handle, long offset, int whence);  // new position, or -1
int dos_read(int handle, void* buf, unsigned count);  // bytes read, or -1
int dos_write(int handle, const void* buf, unsigned count);  // bytes written, or -1
int dos_close(int handle);                      // 0 or -1
// At a given offset, the handle's position left alone; the write is one write for the
// injected faults, as dos_write's is.
int dos_pread(int handle, void* buf, unsigned count, long offset);         // bytes read, or -1
int dos_pwrite(int handle, const void* buf, unsigned count, long offset);  // bytes written, or -1
// dos_pwrite for a caller that keeps its own account of what it wrote: the handle's id stays.
int dos_pwrite_accounted(int handle, const void* buf, unsigned count, long offset);
// Cuts the file to nothing; 0 or -1. Not an injected-fault operation (creating does the same).
int dos_truncate(int handle);
// Names what the handle's file holds as this process knows it: unique to each open, renewed
// by dos_truncate and by every write but dos_pwrite_accounted, never reused; 0 for a handle
// not open.
uint64_t dos_handle_id(int handle);

// ---- fault injection (tests) --------------------------------------------------------------------

// Faults the file layer applies while set; all off by default and after dos_init.
struct DosFaults {
  int fail_write_after = -1;   // writes (stream or handle) succeed this many times, then fail
                               // (counted down by each write that succeeds; 0 stays failing)
  int64_t disk_free = -1;      // when >= 0, the free space every drive reports
  bool disk_full = false;      // every write fails with nothing written
  // Operations that change the disk: writes, dos_fsync, dos_sync_dir, dos_rename, dos_replace
  // and dos_exchange succeed this many times, then fail (counted down by each that succeeds; 0
  // stays failing). With fail_op_once only that one operation fails: the count is then -1.
  int fail_op_after = -1;
  bool fail_op_once = false;
};
DosFaults& dos_faults();

}  // namespace ny92::platform
