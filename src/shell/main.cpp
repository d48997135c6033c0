// Entry point of ny92: chooses the backend (the terminal, or headless with a key script), maps
// the DOS drives onto the user's directory with the program's files as a read-only layer, and
// runs start-up, the main menu and shutdown.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "options/sysopt.h"
#include "platform/cleanup.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "platform/homes.h"
#include "platform/hostio.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/terminal.h"
#include "files/save.h"
#include "forms/NYroot.h"
#include "shell/save_cmd.h"
#include "shell/begin1.h"
#include "shell/cmdio.h"
#include "shell/calccmd.h"
#include "shell/homenote.h"
#include "shell/primecmd.h"
#include "shell/printcmd.h"
#include "shell/taxmenu.h"

using namespace ny92;

namespace {

// Goes to standard output for --help (status 0) and for misused options (status 2) alike, so
// finish_stdout checks that it was really written.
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
      "       ny92 --export FILE.NY2 [--as-saved] [--out FILE]\n"
      "                                 load the saved return FILE, recompute it and write it\n"
      "                                 as --calc does (--as-saved: the lines as stored)\n"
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
      "Files: returns, options and printed PDFs are kept in NY92_HOME, else\n"
      "$XDG_DATA_HOME/ny92, else ~/.local/share/ny92 (made on first use); it is drive C:.\n"
      "Environment: NY92_HOME=DIR the directory of your files; NY92_DRIVES=A=DIR,D=DIR maps\n"
      "DOS drives (C: too); NY92_PRN, NY92_LPT1..4=file:PATH|pipe:COMMAND|pdf:DIR route the\n"
      "printer ports (LPT1 and PRN print into PDF files in the PRINTS folder by default);\n"
      "NY92_MEMORY=KB the memory pool; NY92_CLOCK=\"YYYY-MM-DD HH:MM\" a fixed clock.\n"
      "Exit status: 0 done; 1 no terminal; 2 bad arguments or input; 3 a key script ran out;\n"
      "8 cannot start (program files missing, the directory of your files unusable).");
}

// The directory of the program's own files: beside the executable, or the installed data.
std::filesystem::path program_home(const char* argv0) {
  return platform::program_files_dir(platform::executable_dir(argv0));
}

// The exit status of a command that wrote to standard output through stdio: a failed flush or
// close of standard output fails a command that had succeeded (exit 2, one line).
// (A terminal stays open for the terminal backend's last words.)
int finish_stdout(int status) {
  // The flush comes first because buffered bytes may fail only when they reach the file; ferror
  // then catches a failure from an earlier write.
  bool ok = std::fflush(stdout) == 0 && !std::ferror(stdout);
  // fclose stands before "&& ok" so that it runs even when the flush has failed.
  if (!::isatty(STDOUT_FILENO)) ok = std::fclose(stdout) == 0 && ok;
  // A status that is already nonzero is kept: a key script that ran out still ends with 3 even if
  // its screen could not be written.
  if (ok || status != 0) return status;
  return refuse(output_failure(nullptr, errno));
}

// The program on its command line; its exit status.
int run(int argc, char** argv) {
  const char* keys_file = nullptr;
  const char* calc_file = nullptr;
  const char* out_file = nullptr;
  // A null slot means the option was not given, which is also how a repeated one is noticed.
  const char* prime_args[3] = {};  // --prime, --main, --into
  char file_cmd = 0;                // 'E' --export FILE, 'I' --import IN OUT
  const char* file_args[2] = {};
  bool calc_batch = false;
  bool as_saved = false;            // --export --as-saved: the lines as the file holds them
  // Three cases are kept apart: -1 not given, 0 for --jobs without a number or with 0, and above 0
  // the number asked for.
  int jobs = -1;                    // --jobs N; -1: not given
  bool choice_given = false;
  char preselect = ' ';
  // Printing reads its own options from the whole command line, so it is split off before the loop
  // below, which would refuse them as unknown.
  if (wants_print(argc, argv)) {
    platform::install_cleanup_signals();
    return print_command(program_home(argv[0]), argc, argv);
  }
  // An option that takes values steps i over them, so the loop head lands on the next option.
  // Options may come in any order; which ones go together is checked after the loop.
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--help")) { usage(); return 0; }
    if (!std::strcmp(argv[i], "--version")) { std::printf("ny92 %s\n", NY92_VERSION); return 0; }
    if (!std::strcmp(argv[i], "--keys")) {
      if (i + 1 >= argc) { usage(); return 2; }
      keys_file = argv[++i];
      continue;
    }
    // p is the slot number plus one, so that 0 can mean none of the three: --main gives 2 and
    // fills prime_args[1].
    if (int p = !std::strcmp(argv[i], "--prime") ? 1 : !std::strcmp(argv[i], "--main") ? 2
                : !std::strcmp(argv[i], "--into") ? 3 : 0) {
      if (i + 1 >= argc || prime_args[p - 1]) {
        std::fprintf(stderr, "ny92: %s needs one value, given once\n", argv[i]);
        return 2;
      }
      prime_args[p - 1] = argv[++i];
      continue;
    }
    if (!std::strcmp(argv[i], "--as-saved")) {
      as_saved = true;
      continue;
    }
    if (!std::strcmp(argv[i], "--export") || !std::strcmp(argv[i], "--import")) {
      // The third character tells the two apart: "--import" has 'i' there, "--export" has 'e'.
      const bool import = argv[i][2] == 'i';
      // Import needs two more arguments, export one. A file_cmd already set refuses a repeat and
      // also --export together with --import.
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
      // The number is optional, so the next argument is taken only when it starts with a digit. In
      // "--jobs --out F" jobs stays 0 and --out is read as an option on the next turn.
      if (i + 1 < argc && argv[i + 1][0] >= '0' && argv[i + 1][0] <= '9') {
        char* end = nullptr;
        long n = std::strtol(argv[++i], &end, 10);
        // *end is not NUL when something follows the digits, as in "8x". A number too large for
        // long comes back as LONG_MAX, so the upper bound refuses it too.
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
      // --calc and --calc-batch share calc_file, so only one of them can be given, and once; --out
      // is likewise taken once.
      if (i + 1 >= argc || (!batch && !calc && out_file) || ((calc || batch) && calc_file)) { usage(); return 2; }
      if (calc || batch) {
        calc_file = argv[++i];
        calc_batch = batch;
      } else {
        out_file = argv[++i];
      }
      continue;
    }
    // A lone "-" is not an option and goes on as a choice.
    if (argv[i][0] == '-' && argv[i][1]) {
      std::fprintf(stderr, "ny92: unknown option %s\n", argv[i]);
      return 2;
    }
    // An empty argument leaves preselect as it was but still counts as a choice, so it cannot go
    // with the headless computations. Of several choices, the last one that is not empty counts.
    if (argv[i][0]) preselect = argv[i][0];
    choice_given = true;
  }

  // Testing against -1 also catches a --jobs given without a number.
  if (jobs != -1 && !calc_batch) {
    std::fprintf(stderr, "ny92: --jobs goes with --calc-batch\n");
    return 2;
  }
  // The headless computations touch no terminal and no options file.
  if (as_saved && file_cmd != 'E') {
    std::fprintf(stderr, "ny92: --as-saved goes with --export\n");
    return 2;
  }
  // A signal leaves none of the headless computations' work behind.
  if (file_cmd || prime_args[0] || prime_args[1] || prime_args[2] || calc_file || out_file || keys_file)
    platform::install_cleanup_signals();
  if (file_cmd) {
    // Import names its output as its second argument, so --out is refused with it.
    if (calc_file || keys_file || choice_given || prime_args[0] || prime_args[1] || prime_args[2] ||
        (file_cmd == 'I' && out_file)) {
      std::fprintf(stderr, "ny92: --export and --import go with no other command (--out only with --export)\n");
      return 2;
    }
    return file_cmd == 'E' ? export_command(program_home(argv[0]), file_args[0], out_file, as_saved)
                           : import_command(program_home(argv[0]), file_args[0], file_args[1]);
  }
  if (prime_args[0] || prime_args[1] || prime_args[2]) {
    // Any of the three options leads here, so --main or --into without --prime is refused instead
    // of starting the menu.
    if (!prime_args[0] || calc_file || keys_file || choice_given) {
      std::fprintf(stderr, "ny92: --main and --into go with --prime FED.R92, and --prime with neither --calc, --keys nor a choice\n");
      return 2;
    }
    return prime_command(program_home(argv[0]), prime_args[0], prime_args[1], prime_args[2], out_file);
  }
  // --out alone enters too and gets the usage text; otherwise it would be ignored and the program
  // would start on the screen.
  if (calc_file || out_file) {
    if (!calc_file || keys_file || choice_given) { usage(); return 2; }
    // Without --jobs a batch runs as one job, while a plain --jobs passes 0.
    return calc_command(program_home(argv[0]), calc_batch, calc_file, out_file, jobs == -1 ? 1 : jobs);
  }

  // The user's directory before the screen is taken, so that a refusal can be read.
  const platform::HomeEnv env = platform::home_env();
  const platform::UserDir user = platform::open_user_dir(env);
  if (!user.error.empty()) {
    std::fprintf(stderr, "ny92: %s\n", user.error.c_str());
    return kNoStart;
  }
  const auto program = program_home(argv[0]);
  // Only the session that made the directory arms the note; in later ones home_note_text returns
  // an empty text.
  if (user.created) {
    std::error_code ec;
    // When both paths are the same directory, the files in it are already the user's and none are
    // reported as left behind. With ec given, a failed comparison yields false instead of
    // throwing, and the program directory is then searched.
    auto earlier = std::filesystem::equivalent(program, user.dir, ec) ? std::vector<std::string>{}
                                                                      : platform::user_files_in(program);
    set_home_note(user.dir.string(), env.home, earlier.empty() ? "" : program.string(), earlier);
  }

  bool headless = keys_file != nullptr;
  if (headless) {
    std::string script;
    // The whole script is read before the headless backend is installed, so an unreadable one ends
    // the run with status 2 and no session begun.
    if (std::string why = read_input(keys_file, script); !why.empty()) return refuse(why);
    try {
      platform::install_headless().push_script(script);
    } catch (const std::invalid_argument& e) {
      std::fprintf(stderr, "ny92: %s\n", e.what());
      return 2;
    }
  } else {
    std::string error;
    // Leaving from the too-small message loses a return whose changes are not saved.
    auto unsaved_work = [] { return saved == 0 && actforms[0].aform >= 1 && actforms[0].aform <= 3; };
    // unsaved_work is handed over as a function so that it can look at the return as it stands
    // when asked, not as it is now at start-up.
    if (!platform::install_terminal(error, unsaved_work)) {
      std::fprintf(stderr, "ny92: %s\n", error.c_str());
      return 1;
    }
  }

  const char* drives = std::getenv("NY92_DRIVES");
  // A false result only warns: start-up goes on with the pairs that could be used. An unset
  // variable is passed as an empty string.
  if (!platform::dos_init(user.dir, drives ? drives : "", program))
    std::fprintf(stderr, "ny92: NY92_DRIVES is malformed; the well-formed pairs are used\n");
  platform::printer_init(user.dir);

  // The drives, the printer and a backend must be set up before this point. Both exceptions unwind
  // out of whatever menu or screen was waiting for a key.
  try {
    begin_pgm1("C:\\NY92.EXE");
    main_menu(preselect);
    end_pgm();
  } catch (const platform::LeaveRequested&) {
    end_pgm();  // Q or Ctrl+C while the terminal was too small: ended as after Q
  } catch (const platform::OutOfKeys& e) {
    // The text comes from the exception, which carries the screen as it was at the wait. This path
    // returns without end_pgm.
    std::fputs(e.screen.c_str(), stdout);  // the screen while waiting, windows still up
    std::fprintf(stderr, "ny92: ran out of keys\n");
    std::fputs(home_note_text().c_str(), stderr);
    return 3;
  }
  platform::backend().suspend(true);
  // The screen goes to standard output and the note to standard error, so a caller that captures
  // the output gets the screen alone.
  if (headless) std::fputs(platform::screen_text().c_str(), stdout);
  std::fputs(home_note_text().c_str(), stderr);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Comes before anything is opened or printed, while the standard descriptors are still as the
  // caller left them.
  platform::guard_standard_fds();
  // Every return of run passes through finish_stdout, so a command that printed its result cannot
  // end with 0 when that output was lost.
  return finish_stdout(run(argc, argv));
}
