// The ways a batch runs: in this process (one job), or by worker processes forked as the
// lines come, each with its own CalcSession and private work directory, fed chunks of lines
// and giving back their output lines, which are written in input order.
#pragma once
#include <filesystem>

#include "shell/calccmd_batch.h"

namespace ny92 {

class CalcSession;
namespace platform {
class InputStream;
class StopSignals;
}  // namespace platform

// What a run reads, writes and watches.
struct BatchIO {
  platform::InputStream& in;
  const char* in_name;
  BatchSink& sink;
  BatchProgress& progress;
  const platform::StopSignals& stop;
};

// Every line computed by session, one after another.
BatchOutcome run_inline(CalcSession& session, BatchIO& io);

// Every line computed by up to jobs workers. A worker that ends while it holds lines stops the
// run (status 2) once every line before them is written; the message names the lines it held.
// The workers are stopped and their work directories removed before it returns, on a stop
// signal too.
BatchOutcome run_pool(const std::filesystem::path& home, BatchIO& io, int jobs);

// Test hook: a worker whose environment has NY92_TEST_WORKER_DIES_AT=N kills itself (SIGKILL)
// when it is given line N, as a worker killed from outside would end. Read only in workers.
inline constexpr char kWorkerDiesAt[] = "NY92_TEST_WORKER_DIES_AT";

}  // namespace ny92
