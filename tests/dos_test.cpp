// DOS paths on the host: the drive map, case-insensitive lookup, refusals, not-ready drives,
// current directories, directory search and free space.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cctype>
#include <ctime>

#include "host_temp_dir.h"
#include "platform/dos.h"

using namespace ny92::platform;
using ny92::test::TempDir;

namespace {

// Turns DOS names into host paths and checks the result against files planted in a temporary home,
// both by the path returned and by what the file calls then do. The critical handler appends its
// codes to this list, which lets a test tell a plain refusal, with no code, from a drive that is
// not ready. Drive map, current drive, current directories and faults belong to the DOS layer and
// not to the fixture, so SetUp starts with dos_init, and tests that need more drives call it
// again.
std::vector<int> critical_codes;
void record_critical(int code) { critical_codes.push_back(code); }

class DosPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    // The list outlives the fixture and would carry codes over from an earlier test.
    critical_codes.clear();
    // Installed before dos_init so that a code raised there would be recorded too.
    dos_set_critical_handler(record_critical);
    ASSERT_TRUE(dos_init(home.path(), ""));
  }
  void TearDown() override { dos_set_critical_handler(nullptr); }

  // The host path relative to the home, or "<none>".
  std::string host_of(std::string_view dos_path) {
    // Works on the text of the path alone, so it also serves names that do not exist, such as
    // "NODIR/X.TXT".
    auto p = dos_host_path(dos_path);
    return p ? p->lexically_relative(home.path()).generic_string() : "<none>";
  }

  TempDir home;
};

// Components that exist come back in the host's spelling, and missing ones in upper case:
// "C:\\RETURNS\\new.ny2" gives "returns/NEW.NY2". Both kinds of slash separate components, and "."
// and ".." are resolved as long as they stay below the root.
TEST_F(DosPaths, NamesMatchHostEntriesWhateverTheirCase) {
  home.put("Jones.ny2", "j");
  home.put("returns/Smith.NY2", "s");
  std::filesystem::create_directories(home.path() / "Tax/Sub");
  struct TestCase {
    const char* dos;
    const char* host;
  } cases[] = {
      {"C:\\JONES.NY2", "Jones.ny2"},
      {"jones.ny2", "Jones.ny2"},
      {"c:/RETURNS/smith.ny2", "returns/Smith.NY2"},
      {"\\returns\\..\\JONES.NY2", "Jones.ny2"},
      {"C:\\.\\RETURNS\\.\\SMITH.NY2", "returns/Smith.NY2"},
      {"C:\\TAX\\SUB\\", "Tax/Sub"},
      {"C:\\RETURNS\\new.ny2", "returns/NEW.NY2"},      // missing last component: upper case
      {"C:\\nodir\\x.txt", "NODIR/X.TXT"},              // missing directory too
      {"C:", "."},
      {"C:\\", "."},
  };
  for (const auto& c : cases) EXPECT_EQ(host_of(c.dos), c.host) << c.dos;
  EXPECT_TRUE(critical_codes.empty());
}

TEST_F(DosPaths, PathsLeavingTheDriveOrNamingHostPathsAreRefused) {
  home.put("A/B.TXT", "x");
  std::string host_abs = (home.path() / "A/B.TXT").string();
  // The refusals cover climbing above the root, a leading forward slash without a drive,
  // wildcards, a drive that is not a letter, and the empty name. "C:\\A\\..\\..\\ETC" goes down
  // one level and up two.
  const char* cases[] = {"C:\\..", "..\\X", "C:\\A\\..\\..\\ETC", "\\..\\A", "/etc/passwd",
                         host_abs.c_str(), "C:\\A\\B*.TXT", "C:\\A?.TXT", "1:\\X", ""};
  for (const char* c : cases) {
    EXPECT_EQ(host_of(c), "<none>") << c;
    EXPECT_FALSE(dos_exists(c)) << c;
    // Opened for writing, because a name that got through would leave a file behind for the
    // listing below to show.
    EXPECT_EQ(dos_fopen(c, "w"), nullptr) << c;
  }
  EXPECT_TRUE(critical_codes.empty()) << "refusals are not hardware errors";
  EXPECT_EQ(home.list(), (std::vector<std::string>{"A"})) << "nothing was created";
}

// Upper case sorts before lower case in bytes, so "JONES.NY2" comes ahead of "Jones.Ny2" and
// "jones.ny2". The test needs a host file system that keeps the three names apart.
TEST_F(DosPaths, FoldCollisionsResolveToTheFirstHostNameInByteOrder) {
  home.put("jones.ny2", "lower");
  home.put("Jones.Ny2", "mixed");
  home.put("JONES.NY2", "upper!");
  EXPECT_EQ(host_of("C:\\jones.ny2"), "JONES.NY2");
  auto found = dos_find("C:\\*.NY2");
  // Three host files fold to one DOS name and are listed once. The winner is the one with six
  // bytes, so its size identifies it.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].name, "JONES.NY2");
  EXPECT_EQ(found[0].size, 6u) << "size of the file the name resolves to";
  DosStream* s = dos_fopen("jOnEs.Ny2", "rb");
  ASSERT_NE(s, nullptr);
  char buf[16] = {};
  EXPECT_EQ(dos_fread(buf, 1, sizeof buf, s), 6u);
  EXPECT_STREQ(buf, "upper!");
  dos_fclose(s);
}

// The rule holds for files, handles, directories and rename targets alike. The existing "returns"
// keeps its own case, since it is matched and not created.
TEST_F(DosPaths, CreatedNamesAreUpperCase) {
  home.put("returns/keep.txt", "");
  DosStream* s = dos_fopen("c:\\new.txt", "w");
  ASSERT_NE(s, nullptr);
  dos_fclose(s);
  int h = dos_creat("returns\\temp!.s92");
  ASSERT_GE(h, 5);
  dos_close(h);
  EXPECT_TRUE(dos_mkdir("c:\\work"));
  EXPECT_TRUE(dos_rename("returns\\keep.txt", "returns\\kept.bny"));
  EXPECT_EQ(home.list(), (std::vector<std::string>{"NEW.TXT", "WORK", "returns"}));
  EXPECT_EQ(home.list("returns"), (std::vector<std::string>{"KEPT.BNY", "TEMP!.S92"}));
}

TEST_F(DosPaths, RenameRefusesAnExistingTargetAndOtherDrives) {
  std::filesystem::create_directories(home.path() / "other");
  // A relative directory in the map is taken from the home, not from the process's working
  // directory.
  ASSERT_TRUE(dos_init(home.path(), "D=other"));
  home.put("JONES.NY2", "new");
  home.put("jones.bny", "old");
  struct TestCase {
    const char* from;
    const char* to;
    bool ok;
  } cases[] = {
      {"JONES.NY2", "JONES.BNY", false},  // exists under another case
      {"MISSING.NY2", "X.NY2", false},
      {"JONES.NY2", "D:\\JONES.NY2", false},  // another drive
      {"JONES.NY2", "NOSUCH\\JONES.NY2", false},
      {"JONES.NY2", "JONES.$$$", true},
  };
  // The successful row has to come last, because it moves away the source that the others use.
  for (const auto& c : cases) EXPECT_EQ(dos_rename(c.from, c.to), c.ok) << c.from << " -> " << c.to;
  EXPECT_EQ(home.get("jones.bny"), "old");
  EXPECT_EQ(home.get("JONES.$$$"), "new");
  EXPECT_FALSE(home.has("JONES.NY2"));
}

TEST_F(DosPaths, UnlinkMkdirRmdir) {
  home.put("A.TXT", "x");
  home.put("FULL/B.TXT", "y");
  EXPECT_FALSE(dos_unlink("FULL")) << "a directory is not a file";
  EXPECT_TRUE(dos_unlink("a.txt"));
  EXPECT_FALSE(dos_unlink("a.txt"));
  EXPECT_FALSE(dos_mkdir("full")) << "exists";
  EXPECT_FALSE(dos_rmdir("full")) << "not empty";
  EXPECT_TRUE(dos_mkdir("EMPTY"));
  // A directory cannot be removed while it is current, so the test steps in for the refusal and
  // back to the root for the removal.
  ASSERT_TRUE(dos_chdir("EMPTY"));
  EXPECT_FALSE(dos_rmdir("\\EMPTY")) << "the current directory stays";
  ASSERT_TRUE(dos_chdir("\\"));
  EXPECT_TRUE(dos_rmdir("empty"));
  EXPECT_FALSE(dos_rmdir("C:\\")) << "the root stays";
  EXPECT_TRUE(dos_is_directory("FULL"));
  EXPECT_FALSE(dos_is_directory("FULL\\B.TXT"));
}

TEST_F(DosPaths, DriveMapFromTheSpecText) {
  for (const char* d : {"floppy", "data", "elsewhere"}) std::filesystem::create_directories(home.path() / d);
  home.put("floppy/A.TXT", "");
  home.put("data/D.TXT", "");
  home.put("elsewhere/C.TXT", "");
  // Spaces around a pair are ignored, and the drive letter may be in either case.
  ASSERT_TRUE(dos_init(home.path(), " a=floppy , D=data"));
  EXPECT_EQ(host_of("a:\\A.TXT"), "floppy/A.TXT");
  EXPECT_EQ(host_of("D:D.TXT"), "data/D.TXT");
  EXPECT_EQ(host_of("C:\\FLOPPY"), "floppy") << "the home is still C:";
  EXPECT_EQ(dos_drive_root('d'), home.path() / "data");
  EXPECT_FALSE(dos_drive_root('B'));

  // An entry for C: takes the place of the home directory, so FLOPPY is no longer found there.
  ASSERT_TRUE(dos_init(home.path(), "C=elsewhere,E=" + (home.path() / "data").string()));
  EXPECT_TRUE(dos_exists("C:\\C.TXT"));
  EXPECT_FALSE(dos_exists("C:\\FLOPPY"));
  EXPECT_TRUE(dos_exists("E:\\D.TXT")) << "an absolute host directory is taken as it is";

  // A malformed pair makes the result false but does not stop the others from being mapped, so
  // false does not mean that the map is empty.
  EXPECT_FALSE(dos_init(home.path(), "A=,X,1=data,AB=data,D=data")) << "malformed pairs";
  EXPECT_TRUE(dos_exists("D:\\D.TXT")) << "the good pair is still mapped";
  EXPECT_FALSE(dos_drive_root('A'));
}

// A mapped drive whose directory is missing and a drive that is not mapped look the same to
// callers: the call fails and the handler gets code 2.
TEST_F(DosPaths, UnmappedOrMissingDrivesAreNotReady) {
  ASSERT_TRUE(dos_init(home.path(), "B=gone"));  // mapped, directory missing
  struct Op {
    const char* name;
    // A plain function pointer is enough, since the lambdas capture nothing; the result is true
    // when the operation succeeded.
    bool (*run)(const std::string& drive);
  } ops[] = {
      {"fopen", [](const std::string& d) { return dos_fopen(d + "\\X.TXT", "w") != nullptr; }},
      {"creat", [](const std::string& d) { return dos_creat(d + "\\X.TXT") >= 0; }},
      {"exists", [](const std::string& d) { return dos_exists(d + "\\X.TXT"); }},
      {"host_path", [](const std::string& d) { return dos_host_path(d + "X").has_value(); }},
      {"find", [](const std::string& d) { return !dos_find(d + "\\*.*").empty(); }},
      {"chdir", [](const std::string& d) { return dos_chdir(d + "\\"); }},
      {"curdir", [](const std::string& d) {
         std::string dir;
         // Drives count from 1 here, with 0 for the current one, so B: is 2.
         return dos_get_curdir(std::toupper(d[0]) - 'A' + 1, dir);
       }},
      {"space", [](const std::string& d) {
         int64_t f = 0, t = 0;
         return dos_disk_space(std::toupper(d[0]) - 'A' + 1, f, t);
       }},
  };
  for (std::string drive : {"B:", "E:", "e:"})
    for (const auto& op : ops) {
      critical_codes.clear();
      EXPECT_FALSE(op.run(drive)) << op.name << " on " << drive;
      // Compares the whole list, so an operation that reported the same failure twice would not
      // pass.
      EXPECT_EQ(critical_codes, std::vector<int>{2}) << op.name << " on " << drive;
    }
  // dos_set_drive counts from 0, so E: is 4 here and would be 5 for dos_get_curdir.
  EXPECT_FALSE(dos_set_drive(4)) << "E: is not mapped";
  EXPECT_TRUE(dos_set_drive(1)) << "B: is mapped, even with its directory missing";
}

TEST_F(DosPaths, CurrentDirectoryPerDrive) {
  std::filesystem::create_directories(home.path() / "Tax/1992");
  std::filesystem::create_directories(home.path() / "disk/Sub");
  ASSERT_TRUE(dos_init(home.path(), "A=disk"));
  auto curdir = [](int drive) {
    // The question mark would show through if the call succeeded without setting the text.
    std::string d = "?";
    return dos_get_curdir(drive, d) ? d : "<fail>";
  };
  EXPECT_EQ(dos_get_drive(), 2);
  // The root reads as an empty text, and deeper directories have no leading backslash.
  EXPECT_EQ(curdir(0), "");
  ASSERT_TRUE(dos_chdir("tax\\1992"));
  // Reported in upper case although the host directory is "Tax".
  EXPECT_EQ(curdir(0), "TAX\\1992");
  EXPECT_EQ(curdir(3), "TAX\\1992");
  EXPECT_EQ(host_of("F.NY2"), "Tax/1992/F.NY2");
  ASSERT_TRUE(dos_chdir(".."));
  EXPECT_EQ(curdir(0), "TAX");
  EXPECT_FALSE(dos_chdir("MISSING"));
  EXPECT_FALSE(dos_chdir("C:\\..")) << "above the root";
  EXPECT_EQ(curdir(0), "TAX") << "unchanged by failures";

  ASSERT_TRUE(dos_chdir("A:SUB")) << "changes A:'s directory, not the current drive";
  EXPECT_EQ(dos_get_drive(), 2);
  EXPECT_EQ(curdir(1), "SUB");
  // Each drive keeps its own directory: after the switch a bare name goes to A:'s "Sub", while
  // "C:X.TXT" still goes to "Tax".
  ASSERT_TRUE(dos_set_drive(0));
  EXPECT_EQ(curdir(0), "SUB");
  EXPECT_EQ(host_of("X.TXT"), "disk/Sub/X.TXT");
  EXPECT_EQ(host_of("C:X.TXT"), "Tax/X.TXT") << "C: keeps its own directory";
  EXPECT_EQ(host_of("\\X.TXT"), "disk/X.TXT");

  ASSERT_TRUE(dos_init(home.path(), ""));
  EXPECT_EQ(dos_get_drive(), 2);
  EXPECT_EQ(curdir(0), "") << "dos_init returns to the root";
}

// A host modification time given in local time.
void set_mtime(const std::filesystem::path& p, int y, int mo, int d, int h, int mi, int s) {
  struct tm lt {};
  // struct tm counts years from 1900 and months from 0.
  lt.tm_year = y - 1900;
  lt.tm_mon = mo - 1;
  lt.tm_mday = d;
  lt.tm_hour = h;
  lt.tm_min = mi;
  lt.tm_sec = s;
  // Lets mktime decide whether summer time applies, so the hour given is the local hour wanted.
  lt.tm_isdst = -1;
  struct timespec times[2] = {{mktime(&lt), 0}, {mktime(&lt), 0}};
  // A failed ASSERT leaves just this helper; the calling test goes on.
  ASSERT_EQ(utimensat(AT_FDCWD, p.c_str(), times, 0), 0);
}

TEST_F(DosPaths, FindMatchesDosWildcardsOnValid83NamesSorted) {
  // The second half of the list does not fit the 8.3 form: a base over eight characters, two dots,
  // a four-letter extension, a space, a leading or trailing dot, and bytes outside ASCII. Such
  // files are left out even for "*.*".
  for (const char* f : {"smith.ny2", "JONES.NY2", "JONES.BNY", "README", "A.B", "X",
                        "longfilename.ny2", "a.b.c", "ABC.TOOL", "SPACE X.NY2", ".hidden",
                        "TRAIL.", "r\xc3\xa9sum\xc3\xa9.ny2"})
    home.put(f, "12345");
  std::filesystem::create_directories(home.path() / "SubDir.NY2");
  home.put("returns/Doe.NY2", "");
  struct TestCase {
    const char* pattern;
    // Adds directories to the matches, as "SUBDIR.NY2" shows; without it they are skipped.
    bool dirs;
    // A bare "*" matches names without an extension, while "*.*" and "?.*" take names with and
    // without one, so "X" is in all three lists.
    std::vector<std::string> names;
  } cases[] = {
      {"*.NY2", false, {"JONES.NY2", "SMITH.NY2"}},
      {"c:\\*.ny2", true, {"JONES.NY2", "SMITH.NY2", "SUBDIR.NY2"}},
      {"JONES.*", false, {"JONES.BNY", "JONES.NY2"}},
      {"?????.NY2", false, {"JONES.NY2", "SMITH.NY2"}},
      {"J*.N*", false, {"JONES.NY2"}},
      {"?.*", false, {"A.B", "X"}},
      {"*", false, {"README", "X"}},
      {"*.*", false, {"A.B", "JONES.BNY", "JONES.NY2", "README", "SMITH.NY2", "X"}},
      {"jones.ny2", false, {"JONES.NY2"}},
      {"C:\\RETURNS\\*.NY2", false, {"DOE.NY2"}},
      {"returns/*.*", false, {"DOE.NY2"}},
      {"C:\\NOSUCH\\*.*", false, {}},
      {"*.XYZ", false, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> got;
    for (const auto& e : dos_find(c.pattern, c.dirs)) got.push_back(e.name);
    EXPECT_EQ(got, c.names) << c.pattern;
  }
  EXPECT_TRUE(critical_codes.empty());
}

TEST_F(DosPaths, FindReportsSizeAndLocalDosDateTime) {
  home.put("JONES.NY2", std::string(1234, 'x'));
  set_mtime(home.path() / "JONES.NY2", 1992, 4, 15, 10, 30, 45);
  home.put("OLD.NY2", "");
  set_mtime(home.path() / "OLD.NY2", 1975, 6, 1, 12, 0, 0);  // before DOS dates begin
  auto found = dos_find("*.NY2");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].size, 1234u);
  EXPECT_FALSE(found[0].directory);
  // Years count from 1980 in the top bits, then month and day: 12, 4 and 15 pack to 6144 + 128 +
  // 15 = 6287.
  EXPECT_EQ(found[0].date, (12 << 9) | (4 << 5) | 15);
  // Seconds are stored in units of two, so 45 becomes 22 and the odd second is lost.
  EXPECT_EQ(found[0].time, (10 << 11) | (30 << 5) | 22);
  EXPECT_EQ(found[1].name, "OLD.NY2");
  EXPECT_EQ(found[1].date, (0 << 9) | (1 << 5) | 1) << "clamped to 01-01-80";
}

TEST_F(DosPaths, FreeSpaceIsClampedToSigned32Bits) {
  // Negative start values, so a call that left them unset would fail the range checks.
  int64_t free_bytes = -5, total = -5;
  ASSERT_TRUE(dos_disk_space(3, free_bytes, total));
  EXPECT_GE(free_bytes, 0);
  EXPECT_LE(free_bytes, 0x7FFFFFFF);
  EXPECT_GT(total, 0);
  EXPECT_LE(total, 0x7FFFFFFF);
  struct statvfs v {};
  ASSERT_EQ(statvfs(home.path().c_str(), &v), 0);
  // Depends on the machine: the exact figure is checked just when the host has more than 2 GiB
  // free.
  if (static_cast<unsigned long long>(v.f_bavail) * v.f_frsize > 0x7FFFFFFFULL) {
    EXPECT_EQ(free_bytes, 0x7FFFFFFF) << "a large host disk reads as the largest positive figure";
  }

  struct TestCase {
    // 0x80000000 is the first value that turns negative in 32 signed bits, so it is clamped like
    // 80 GiB, while 19999 and 0 pass unchanged.
    int64_t injected, expected;
  } cases[] = {{80LL << 30, 0x7FFFFFFF}, {0x80000000LL, 0x7FFFFFFF}, {19999, 19999}, {0, 0}};
  for (const auto& c : cases) {
    dos_faults().disk_free = c.injected;
    ASSERT_TRUE(dos_disk_space(0, free_bytes, total));
    EXPECT_EQ(free_bytes, c.expected) << c.injected;
    EXPECT_GE(static_cast<int32_t>(free_bytes), 0) << "stays positive as a signed 32-bit figure";
  }
  ASSERT_TRUE(dos_init(home.path(), ""));
  EXPECT_EQ(dos_faults().disk_free, -1) << "dos_init clears the faults";
}

}  // namespace
