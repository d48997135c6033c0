// The headless return-file commands on a private work drive W: of the --calc session: the
// file to export is copied there and recalled; an imported return is saved there and its
// file then moved to its place.
#include "shell/save_cmd.h"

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

// Padded with two blanks because name_file copies exactly eight characters into cfile; the streams
// below open the same file without the padding, as "RETURN.NY2".
constexpr char kName[] = "RETURN  ";  // the file's name on the work drive, with ".NY2"

// The file of the return in memory: kName on the work drive.
void name_file() {
  // Reset here so that the errflag test before save_cont covers only the form loads made after
  // this call.
  errflag = 0;
  clear_status_line();
  std::memcpy(cfile, kName, 8);
  new_str(d_returns, "W:\\", sizeof d_returns - 1);
  new_str(save_dir, d_returns, sizeof save_dir - 1);
}

}  // namespace

// The input is read before the session starts, so an unreadable file is refused without one. The
// JSON is held in a string and written only after the session has ended.
int export_command(const fs::path& home, const char* ny2_file, const char* out_file, bool as_saved) {
  std::string bytes;
  if (std::string why = read_input(ny2_file, bytes); !why.empty()) return refuse(why);
  std::string result;
  try {
    CalcSession session(home);
    {
      // The inner block closes the copy before recall needs it; flush is tested because a write
      // error may show only there.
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
    // Caught inside the outer try, so a BadInput becomes a refusal naming the file and not
    // kNoStart.
    try {
      result = write_return();
    } catch (const BadInput& e) {
      return refuse(std::string(ny2_file) + ": " + e.what());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ny92: %s\n", one_line(e.what()).c_str());
    return kNoStart;
  }
  result += '\n';
  return write_output(out_file, result);
}

int import_command(const fs::path& home, const char* json_file, const char* ny2_file) {
  std::string json;
  if (std::string why = read_input(json_file, json); !why.empty()) return refuse(why);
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
      build_return(input, true);
    } catch (const BadInput& e) {
      return refuse(std::string(json_file) + ": " + e.what());
    }
    // Must follow build_return: open_new_return, where the headless computation starts, sets cfile
    // to "TAX     ", while the read-back below expects RETURN.NY2.
    name_file();
    // Entry 0 is the main form and the copies run from 1 to ctr5 inclusive: ctr5 = 2 refreshes
    // entries 1 and 2. A copy whose form or data does not load gets no set_formid.
    for (int e = 1; e <= ctr5; ++e) {
      int kind = actforms[e].aform;
      if (load_forms(kind) && load_data(kind, e)) set_formid(kind, e);
    }
    // Loaded last, so that the main form and not the last copy is the one loaded when save_cont
    // runs.
    if (load_forms(actforms[0].aform)) load_data(actforms[0].aform, 0);
    // A raised errflag skips save_cont altogether.
    if (errflag || save_cont() != 1) {
      std::string why = shown_message();
      return refuse(std::string(ny2_file) + ": " + (why.empty() ? "not saved" : why));
    }
    std::ifstream in(session.work_dir() / "RETURN.NY2", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    saved_bytes = s.str();
    // A file that did not open fails the stream test; one that opened but held nothing is caught
    // by the size test.
    if (!in || saved_bytes.empty()) return refuse(std::string(ny2_file) + ": the saved file cannot be read back");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ny92: %s\n", one_line(e.what()).c_str());
    return kNoStart;
  }
  return write_output(ny2_file, saved_bytes);
}

}  // namespace ny92
