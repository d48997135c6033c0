// --calc-batch with worker processes, run as the real program: the same bytes and exit status
// as one job over a table of inputs, the 64 MB line cap, a directory refused, a worker that
// dies reported as a failed run, stop signals and the workers' private work directories, and
// the progress line on a terminal only. The line cutter is checked on its own with a small cap.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <deque>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "host_temp_dir.h"
#include "shell/calccmd_lines.h"

namespace {

using nlohmann::json;
using ny92::test::TempDir;
namespace fs = std::filesystem;

struct Outcome {
  int status = -1;  // exit status, or 128 + the signal that ended it
  std::string out, err;
};

// A started ny92 whose standard input is a pipe held here.
struct Started {
  pid_t pid = -1;
  int in = -1;
};

// Starts the program in dir with args; standard output to stdout.txt, standard error to
// err_fd (-1: stderr.txt), TMPDIR set to tmp when given.
Started start(const TempDir& dir, const std::vector<std::string>& args, const std::string& tmp = "", int err_fd = -1) {
  int pipe_in[2];
  if (::pipe(pipe_in) != 0) return {};
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.path().c_str()) != 0) ::_exit(127);
    if (!tmp.empty()) ::setenv("TMPDIR", tmp.c_str(), 1);
    ::dup2(pipe_in[0], 0);
    ::close(pipe_in[0]);
    ::close(pipe_in[1]);
    int out = ::open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = err_fd >= 0 ? err_fd : ::open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(err, 2);
    std::vector<std::string> words{NY92_BINARY_DIR "/ny92"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(pipe_in[0]);
  return {pid, pipe_in[1]};
}

void feed(const Started& s, const std::string& bytes) {
  ASSERT_EQ(::write(s.in, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

Outcome finish(const TempDir& dir, Started& s) {
  if (s.in >= 0) ::close(s.in);
  s.in = -1;
  int status = 0;
  ::waitpid(s.pid, &status, 0);
  Outcome r;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
  r.out = dir.get("stdout.txt");
  r.err = dir.get("stderr.txt");
  return r;
}

// One run over the file in.jsonl (or, with stdin_text, standard input).
Outcome batch(const TempDir& dir, std::vector<std::string> args, const std::string& tmp = "") {
  args.insert(args.begin(), {"--calc-batch", "in.jsonl"});
  Started s = start(dir, args, tmp);
  return finish(dir, s);
}

std::string good(int i) {
  json copies = {{{"form", i % 3 ? "IT-201" : "IT-200"},
                  {"fields", {{"filstat", std::to_string(1 + i % 4)}, {"line1", 1000000 + 7919 * i}, {"yname", std::string(1, 'N').append(std::to_string(i))}}}}};
  if (i % 2) copies.push_back({{"form", "NYC-203"}, {"fields", {{"nycwho", "1"}, {"nyc1", 3000 * i}}}});
  if (i % 5 == 0)
    copies.push_back({{"form", "LIST"}, {"parent", {{"copy", 0}, {"field", "line15"}}}, {"fields", {{"lamt", {i, 2 * i}}}}});
  return json{{"main", i % 3 ? "IT-201" : "IT-200"}, {"copies", copies}}.dump();
}

std::string goods(int from, int n, const char* end = "\n") {
  std::string s;
  for (int i = from; i < from + n; ++i) s += good(i) + end;
  return s;
}

bool empty_dir(const TempDir& d) { return d.list().empty(); }

TEST(CalcBatchJobs, AnyNumberOfJobsWritesTheBytesOfOneJob) {
  const std::string bad_form = R"({"main": "IT-201", "copies": [{"form": "IT-999"}]})";
  const struct {
    const char* name;
    std::string input;
  } cases[] = {
      {"good lines", goods(0, 150)},
      {"bad lines among good", goods(0, 20) + "{oops\n\n" + bad_form + "\n" + goods(20, 30) + "[]\n" + goods(50, 5)},
      {"only bad lines", "x\ny\n\n\n"},
      {"empty file", ""},
      {"one line feed", "\n"},
      {"CRLF", goods(0, 40, "\r\n") + "\r\n" + goods(40, 3, "\r\n")},
      {"last line without line feed", goods(0, 30) + good(30)},
      {"bad last line without line feed", goods(0, 9) + "{"},
      {"one line", good(7)},
  };
  TempDir dir, tmp;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir.put("in.jsonl", c.input);
    Outcome one = batch(dir, {}, tmp.path().string());
    ASSERT_TRUE(one.status == 0 || one.status == 2) << one.err;
    EXPECT_EQ(one.err, "");
    for (const std::vector<std::string>& jobs :
         {std::vector<std::string>{"--jobs", "2"}, {"--jobs", "3"}, {"--jobs", "8"}, {"--jobs"}, {"--jobs", "0"}}) {
      SCOPED_TRACE(jobs.size() > 1 ? jobs[1] : "(none)");
      Outcome many = batch(dir, jobs, tmp.path().string());
      EXPECT_EQ(many.status, one.status);
      EXPECT_EQ(many.err, "");
      EXPECT_TRUE(many.out == one.out) << "the output differs from one job's";
    }
    // Standard input and --out give the same bytes.
    Started s = start(dir, {"--calc-batch", "-", "--jobs", "4", "--out", "out.jsonl"}, tmp.path().string());
    feed(s, c.input);
    Outcome piped = finish(dir, s);
    EXPECT_EQ(piped.status, one.status);
    EXPECT_TRUE(dir.get("out.jsonl") == one.out);
    EXPECT_TRUE(empty_dir(tmp)) << "every work directory is removed";
  }
}

TEST(CalcBatchJobs, LineOverTheCapIsRefusedAndTheRunGoesOn) {
  TempDir dir;
  std::string input = good(1) + "\n" + std::string(ny92::kBatchLineCap + 1, ' ') + "\n" + good(2) + "\n";
  dir.put("in.jsonl", input);
  for (const char* jobs : {"1", "3"}) {
    SCOPED_TRACE(jobs);
    Outcome r = batch(dir, {"--jobs", jobs});
    EXPECT_EQ(r.status, 2);
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = r.out.find('\n', at)) != std::string::npos; at = end + 1)
      lines.push_back(r.out.substr(at, end - at));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], R"({"line":2,"error":"the line is longer than 64 MB"})");
    EXPECT_EQ(json::parse(lines[2])["copies"][0]["fields"]["yname"], "N2");
  }
}

TEST(CalcBatchJobs, DirectoryAsInputIsRefused) {
  TempDir dir;
  fs::create_directory(dir.path() / "in.jsonl");
  for (const char* jobs : {"1", "4"}) {
    Outcome r = batch(dir, {"--jobs", jobs});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "ny92: cannot read in.jsonl: it is a directory\n");
  }
}

// A home of its own without NY92.S92: no session can start, with workers or without.
TEST(CalcBatchJobs, HomeWithoutTheFormScreensStopsWithEight) {
  TempDir home, dir;
  for (const char* name : {"ny92", "NYFORMS.S92"}) fs::copy_file(fs::path(NY92_BINARY_DIR) / name, home.path() / name);
  dir.put("in.jsonl", goods(0, 3));
  for (const char* jobs : {"1", "4"}) {
    const std::string cmd = "cd '" + dir.path().string() + "' && '" + (home.path() / "ny92").string() +
                            "' --calc-batch in.jsonl --jobs " + jobs + " --out out.jsonl 2> err.txt";
    int rc = std::system(cmd.c_str());
    EXPECT_EQ(WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, 8) << jobs;
    EXPECT_EQ(dir.get("err.txt").rfind("ny92: cannot read NY92.S92", 0), 0u) << dir.get("err.txt");
    EXPECT_FALSE(dir.has("out.jsonl"));
  }
}

TEST(CalcBatchJobs, MisusedJobsExitsTwo) {
  TempDir dir;
  dir.put("in.jsonl", good(1) + "\n");
  dir.put("in.json", good(1));
  for (std::vector<std::string> args : {std::vector<std::string>{"--calc", "in.json", "--jobs", "2"},
                                        {"--calc-batch", "in.jsonl", "--jobs", "2x"},
                                        {"--calc-batch", "in.jsonl", "--jobs", "2", "--jobs", "3"},
                                        {"--jobs", "2"}}) {
    Started s = start(dir, args);
    EXPECT_EQ(finish(dir, s).status, 2) << args[0] << " " << args.back();
  }
}

// The test hook makes the worker given line 70 kill itself, as the kernel or a user could.
TEST(CalcBatchJobs, WorkerThatDiesIsAFailedRunNamingItsLines) {
  TempDir dir, tmp;
  dir.put("in.jsonl", goods(0, 200));
  Outcome one = batch(dir, {});
  ASSERT_EQ(one.status, 0);
  setenv("NY92_TEST_WORKER_DIES_AT", "70", 1);
  Outcome r = batch(dir, {"--jobs", "3"}, tmp.path().string());
  unsetenv("NY92_TEST_WORKER_DIES_AT");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("a worker process ended, killed by signal 9 (SIGKILL), while computing lines "), std::string::npos)
      << r.err;
  // The output is every line before the first line the worker held, and that line is named.
  const size_t written = static_cast<size_t>(std::count(r.out.begin(), r.out.end(), '\n'));
  EXPECT_LE(written, 69u);
  EXPECT_TRUE(r.out == one.out.substr(0, r.out.size()));
  const std::string first = std::to_string(written + 1);
  EXPECT_NE(r.err.find("computing lines " + first), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("the output ends before line " + first + "\n"), std::string::npos) << r.err;
  EXPECT_TRUE(empty_dir(tmp)) << "the dead worker's work directory is removed too";

  // Into a file, a failed run replaces nothing and leaves no part behind.
  dir.put("out.json", "old\n");
  setenv("NY92_TEST_WORKER_DIES_AT", "70", 1);
  Outcome into = batch(dir, {"--jobs", "3", "--out", "out.json"});
  unsetenv("NY92_TEST_WORKER_DIES_AT");
  EXPECT_EQ(into.status, 2);
  EXPECT_NE(into.err.find("; out.json was not written\n"), std::string::npos) << into.err;
  EXPECT_EQ(dir.get("out.json"), "old\n");
  for (const std::string& name : dir.list()) EXPECT_EQ(name.find(".out.json"), std::string::npos) << name;

  // The hook is read only by workers: one job ignores it.
  setenv("NY92_TEST_WORKER_DIES_AT", "70", 1);
  Outcome alone = batch(dir, {"--jobs", "1"});
  unsetenv("NY92_TEST_WORKER_DIES_AT");
  EXPECT_EQ(alone.status, 0);
  EXPECT_TRUE(alone.out == one.out);
}

// The output a FIFO whose reader goes away after the first bytes: the run fails as a write
// that cannot be done, not by SIGPIPE, and its work directories are removed.
TEST(CalcBatchJobs, OutputThatCannotBeWrittenFailsTheRun) {
  TempDir dir, tmp;
  dir.put("in.jsonl", goods(0, 300));
  const fs::path fifo = dir.path() / "out.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const char* jobs : {"1", "3"}) {
    SCOPED_TRACE(jobs);
    Started s = start(dir, {"--calc-batch", "in.jsonl", "--jobs", jobs, "--out", "out.fifo"}, tmp.path().string());
    int reader = ::open(fifo.c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);
    char buf[1000];
    EXPECT_GT(::read(reader, buf, sizeof buf), 0);
    ::close(reader);
    Outcome r = finish(dir, s);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "ny92: cannot write out.fifo\n");
    EXPECT_TRUE(empty_dir(tmp));
  }
}

// Waits until the output has n lines (at most 20 s).
bool wait_for_lines(const TempDir& dir, size_t n) {
  for (int i = 0; i < 2000; ++i) {
    std::string out = dir.get("stdout.txt");
    if (static_cast<size_t>(std::count(out.begin(), out.end(), '\n')) >= n) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(CalcBatchJobs, StopSignalEndsTheWorkersAndRemovesTheirWorkDirectories) {
  for (int sig : {SIGTERM, SIGINT}) {
    for (const char* jobs : {"1", "4"}) {
      SCOPED_TRACE(std::string(sigabbrev_np(sig)) + " with --jobs " + jobs);
      TempDir dir, tmp;
      Started s = start(dir, {"--calc-batch", "-", "--jobs", jobs}, tmp.path().string());
      feed(s, goods(0, 40));
      ASSERT_TRUE(wait_for_lines(dir, 40));
      EXPECT_FALSE(empty_dir(tmp)) << "the work directories in use";
      ::kill(s.pid, sig);
      Outcome r = finish(dir, s);
      EXPECT_EQ(r.status, 128 + sig) << "ended by the signal";
      EXPECT_TRUE(empty_dir(tmp));
      EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 40);
    }
  }
}

// Waits at most seconds for the program to end; a program still running is killed (status -1).
Outcome finish_within(const TempDir& dir, Started& s, int seconds) {
  if (s.in >= 0) ::close(s.in);
  s.in = -1;
  int status = 0;
  bool ended = false;
  for (int i = 0; i < seconds * 100 && !ended; ++i) {
    ended = ::waitpid(s.pid, &status, WNOHANG) == s.pid;
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  Outcome r;
  if (!ended) {
    ::kill(s.pid, SIGKILL);
    ::waitpid(s.pid, &status, 0);
  } else {
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
  }
  r.out = dir.get("stdout.txt");
  r.err = dir.get("stderr.txt");
  return r;
}

// Bytes waiting in a pipe (or FIFO) open as fd.
int pipe_bytes(int fd) {
  int n = 0;
  return ::ioctl(fd, FIONREAD, &n) == 0 ? n : -1;
}

// The output a FIFO whose reader keeps it open but reads nothing: the writes wait for ever,
// and a stop signal must still end the run by that signal and remove the work directories.
TEST(CalcBatchJobs, StopSignalEndsARunStuckOnItsOutput) {
  TempDir dir;
  dir.put("in.jsonl", goods(0, 8000));  // more output than the writer may queue
  const fs::path fifo = dir.path() / "out.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (int sig : {SIGINT, SIGTERM}) {
    for (const char* jobs : {"1", "2"}) {
      SCOPED_TRACE(std::string(sigabbrev_np(sig)) + " with --jobs " + jobs);
      TempDir tmp;
      int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
      ASSERT_GE(reader, 0);
      Started s = start(dir, {"--calc-batch", "in.jsonl", "--jobs", jobs, "--out", "out.fifo"}, tmp.path().string());
      // Stuck once the pipe is full and stays so.
      int last = -1, same = 0;
      for (int i = 0; i < 2000 && same < 50; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        int now = pipe_bytes(reader);
        same = now > 0 && now == last ? same + 1 : 0;
        last = now;
      }
      EXPECT_EQ(same, 50) << "the output stopped filling";
      // The writer falls behind by its whole queue for two jobs.
      std::this_thread::sleep_for(std::chrono::milliseconds(jobs[0] == '2' ? 1500 : 100));
      ::kill(s.pid, sig);
      Outcome r = finish_within(dir, s, 10);
      ::close(reader);
      EXPECT_EQ(r.status, 128 + sig) << "ended by the signal; " << r.err;
      EXPECT_TRUE(empty_dir(tmp)) << "no work directory left";
    }
  }
}

// A stop signal ignored when the program started (nohup, a background job's SIGINT) stays
// ignored: the run goes on to its end.
TEST(CalcBatchJobs, StopSignalIgnoredAtStartStaysIgnored) {
  for (int sig : {SIGINT, SIGTERM}) {
    for (const char* jobs : {"1", "3"}) {
      SCOPED_TRACE(std::string(sigabbrev_np(sig)) + " with --jobs " + jobs);
      TempDir dir, tmp;
      struct sigaction ignore {}, former {};
      ignore.sa_handler = SIG_IGN;
      ::sigaction(sig, &ignore, &former);  // the program inherits it through exec
      Started s = start(dir, {"--calc-batch", "-", "--jobs", jobs}, tmp.path().string());
      ::sigaction(sig, &former, nullptr);
      feed(s, goods(0, 20));
      ASSERT_TRUE(wait_for_lines(dir, 20));
      ::kill(s.pid, sig);
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      void (*pipe_was)(int) = ::signal(SIGPIPE, SIG_IGN);  // a program that died fails feed
      feed(s, goods(20, 20));
      ::signal(SIGPIPE, pipe_was);
      Outcome r = finish_within(dir, s, 20);
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 40);
      EXPECT_TRUE(empty_dir(tmp));
    }
  }
}

// Lines come slowly through a pipe so that the run lasts over a second.
Outcome slow_run(const TempDir& dir, const char* jobs, int err_fd) {
  Started s = start(dir, {"--calc-batch", "-", "--jobs", jobs}, "", err_fd);
  if (err_fd >= 0) ::close(err_fd);
  feed(s, goods(0, 5));
  std::this_thread::sleep_for(std::chrono::milliseconds(1300));
  feed(s, goods(5, 5));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  feed(s, goods(10, 5));
  return finish(dir, s);
}

TEST(CalcBatchJobs, ProgressOnlyOnATerminalAndClearedAtTheEnd) {
  for (const char* jobs : {"1", "3"}) {
    SCOPED_TRACE(jobs);
    TempDir dir;
    Outcome plain = slow_run(dir, jobs, -1);
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.err, "") << "nothing on standard error when it is not a terminal";
    EXPECT_EQ(std::count(plain.out.begin(), plain.out.end(), '\n'), 15);

    int master = -1, slave = -1;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    Outcome tty = slow_run(dir, jobs, slave);
    EXPECT_EQ(tty.status, 0);
    EXPECT_TRUE(tty.out == plain.out);
    std::string shown;
    char buf[4096];
    ::fcntl(master, F_SETFL, O_NONBLOCK);
    for (ssize_t n; (n = ::read(master, buf, sizeof buf)) > 0;) shown.append(buf, static_cast<size_t>(n));
    ::close(master);
    EXPECT_EQ(shown.rfind("\rny92: ", 0), 0u) << shown;
    EXPECT_NE(shown.find(" returns done, "), std::string::npos) << shown;
    EXPECT_NE(shown.find(" a second\033[K"), std::string::npos) << "no time left when the size is not known";
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown.substr(shown.size() - 4), "\r\033[K") << "cleared at the end";
  }
}

// ---- the line cutter ----

TEST(LineSplitter, CutsLinesAcrossFeedsWithTheCap) {
  ny92::LineSplitter s(4);
  std::deque<ny92::BatchLine> out;
  for (std::string_view piece : {"ab", "cd\nabcde", "\n\r\n12\r", "\nxyzzy-long", "er\nlast"}) s.feed(piece, out);
  s.finish(out);
  ASSERT_EQ(out.size(), 6u);
  const struct {
    bool too_long;
    const char* text;
  } want[] = {{false, "abcd"}, {true, ""}, {false, ""}, {false, "12"}, {true, ""}, {false, "last"}};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(out[i].number, static_cast<int64_t>(i + 1));
    EXPECT_EQ(out[i].too_long, want[i].too_long) << i;
    EXPECT_EQ(out[i].text, want[i].text) << i;
  }
}

}  // namespace
