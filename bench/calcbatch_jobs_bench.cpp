// Benchmarks of the program as a user runs it: ny92 --calc-batch over 100,000 generated
// returns with --jobs 1, 2, 4, 8 and one job per usable core (returns a second, and the
// speed-up against --jobs 1, whose goal is at least 0.7 x jobs up to the number of cores),
// and the CPU time of one whole ny92 --calc process (start-up, one return, exit).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calccmd_varied.h"
#include "platform/workers.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kReturns = 100000;

// A temporary directory of the benchmark program, removed at exit (never destroyed itself, so
// that the exit handler still has it).
const fs::path& bench_dir() {
  static const fs::path* const dir = [] {
    std::string templ = (fs::temp_directory_path() / "ny92-bench-XXXXXX").string();
    if (!::mkdtemp(templ.data())) std::abort();
    return new fs::path(templ);
  }();
  static const bool registered = std::atexit([] {
    std::error_code ec;
    fs::remove_all(*dir, ec);
  }) == 0;
  (void)registered;
  return *dir;
}

// Runs ny92 with args, standard output into out (in the benchmark's directory); the status.
int run_ny92(const std::vector<std::string>& args, const fs::path& out) {
  std::vector<std::string> words{NY92_BINARY_DIR "/ny92"};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  int status = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) ::waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const fs::path& batch_input() {
  static fs::path in = [] {
    fs::path p = bench_dir() / "returns.jsonl";
    std::ofstream(p, std::ios::binary) << ny92::bench::varied_batch(kReturns);
    return p;
  }();
  return in;
}

double jobs1_rate = 0;  // returns a second of --jobs 1, for the speed-up

void BM_CalcBatchJobs(benchmark::State& state) {
  const int jobs = state.range(0) ? static_cast<int>(state.range(0)) : ny92::platform::usable_cores();
  const fs::path in = batch_input(), out = bench_dir() / "out.jsonl";
  double seconds = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    int status = run_ny92({"--calc-batch", in.string(), "--jobs", std::to_string(jobs)}, out);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(seconds);
    if (status != 0) state.SkipWithError("ny92 --calc-batch failed");
  }
  const double rate = kReturns / seconds;
  if (jobs == 1) jobs1_rate = rate;
  state.counters["jobs"] = jobs;
  state.counters["returns/s"] = rate;
  if (jobs1_rate > 0) {
    state.counters["speed-up"] = rate / jobs1_rate;
    state.counters["goal"] = 0.7 * std::min(jobs, ny92::platform::usable_cores());
  }
  std::error_code ec;
  state.counters["out_MB"] = static_cast<double>(fs::file_size(out, ec)) / 1e6;
  fs::remove(out, ec);
}
BENCHMARK(BM_CalcBatchJobs)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(0)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// CPU time (user + system) of one whole ny92 --calc process, from the children's usage.
void BM_CalcProcessCpu(benchmark::State& state) {
  const fs::path in = bench_dir() / "one.json", out = bench_dir() / "one.out";
  std::ofstream(in, std::ios::binary) << ny92::bench::varied_return(7);
  auto cpu = [] {
    rusage u{};
    ::getrusage(RUSAGE_CHILDREN, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
  };
  const double before = cpu();
  for (auto _ : state)
    if (run_ny92({"--calc", in.string()}, out) != 0) state.SkipWithError("ny92 --calc failed");
  state.counters["cpu_ms"] = (cpu() - before) * 1e3 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CalcProcessCpu)->Unit(benchmark::kMillisecond);

}  // namespace
