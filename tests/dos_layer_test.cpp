// The read-only layer of the program's files under drive C:: what is read from the program's
// directory, what never is (the user's files), that a file of the user's comes first, and that
// no write, rename or delete reaches the program's directory.
#include <gtest/gtest.h>

#include "host_temp_dir.h"
#include "platform/dos.h"

using namespace ny92::platform;
using ny92::test::TempDir;

namespace {

class DosLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"NYSCRN1.S92", "NY92.S92", "ny201.p92", "EPSON9.DRV", "TEMP!.S92", "OLD.NY2",
                             "NY92.OPT", "CMakeCache.txt"})
      program.put(name, std::string("program ") + name);
    program.put("SUB/NY201.P92", "below the root");
    ASSERT_TRUE(dos_init(user.path(), "", program.path()));
  }
  void TearDown() override { dos_init(user.path(), ""); }

  std::string read_stream(const char* name) {
    DosStream* s = dos_fopen(name, "rb");
    if (!s) return "<none>";
    std::string out;
    for (int c; (c = dos_fgetc(s)) >= 0;) out += static_cast<char>(c);
    dos_fclose(s);
    return out;
  }
  std::string read_handle(const char* name) {
    int h = dos_open(name, false);
    if (h < 0) return "<none>";
    char buf[64];
    int n = dos_read(h, buf, sizeof buf);
    dos_close(h);
    return std::string(buf, n > 0 ? n : 0);
  }

  TempDir program, user;
};

TEST_F(DosLayer, OnlyTheProgramsOwnFilesAreReadFromItsDirectory) {
  struct TestCase {
    const char* name;
    const char* read;  // "<none>" when not seen
  } cases[] = {
      {"NYSCRN1.S92", "program NYSCRN1.S92"},
      {"C:\\NY92.S92", "program NY92.S92"},
      {"nyscrn1.s92", "program NYSCRN1.S92"},
      {"NY201.P92", "program ny201.p92"},
      {"EPSON9.DRV", "program EPSON9.DRV"},
      {"TEMP!.S92", "<none>"},   // the work file is the user's
      {"OLD.NY2", "<none>"},     // returns, options and anything else are the user's
      {"NY92.OPT", "<none>"},
      {"CMakeCache.txt", "<none>"},
      {"SUB\\NY201.P92", "<none>"},  // C:'s root only
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_stream(c.name), c.read) << c.name;
    EXPECT_EQ(read_handle(c.name), c.read) << c.name;
    EXPECT_EQ(dos_exists(c.name), std::string(c.read) != "<none>") << c.name;
  }
  std::vector<std::string> listed;
  for (const DosFindEntry& e : dos_find("*.*")) listed.push_back(e.name);
  EXPECT_EQ(listed, (std::vector<std::string>{"EPSON9.DRV", "NY201.P92", "NY92.S92", "NYSCRN1.S92"}));
}

TEST_F(DosLayer, TheUsersFileOfTheSameNameComesFirst) {
  user.put("ny92.s92", "the user's own");
  EXPECT_EQ(read_stream("NY92.S92"), "the user's own");
  EXPECT_EQ(read_handle("NY92.S92"), "the user's own");
  auto found = dos_find("NY92.S92");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].size, std::string("the user's own").size());
}

TEST_F(DosLayer, NothingButReadingReachesTheProgramsDirectory) {
  const std::vector<std::string> before = program.list();
  EXPECT_EQ(dos_fopen("NYSCRN1.S92", "r+b"), nullptr) << "read and write needs the user's own file";
  EXPECT_EQ(dos_open("NYSCRN1.S92", true), -1);
  EXPECT_FALSE(dos_unlink("NYSCRN1.S92"));
  EXPECT_FALSE(dos_rename("NYSCRN1.S92", "X.S92"));
  EXPECT_FALSE(dos_replace("NYSCRN1.S92", "X.S92"));

  // Writing a program file's name makes the user's own copy, which is read from then on.
  DosStream* s = dos_fopen("NYSCRN1.S92", "ab");
  ASSERT_NE(s, nullptr);
  dos_fputs("appended", s);
  dos_fclose(s);
  int h = dos_creat("EPSON9.DRV");
  ASSERT_GE(h, 0);
  dos_write(h, "mine", 4);
  dos_close(h);
  EXPECT_EQ(user.get("NYSCRN1.S92"), "appended");
  EXPECT_EQ(read_stream("EPSON9.DRV"), "mine");
  EXPECT_TRUE(dos_unlink("EPSON9.DRV"));
  EXPECT_EQ(read_stream("EPSON9.DRV"), "program EPSON9.DRV") << "the program's file shows again";

  EXPECT_EQ(program.list(), before);
  EXPECT_EQ(program.get("NYSCRN1.S92"), "program NYSCRN1.S92");
}

TEST_F(DosLayer, TheLayerStaysUnderCWhenCIsMappedElsewhereAndGoesWithoutOne) {
  TempDir other;
  ASSERT_TRUE(dos_init(user.path(), "C=" + other.path().string(), program.path()));
  EXPECT_EQ(read_stream("NYSCRN1.S92"), "program NYSCRN1.S92");
  ASSERT_TRUE(dos_init(user.path(), "D=" + other.path().string(), program.path()));
  EXPECT_EQ(read_stream("D:NYSCRN1.S92"), "<none>") << "other drives have no layer";
  ASSERT_TRUE(dos_init(user.path(), ""));
  EXPECT_EQ(read_stream("NYSCRN1.S92"), "<none>");
}

}  // namespace
