// Output of the layout interpreter: bytes to the printer port or the print file, line ends,
// the line buffer, values placed into it, laser form images and the laser data file's
// header lines.
#include <algorithm>
#include <cstring>
#include <string>

#include "tools/option_values.h"
#include "platform/dos.h"
#include "platform/printer.h"
#include "print/NYprint.h"
#include "print/print.h"
#include "tools/scnhdlr.h"
#include "tools/ctools.h"

namespace ny92 {

void write_out(int byte) {
  if (pr_opt10[0] != 'Y') {
    platform::printer_write(pr_connect1[0] - '1', static_cast<uint8_t>(byte));
  } else if (printer) {
    platform::dos_fputc(byte & 0xFF, printer);
  }
}

void writeout(const char* text) {
  for (const char* p = text; *p; ++p) write_out(static_cast<unsigned char>(*p));
  newline();
}

void newline() {
  write_out(13);
  if (pr_row < INT16_MAX) ++pr_row;
  if (pr_type1[0] > '4' && file_format == '4') {
    for (const char* p = "\x1b&a+60V"; *p; ++p) write_out(static_cast<unsigned char>(*p));
  } else {
    write_out(10);
  }
}

void clearline() {
  std::memset(line, ' ', kLineMax);
  line[kLineMax] = '\0';
}

void move_tocol(int col) {
  if (col < 0) col = 0;
  for (const char* p = taxval; *p && col < kLineMax; ++p) line[col++] = *p;
}

void getmovtocol(int n, int col) {
  get_taxval(n);
  move_tocol(col);
}

void laser_hdr(const char* name) {
  write_out('\\');
  write_out('\\');
  for (const char* p = name; *p; ++p) write_out(static_cast<unsigned char>(*p));
  write_out(13);
  write_out(10);
}

void write_laserform(const char* name) {
  std::string file = std::string(name) + ".HP";
  platform::DosStream* s = nullptr;
  for (const char* dir : {"", "B:", "J:\\LASERMRG\\"})
    if ((s = platform::dos_fopen(dir + file, "rb"))) break;
  if (!s) {
    message(41);
    return;
  }
  for (int c; (c = platform::dos_fgetc(s)) >= 0;) write_out(c);
  platform::dos_fclose(s);
}

}  // namespace ny92
