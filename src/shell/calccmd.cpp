// The headless compute commands: the session's start-up (drives, work directory, catalogue,
// memory pool), one return and a batch of returns, and the command-line entry with its files
// and exit statuses.
#include "shell/calccmd.h"

#include <nlohmann/json.hpp>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "options/parms.h"
#include "platform/cleanup.h"
#include "platform/dos.h"
#include "platform/memory.h"
#include "forms/scnhdlr_load.h"
#include "shell/begin1.h"
#include "shell/calccmd_batch.h"
#include "shell/calccmd_build.h"
#include "shell/calccmd_lines.h"
#include "shell/cmdio.h"
#include "tools/ctools.h"

namespace ny92 {
namespace {

namespace fs = std::filesystem;

constexpr char kWorkDrive = 'W';

// The work directory of the live session, removed at exit when the session did not end.
fs::path live_work;
void remove_live_work() {
  std::error_code ec;
  if (!live_work.empty()) fs::remove_all(live_work, ec);
}

// The pool of start-up has room for about half of the form screens; the others would be read
// again from NY92.S92 each time they are loaded, several times for every return. The session
// takes the block right after the pool as well, so that every screen keeps a copy there. When
// that block cannot be had the pool stays as it was (the screens are then only slower).
void grow_pool() {
  constexpr uint32_t kMore = 2048;  // paragraphs: the screens need about 1,800 more
  uint16_t segment = 0;
  int error = 0;
  uint32_t largest = 0;
  if (!platform::mem_alloc(kMore, segment, error, largest)) return;
  if (segment == mem_start + mem_avail && mem_avail + kMore <= 0xFFFF) mem_avail = static_cast<uint16_t>(mem_avail + kMore);
  else platform::mem_free(segment);
}

// The files a session cannot start without, as dos_init has mapped them.
void check_mapped_home(const fs::path& home) {
  for (const char* name : {forms_list, formscr})
    if (!platform::dos_exists(name)) throw std::runtime_error(std::string("cannot read ") + name + " in " + home.string());
}

}  // namespace

fs::path make_work_dir() {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  // The drive map separates its pairs by commas and takes a relative directory from the home.
  if (!ec) base = fs::absolute(base, ec);
  if (ec || base.string().find(',') != std::string::npos) base = "/tmp";
  std::string templ = (base / "ny92-calc-XXXXXX").string();
  if (!::mkdtemp(templ.data())) throw std::runtime_error("cannot make a work directory in " + base.string());
  return templ;
}

void check_calc_home(const fs::path& home) {
  platform::dos_init(home, "");
  check_mapped_home(home);
}

CalcSession::CalcSession(const fs::path& home) : CalcSession(home, make_work_dir()) {}

CalcSession::CalcSession(const fs::path& home, const fs::path& work_dir) {
  if (!live_work.empty()) {
    std::error_code ec;
    fs::remove_all(work_dir, ec);
    throw std::runtime_error("a headless session is already running");
  }
  work_ = work_dir;
  live_work = work_;
  cleanup_slot_ = platform::cleanup_add(work_.string(), true);
  static bool registered = std::atexit(remove_live_work) == 0;
  (void)registered;

  platform::dos_init(home, std::string(1, kWorkDrive) + "=" + work_.string());
  platform::dos_set_critical_handler(errhdlr);
  try {
    check_mapped_home(home);
  } catch (...) {
    remove_live_work();
    live_work.clear();
    platform::cleanup_forget(cleanup_slot_);
    throw;
  }
  curdrive = static_cast<int16_t>(platform::dos_get_drive());
  std::snprintf(curpath, sizeof curpath, "%c:\\", 'A' + curdrive);

  // The screens and pool as begin_pgm1 lays them out; no options file is read.
  frminmem = datainbuff = 0;
  diskflag = 0;
  form_lblptr = form_lblbuff;
  init_forms();
  platform::mem_reset();
  alloc_space();
  grow_pool();

  std::snprintf(d_work, sizeof d_work, "%c:\\", kWorkDrive);
  std::strcpy(d_returns, d_work);
  std::strcpy(d_output, d_work);
  tempmethod = 2;
  tempfl = 0;
  build_fname(tempname, sizeof tempname, d_work, "TEMP!", formext);
}

// The kinds most returns use first, so that the screens the pool has room for are kept there
// (a screen is given pool space the first time it is swapped out, while room lasts).
void CalcSession::warm_screens() {
  if (warm_) return;
  warm_ = true;
  constexpr int kOrder[] = {1, 17, 9, 10, 15, 14, 16, 18, 2, 3, 5, 12, 7, 6, 4, 8, 11, 13};
  for (int kind : kOrder) load_forms(kind);
  load_forms(kOrder[0]);
  frminmem = datainbuff = 0;
}

CalcSession::~CalcSession() {
  if (tempfl > 0) platform::dos_close(tempfl);
  tempfl = 0;
  remove_live_work();
  live_work.clear();
  platform::cleanup_forget(cleanup_slot_);
}

bool CalcSession::calc(std::string_view json, std::string& out) {
  try {
    build_return(parse_return(json));
    out = write_return();
    return true;
  } catch (const BadInput& e) {
    out = one_line(e.what());
  } catch (const std::exception& e) {
    out = one_line(std::string("internal error: ") + e.what());
  }
  return false;
}

int CalcSession::batch(std::string_view text, std::ostream& out) {
  warm_screens();
  LineSplitter splitter;
  std::deque<BatchLine> lines;
  splitter.feed(text, lines);
  splitter.finish(lines);
  int failed = 0;
  std::string result;
  for (const BatchLine& line : lines) {
    result.clear();
    failed += !batch_line(*this, line, result);
    out << result;
  }
  return failed;
}

int calc_command(const fs::path& home, bool batch, const char* in_file, const char* out_file, int jobs) {
  if (batch) return batch_command(home, in_file, out_file, jobs);
  std::string input;
  if (std::string why = read_input(in_file, input); !why.empty()) return refuse(why);
  try {
    CalcSession session(home);
    std::string result;
    if (!session.calc(input, result)) return refuse(result);
    result += '\n';
    return write_output(out_file, result);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ny92: %s\n", one_line(e.what()).c_str());
    return kNoStart;
  }
}

}  // namespace ny92
