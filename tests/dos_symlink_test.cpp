// Symbolic links inside a drive's directory: opening or creating a file never follows a link
// in its last component, and never goes through a directory that leads out of the drive; such
// a name behaves as a file that cannot be opened, and the file outside stays as it was. The
// same holds for deleting, renaming, making and removing directories, listing, looking up and
// entering a directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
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

// Every host entry below a directory with what it holds (a directory as "<dir>", a link as
// "-> target"), so that any change outside shows.
std::map<std::string, std::string> snapshot(const TempDir& home, const fs::path& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    std::string rel = fs::relative(e.path(), home.path()).string();
    if (e.is_symlink()) out[rel] = "-> " + fs::read_symlink(e.path()).string();
    else if (e.is_directory()) out[rel] = "<dir>";
    else out[rel] = home.get(rel);
  }
  return out;
}

TEST_F(DosSymlinks, NoChangeListingOrLookupGoesThroughALinkOutOfTheDrive) {
  fs::create_symlink(out("dir"), home.path() / "c/SUB");
  home.put("outside/dir/X.NY2", "OUTSIDE");
  home.put("outside/dir/Y.NY2", "OUTSIDE");
  fs::create_directories(out("dir/D"));
  fs::create_symlink(out("SECRET.TXT"), home.path() / "c/LINK.NY2");
  const auto before = snapshot(home, out(""));
  const auto inside_before = home.get("c/KEEP");

  const std::vector<std::pair<const char*, std::function<bool()>>> refused = {
      {"unlink", [] { return dos_unlink("C:\\SUB\\X.NY2"); }},
      {"rename out of", [] { return dos_rename("C:\\SUB\\X.NY2", "C:\\MOVED.NY2"); }},
      {"rename into", [] { return dos_rename("C:\\KEEP", "C:\\SUB\\NEW.NY2"); }},
      {"rename a directory out of", [] { return dos_rename("C:\\SUB\\D", "C:\\D"); }},
      {"replace out of", [] { return dos_replace("C:\\SUB\\X.NY2", "C:\\MOVED.NY2"); }},
      {"replace into", [] { return dos_replace("C:\\KEEP", "C:\\SUB\\X.NY2"); }},
      {"exchange", [] { return dos_exchange("C:\\KEEP", "C:\\SUB\\X.NY2"); }},
      {"exchange both outside", [] { return dos_exchange("C:\\SUB\\X.NY2", "C:\\SUB\\Y.NY2"); }},
      {"mkdir", [] { return dos_mkdir("C:\\SUB\\NEWDIR"); }},
      {"rmdir", [] { return dos_rmdir("C:\\SUB\\D"); }},
      {"exists of a file", [] { return dos_exists("C:\\SUB\\X.NY2"); }},
      {"exists of the directory", [] { return dos_exists("C:\\SUB"); }},
      {"exists of a directory below", [] { return dos_exists("C:\\SUB\\D"); }},
      {"is_directory", [] { return dos_is_directory("C:\\SUB"); }},
      {"chdir", [] { return dos_chdir("C:\\SUB"); }},
      {"chdir below", [] { return dos_chdir("C:\\SUB\\D"); }},
      {"find in", [] { return !dos_find("C:\\SUB\\*.*", true).empty(); }},
      {"find the link", [] { return !dos_find("C:\\SU*.*", true).empty(); }},
      {"exists of a link to a file outside", [] { return dos_exists("C:\\LINK.NY2"); }},
      {"find a link to a file outside", [] { return !dos_find("C:\\LINK.*").empty(); }},
  };
  for (const auto& [what, call] : refused) {
    EXPECT_FALSE(call()) << what;
    EXPECT_EQ(snapshot(home, out("")), before) << what << " changed the outside directory";
    EXPECT_EQ(home.get("c/KEEP"), inside_before) << what;
    EXPECT_TRUE(fs::is_regular_file(home.path() / "c/KEEP")) << what;
  }
  std::string cwd = "?";
  ASSERT_TRUE(dos_get_curdir(3, cwd));
  EXPECT_EQ(cwd, "") << "the current directory stays at the root";
  EXPECT_FALSE(home.has("c/MOVED.NY2"));
  EXPECT_FALSE(home.has("c/D"));
  // Removing the link itself stays inside the drive: the outside is untouched.
  ASSERT_TRUE(dos_rename("C:\\SUB", "C:\\SUB2")) << "the link is an entry of the drive";
  EXPECT_EQ(snapshot(home, out("")), before);
}

TEST_F(DosSymlinks, ChangesThroughALinkBetweenDirectoriesOfTheDriveStillWork) {
  home.put("c/REAL/F.TXT", "IN");
  home.put("c/REAL/G.TXT", "G");
  fs::create_symlink(home.path() / "c/REAL", home.path() / "c/ALIAS");
  EXPECT_TRUE(dos_exists("C:\\ALIAS\\F.TXT"));
  EXPECT_TRUE(dos_exists("C:\\ALIAS"));
  EXPECT_TRUE(dos_is_directory("C:\\ALIAS"));
  auto found = dos_find("C:\\ALIAS\\*.TXT");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].name, "F.TXT");
  EXPECT_EQ(dos_find("C:\\AL*.*", true).size(), 1u) << "the link is listed as a directory";
  EXPECT_TRUE(dos_mkdir("C:\\ALIAS\\NEW"));
  EXPECT_TRUE(fs::is_directory(home.path() / "c/REAL/NEW"));
  EXPECT_TRUE(dos_rmdir("C:\\ALIAS\\NEW"));
  EXPECT_FALSE(home.has("c/REAL/NEW"));
  EXPECT_TRUE(dos_rename("C:\\ALIAS\\F.TXT", "C:\\ALIAS\\H.TXT"));
  EXPECT_EQ(home.get("c/REAL/H.TXT"), "IN");
  EXPECT_TRUE(dos_exchange("C:\\ALIAS\\H.TXT", "C:\\REAL\\G.TXT"));
  EXPECT_EQ(home.get("c/REAL/H.TXT"), "G");
  EXPECT_TRUE(dos_replace("C:\\ALIAS\\H.TXT", "C:\\KEEP"));
  EXPECT_EQ(home.get("c/KEEP"), "G");
  EXPECT_TRUE(dos_unlink("C:\\ALIAS\\G.TXT"));
  EXPECT_FALSE(home.has("c/REAL/G.TXT"));
  ASSERT_TRUE(dos_chdir("C:\\ALIAS"));
  std::string cwd;
  ASSERT_TRUE(dos_get_curdir(3, cwd));
  EXPECT_EQ(cwd, "ALIAS");
  EXPECT_FALSE(dos_rmdir("C:\\ALIAS")) << "the current directory";
  // A link that leads out of the drive, as the last component, is removed as a link.
  ASSERT_TRUE(dos_chdir("C:\\"));
  fs::create_symlink(out("SECRET.TXT"), home.path() / "c/LINK.TXT");
  EXPECT_TRUE(dos_unlink("C:\\LINK.TXT"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(home.path() / "c/LINK.TXT")));
  EXPECT_EQ(home.get("outside/SECRET.TXT"), "OUTSIDE");
}

}  // namespace
