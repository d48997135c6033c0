// Symbolic links inside a drive's directory: opening or creating a file never follows a link
// in its last component, and never goes through a directory that leads out of the drive; such
// a name behaves as a file that cannot be opened, and the file outside stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host_temp_dir.h"
#include "platform/dos.h"

using namespace ny92::platform;
using ny92::test::TempDir;
namespace fs = std::filesystem;

namespace {

class DosSymlinks : public ::testing::Test {
 protected:
  void SetUp() override {
    home.put("c/KEEP", "");
    home.put("outside/SECRET.TXT", "OUTSIDE");
    fs::create_directories(home.path() / "outside/dir");
    ASSERT_TRUE(dos_init(home.path() / "c", ""));
  }
  void TearDown() override { dos_init(home.path(), ""); }
  fs::path out(const std::string& rel) const { return home.path() / "outside" / rel; }
  TempDir home;
};

// Every way a file is opened or created, on a name that must not be opened.
void expect_refused_everywhere(const TempDir& home, const std::string& name, const std::string& outside_file) {
  for (const char* mode : {"r", "rb", "r+b", "w", "wb", "w+b", "a", "a+b"}) {
    DosStream* s = dos_fopen(name, mode);
    EXPECT_EQ(s, nullptr) << name << " opened with " << mode;
    if (s) {
      dos_fputs("INSIDE", s);
      dos_fclose(s);
    }
  }
  for (bool write : {false, true}) {
    int h = dos_open(name, write);
    EXPECT_LT(h, 0) << name << (write ? " opened for writing" : " opened for reading");
    if (h >= 0) dos_close(h);
  }
  int h = dos_creat(name);
  EXPECT_LT(h, 0) << name << " created";
  if (h >= 0) {
    dos_write(h, "INSIDE", 6);
    dos_close(h);
  }
  if (!outside_file.empty()) {
    EXPECT_EQ(home.get("outside/" + outside_file), "OUTSIDE") << name;
  }
}

TEST_F(DosSymlinks, LinksOutOfTheDriveAreNeverFollowed) {
  // A link as the file itself: to a file outside, to a missing name outside, to a device.
  fs::create_symlink(out("SECRET.TXT"), home.path() / "c/TEMP!.S92");
  fs::create_symlink(out("MISSING.TXT"), home.path() / "c/NAME.$$$");
  // A directory on the way that leads out of the drive.
  fs::create_symlink(out("dir"), home.path() / "c/RETURNS");
  home.put("outside/dir/JONES.NY2", "OUTSIDE");

  expect_refused_everywhere(home, "C:\\TEMP!.S92", "SECRET.TXT");
  expect_refused_everywhere(home, "C:\\NAME.$$$", "");
  EXPECT_FALSE(fs::exists(out("MISSING.TXT"))) << "nothing created outside through a dangling link";
  expect_refused_everywhere(home, "C:\\RETURNS\\JONES.NY2", "dir/JONES.NY2");
  expect_refused_everywhere(home, "C:\\RETURNS\\NEW.NY2", "");
  EXPECT_FALSE(fs::exists(out("dir/NEW.NY2")));
  // The drive's root itself may be reached through a link: its files open as ever.
  ASSERT_TRUE(dos_init(home.path(), "D=" + (home.path() / "droot").string()));
  fs::create_symlink(home.path() / "c", home.path() / "droot");
  int h = dos_creat("D:\\PLAIN.TXT");
  EXPECT_GE(h, 0) << "a plain file in a drive mapped through a link";
  if (h >= 0) dos_close(h);
  EXPECT_TRUE(fs::exists(home.path() / "c/PLAIN.TXT"));
}

TEST_F(DosSymlinks, LinksThatStayInsideTheDriveStillReachTheirDirectories) {
  home.put("c/REAL/F.TXT", "IN");
  fs::create_symlink(home.path() / "c/REAL", home.path() / "c/ALIAS");
  DosStream* s = dos_fopen("C:\\ALIAS\\F.TXT", "rb");
  ASSERT_NE(s, nullptr) << "a directory link that stays inside the drive";
  EXPECT_EQ(dos_fgetc(s), 'I');
  dos_fclose(s);
  // A link as the last component is refused even when it points inside.
  fs::create_symlink(home.path() / "c/REAL/F.TXT", home.path() / "c/LINK.TXT");
  EXPECT_EQ(dos_fopen("C:\\LINK.TXT", "rb"), nullptr);
  EXPECT_LT(dos_open("C:\\LINK.TXT", false), 0);
  // Plain files keep every mode.
  s = dos_fopen("C:\\NEW.TXT", "w");
  ASSERT_NE(s, nullptr);
  dos_fputs("A\n", s);
  dos_fclose(s);
  EXPECT_EQ(home.get("c/NEW.TXT"), "A\r\n");
}

}  // namespace
