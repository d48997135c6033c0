// The exclusive lock on a work file: a second open, by another handle of this process or by
// another process, is refused while the first is open, and what the file holds is kept.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "host_temp_dir.h"
#include "platform/dos.h"

using namespace ny92::platform;
using ny92::test::TempDir;

namespace {

class DosLock : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dos_init(home.path(), "")); }
  void TearDown() override { dos_init(home.path(), ""); }
  TempDir home;
};

TEST_F(DosLock, SecondHandleIsRefusedUntilTheFirstCloses) {
  home.put("TEMP!.S92", "IMAGES");
  int first = dos_open_locked("C:\\TEMP!.S92");
  ASSERT_GE(first, 0);
  EXPECT_EQ(dos_open_locked("C:\\temp!.s92"), kDosLocked) << "the same file under another spelling";
  char buf[6];
  EXPECT_EQ(dos_pread(first, buf, 6, 0), 6);
  EXPECT_EQ(std::string(buf, 6), "IMAGES") << "opening keeps what the file holds";
  EXPECT_EQ(dos_close(first), 0);
  int second = dos_open_locked("C:\\TEMP!.S92");
  EXPECT_GE(second, 0) << "free again once the holder closed";
  dos_close(second);
  // A missing file is created; one that cannot be opened is no lock conflict.
  int fresh = dos_open_locked("C:\\NEW.S92");
  EXPECT_GE(fresh, 0);
  EXPECT_TRUE(home.has("NEW.S92"));
  dos_close(fresh);
  EXPECT_EQ(dos_open_locked("Q:\\TEMP!.S92"), -1);
}

TEST_F(DosLock, AnotherProcessHoldingTheLockRefusesThisOne) {
  int ready[2], release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int h = dos_open_locked("C:\\TEMP!.S92");
    char c = h >= 0 ? 'y' : 'n';
    (void)!::write(ready[1], &c, 1);
    (void)!::read(release[0], &c, 1);
    ::_exit(h >= 0 ? 0 : 1);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  EXPECT_EQ(c, 'y') << "the other process took the lock";
  EXPECT_EQ(dos_open_locked("C:\\TEMP!.S92"), kDosLocked);
  ASSERT_EQ(::write(release[1], "x", 1), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  int h = dos_open_locked("C:\\TEMP!.S92");
  EXPECT_GE(h, 0) << "free once the other process ended";
  dos_close(h);
  for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
}

}  // namespace
