// Entry point of ny92: chooses the backend (the terminal, or headless with a key script), maps
// the DOS drives onto the program's home, and runs start-up, the main menu and shutdown.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "options/sysopt.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/terminal.h"
#include "files/save_cmd.h"
#include "shell/begin1.h"
#include "shell/calccmd.h"
#include "shell/primecmd.h"
#include "shell/printcmd.h"
#include "shell/taxmenu.h"

using namespace ny92;

namespace {

void usage() {
  std::puts(
      "Usage: ny92 [CHOICE]             start the program; the first character of CHOICE\n"
      "                                 preselects a main-menu key (1, 2, 4, 5, 6, Q)\n"
      "       ny92 --keys FILE [CHOICE] run headless with the keys of FILE (- for standard\n"
      "                                 input) and print the final screen\n"
      "       ny92 --calc IN.json [--out FILE]\n"
      "                                 compute the return described in IN (- for standard\n"
      "                                 input) and write it as JSON\n"
      "       ny92 --calc-batch IN.jsonl [--out FILE] [--jobs [N]]\n"
      "                                 compute one return per line of IN, in N processes\n"
      "                                 (no N or 0: one for each core)\n"
      "       ny92 --prime FED.R92 --main IT-201|IT-200|IT-203 | --into IN.json [--out FILE]\n"
      "                                 prime a new return (or IN's) from the federal return\n"
      "                                 FED, compute it and write it as --calc does\n"
      "       ny92 --export FILE.NY2 [--out FILE]\n"
      "                                 load the saved return FILE and write it as --calc does\n"
      "       ny92 --import IN.json OUT.NY2\n"
      "                                 build and compute the return of IN (the --calc input)\n"
      "                                 and save it as the return file OUT\n"
      "       ny92 --print FILE.NY2 [--format 1|2|3|4] [--supporting 1|2|3] [--printer 1..6]\n"
      "            [--copies 1..9] [--collate Y|N] [--underline Y|N] [--skip-blank Y|N]\n"
      "            [--horiz N] [--vert N] [--setup STRING] [--ldt] --to OUT|- | --pdf OUT.pdf | --png DIR\n"
      "                                 print the saved return FILE: the bytes the printer\n"
      "                                 would receive (--ldt: the laser-forms data file), or\n"
      "                                 its pages as a PDF or as PNG images\n"
      "       ny92 --help | --version\n"
      "Environment: NY92_DRIVES=A=DIR,D=DIR maps DOS drives (C: is the program's directory),\n"
      "NY92_PRN, NY92_LPT1..4=file:PATH|pipe:COMMAND|pdf:DIR route the printer ports\n"
      "(LPT1 and PRN print into PDF files in the PRINTS folder by default).");
}

// The directory that holds the executable and its data files: drive C: unless mapped.
std::filesystem::path program_home(const char* argv0) {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) exe = std::filesystem::absolute(argv0, ec);
  return exe.parent_path();
}

bool read_script(const char* name, std::string& out) {
  std::stringstream script;
  if (!std::strcmp(name, "-")) {
    script << std::cin.rdbuf();
  } else {
    std::ifstream in(name);
    if (!in) return false;
    script << in.rdbuf();
  }
  out = script.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const char* keys_file = nullptr;
  const char* calc_file = nullptr;
  const char* out_file = nullptr;
  const char* prime_args[3] = {};  // --prime, --main, --into
  char file_cmd = 0;                // 'E' --export FILE, 'I' --import IN OUT
  const char* file_args[2] = {};
  bool calc_batch = false;
  int jobs = -1;  // -1: not given
  bool choice_given = false;
  char preselect = ' ';
  if (wants_print(argc, argv)) return print_command(program_home(argv[0]), argc, argv);
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--help")) { usage(); return 0; }
    if (!std::strcmp(argv[i], "--version")) { std::printf("ny92 %s\n", NY92_VERSION); return 0; }
    if (!std::strcmp(argv[i], "--keys")) {
      if (i + 1 >= argc) { usage(); return 2; }
      keys_file = argv[++i];
      continue;
    }
    if (int p = !std::strcmp(argv[i], "--prime") ? 1 : !std::strcmp(argv[i], "--main") ? 2
                : !std::strcmp(argv[i], "--into") ? 3 : 0) {
      if (i + 1 >= argc || prime_args[p - 1]) {
        std::fprintf(stderr, "ny92: %s needs one value, given once\n", argv[i]);
        return 2;
      }
      prime_args[p - 1] = argv[++i];
      continue;
    }
    if (!std::strcmp(argv[i], "--export") || !std::strcmp(argv[i], "--import")) {
      const bool import = argv[i][2] == 'i';
      if (i + (import ? 2 : 1) >= argc || file_cmd) {
        std::fprintf(stderr, "ny92: %s needs %s, given once\n", argv[i], import ? "IN.json OUT.NY2" : "FILE.NY2");
        return 2;
      }
      file_cmd = import ? 'I' : 'E';
      file_args[0] = argv[++i];
      if (import) file_args[1] = argv[++i];
      continue;
    }
    if (!std::strcmp(argv[i], "--jobs")) {
      if (jobs != -1) { usage(); return 2; }
      jobs = 0;
      if (i + 1 < argc && argv[i + 1][0] >= '0' && argv[i + 1][0] <= '9') {
        char* end = nullptr;
        long n = std::strtol(argv[++i], &end, 10);
        if (*end || n > 4096) {
          std::fprintf(stderr, "ny92: --jobs takes a number of processes from 1 to 4096 (0: one for each core)\n");
          return 2;
        }
        jobs = static_cast<int>(n);
      }
      continue;
    }
    const bool calc = !std::strcmp(argv[i], "--calc"), batch = !std::strcmp(argv[i], "--calc-batch");
    if (calc || batch || !std::strcmp(argv[i], "--out")) {
      if (i + 1 >= argc || (!batch && !calc && out_file) || ((calc || batch) && calc_file)) { usage(); return 2; }
      if (calc || batch) {
        calc_file = argv[++i];
        calc_batch = batch;
      } else {
        out_file = argv[++i];
      }
      continue;
    }
    if (argv[i][0] == '-' && argv[i][1]) {
      std::fprintf(stderr, "ny92: unknown option %s\n", argv[i]);
      return 2;
    }
    if (argv[i][0]) preselect = argv[i][0];
    choice_given = true;
  }

  if (jobs != -1 && !calc_batch) {
    std::fprintf(stderr, "ny92: --jobs goes with --calc-batch\n");
    return 2;
  }
  // The headless computations touch no terminal and no options file.
  if (file_cmd) {
    if (calc_file || keys_file || choice_given || prime_args[0] || prime_args[1] || prime_args[2] ||
        (file_cmd == 'I' && out_file)) {
      std::fprintf(stderr, "ny92: --export and --import go with no other command (--out only with --export)\n");
      return 2;
    }
    return file_cmd == 'E' ? export_command(program_home(argv[0]), file_args[0], out_file)
                           : import_command(program_home(argv[0]), file_args[0], file_args[1]);
  }
  if (prime_args[0] || prime_args[1] || prime_args[2]) {
    if (!prime_args[0] || calc_file || keys_file || choice_given) {
      std::fprintf(stderr, "ny92: --main and --into go with --prime FED.R92, and --prime with neither --calc, --keys nor a choice\n");
      return 2;
    }
    return prime_command(program_home(argv[0]), prime_args[0], prime_args[1], prime_args[2], out_file);
  }
  if (calc_file || out_file) {
    if (!calc_file || keys_file || choice_given) { usage(); return 2; }
    return calc_command(program_home(argv[0]), calc_batch, calc_file, out_file, jobs == -1 ? 1 : jobs);
  }

  bool headless = keys_file != nullptr;
  if (headless) {
    std::string script;
    if (!read_script(keys_file, script)) {
      std::fprintf(stderr, "ny92: cannot read %s\n", keys_file);
      return 2;
    }
    try {
      platform::install_headless().push_script(script);
    } catch (const std::invalid_argument& e) {
      std::fprintf(stderr, "ny92: %s\n", e.what());
      return 2;
    }
  } else {
    std::string error;
    if (!platform::install_terminal(error)) {
      std::fprintf(stderr, "ny92: %s\n", error.c_str());
      return 1;
    }
  }

  auto home = program_home(argv[0]);
  const char* drives = std::getenv("NY92_DRIVES");
  if (!platform::dos_init(home, drives ? drives : ""))
    std::fprintf(stderr, "ny92: NY92_DRIVES is malformed; the well-formed pairs are used\n");
  platform::printer_init(home);

  try {
    begin_pgm1("C:\\NY92.EXE");
    main_menu(preselect);
    end_pgm();
  } catch (const platform::OutOfKeys&) {
    std::fputs(platform::screen_text().c_str(), stdout);
    std::fprintf(stderr, "ny92: ran out of keys\n");
    return 3;
  }
  platform::backend().suspend(true);
  if (headless) std::fputs(platform::screen_text().c_str(), stdout);
  return 0;
}
