// The returns directory in a temporary home: the real catalogue, form screens and menu screens
// on drive C:, the work drive D:, returns on E:\RETURNS and spare drives F: and G:, small
// ".NY2" files written from their header bytes with chosen file times, and a headless
// backend that runs a hook before handing out each key (to change the disk behind the
// program's back) and keeps the screen it showed at each key wait.
#pragma once
#include <gtest/gtest.h>
#include <utime.h>

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "copies_fixture.h"
#include "files/change.h"
#include "files/save.h"
#include "platform/keyboard.h"
#include "screen/keycodes.h"
#include "screen/scnhdlr_disp.h"
#include "screen/scnhdlr_keys.h"

namespace ny92::testing {

// A saved return's bytes: the H record (length 41, "H", date, time, description blank-padded
// to 25), then the S record with an empty carried-results block.
inline std::string ny2_bytes(const std::string& desc, const std::string& date = "04/15/92",
                             const std::string& time = "10:30") {
  std::string s("\x29\x00H", 3);
  s += (date + std::string(8, ' ')).substr(0, 8);
  s += (time + std::string(5, ' ')).substr(0, 5);
  s += (desc + std::string(25, ' ')).substr(0, 25);
  s += std::string("\x03\x00S", 3) + std::string(146, '\0');
  return s;
}

// Local time of a date and time as a host time.
inline time_t local_time(int year, int month, int day, int hour = 12, int minute = 0) {
  struct tm t {};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

class HookBackend : public platform::HeadlessBackend {
 public:
  bool next_key(int timeout_ms, platform::KeyPair& out) override {
    if (pending() > 0) {
      if (hook) hook(taken);
      ++taken;
      snaps.push_back(platform::screen_text());
    }
    return HeadlessBackend::next_key(timeout_ms, out);
  }
  std::function<void(int)> hook;  // called with the number of keys handed out before
  int taken = 0;
  std::vector<std::string> snaps;  // the screen at each key wait, as text
};

class ChangeFixture : public CopiesFixture {
 protected:
  void SetUp() override {
    install(home_file("NY92.S92"));
    tmp.put("c/NYSCRN1.S92", home_file("NYSCRN1.S92"));
    for (const char* d : {"e/RETURNS", "f", "g"}) std::filesystem::create_directories(tmp.path() / d);
    std::string drives = "D=" + (tmp.path() / "d").string() + ",E=" + (tmp.path() / "e").string() +
                         ",F=" + (tmp.path() / "f").string() + ",G=" + (tmp.path() / "e/RETURNS").string();
    ASSERT_TRUE(platform::dos_init(tmp.path() / "c", drives));
    platform::dos_set_critical_handler(errhdlr);
    auto b = std::make_unique<HookBackend>();
    backend = b.get();
    platform::set_backend(std::move(b));
    platform::keyboard_reset();
    clear_key();
    page_adv = 0;
    menufld = 0;
    new_str(screen, menuscr, sizeof screen - 1);
    ASSERT_EQ(load_forms(0), 1);
    new_str(d_returns, "E:\\RETURNS", sizeof d_returns - 1);
    new_str(sort_yn, "2", 1);
    new_str(display_desc, "Y", 1);
    sort_dir = 1;
    dir_ctr = 0;
    err_code = 255;
  }

  // Writes a return into E:\RETURNS (host name as given) dated `when`.
  void put_return(const std::string& host_name, const std::string& desc, time_t when = 0,
                  const std::string& rel_dir = "e/RETURNS") {
    put_file(rel_dir + "/" + host_name, ny2_bytes(desc), when);
  }
  void put_file(const std::string& rel, const std::string& bytes, time_t when = 0) {
    tmp.put(rel, bytes);
    if (when) {
      struct utimbuf t {when, when};
      ::utime((tmp.path() / rel).c_str(), &t);
    }
  }

  // Runs the keys through f, which must take them all.
  template <class F>
  int run(const std::string& keys, F f) {
    backend->snaps.clear();
    backend->taken = 0;
    backend->push_script(keys);
    int result = f();
    EXPECT_EQ(backend->pending(), 0u) << keys << ": keys left over";
    return result;
  }

  // The names of the table in order, and the marks of its rows.
  static std::vector<std::string> names() {
    std::vector<std::string> n;
    for (int i = 0; i < dir_ctr; ++i) n.push_back(dir[i].filename);
    return n;
  }
  static std::string marks(int n) { return std::string(sel, n); }

  // Cells of a screen row from column `from` to `to` (1-based) of a snapshot, or of the screen.
  static std::string cells(const std::string& snap, int row, int from, int to) {
    // The snapshot is UTF-8; the list's cells are ASCII, so count code points.
    std::string line;
    size_t start = 0;
    for (int r = 1; r < row; ++r) start = snap.find('\n', start) + 1;
    line = snap.substr(start, snap.find('\n', start) - start);
    std::string out;
    int col = 1;
    for (size_t i = 0; i < line.size(); ++col) {
      size_t len = 1;
      unsigned char c = static_cast<unsigned char>(line[i]);
      if (c >= 0xF0) len = 4;
      else if (c >= 0xE0) len = 3;
      else if (c >= 0xC0) len = 2;
      if (col >= from && col <= to) out += line.substr(i, len);
      i += len;
    }
    return out;
  }
  static std::string screen_cells(int row, int from, int to) {
    return cells(platform::screen_text(), row, from, to);
  }

  HookBackend* backend = nullptr;
};

}  // namespace ny92::testing
