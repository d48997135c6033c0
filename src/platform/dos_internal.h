// Shared internals of the DOS file layer: path resolution through the drive map, the write
// gate that applies the injected faults, and the read-only layer of the program's files. Not for use outside src/platform/dos_*.cpp.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ny92::platform::detail {

// A DOS path resolved: its drive (0 = A:), its components in upper case from the drive's root,
// and the host path they name.
struct DosResolved {
  int drive = 0;
  std::vector<std::string> parts;
  std::filesystem::path host;
};

// Resolves a DOS path (see dos_host_path). Reports code 2 when the drive is not ready.
std::optional<DosResolved> dos_resolve(std::string_view dos_path);

// The directory that holds a resolved path's last component, open as an O_PATH descriptor and
// checked to lie inside the drive's root (links between directories of the drive followed),
// with that component's host name, for the *at(2) calls; the descriptor closes with it.
struct InsideAt {
  int dir = -1;
  std::string name;
  InsideAt() = default;
  InsideAt(InsideAt&& o) noexcept : dir(o.dir), name(std::move(o.name)) { o.dir = -1; }
  InsideAt& operator=(InsideAt&&) = delete;
  ~InsideAt();
};
// nullopt for the drive's root, a missing directory or one that lies outside the drive.
std::optional<InsideAt> dos_inside_at(const DosResolved& r);
// Whether a host entry of r's drive (links followed all the way) exists inside the drive's root.
bool dos_lies_inside(const DosResolved& r, const std::filesystem::path& host);

// Opens a resolved path on the host with open(2) flags (O_CLOEXEC added) without leaving its
// drive: the last component is never followed when it is a symbolic link, and the directory
// that holds it must lie inside the drive's root (links between directories of the drive are
// followed). A directory is refused. The host descriptor, or -1 with nothing created.
int dos_open_inside(const DosResolved& r, int flags);
// dos_open_inside, except that a read-only open of a program file missing from C:'s root
// opens it from the program's directory (the read-only layer). A descriptor, or -1.
int dos_open_file(const DosResolved& r, int flags);

// The DOS spelling of a name: ASCII letters in upper case, other bytes unchanged.
std::string dos_fold(std::string_view name);

// True when a write may go ahead under the injected faults; dos_write_done() counts a write
// that succeeded.
bool dos_write_permitted();
void dos_write_done();

// The same for the other operations that change the disk (flushes to disk, renames): true
// when the operation may go ahead; dos_op_done() counts one that succeeded. A refusal under
// fail_op_once disarms the fault.
bool dos_op_permitted();
void dos_op_done();

// ---- the read-only layer of the program's files under C: (dos_layer.cpp) ----

// Sets the program's directory as the layer (empty: none); dos_init sets it.
void dos_set_layer(const std::filesystem::path& program_dir);
// For a path to read: the program's file it names when the directory C: maps has no entry of
// that name (a file at C:'s root with the extension S92, P92 or DRV, TEMP!.S92 excepted).
std::optional<std::filesystem::path> dos_layer_file(const DosResolved& r);
// The program's files of the layer a directory shows, for listing: C:'s root only.
struct LayerEntry {
  std::string dos_name;         // upper case
  std::filesystem::path host;
};
std::vector<LayerEntry> dos_layer_entries(const DosResolved& dir);

}  // namespace ny92::platform::detail
