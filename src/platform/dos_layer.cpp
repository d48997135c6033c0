// The read-only layer under drive C:: the program's own files (screen files, the catalogue,
// print layouts, printer drivers) are read from the program's directory when the directory C:
// maps has no file of that name. Only reading goes through the layer; every write, rename and
// delete stays in the directory C: maps, so the program never changes its own directory.
#include <algorithm>

#include "platform/dos_internal.h"

namespace ny92::platform::detail {
namespace fs = std::filesystem;

namespace {

constexpr int kDriveC = 2;

fs::path& layer_dir() {
  static fs::path dir;
  return dir;
}

// A name the program ships (in DOS spelling): NAME.S92 but the work file TEMP!.S92, NAME.P92
// and NAME.DRV. Returns, backups, options and print files are the user's and never come
// from the program's directory.
bool program_file_name(const std::string& name) {
  size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  std::string ext = name.substr(dot + 1);
  if (ext == "S92") return name.substr(0, dot) != "TEMP!";
  return ext == "P92" || ext == "DRV";
}

}  // namespace

void dos_set_layer(const fs::path& program_dir) { layer_dir() = program_dir; }

std::vector<LayerEntry> dos_layer_entries(const DosResolved& dir) {
  std::vector<LayerEntry> out;
  if (layer_dir().empty() || dir.drive != kDriveC || !dir.parts.empty()) return out;
  std::error_code ec;
  for (fs::directory_iterator it(layer_dir(), ec), end; !ec && it != end; it.increment(ec)) {
    std::string folded = dos_fold(it->path().filename().string());
    if (!program_file_name(folded) || !it->is_regular_file(ec)) continue;
    // Of two host names with one DOS spelling the first in byte order, as on every drive.
    auto same = std::find_if(out.begin(), out.end(), [&](const LayerEntry& e) { return e.dos_name == folded; });
    if (same == out.end()) out.push_back({folded, it->path()});
    else if (it->path() < same->host) same->host = it->path();
  }
  return out;
}

std::optional<fs::path> dos_layer_file(const DosResolved& r) {
  std::error_code ec;
  if (r.drive != kDriveC || r.parts.size() != 1 || !program_file_name(r.parts[0]) ||
      fs::exists(fs::symlink_status(r.host, ec)))
    return std::nullopt;
  for (const LayerEntry& e : dos_layer_entries(DosResolved{kDriveC, {}, {}}))
    if (e.dos_name == r.parts[0]) return e.host;
  return std::nullopt;
}

}  // namespace ny92::platform::detail
