// The headless return-file commands on a private work drive W: of the --calc session: the
// file to export is copied there and recalled; an imported return is saved there and its
// file then moved to its place.
#include "shell/save_cmd.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "calc/recalc0.h"
#include "files/save.h"
#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "forms/formhdlr_swap.h"
#include "tools/option_values.h"
#include "platform/headless.h"
#include "tools/scnhdlr.h"
#include "forms/scnhdlr_load.h"
#include "shell/calccmd.h"
#include "shell/cmdio.h"
#include "shell/calccmd_build.h"
#include "shell/calccmd_input.h"
#include "tools/ctools.h"

namespace ny92 {
namespace {

namespace fs = std::filesystem;

constexpr char kName[] = "RETURN  ";  // the file's name on the work drive, with ".NY2"

// Writes bytes as `to` whole or not at all: into a new file beside it, forced to the disk,
// then renamed over it. false (and nothing left) when any step fails.
bool put_whole(const fs::path& to, const std::string& bytes) {
  fs::path part = to;
  part += ".part-" + std::to_string(::getpid());
  int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  size_t put = 0;
  while (put < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + put, bytes.size() - put);
    if (n <= 0) break;
    put += static_cast<size_t>(n);
  }
  bool ok = put == bytes.size() && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  std::error_code ec;
  if (ok) fs::rename(part, to, ec);
  if (!ok || ec) {
    fs::remove(part, ec);
    return false;
  }
  return true;
}

// The file of the return in memory: kName on the work drive.
void name_file() {
  errflag = 0;
  clear_status_line();
  std::memcpy(cfile, kName, 8);
  new_str(d_returns, "W:\\", sizeof d_returns - 1);
  new_str(save_dir, d_returns, sizeof save_dir - 1);
}

int write_out(std::string text, const char* out_file) {
  text += '\n';
  if (!out_file) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : refuse("cannot write the standard output");
  }
  return put_whole(out_file, text) ? 0 : refuse(std::string("cannot write ") + out_file);
}

}  // namespace

int export_command(const fs::path& home, const char* ny2_file, const char* out_file, bool as_saved) {
  std::string bytes;
  if (!read_input(ny2_file, bytes)) return refuse(std::string("cannot read ") + ny2_file);
  std::string result;
  try {
    CalcSession session(home);
    {
      std::ofstream copy(session.work_dir() / "RETURN.NY2", std::ios::binary | std::ios::trunc);
      if (!(copy << bytes) || !copy.flush()) return refuse("cannot copy " + std::string(ny2_file) + " to the work directory");
    }
    zap_values();
    name_file();
    if (recall() != 1) {
      std::string why = shown_message();
      return refuse(std::string(ny2_file) + ": " + (why.empty() ? "not loaded" : why));
    }
    if (!as_saved) calc_all();
    try {
      result = write_return();
    } catch (const BadInput& e) {
      return refuse(std::string(ny2_file) + ": " + e.what());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ny92: %s\n", one_line(e.what()).c_str());
    return kNoStart;
  }
  return write_out(std::move(result), out_file);
}

int import_command(const fs::path& home, const char* json_file, const char* ny2_file) {
  std::string json;
  if (!read_input(json_file, json)) return refuse(std::string("cannot read ") + json_file);
  ReturnInput input;
  try {
    input = parse_return(json);
  } catch (const BadInput& e) {
    return refuse(std::string(json_file) + ": " + e.what());
  }
  std::string saved_bytes;
  try {
    CalcSession session(home);
    try {
      build_return(input);
    } catch (const BadInput& e) {
      return refuse(std::string(json_file) + ": " + e.what());
    }
    name_file();
    for (int e = 1; e <= ctr5; ++e) {
      int kind = actforms[e].aform;
      if (load_forms(kind) && load_data(kind, e)) set_formid(kind, e);
    }
    if (load_forms(actforms[0].aform)) load_data(actforms[0].aform, 0);
    if (errflag || save_cont() != 1) {
      std::string why = shown_message();
      return refuse(std::string(ny2_file) + ": " + (why.empty() ? "not saved" : why));
    }
    std::ifstream in(session.work_dir() / "RETURN.NY2", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    saved_bytes = s.str();
    if (!in || saved_bytes.empty()) return refuse(std::string(ny2_file) + ": the saved file cannot be read back");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ny92: %s\n", one_line(e.what()).c_str());
    return kNoStart;
  }
  return put_whole(ny2_file, saved_bytes) ? 0 : refuse(std::string("cannot write ") + ny2_file);
}

}  // namespace ny92
