// A fresh host directory for one test, removed with everything in it afterwards, and small
// helpers to put and read host files there. A process that ends through exit() (a death test
// child, a fatal stop) still removes the directories it made itself.
#pragma once
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace ny92::test {

class TempDir {
 public:
  TempDir() {
    static std::atomic<int> serial{0};
    path_ = std::filesystem::temp_directory_path() /
            ("ny92-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    live().push_back({path_, ::getpid()});
    static bool registered = std::atexit(remove_live) == 0;
    (void)registered;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    auto& l = live();
    l.erase(std::remove_if(l.begin(), l.end(), [&](const Live& e) { return e.path == path_; }),
            l.end());
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes bytes to a host file below the directory, creating its parent directories.
  void put(const std::string& rel, const std::string& bytes) const {
    auto p = path_ / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  // The bytes of a host file below the directory ("" when missing).
  std::string get(const std::string& rel) const {
    std::ifstream in(path_ / rel, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool has(const std::string& rel) const { return std::filesystem::exists(path_ / rel); }
  // The exact host names in a directory below this one, sorted.
  std::vector<std::string> list(const std::string& rel = "") const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_ / rel))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  // Directories not yet removed, with the process that made them (a forked child inherits
  // the list but must leave its parent's directories alone).
  struct Live {
    std::filesystem::path path;
    pid_t owner;
  };
  static std::vector<Live>& live() {
    static std::vector<Live> dirs;
    return dirs;
  }
  static void remove_live() {
    std::error_code ec;
    for (const Live& e : live())
      if (e.owner == ::getpid()) std::filesystem::remove_all(e.path, ec);
  }

  std::filesystem::path path_;
};

}  // namespace ny92::test
