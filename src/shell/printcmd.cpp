// The headless print command: arguments checked, the saved return copied to the session's
// work drive W: and recalled, the print options of the command set over their defaults, the
// print run made with printer port LPT1 sent to a file of the work drive, and that file (or
// the laser-forms data file) copied to the output.
#include "shell/printcmd.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "files/save.h"
#include "forms/NYaddr.h"
#include "options/parms.h"
#include "platform/headless.h"
#include "platform/printer.h"
#include "platform/vprinter.h"
#include "print/print.h"
#include "print/print_drv.h"
#include "print/print_run.h"
#include "tools/scnhdlr.h"
#include "shell/calccmd.h"
#include "shell/cmdio.h"
#include "tools/ctools.h"

namespace ny92 {
namespace {

namespace fs = std::filesystem;

constexpr char kPortFile[] = "LPT1.OUT";  // what LPT1 received, in the work directory

// The command's options: each takes a value from its set; --ldt takes none.
struct Option {
  const char* values;  // the characters allowed, or nullptr for a number (--horiz, --vert)
  char* target;        // the option it sets (one character), or nullptr
};

const std::map<std::string, Option>& options() {
  static const std::map<std::string, Option> o = {
      {"--format", {"1234", pr_opt2}},     {"--supporting", {"123", pr_opt5}},
      {"--printer", {"123456", pr_type1}}, {"--copies", {"123456789", pr_opt12}},
      {"--collate", {"YN", pr_opt13}},     {"--underline", {"YN", pr_opt7}},
      {"--skip-blank", {"YN", pr_opt14}},  {"--horiz", {nullptr, nullptr}},
      {"--vert", {nullptr, nullptr}},      {"--setup", {"", nullptr}},
  };
  return o;
}

// An alignment: a whole number of at most three characters, as the print format screen
// takes it (-99 to 999).
bool alignment_ok(const std::string& v) {
  if (v.empty() || v.size() > 3) return false;
  size_t i = v[0] == '-' || v[0] == '+' ? 1 : 0;
  if (i == v.size()) return false;
  for (; i < v.size(); ++i)
    if (v[i] < '0' || v[i] > '9') return false;
  return true;
}

// Parses the arguments after --print; "" when they are good, else why not.
std::string parse(int argc, char** argv, PrintArgs& a) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--print" || arg == "--to" || arg == "--pdf" || arg == "--png") {
      const char*& slot = arg == "--print" ? a.file : arg == "--to" ? a.to : arg == "--pdf" ? a.pdf : a.png;
      if (i + 1 >= argc || slot || !std::strncmp(argv[i + 1], "--", 2))
        return arg == "--print" ? "--print needs FILE.NY2, given once"
             : arg == "--to"    ? "--to needs OUT (- for the standard output), given once"
                                : arg + " needs " + (arg == "--pdf" ? "OUT.pdf" : "DIR") + ", given once";
      slot = argv[++i];
    } else if (arg == "--ldt") {
      a.ldt = true;
    } else if (auto it = options().find(arg); it != options().end()) {
      if (i + 1 >= argc || a.given.count(arg)) return arg + " needs one value, given once";
      std::string v = argv[++i];
      const Option& o = it->second;
      bool ok = o.values ? (*o.values ? v.size() == 1 && std::strchr(o.values, v[0]) : v.size() <= 40)
                         : alignment_ok(v);
      if (!ok) return arg + " " + v + " is not allowed";
      a.given[arg] = v;
    } else {
      return "--print does not take " + arg;
    }
  }
  if (!a.file) return "--print needs FILE.NY2";
  if (!a.to && !a.pdf && !a.png) return "--print needs --to OUT (- for the standard output), --pdf OUT.pdf or --png DIR";
  if (a.ldt && (a.pdf || a.png)) return "--ldt writes a data file, not pages for --pdf or --png";
  return "";
}

// The return's name for cfile: the file's stem in upper case when it is a DOS name, else
// "RETURN".
std::string return_name(const char* file) {
  std::string stem = fs::path(file).stem().string();
  for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  char padded[9];
  std::snprintf(padded, sizeof padded, "%-8.8s", stem.c_str());
  return stem.size() <= 8 && valid_dos_name(padded) ? stem : "RETURN";
}

void set_print_options(const PrintArgs& a) {
  option_defaults();
  for (const auto& [name, value] : a.given) {
    const Option& o = options().at(name);
    if (o.target) {
      o.target[0] = value[0];
      o.target[1] = '\0';
    }
  }
  std::snprintf(horiz_in, sizeof horiz_in, "%-3s", a.given.count("--horiz") ? a.given.at("--horiz").c_str() : "");
  std::snprintf(vert_in, sizeof vert_in, "%-3s", a.given.count("--vert") ? a.given.at("--vert").c_str() : "");
  horiz_adj = alignment_value(horiz_in);
  vert_adj = alignment_value(vert_in);
  std::snprintf(pr_setup1, sizeof pr_setup1, "%-40s", a.given.count("--setup") ? a.given.at("--setup").c_str() : "");
  new_str(pr_opt1, "1", 1);   // every form
  new_str(pr_opt3, "N", 1);   // no pause for paper
  new_str(pr_opt4, "N", 1);
  new_str(pr_opt15, "N", 1);
  new_str(pr_opt10, "N", 1);  // to the port (the laser data file forces its own file)
  new_str(pr_opt11, a.ldt ? "Y" : "N", 1);
  new_str(pr_connect1, "1", 1);
  new_str(printer_code_override, "D", 1);
  printer_defaults();
  setup_string();
}

}  // namespace

std::string print_saved(CalcSession& session, const std::string& bytes, const std::string& name,
                        const PrintArgs& a, std::string& out) {
  const fs::path work = session.work_dir();
  {
    std::ofstream copy(work / (name + ".NY2"), std::ios::binary | std::ios::trunc);
    if (!(copy << bytes) || !copy.flush()) return "cannot copy it to the work directory";
  }
  set_print_options(a);
  zap_values();
  errflag = 0;
  fill(cfile, ' ', 8);
  std::memcpy(cfile, name.data(), name.size());
  if (recall() != 1) {
    std::string why = shown_message();
    return why.empty() ? "not loaded" : why;
  }
  errflag = 0;
  std::error_code ec;
  fs::remove(work / kPortFile, ec);  // the port's file target appends
  fs::remove(work / (name + ".LDT"), ec);
  platform::printer_set_target(0, "file:" + (work / kPortFile).string());
  int r = print_loop();
  // The port's file first: closing the run's device stream closes it without a word.
  bool closed = platform::printer_end_job(0, name.c_str(), pr_type1[0]);
  closed = close_output() && closed;
  platform::printer_close(0);
  platform::printer_set_target(0, "");
  // A print file or port file that could not be written whole (message 39 of the run's end)
  // is a failed print, not a shorter one.
  if (r != 27 && (errflag || !closed)) {
    std::string why = shown_message();
    return "printing failed: " + (why.empty() ? std::string("the printed bytes could not be written") : why);
  }
  if (r == 27) {
    std::string why = shown_message();
    std::string row = platform::screen_row(13);
    size_t f = row.find_first_not_of(' '), l = row.find_last_not_of(' ');
    if (f != std::string::npos) why += " (" + row.substr(f, l - f + 1) + ")";
    return "printing stopped: " + (why.empty() ? std::string("abandoned") : why);
  }
  // A message the run went on after (41: a laser form image missing) still spoils the pages.
  if (std::string why = shown_message(); !why.empty()) return "printing went wrong: " + why;
  fs::path result = a.ldt ? work / (name + ".LDT") : work / kPortFile;
  if (!fs::exists(result)) {
    out.clear();
    return "";
  }
  return read_input(result.c_str(), out).empty() ? "" : "cannot read what was printed";
}

bool wants_print(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (!std::strcmp(argv[i], "--print")) return true;
  return false;
}

int print_command(const fs::path& home, int argc, char** argv) {
  PrintArgs a;
  if (std::string why = parse(argc, argv, a); !why.empty()) return refuse(why);
  std::string bytes;
  if (std::string why = read_input(a.file, bytes); !why.empty()) return refuse(why);
  std::string printed;
  try {
    CalcSession session(home);
    std::string why = print_saved(session, bytes, return_name(a.file), a, printed);
    if (!why.empty()) return refuse(std::string(a.file) + ": " + why);
  } catch (const platform::OutOfKeys&) {
    return refuse(std::string(a.file) + ": printing waited for a key");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ny92: %s\n", e.what());
    return kNoStart;
  }
  const char family = pr_type1[0];  // the printer type the run printed for
  int error = 0;
  if (a.pdf && !platform::vprint_pdf(printed, a.pdf, family, &error)) return refuse(output_failure(a.pdf, error));
  if (a.png) {
    const std::string stem = return_name(a.file);
    if (std::string there = platform::vprinter::existing_png(a.png, stem); !there.empty())
      return refuse(std::string("cannot write the pages into ") + a.png + ": " + there +
                    " is there already (images are never replaced)");
    if (!platform::vprint_png(printed, a.png, stem, family, &error))
      return refuse(std::string("cannot write the pages into ") + a.png + ": " + failure_text(error));
  }
  return a.to ? write_output(a.to, printed) : 0;
}

}  // namespace ny92
