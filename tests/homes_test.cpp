// The two homes: which directory holds the user's files (NY92_HOME, XDG_DATA_HOME, the
// fallback under HOME), its making on first use and the refusals when it cannot be used,
// where the program's own files are found (a build, an installed tree), the files an earlier
// version left beside the executable, and the program's start-up refusal as a user sees it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "host_temp_dir.h"
#include "platform/homes.h"

using namespace ny92::platform;
using ny92::test::TempDir;
namespace fs = std::filesystem;

namespace {

TEST(Homes, TheUserDirectoryComesFromNy92HomeThenXdgThenHome) {
  struct TestCase {
    HomeEnv env;
    fs::path dir;
  } cases[] = {
      {{"/data/mine", "/x", "/home/a", "/cwd"}, "/data/mine"},
      {{"rel/dir", "", "/home/a", "/cwd"}, "/cwd/rel/dir"},
      {{"../up", "", "/home/a", "/cwd/sub"}, "/cwd/up"},
      {{"", "/xdg/data", "/home/a", "/cwd"}, "/xdg/data/ny92"},
      {{"", "/xdg/data/", "/home/a", "/cwd"}, "/xdg/data/ny92"},
      {{"", "relative/xdg", "/home/a", "/cwd"}, "/home/a/.local/share/ny92"},  // not valid: passed over
      {{"", "", "/home/a", "/cwd"}, "/home/a/.local/share/ny92"},
      {{"", "", "/home/a/", "/cwd"}, "/home/a/.local/share/ny92"},
      {{"", "", "", "/cwd"}, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(user_dir_of(c.env), c.dir) << c.env.ny92_home << "|" << c.env.xdg_data_home << "|" << c.env.home;
}

TEST(Homes, TheUserDirectoryIsMadeOnFirstUseAndPrivate) {
  TempDir t;
  HomeEnv env{"", "", t.path().string(), t.path()};
  UserDir first = open_user_dir(env);
  ASSERT_EQ(first.error, "");
  EXPECT_EQ(first.dir, t.path() / ".local/share/ny92");
  EXPECT_TRUE(first.created);
  for (const fs::path& p : {t.path() / ".local", t.path() / ".local/share", first.dir}) {
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0) << p;
    EXPECT_EQ(st.st_mode & 0777, 0700u) << p;
  }
  UserDir again = open_user_dir(env);
  EXPECT_EQ(again.error, "");
  EXPECT_FALSE(again.created) << "only the first use makes it";

  // An existing directory is used as it is, its mode left alone.
  fs::create_directories(t.path() / "given");
  UserDir given = open_user_dir(HomeEnv{"given", "", "", t.path()});
  EXPECT_EQ(given.error, "");
  EXPECT_FALSE(given.created);
  EXPECT_EQ(given.dir, t.path() / "given");
}

TEST(Homes, ADirectoryThatCannotBeUsedIsRefusedWithItsReason) {
  TempDir t;
  t.put("file", "x");
  struct TestCase {
    HomeEnv env;
    const char* says;
  } cases[] = {
      {{(t.path() / "file").string(), "", "", t.path()}, "it is not a directory"},
      {{(t.path() / "file/sub/ny92").string(), "", "", t.path()}, "Not a directory"},
      {{"", "", "", t.path()}, "HOME is not set"},
  };
  for (const auto& c : cases) {
    UserDir u = open_user_dir(c.env);
    EXPECT_NE(u.error.find(c.says), std::string::npos) << u.error;
    EXPECT_EQ(u.error.find('\n'), std::string::npos) << "one line";
    if (!c.env.ny92_home.empty()) {
      EXPECT_NE(u.error.find(c.env.ny92_home), std::string::npos) << "names the directory: " << u.error;
      EXPECT_NE(u.error.find("NY92_HOME"), std::string::npos) << "says what to do: " << u.error;
    }
  }
  EXPECT_FALSE(t.has("file/sub"));
}

TEST(Homes, TheProgramFilesAreBesideTheExecutableOrInTheInstalledShare) {
  TempDir t;
  t.put("build/NYSCRN1.S92", "screens");
  t.put("build/ny92", "");
  t.put("prefix/bin/ny92", "");
  t.put("prefix/share/ny92/NYSCRN1.S92", "screens");
  t.put("bare/bin/ny92", "");
  EXPECT_EQ(program_files_dir(t.path() / "build"), t.path() / "build");
  EXPECT_EQ(program_files_dir(t.path() / "prefix/bin"), t.path() / "prefix/share/ny92");
  EXPECT_EQ(program_files_dir(t.path() / "bare/bin"), t.path() / "bare/bin") << "start-up then says not installed";
}

TEST(Homes, TheFilesOfAnEarlierVersionAreTheUsersOnly) {
  TempDir t;
  for (const char* name : {"SMITH.NY2", "jones.ny2", "SMITH.BNY", "NY92.OPT", "NY92.S92", "NYSCRN1.S92",
                           "NY201.P92", "EPSON9.DRV", "TEMP!.S92", "ny92", "CMakeCache.txt"})
    t.put(name, "x");
  t.put("PRINTS/SMITH.PDF", "%PDF");
  t.put("CMakeFiles/x", "");
  EXPECT_EQ(user_files_in(t.path()),
            (std::vector<std::string>{"NY92.OPT", "PRINTS", "SMITH.BNY", "SMITH.NY2", "jones.ny2"}));
  EXPECT_TRUE(user_files_in(t.path() / "missing").empty());
}

// The real program: a user's directory that cannot be made stops it before the screen is
// taken, with the reason on standard error and exit status 8; --version needs none.
TEST(HomesProgram, AnUnusableUserDirectoryStopsTheStartWithAClearError) {
  TempDir t;
  t.put("file", "x");
  auto run = [&](const std::string& home, const std::string& args) {
    std::string cmd = "cd '" + t.path().string() + "' && NY92_HOME='" + home + "' '" NY92_BINARY_DIR "/ny92' " +
                      args + " < /dev/null > out.txt 2> err.txt";
    int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  };
  EXPECT_EQ(run((t.path() / "file/ny92").string(), "--keys -"), 8);
  EXPECT_EQ(t.get("out.txt"), "") << "no screen was drawn";
  std::string err = t.get("err.txt");
  EXPECT_EQ(err.rfind("ny92: cannot make the directory for your returns \"" + (t.path() / "file/ny92").string(), 0), 0u) << err;
  EXPECT_NE(err.find("Not a directory; set NY92_HOME to a directory you can write\n"), std::string::npos) << err;

  EXPECT_EQ(run((t.path() / "file/ny92").string(), "--version"), 0);
  EXPECT_EQ(t.get("out.txt"), "ny92 " NY92_VERSION "\n");
}

// The real program copied with returns and options of an earlier version beside it, and a
// new user's directory: the first start names both directories under the main menu and lists
// the old files on standard error; nothing is moved or copied; the next start says nothing.
TEST(HomesProgram, TheFirstStartSaysWhereAnEarlierVersionsFilesAre) {
  TempDir t;
  const fs::path old = t.path() / "old";
  fs::create_directories(old);
  for (const char* name : {"ny92", "NYSCRN1.S92", "NYSCRN2.S92", "NYSCRN3.S92", "NY92.S92", "NYFORMS.S92"})
    fs::copy_file(fs::path(NY92_BINARY_DIR) / name, old / name);
  t.put("old/SMITH.NY2", "an old return");
  t.put("old/NY92.OPT", "old options");
  auto run = [&] {
    std::string cmd = "cd '" + t.path().string() + "' && NY92_HOME=new '" + (old / "ny92").string() +
                      "' --keys keys.txt > out.txt 2> err.txt";
    int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  };
  t.put("keys.txt", "");  // the main menu as it is drawn, then out of keys
  ASSERT_EQ(run(), 3);
  std::string screen = t.get("out.txt");
  EXPECT_NE(screen.find("Your returns, options and printed PDFs are kept in"), std::string::npos) << screen;
  EXPECT_NE(screen.find((t.path() / "new").string()), std::string::npos) << screen;
  EXPECT_NE(screen.find("Returns and options of an earlier version are still in"), std::string::npos) << screen;
  EXPECT_NE(screen.find(old.string()), std::string::npos) << screen;
  EXPECT_EQ(t.get("err.txt"), "ny92: ran out of keys\n"
                              "ny92: your returns, options and printed PDFs are kept in " + (t.path() / "new").string() + "\n"
                              "ny92: the files of an earlier version are still in " + old.string() + ": NY92.OPT SMITH.NY2\n"
                              "ny92: to go on with them, copy them into " + (t.path() / "new").string() +
                              " (they are left where they are)\n");
  EXPECT_EQ(t.get("old/SMITH.NY2"), "an old return");
  EXPECT_EQ(t.get("old/NY92.OPT"), "old options");
  EXPECT_FALSE(t.has("new/SMITH.NY2"));

  t.put("keys.txt", "Q\n");
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(t.get("err.txt"), "") << "said once only";
  EXPECT_TRUE(t.has("new/NY92.OPT")) << "the options are written to the user's directory";
  EXPECT_EQ(t.get("old/NY92.OPT"), "old options");
}

}  // namespace
