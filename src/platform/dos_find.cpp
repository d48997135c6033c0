// Directory search by DOS pattern: 8.3 names, DOS wildcard matching, DOS date and time.
//
// Wildcards work as DOS matches them, on the blank-padded 8-character name and 3-character
// extension: "?" matches any character or the padding, "*" fills the rest of its part with "?".
// So "*.*" matches every name, "JONES.*" matches JONES and JONES.NY2, and "*" alone matches
// only names without an extension.
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <map>

#include "platform/dos.h"
#include "platform/dos_internal.h"

namespace ny92::platform {
namespace fs = std::filesystem;

namespace {

bool is_sep(char c) { return c == '\\' || c == '/'; }

bool dos_name_char(unsigned char c) {
  return std::isalnum(c) || std::string_view("!#$%&'()-@^_`{}~").find(static_cast<char>(c)) !=
                                std::string_view::npos;
}

// A host name DOS could show: 1-8 name characters, optionally a dot and 1-3 more.
bool valid_83(std::string_view name) {
  size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? "" : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  if (dot != std::string_view::npos && ext.empty()) return false;
  for (std::string_view part : {base, ext})
    for (unsigned char c : part)
      if (!dos_name_char(c)) return false;
  return true;
}

// The 11-character blank-padded form of a name or pattern ("*" expanded to "?").
std::string padded_11(std::string_view name) {
  size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? "" : name.substr(dot + 1);
  std::string out;
  auto put = [&out](std::string_view part, size_t width) {
    size_t start = out.size();
    for (char c : part) {
      if (out.size() - start == width) break;
      if (c == '*') {
        out.append(width - (out.size() - start), '?');
        break;
      }
      out += c;
    }
    out.append(width - (out.size() - start), ' ');
  };
  put(detail::dos_fold(base), 8);
  put(detail::dos_fold(ext), 3);
  return out;
}

bool matches(const std::string& pattern11, std::string_view name) {
  std::string n = padded_11(name);
  for (size_t i = 0; i < 11; ++i)
    if (pattern11[i] != '?' && pattern11[i] != n[i]) return false;
  return true;
}

// DOS date and time of a host modification time, in local time, kept within 1980-2107.
void pack_time(time_t t, uint16_t& date, uint16_t& time_) {
  struct tm lt {};
  localtime_r(&t, &lt);
  int year = lt.tm_year + 1900;
  if (year < 1980) {
    date = 1 << 5 | 1;
    time_ = 0;
    return;
  }
  if (year > 2107) {
    date = 127 << 9 | 12 << 5 | 31;
    time_ = 23 << 11 | 59 << 5 | 29;
    return;
  }
  date = static_cast<uint16_t>((year - 1980) << 9 | (lt.tm_mon + 1) << 5 | lt.tm_mday);
  time_ = static_cast<uint16_t>(lt.tm_hour << 11 | lt.tm_min << 5 | lt.tm_sec / 2);
}

}  // namespace

std::vector<DosFindEntry> dos_find(std::string_view pattern, bool with_dirs) {
  size_t cut = pattern.size();
  while (cut > 0 && !is_sep(pattern[cut - 1]) && !(cut == 2 && pattern[1] == ':')) --cut;
  std::string dir(pattern.substr(0, cut));
  std::string last(pattern.substr(cut));
  if (dir.empty() || (dir.size() == 2 && dir[1] == ':')) dir += '.';
  std::vector<DosFindEntry> out;
  auto r = detail::dos_resolve(dir);
  std::error_code ec;
  if (!r || last.empty() || !fs::is_directory(r->host, ec) || !detail::dos_lies_inside(*r, r->host))
    return out;

  // DOS name -> the host file shown for it (the first in byte order).
  std::map<std::string, fs::path> shown;
  for (fs::directory_iterator it(r->host, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!valid_83(name)) continue;
    // A link shows only when what it leads to lies inside the drive.
    std::error_code link_ec;
    if (it->is_symlink(link_ec) && !detail::dos_lies_inside(*r, it->path())) continue;
    auto [pos, fresh] = shown.try_emplace(detail::dos_fold(name), it->path());
    if (!fresh && it->path() < pos->second) pos->second = it->path();
  }
  // The program's files of the layer under C:'s root, where the directory has none of the name.
  for (detail::LayerEntry& e : detail::dos_layer_entries(*r))
    if (valid_83(e.dos_name)) shown.try_emplace(e.dos_name, std::move(e.host));
  const std::string pattern11 = padded_11(last);
  for (const auto& [dos_name, host] : shown) {  // map order: sorted by DOS name
    if (!matches(pattern11, dos_name)) continue;
    struct stat st {};
    if (::stat(host.c_str(), &st) != 0) continue;
    bool directory = S_ISDIR(st.st_mode);
    if (!(S_ISREG(st.st_mode) || (directory && with_dirs))) continue;
    DosFindEntry e;
    e.name = dos_name;
    e.size = directory ? 0 : static_cast<uint32_t>(std::min<long long>(st.st_size, 0xFFFFFFFFLL));
    e.directory = directory;
    pack_time(st.st_mtim.tv_sec, e.date, e.time);
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace ny92::platform
