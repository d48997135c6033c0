// The headless priming command: arguments and files checked, the return built as --calc
// builds it, primed by primest_main from a private copy of the federal file on the work
// drive, and written with the --calc output writer.
#include "shell/primecmd.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "files/save.h"
#include "options/parms.h"
#include "platform/headless.h"
#include "prime/primest.h"
#include "tools/scnhdlr.h"
#include "shell/calccmd.h"
#include "shell/cmdio.h"
#include "shell/calccmd_build.h"
#include "shell/calccmd_input.h"
#include "shell/calccmd_members.h"

namespace ny92 {
namespace {

namespace fs = std::filesystem;

constexpr char kFedName[] = "FEDERAL";  // the copy's name on the work drive, with ".R92"

// Primes the return in memory from the federal file's bytes; "" on success, else why not.
std::string prime_from(const fs::path& work, const std::string& bytes) {
  {
    std::ofstream copy(work / (std::string(kFedName) + ".R92"), std::ios::binary | std::ios::trunc);
    if (!(copy << bytes) || !copy.flush()) return "cannot copy it to the work directory";
  }
  std::snprintf(d_federal, sizeof d_federal, "W:\\");
  std::snprintf(cfile, sizeof cfile, "%-8s", kFedName);
  errflag = 0;
  if (primest_main()) return "";
  std::string why = shown_message();
  return why.empty() ? "not primed" : why;
}

}  // namespace

int prime_command(const fs::path& home, const char* fed_file, const char* main_name, const char* into_file,
                  const char* out_file) {
  if (!main_name && !into_file) return refuse("--prime needs --main IT-201|IT-200|IT-203 or --into IN.json");
  int main_kind = 0;
  if (main_name) {
    main_kind = json_form_kind(main_name);
    if (main_kind < 1 || main_kind > 3) return refuse(std::string("--main ") + main_name + " is not IT-201, IT-200 or IT-203");
  }
  std::string federal;
  if (std::string why = read_input(fed_file, federal); !why.empty()) return refuse(why);

  ReturnInput input;
  try {
    if (into_file) {
      std::string json;
      if (std::string why = read_input(into_file, json); !why.empty()) return refuse(why);
      input = parse_return(json);
      if (main_kind && input.main != main_kind)
        return refuse(std::string("--main ") + main_name + " does not agree with the main form " +
                    json_form_name(input.main) + " of " + into_file);
    } else {
      input = parse_return(std::string("{\"main\":\"") + main_name + "\",\"copies\":[{\"form\":\"" + main_name + "\"}]}");
    }
  } catch (const BadInput& e) {
    return refuse(std::string(into_file ? into_file : "--main") + ": " + e.what());
  }

  std::string result;
  try {
    CalcSession session(home);
    try {
      build_return(input);
      std::string why = prime_from(session.work_dir(), federal);
      if (!why.empty()) return refuse(std::string(fed_file) + ": " + why);
      result = write_return();
    } catch (const BadInput& e) {
      return refuse(std::string(into_file ? into_file : "--main") + ": " + e.what());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ny92: %s\n", one_line(e.what()).c_str());
    return kNoStart;
  }

  result += '\n';
  return write_output(out_file, result);
}

}  // namespace ny92
