// A fresh home (drive C:) for the printer definition tests: the printing screens loaded into
// the system slot, the headless keyboard and screen, driver files put there on request, and
// the printer definition, command store and port targets put back afterwards.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "host_temp_dir.h"
#include "options/parms.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "platform/printer.h"
#include "platform/video.h"
#include "print/print_drv.h"
#include "tools/VIDEO.h"
#include "forms/scnhdlr_load.h"
#include "tools/ctools.h"

namespace ny92::test {

inline std::string built_file(const std::string& name) {
  std::ifstream in(std::string(NY92_BINARY_DIR) + "/" + name, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

inline std::string command_bytes(int k) { return printer_command[k]; }

class PrinterDefinition : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memcpy(buffer_, printer_command_buffer, sizeof buffer_);
    std::copy(std::begin(printer_command), std::end(printer_command), commands_);
    pcb_ = pcb_ptr;
    std::memcpy(opts_[0], pr_type1, 2), std::memcpy(opts_[1], pr_connect1, 2);
    std::memcpy(opts_[2], printer_code_override, 2), std::memcpy(opts_[3], pr_opt10, 2);
    std::memcpy(opts_[4], pr_opt11, 2), std::memcpy(opts_[5], auto_skip, 2);
    std::memcpy(setup_, pr_setup1, sizeof setup_);
    for (int j = 0; j < kSlotBytes; ++j) std::memcpy(slots_[j], slot(j), sizeof slots_[j]);

    ASSERT_TRUE(platform::dos_init(home_.path(), ""));
    keys_ = &platform::install_headless();
    platform::video_reset({});
    set_default_colors('C');
    std::strcpy(pr_type1, "1");
    std::strcpy(pr_connect1, "1");
    std::strcpy(printer_code_override, "D");
    std::strcpy(pr_opt10, "N");
    std::strcpy(pr_opt11, "N");
    std::strcpy(auto_skip, "N");
    fill(pr_setup1, ' ', 40);
  }

  void TearDown() override {
    for (int port = 0; port < 4; ++port) platform::printer_set_target(port, "");
    std::memcpy(printer_command_buffer, buffer_, sizeof buffer_);
    std::copy(std::begin(commands_), std::end(commands_), printer_command);
    pcb_ptr = pcb_;
    std::memcpy(pr_type1, opts_[0], 2), std::memcpy(pr_connect1, opts_[1], 2);
    std::memcpy(printer_code_override, opts_[2], 2), std::memcpy(pr_opt10, opts_[3], 2);
    std::memcpy(pr_opt11, opts_[4], 2), std::memcpy(auto_skip, opts_[5], 2);
    std::memcpy(pr_setup1, setup_, sizeof setup_);
    for (int j = 0; j < kSlotBytes; ++j) std::memcpy(slot(j), slots_[j], sizeof slots_[j]);
  }

  static int16_t* slot(int j) {
    int16_t* const all[kSlotBytes] = {printer_codea, printer_codeb, printer_codec, printer_coded,
                                      printer_codee};
    return all[j];
  }
  static void set_slots(int i, int a, int b, int c, int d, int e) {
    const int v[kSlotBytes] = {a, b, c, d, e};
    for (int j = 0; j < kSlotBytes; ++j) slot(j)[i] = static_cast<int16_t>(v[j]);
  }

  // Loads the printing screens into the system slot.
  void load_print_screens() {
    home_.put(printscr, built_file(printscr));
    form[0] = table4{};
    std::strcpy(screen, printscr);
    ASSERT_EQ(load_forms(0), 1);
    set_addr(0);
  }

  // Copies a driver built into the program's home into this home.
  void put_built_driver(const std::string& name) {
    std::string bytes = built_file(name);
    ASSERT_FALSE(bytes.empty()) << name << " is not in the build directory";
    home_.put(name, bytes);
  }

  // Loads a driver with the given text as EPSON9.DRV (type "1").
  int load_driver_text(const std::string& text) {
    home_.put("EPSON9.DRV", text);
    std::strcpy(pr_type1, "1");
    return printer_defaults();
  }

  // Sends what `send` writes through port LPT1 into a host file and returns the bytes.
  template <typename Send>
  std::string sent_bytes(Send send) {
    std::string path = (home_.path() / "LPT1.OUT").string();
    std::remove(path.c_str());
    platform::printer_set_target(0, "file:" + path);
    std::strcpy(pr_connect1, "1");
    std::strcpy(pr_opt10, "N");
    send();
    platform::printer_close(0);
    return home_.get("LPT1.OUT");
  }

  TempDir home_;
  platform::HeadlessBackend* keys_ = nullptr;

 private:
  char buffer_[kCommandBuffer];
  const char* commands_[kPrinterCommands];
  char* pcb_ = nullptr;
  char opts_[6][2];
  char setup_[41];
  int16_t slots_[kSlotBytes][kSlotCommands];
};

}  // namespace ny92::test
