// Entry point of ny92: chooses the backend (the terminal, or headless with a key script),
// runs the program, and reports how a scripted run ended.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/terminal.h"

using namespace ny92;

static void usage() {
  std::puts(
      "Usage: ny92 [CHOICE]            start the program; CHOICE preselects a main-menu key\n"
      "       ny92 --keys FILE [CHOICE] run headless with the keys of FILE (- for standard\n"
      "                                input) and print the final screen\n"
      "       ny92 --help | --version");
}

int main(int argc, char** argv) {
  const char* keys_file = nullptr;
  std::string preselect;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--help")) { usage(); return 0; }
    if (!std::strcmp(argv[i], "--version")) { std::printf("ny92 %s\n", NY92_VERSION); return 0; }
    if (!std::strcmp(argv[i], "--keys") && i + 1 < argc) { keys_file = argv[++i]; continue; }
    preselect = argv[i];
  }
  (void)preselect;
  platform::HeadlessBackend* headless = nullptr;
  if (keys_file) {
    std::stringstream script;
    if (!std::strcmp(keys_file, "-")) script << std::cin.rdbuf();
    else {
      std::ifstream in(keys_file);
      if (!in) { std::fprintf(stderr, "ny92: cannot read %s\n", keys_file); return 2; }
      script << in.rdbuf();
    }
    headless = &platform::install_headless();
    try {
      headless->push_script(script.str());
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
  try {
    platform::getch();
  } catch (const platform::OutOfKeys&) {
    std::fputs(platform::screen_text().c_str(), stdout);
    std::fprintf(stderr, "ny92: ran out of keys\n");
    return 3;
  }
  platform::backend().suspend(true);
  if (headless) std::fputs(platform::screen_text().c_str(), stdout);
  return 0;
}
