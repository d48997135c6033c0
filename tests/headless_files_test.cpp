// The files the headless commands are given, run as the real program: an output appears
// whole or the old one stays (a file size limit stands for a full disk), a FIFO or a symlink
// given as output stays what it is, a directory or an endless input is refused naming it,
// a signal or a lost standard output never leaves a work directory behind nor passes for
// success, and a fatal stop says what failed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host_temp_dir.h"
#include "r92_writer.h"

namespace {

using ny92::test::TempDir;
namespace fs = std::filesystem;

struct RunResult {
  int status = -1;  // the exit status, or -signal when a signal ended the program
  std::string out, err;
};

// A directory for one test: inputs in it, and the work directories of the program's runs
// in tmp/ below it (TMPDIR), where a test sees what a run left behind.
class HeadlessFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.put("tmp/.keep", "");
    // One line, so that it is a batch of one return too.
    dir.put("in.json", nlohmann::json::parse(read(fs::path(NY92_SOURCE_DIR) / "tests/fixtures/calc/example.json")).dump());
    dir.put("fed.r92", ny92::test::r92("H Smith 1992\nF 1\nA 0 JOHN\nA 1 SMITH\n$ 102 30000\nS\n"));
    ASSERT_EQ(run("--import in.json R.NY2").status, 0);
  }

  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Runs the program in the directory with args (a shell fragment, after `prefix`, which may
  // set limits), standard input and output redirected as `in` and `out` say.
  RunResult run(const std::string& args, const std::string& prefix = "", const std::string& in = "< /dev/null",
                const std::string& out = "> stdout.txt") {
    dir.put("stdout.txt", "");
    std::string cmd = "cd '" + dir.path().string() + "' && " + prefix + " NY92_HOME='" + (dir.path() / "user").string() + "' TMPDIR='" + (dir.path() / "tmp").string() +
                      "' '" NY92_BINARY_DIR "/ny92' " + args + " " + in + " " + out + " 2> stderr.txt";
    int rc = std::system(cmd.c_str());
    RunResult r;
    if (WIFEXITED(rc)) {
      int code = WEXITSTATUS(rc);
      r.status = code > 128 ? -(code - 128) : code;  // the shell reports a killed child as 128+N
    }
    r.out = dir.get("stdout.txt");
    r.err = dir.get("stderr.txt");
    return r;
  }

  // Starts `--calc in.json --out fifo` (after `prefix`, e.g. "nohup ") in the background and
  // waits, up to 4 seconds, for its work directory: the run then waits on the FIFO's open.
  // The child's pid, or -1 when it could not be started.
  pid_t start_waiting_on_fifo(const std::string& prefix) {
    std::string cmd = "cd '" + dir.path().string() + "' && TMPDIR='" + (dir.path() / "tmp").string() +
                      "' exec " + prefix + "'" NY92_BINARY_DIR "/ny92' --calc in.json --out fifo 2> stderr.txt";
    pid_t pid = ::fork();
    if (pid == 0) {
      ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    for (int i = 0; pid > 0 && i < 400 && leftovers().empty(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return pid;
  }

  // What a run left in the work-directory parent (nothing, when it cleaned up).
  std::vector<std::string> leftovers() {
    std::vector<std::string> names = dir.list("tmp");
    std::erase(names, ".keep");
    return names;
  }

  // The names in the test directory but the run's own files.
  std::vector<std::string> files() {
    std::vector<std::string> names = dir.list();
    for (const char* own : {"stdin.txt", "stdout.txt", "stderr.txt"}) std::erase(names, own);
    return names;
  }

  TempDir dir;
};

// Lets a test thread blocked in opening a FIFO go on (it then sees an empty stream) when
// the program under test never opened the other end.
void release(const fs::path& fifo, int other_end) {
  ::signal(SIGPIPE, SIG_IGN);
  int fd = ::open(fifo.c_str(), other_end | O_NONBLOCK);
  if (fd >= 0) ::close(fd);
}

void expect_refused(const RunResult& r, const std::string& says, const std::string& what) {
  EXPECT_EQ(r.status, 2) << what << ": " << r.err;
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << what << ": one line: " << r.err;
  EXPECT_NE(r.err.find(says), std::string::npos) << what << ": " << r.err;
}

// Every output of every command, past a file size limit (a disk that fills up): exit 2
// with one line, the old file as it was, nothing else left beside it or in the work area.
TEST_F(HeadlessFiles, AnOutputThatCannotBeWrittenWholeLeavesTheOldFile) {
  struct Case {
    const char* args;
    const char* out;
    int blocks;        // the limit in the shell's 512-byte blocks
    const char* says;  // the refusal: the output's, when the work files have room
  } cases[] = {
      {"--calc in.json --out o", "o", 4, "cannot write o: larger than the file size limit allows"},
      {"--prime fed.r92 --main IT-201 --out o", "o", 4, "cannot write o: larger than"},
      {"--export R.NY2 --out o", "o", 4, "cannot write o: larger than"},
      {"--print R.NY2 --pdf o", "o", 50, "cannot write o: larger than"},
      // Their work files are as large as the output: the run stops before it.
      {"--import in.json o", "o", 1, "o: "},
      {"--print R.NY2 --to o", "o", 20, "R.NY2: printing failed"},
      {"--print R.NY2 --ldt --to o", "o", 20, "R.NY2: printing failed"},
  };
  for (const Case& c : cases) {
    dir.put(c.out, "OLD");
    const std::vector<std::string> before = files();
    RunResult r = run(c.args, "ulimit -f " + std::to_string(c.blocks) + ";");
    expect_refused(r, c.says, c.args);
    EXPECT_TRUE(dir.get(c.out) == "OLD") << c.args;
    EXPECT_EQ(files(), before) << c.args << ": nothing left beside it";
    EXPECT_TRUE(leftovers().empty()) << c.args;
    // With room, the same command replaces the old file whole.
    ASSERT_EQ(run(c.args).status, 0) << c.args;
    EXPECT_TRUE(dir.get(c.out).size() > 100) << c.args;
    EXPECT_EQ(files(), before) << c.args;
  }
}

TEST_F(HeadlessFiles, PngPagesAppearWholeAndNeverReplaceAnImage) {
  RunResult r = run("--print R.NY2 --png pages", "ulimit -f 300;");
  expect_refused(r, "cannot write the pages into pages", "past the limit");
  EXPECT_FALSE(dir.has("pages")) << "the folder it made is gone again";

  ASSERT_EQ(run("--print R.NY2 --png pages").status, 0);
  const std::vector<std::string> pages = dir.list("pages");
  ASSERT_GT(pages.size(), 1u);
  const std::string first = dir.get("pages/" + pages[0]);
  r = run("--print R.NY2 --png pages");
  expect_refused(r, "R-1.png is there already", "a second time");
  EXPECT_EQ(dir.list("pages"), pages);
  EXPECT_EQ(dir.get("pages/" + pages[0]), first);

  // A stale page of an earlier, longer print is not mixed with the new ones either.
  fs::create_directories(dir.path() / "other");
  dir.put("other/R-9.png", "stale");
  expect_refused(run("--print R.NY2 --png other"), "R-9.png is there already", "stale page");
  EXPECT_EQ(dir.list("other"), std::vector<std::string>{"R-9.png"});
}

// An output that is not a regular file is written through, never replaced: a FIFO gets the
// bytes and stays a FIFO; a symlink stays a symlink and its target is replaced whole.
TEST_F(HeadlessFiles, AFifoOrASymlinkGivenAsOutputStaysWhatItIs) {
  const std::string expected = run("--export R.NY2").out;
  ASSERT_FALSE(expected.empty());
  const std::string ny2 = dir.get("R.NY2");
  struct Case {
    const char* args;
    std::string want;
  } cases[] = {
      {"--export R.NY2 --out fifo", expected},
      {"--import in.json fifo", ny2},
      {"--calc in.json --out fifo", ""},
      {"--print R.NY2 --to fifo", ""},
      {"--print R.NY2 --pdf fifo", ""},
  };
  const fs::path fifo = dir.path() / "fifo";
  for (const Case& c : cases) {
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string got;
    std::thread reader([&] { got = read(fifo); });
    RunResult r = run(c.args);
    release(fifo, O_WRONLY);
    reader.join();
    EXPECT_EQ(r.status, 0) << c.args << ": " << r.err;
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo))) << c.args;
    if (!c.want.empty()) EXPECT_EQ(got, c.want) << c.args;
    else EXPECT_FALSE(got.empty()) << c.args;
    fs::remove(fifo);
  }

  dir.put("real/target.json", "OLD");
  fs::create_symlink("real/target.json", dir.path() / "link");
  ASSERT_EQ(run("--export R.NY2 --out link").status, 0);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir.path() / "link")));
  EXPECT_EQ(dir.get("real/target.json"), expected);
  EXPECT_EQ(dir.list("real"), std::vector<std::string>{"target.json"});
  // A symlink to nothing yet: the file is made where it points.
  fs::create_symlink("real/new.json", dir.path() / "dangling");
  ASSERT_EQ(run("--export R.NY2 --out dangling").status, 0);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir.path() / "dangling")));
  EXPECT_EQ(dir.get("real/new.json"), expected);
}

// A directory is no input; a FIFO is read as a stream.
TEST_F(HeadlessFiles, ADirectoryIsRefusedAsInputAndAFifoIsRead) {
  fs::create_directories(dir.path() / "adir");
  for (const char* args : {"--calc adir", "--calc-batch adir", "--prime adir --main IT-201",
                           "--prime fed.r92 --into adir", "--export adir", "--import adir o.NY2",
                           "--print adir --to o", "--keys adir"})
    expect_refused(run(args), "cannot read adir: it is a directory", args);
  EXPECT_FALSE(dir.has("o")) << "nothing written";
  EXPECT_FALSE(dir.has("o.NY2"));

  const std::string expected = run("--calc in.json").out;
  const fs::path fifo = dir.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << dir.get("in.json"); });
  RunResult r = run("--calc fifo");
  release(fifo, O_RDONLY);
  writer.join();
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, expected);
}

// An input past the limit is refused naming it, after reading no more than the limit.
TEST_F(HeadlessFiles, AnEndlessInputIsRefusedAtTheLimit) {
  const std::string over = "head -c 67108865 /dev/zero |";
  for (const char* args : {"--calc -", "--keys -", "--export -", "--prime - --main IT-201"}) {
    RunResult r = run(args, "", "< /dev/zero");
    expect_refused(r, "the standard input holds more than 64 MB", args);
  }
  // Just past the limit through a pipe, and a device that never ends.
  std::string cmd = "cd '" + dir.path().string() + "' && " + over + " TMPDIR=tmp '" NY92_BINARY_DIR
                    "/ny92' --calc - 2> stderr.txt";
  EXPECT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 2);
  EXPECT_NE(dir.get("stderr.txt").find("holds more than 64 MB"), std::string::npos) << dir.get("stderr.txt");
  expect_refused(run("--calc /dev/zero"), "/dev/zero holds more than 64 MB", "/dev/zero");
  EXPECT_TRUE(leftovers().empty());
}

// A terminating signal while the return waits for its output (a FIFO nobody reads) removes
// the work directory and says so; the status still tells the signal.
TEST_F(HeadlessFiles, ASignalLeavesNoWorkDirectoryBehind) {
  const fs::path fifo = dir.path() / "fifo";
  for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGUSR1, SIGALRM}) {
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    pid_t pid = start_waiting_on_fifo("");
    ASSERT_GE(pid, 0);
    if (leftovers().empty()) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
      FAIL() << "no work directory was made";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // waiting in the open
    ::kill(pid, sig);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << sig << ": " << status;
    EXPECT_TRUE(leftovers().empty()) << sig;
    EXPECT_NE(dir.get("stderr.txt").find("ny92: stopped by signal"), std::string::npos) << dir.get("stderr.txt");
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
    fs::remove(fifo);
  }
  // A signal ignored from the start (nohup) stays ignored: the run goes on to its end.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  pid_t pid = start_waiting_on_fifo("nohup ");
  ASSERT_GE(pid, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ::kill(pid, SIGHUP);
  const std::string got = read(fifo);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(got, run("--calc in.json").out);
  EXPECT_TRUE(leftovers().empty());
}

// A standard output that is closed or stops reading fails the command: exit 2, one line,
// and the work directory removed.
TEST_F(HeadlessFiles, LostStandardOutputIsAFailure) {
  for (const char* args : {"--calc in.json >&-", "--export R.NY2 >&-", "--print R.NY2 --to - >&-",
                           "--prime fed.r92 --main IT-201 >&-", "--calc-batch in.json >&-", "--version >&-"}) {
    RunResult r = run(args, "", "< /dev/null", "");
    expect_refused(r, "cannot write the standard output", args);
    EXPECT_TRUE(leftovers().empty()) << args;
  }
  // A reader that goes away: SIGPIPE does not kill the command, the failed write ends it.
  std::string lines;
  for (int i = 0; i < 40; ++i) lines += dir.get("in.json") + "\n";
  dir.put("many.jsonl", lines);
  // (A relative TMPDIR: the work directory is still found.)
  std::string cmd = "cd '" + dir.path().string() + "' && { TMPDIR=tmp '" NY92_BINARY_DIR
                    "/ny92' --calc-batch many.jsonl 2> stderr.txt; echo $? > status.txt; } | head -c 1 > head.txt";
  std::system(cmd.c_str());
  EXPECT_EQ(dir.get("status.txt"), "2\n") << dir.get("stderr.txt");
  EXPECT_NE(dir.get("stderr.txt").find("cannot write the standard output"), std::string::npos) << dir.get("stderr.txt");
  EXPECT_TRUE(leftovers().empty());
}

// A fatal stop of a headless command (a damaged catalogue, a drive C: that is not there, too
// little memory) says in one line on standard error what failed and where.
TEST_F(HeadlessFiles, AFatalStopSaysWhatFailedAndWhere) {
  TempDir home;
  for (const auto& e : fs::directory_iterator(NY92_BINARY_DIR))
    if (e.path().extension() == ".S92" || e.path().filename() == "ny92") fs::copy_file(e.path(), home.path() / e.path().filename());
  std::string list = home.get("NYFORMS.S92");
  home.put("NYFORMS.S92", list.substr(0, list.find('\n', list.find('\n') + 1) + 1));  // two kinds of 19
  const std::string copied = (home.path() / "ny92").string();
  struct Case {
    std::string command;
    const char* says;
  } cases[] = {
      {std::string(1, '\'') + copied + "' --calc in.json",
       "ny92: Program disk not in B: or not installed: NYFORMS.S92 is damaged: form kind 2 of 19"},
      {"NY92_DRIVES=C=" + (dir.path() / "nowhere").string() + " '" NY92_BINARY_DIR "/ny92' --keys keys.txt",
       "NYFORMS.S92: drive C: is not ready"},
      {"NY92_MEMORY=4 '" NY92_BINARY_DIR "/ny92' --keys keys.txt", "ny92: Not enough memory: the memory pool needs"},
  };
  dir.put("keys.txt", "Q\n");
  for (const Case& c : cases) {
    std::string cmd = "cd '" + dir.path().string() + "' && NY92_HOME='" + (dir.path() / "user").string() + "' TMPDIR='" +
                      (dir.path() / "tmp").string() + "' " + c.command + " < /dev/null > stdout.txt 2> stderr.txt";
    int rc = std::system(cmd.c_str());
    EXPECT_EQ(WEXITSTATUS(rc), 8) << c.command;
    const std::string err = dir.get("stderr.txt");
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_TRUE(leftovers().empty()) << c.command;
  }
}

}  // namespace
