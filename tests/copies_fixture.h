// A return in progress for the copy-table and swapping tests: the program's home on drive C:
// with the real catalogue and either the real NY92.S92 or one compiled from test screens, the
// work drive D: holding TEMP!.S92, the memory pool laid out as at start-up, and a fresh
// return whose main form is loaded.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "forms/reset.h"
#include "host_temp_dir.h"
#include "options/parms.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "platform/memory.h"
#include "platform/video.h"
#include "tools/VIDEO.h"
#include "tools/scnhdlr.h"
#include "forms/scnhdlr_load.h"
#include "screen/scrsrc.h"
#include "shell/begin1.h"
#include "shell/taxmenu.h"
#include "tools/ctools.h"

namespace ny92::testing {

inline std::string home_file(const char* name) {
  std::ifstream in(std::filesystem::path(NY92_BINARY_DIR) / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Screen source of `count` money fields, 20 to a page, field i labelled with its index.
inline std::string numbered_fields(int count) {
  std::string s;
  for (int i = 0; i < count; ++i) {
    if (i % 20 == 0) s += "page " + std::to_string(i / 20 + 1) + "\n";
    s += "field " + std::to_string(3 + i % 20) + " 10 $ 10 label=" + std::to_string(i) + "\n";
  }
  return s;
}

// NY92.S92 compiled from the given sources; other kinds get a page with one text.
inline std::string forms_file(const std::map<int, std::string>& kinds) {
  std::vector<scrsrc::SourceFile> src;
  for (int k = 1; k <= 18; ++k) {
    auto it = kinds.find(k);
    std::string body = it != kinds.end() ? it->second : "page 1\ntext 3 3 \"kind " + std::to_string(k) + "\"\n";
    src.push_back({"form" + std::to_string(k), "form " + std::to_string(k) + "\n" + body});
  }
  std::string bytes;
  std::vector<std::string> errors;
  EXPECT_TRUE(scrsrc::compile_forms(src, bytes, errors, false)) << (errors.empty() ? "" : errors[0]);
  return bytes;
}

// Test screens: main forms and attachments with every field numbered, a NYC-203 whose first
// six fields bind nycwho, nycay1, nycan1, nycafrom, nycato and nycmonths, and a LIST page.
inline std::string test_screens() {
  return forms_file({
      {1, numbered_fields(140)},
      {2, numbered_fields(88)},
      {3, numbered_fields(162)},
      {5, numbered_fields(32)},
      {6, numbered_fields(38)},
      {9, "page 1\nfield 3 10 B 1\nfield 4 10 Y 1\nfield 5 10 Y 1\nfield 6 10 A 8\n"
          "field 7 10 A 8\nfield 8 10 I 2\n"},
      {17, "page 1\nfield 3 10 A 40\nfield 4 10 $ 12\nfield 5 10 A 40\nfield 6 10 A 30\n"
           "field 6 50 $ 12\n"},
  });
}

class CopiesFixture : public ::testing::Test {
 protected:
  // screens: the bytes of NY92.S92 to install (default: the program's real file).
  void install(const std::string& screens) {
    namespace pf = ny92::platform;
    pf::set_backend(std::make_unique<pf::HeadlessBackend>());
    pf::video_reset({});
    set_default_colors('C');
    std::filesystem::create_directories(tmp.path() / "c");
    std::filesystem::create_directories(tmp.path() / "d");
    ASSERT_TRUE(pf::dos_init(tmp.path() / "c", "D=" + (tmp.path() / "d").string()));
    tmp.put("c/NYFORMS.S92", home_file("NYFORMS.S92"));
    tmp.put("c/NY92.S92", screens);
    reset_globals();
    ASSERT_EQ(init_forms(), 1);
    pf::mem_reset();
    alloc_space();
    new_str(d_work, "D:\\", sizeof d_work - 1);
    build_fname(tempname, sizeof tempname, d_work, "TEMP!", formext);
    tempmethod = 2;
    tempfl = 0;
  }
  void TearDown() override {
    if (tempfl > 0) platform::dos_close(tempfl);
    tempfl = 0;
    platform::dos_faults() = platform::DosFaults{};
    reset_globals();
  }

  // No catalogue, no return, and the form screens' label storage empty.
  static void reset_globals() {
    for (auto& f : form) f = table4{};
    reset_return();
    diskflag = 0;
    form_lblptr = form_lblbuff;
  }

  // A fresh return whose main form (1, 2 or 3) is loaded and blank, as a new return starts.
  void start_return(int kind) {
    zap_table4();
    ctr5 = 0;
    frminmem = datainbuff = 0;
    ASSERT_EQ(load_forms(kind), 1);
    init_input(kind);
    actforms[0] = table5{};
    actforms[0].aform = static_cast<uint8_t>(kind);
    actforms[0].copy = 1;
    new_str(actforms[0].suplabel, "   ", 3);
    fill(actforms[0].formid, ' ', 20);
  }

  // The status-line text now shown ("" when none), and the text of message n.
  static std::string shown() {
    std::string row = platform::screen_row(24).substr(2, 51);
    return row.substr(0, row.find_last_not_of(' ') + 1);
  }
  static std::string text_of(int n) { return msg_text[n] + 1; }
  static void clear_message() {
    clear_status_line();
    errflag = 0;
  }

  // The host file TEMP!.S92 on the work drive ("" when missing) and whether it exists.
  std::string temp_file() const { return tmp.get("d/TEMP!.S92"); }
  bool temp_exists() const { return tmp.has("d/TEMP!.S92"); }

  ny92::test::TempDir tmp;
};

}  // namespace ny92::testing
