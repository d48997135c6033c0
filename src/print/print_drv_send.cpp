// Sending the printer definition's commands and setup string, and the printer-ready check
// made before a print run.
#include <cstring>

#include "tools/option_values.h"
#include "platform/printer.h"
#include "print/print.h"
#include "print/print_drv.h"
#include "screen/keycodes.h"
#include "tools/scnhdlr.h"
#include "screen/scnhdlr_keys.h"

namespace ny92 {

// Room for 40 setup bytes, the CR and a closing NUL. An escape can store byte 0, so start_page
// sends prstring_len bytes instead of stopping at a NUL.
char prstring[42];
int16_t prstring_len;

namespace {

// Port status bits that mean the printer cannot take the run: time-out, I/O error, out of
// paper, acknowledge.
constexpr uint8_t kNotReady = 0x69;

const char* command(int k) { return k >= 0 && k < kPrinterCommands ? printer_command[k] : ""; }

}  // namespace

// Turns pr_setup1 into bytes: a backslash starts a decimal code and a blank ends it, so \27 E
// gives 27, 69 and CR, length 3. Blanks themselves are not stored.
void setup_string() {
  int n = 0;
  bool escape = false;
  for (const char* p = pr_setup1; *p && n < static_cast<int>(sizeof prstring) - 2; ++p) {
    unsigned char ch = static_cast<unsigned char>(*p);
    if (ch == '\\') {
      prstring[n++] = 0;
      escape = true;
    } else if (ch == ' ') {
      escape = false;
    } else if (escape) {
      unsigned char last = static_cast<unsigned char>(prstring[n - 1]);
      prstring[n - 1] = static_cast<char>((last * 10 + ch - '0') & 0xFF);
    } else {
      prstring[n++] = static_cast<char>(ch);
    }
  }
  if (n > 0) prstring[n++] = '\r';
  prstring[n] = 0;
  prstring_len = static_cast<int16_t>(n);
}

int printer_online() {
  if (pr_opt10[0] == 'Y' || pr_opt11[0] == 'Y') return 1;
  if ((platform::printer_status(pr_connect1[0] - '1') & kNotReady) == 0) return 1;
  message(14);
  // Esc gives up the run; another key lets it go on without asking the port again.
  return read_key() == KEY_ESC ? 0 : 1;
}

void put_printcode(int k) {
  bool buffered = file_format == '1' || file_format == '2';
  for (const char* p = command(k); *p; ++p) {
    int b = static_cast<unsigned char>(*p);
    if (buffered)
      putinline(b);
    else
      write_out(b);
  }
}

// Goes round the line buffer even in sections "1" and "2", so start_page can send commands ahead
// of the first line.
void send_printcode(int k) {
  for (const char* p = command(k); *p; ++p) write_out(static_cast<unsigned char>(*p));
}

void putinline(int b) {
  if (pcol < 0 || pcol >= kLineMax) return;
  int len = static_cast<int>(strnlen(line, kLineMax));
  if (pcol >= len) {
    std::memset(line + len, ' ', pcol - len);
    line[pcol + 1] = 0;
  } else if (len - pcol > 1) {
    // Makes room without lengthening the text: with ABCDE and pcol 1, BCD moves right and E drops
    // off.
    std::memmove(line + pcol + 1, line + pcol, len - pcol - 1);
  }
  line[pcol] = static_cast<char>(b);
  ++pcol;
  // Column moves and the cut in write_line add this count, so command bytes use up no printed
  // columns.
  ++escchar_adj;
}

}  // namespace ny92
