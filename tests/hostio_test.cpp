// The host-file pieces every headless command shares: a named input read line by line under
// a per-line limit (as a batch reads), and an output that keeps the old file until commit,
// keeps its permissions, and leaves nothing when discarded.
#include "platform/hostio.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host_temp_dir.h"

namespace {

namespace pf = ny92::platform;
using ny92::test::TempDir;
using Line = pf::InputStream::Line;

TEST(HostInput, LinesUnderALimitAndTheTooLongOnesSkippedWhole) {
  TempDir dir;
  const std::string big(200000, 'x');  // longer than a read chunk
  // Four lines under one limit: "one" keeps its carriage return, since only the newline ends a
  // line; the 200000 x's pass the limit of 1000; then comes an empty line, and "last" ends with
  // the file instead of a newline.
  dir.put("in.txt", "one\r\n" + big + "\n\nlast");
  pf::InputStream in;
  ASSERT_EQ(in.open((dir.path() / "in.txt").c_str()), pf::InputStatus::ok);
  std::string line;
  std::vector<std::pair<Line, std::string>> got;
  // The same string is reused for each line, so a too-long line must come back empty, not holding
  // its first part or the line before.
  for (Line l; (l = in.read_line(line, 1000)) != Line::end;) got.push_back({l, line});
  const std::vector<std::pair<Line, std::string>> want = {
      {Line::ok, "one\r"}, {Line::too_long, ""}, {Line::ok, ""}, {Line::ok, "last"}};
  EXPECT_EQ(got, want);

  pf::InputStream whole;
  ASSERT_EQ(whole.open((dir.path() / "in.txt").c_str()), pf::InputStatus::ok);
  std::string all;
  EXPECT_EQ(whole.read_all(all, 1000), pf::InputStatus::too_large);
  // The file has 200011 bytes and the bound is 66536, so reading it whole before checking the
  // limit would fail here.
  EXPECT_LE(all.size(), 1000u + 64 * 1024) << "no more read than the limit and a chunk";

  pf::InputStream folder;
  EXPECT_EQ(folder.open(dir.path().c_str()), pf::InputStatus::not_a_stream);
  pf::InputStream missing;
  EXPECT_EQ(missing.open((dir.path() / "none").c_str()), pf::InputStatus::cannot_open);
}

TEST(HostOutput, TheOldFileStaysUntilCommitAndKeepsItsMode) {
  TempDir dir;
  const std::string path = (dir.path() / "out.json").string();
  dir.put("out.json", "OLD");
  ::chmod(path.c_str(), 0640);
  {
    // The inner scope matters: leaving it destroys the uncommitted output, and the checks after it
    // look at what that left.
    pf::OutputFile out;
    ASSERT_TRUE(out.open(path.c_str()));
    EXPECT_FALSE(out.is_stream());
    ASSERT_TRUE(out.write("NEW"));
    EXPECT_EQ(dir.get("out.json"), "OLD");
    EXPECT_EQ(dir.list().size(), 2u) << "the temporary file beside it";
  }  // not committed: discarded
  EXPECT_EQ(dir.get("out.json"), "OLD");
  EXPECT_EQ(dir.list(), std::vector<std::string>{"out.json"});

  int error = 0;
  ASSERT_TRUE(pf::write_output_file(path.c_str(), "NEW", error));
  EXPECT_EQ(dir.get("out.json"), "NEW");
  EXPECT_EQ(dir.list(), std::vector<std::string>{"out.json"});
  struct stat st {};
  ::stat(path.c_str(), &st);
  // The mask takes in the set-id and sticky bits too, so the replacement may neither lose nor gain
  // any mode bit against the 0640 set above.
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  EXPECT_FALSE(pf::write_output_file(dir.path().c_str(), "x", error));
  EXPECT_EQ(error, EISDIR);
  // Unlike write_output_file, which has just replaced this same path, write_new_file must fail
  // when the name is taken.
  EXPECT_FALSE(pf::write_new_file(path, "again", error));
  EXPECT_EQ(error, EEXIST);
  EXPECT_EQ(dir.get("out.json"), "NEW");
  EXPECT_EQ(dir.list(), std::vector<std::string>{"out.json"});
}

}  // namespace
