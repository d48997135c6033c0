// What each fuzz harness does with one input, shared by the libFuzzer harnesses (fuzz/*.cpp)
// and the corpus replay test: a screen definition (.S92), a print layout (.P92), a printer
// driver (.DRV), an options file (NY92.OPT) and a --calc JSON return, each read by the
// program's own loaders inside a headless session (CalcSession: drive C: the program's home,
// read only here; drive W: the session's private work directory, where every input is
// written). A routine returns normally whatever the input holds; a fault is a crash or a
// sanitizer report.
#pragma once
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>

#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "options/parms.h"
#include "platform/dos.h"
#include "print/print.h"
#include "print/print_drv.h"
#include "tools/scnhdlr.h"
#include "screen/scnhdlr_disp.h"
#include "forms/scnhdlr_load.h"
#include "shell/begin1.h"
#include "shell/calccmd.h"

namespace ny92::fuzzing {

constexpr int kWorkDrive = 'W' - 'A';

// Writes bytes as the file `name` of the session's work directory.
inline void put_work_file(const CalcSession& s, const char* name, const uint8_t* data, size_t size) {
  std::ofstream out(s.work_dir() / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Runs f with W: as the current drive (where the program looks for a driver or writes its
// options file), C: current again afterwards.
template <class F>
void on_work_drive(F f) {
  const int was = platform::dos_get_drive();
  platform::dos_set_drive(kWorkDrive);
  f();
  platform::dos_set_drive(was);
}

// A screen definition: the first byte names the slot (its value modulo 19: 0 the system
// screens, 1 to 18 a form kind), the rest is the definition, loaded from offset 0; what loads
// is shown page by page and, for a form kind, blanked as a fresh form (its flag table and
// record written). The kind's catalogue entry, the label storage and the screen in memory are
// put back afterwards. true when the definition loaded.
inline bool screen_input(CalcSession& s, const uint8_t* data, size_t size) {
  if (size == 0) return false;
  const int kind = data[0] % kFormKinds;
  put_work_file(s, "FUZZ.S92", data + 1, size - 1);
  const table4 kept = form[kind];
  char* const labels = form_lblptr;
  form[kind].scroffset = 0;
  form[kind].labeloff = nullptr;
  if (frminmem >= 1) swap_out(frminmem);
  frminmem = 0;
  const bool loaded = load_screen(kind, "W:\\FUZZ.S92") == 1;
  if (loaded) {
    set_addr(kind);
    if (kind >= 1) init_input(kind);
    for (int p = kind == 0 ? 0 : 1; p <= form[kind].lpg && p < kMaxPages - 1; ++p) scr_dsply(kind, p, 1);
  }
  form[kind] = kept;
  form_lblptr = labels;
  form[0].inuse = 0;
  frminmem = 0;
  datainbuff = 0;
  return loaded;
}

// The return the layouts print: an IT-201 with a few values, built once.
inline void ensure_layout_return(CalcSession& s) {
  static const CalcSession* built = nullptr;
  if (built == &s) return;
  std::string out;
  s.calc(R"({"main": "IT-201", "desc": "FUZZ", "copies": [{"form": "IT-201", "fields":
           {"yname": "ANN", "lname": "JONES", "line1": 4321000, "line2": 12345}}]})",
         out);
  built = &s;
}

// A print layout: the first byte chooses the format (Draft, Data Only, Laser, Graphic: its
// value modulo 4), the rest is read for the return's main form into a print file on W:.
// true when something was printed.
inline bool layout_input(CalcSession& s, const uint8_t* data, size_t size) {
  if (size == 0) return false;
  ensure_layout_return(s);
  put_work_file(s, "FUZZ.P92", data + 1, size - 1);
  const char fmt = static_cast<char>('1' + data[0] % 4);
  std::strcpy(pr_opt10, "Y");  // to the print file, never a port
  std::strcpy(pr_type1, "1");
  format_requested = fmt;
  format_tolookfor = fmt == '3' ? '2' : fmt;
  clearline();
  underline = 0;
  const int kind = actforms[0].aform >= 1 && actforms[0].aform <= 3 ? actforms[0].aform : 1;
  load_forms(kind);
  printer = platform::dos_fopen("W:\\OUT.PRN", "wb");
  if (platform::DosStream* f = platform::dos_fopen("W:\\FUZZ.P92", "rb")) {
    read_layout(f, kind, 0);
    platform::dos_fclose(f);
  }
  const bool printed = printer && platform::dos_ftell(printer) > 0;
  if (printer) platform::dos_fclose(printer);
  printer = nullptr;
  print_kind = 0;
  return printed;
}

// A printer driver: the first byte chooses the printer type ("1" to "6", its value modulo 6)
// and, by its bit 3, codes from the driver ("D") or set by hand ("M"); the rest is that type's
// NAME.DRV, loaded and then every command A to O sent to a print file on W:. true when the
// driver loaded.
inline bool driver_input(CalcSession& s, const uint8_t* data, size_t size) {
  if (size == 0) return false;
  pr_type1[0] = static_cast<char>('1' + data[0] % 6);
  pr_type1[1] = '\0';
  std::strcpy(printer_code_override, data[0] & 8 ? "M" : "D");
  put_work_file(s, driver_file(pr_type1[0]), data + 1, size - 1);
  int loaded = 0;
  on_work_drive([&] { loaded = printer_defaults(); });
  std::strcpy(pr_opt10, "Y");
  printer = platform::dos_fopen("W:\\OUT.PRN", "wb");
  for (int k = 0; k < 15; ++k) send_printcode(k);
  if (printer) platform::dos_fclose(printer);
  printer = nullptr;
  return loaded == 1;
}

// An options file: read as at start-up (a "V" line loads a driver, from W:), written back to
// W:\NY92.OPT, and the written file read again. true when it was written and read again.
inline bool options_input(CalcSession& s, const uint8_t* data, size_t size) {
  put_work_file(s, opt_file, data, size);
  // The session's drives outlive the input; every other option starts from its default.
  char work[sizeof d_work], returns[sizeof d_returns], output[sizeof d_output], temp[sizeof tempname];
  std::memcpy(work, d_work, sizeof work);
  std::memcpy(returns, d_returns, sizeof returns);
  std::memcpy(output, d_output, sizeof output);
  std::memcpy(temp, tempname, sizeof temp);
  const char method = tempmethod;
  option_defaults();
  bool again = false;
  on_work_drive([&] {
    parmfl = platform::dos_fopen(opt_file, "rt");
    load_parms();
    if (save_parms()) {
      parmfl = platform::dos_fopen(opt_file, "rt");
      again = parmfl != nullptr;
      load_parms();
    }
  });
  std::memcpy(d_work, work, sizeof work);
  std::memcpy(d_returns, returns, sizeof returns);
  std::memcpy(d_output, output, sizeof output);
  std::memcpy(tempname, temp, sizeof temp);
  tempmethod = method;
  return again;
}

// A --calc input: one return computed from its JSON text (refused inputs answer a message).
// true when the return was computed.
inline bool calc_input(CalcSession& s, const uint8_t* data, size_t size) {
  std::string out;
  return s.calc(std::string_view(reinterpret_cast<const char*>(data), size), out);
}

}  // namespace ny92::fuzzing
