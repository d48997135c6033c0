// The layout reader and its commands: section markers, literal characters and words into the
// line buffer or straight to the output, values, column moves, line and page ends, underlining,
// repeats, printer commands and form images.
#include <algorithm>
#include <cstring>

#include "tools/option_values.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "screen/keycodes.h"
#include "print/NYprint.h"
#include "print/print.h"
#include "print/print_drv.h"
#include "print/print_internal.h"
#include "screen/scnhdlr_dict.h"
#include "tools/ctools.h"

namespace ny92 {

char format_requested = '1';
char format_tolookfor = '1';
char wksheet = 'X';
char copy_printed[100];
platform::DosStream* printer = nullptr;

platform::DosStream* formfile = nullptr;
char file_format = '1';
char line[kLineBytes];
int16_t pcol = 0;
int16_t escchar_adj = 0;
int16_t lines_skipped = 0;
int16_t pr_row = 0;
int16_t page = 0;
char underline = 0;
char field[90];
int16_t print_kind = 0;

namespace lay {
int printer_letter_of(uint8_t command) {
  // E5 L, E6 M, E7 I, E8 J, E9 E, EA F, EB G, EC A, ED B
  static constexpr char kLetters[] = "LMIJEFGAB";
  if (command < 0xE5 || command > 0xED) return -1;
  return kLetters[command - 0xE5] - 'A';
}
}  // namespace lay

namespace {

using platform::dos_fgetc;

// The printer command letters' indexes.
constexpr int kA = 0, kC = 2, kD = 3, kF = 5, kJ = 9, kK = 10, kL = 11, kM = 12;

void set_pcol(int col) { pcol = static_cast<int16_t>(std::clamp(col, 0, kLineMax)); }

// A literal character: an underlined blank becomes "_" (not on an HP), then into the line at
// pcol, or to the output in direct mode (Ctrl-Z dropped).
void put_char(int ch) {
  if (underline == 1 && ch == ' ' && pr_type1[0] < '5') ch = '_';
  if (line_mode()) {
    if (pcol < kLineMax) line[pcol] = static_cast<char>(ch);
    set_pcol(pcol + 1);
  } else if (ch != 0x1A) {
    write_out(ch);
  }
}

// A compressed word: its text placed like a value's, or its characters written.
void put_word(int code) {
  expand_str(code);
  if (line_mode()) {
    move_tocol(pcol);
    set_pcol(pcol + static_cast<int>(std::strlen(taxval)));
  } else {
    for (const char* p = taxval; *p; ++p) write_out(static_cast<unsigned char>(*p));
  }
}

// The name of a named value or form image: the bytes up to "*" (or the end of the file) into
// `field`, at most 89 of them kept.
void read_name(platform::DosStream* f) {
  size_t n = 0;
  for (int c; (c = dos_fgetc(f)) >= 0 && c != lay::kNameEnd;)
    if (n + 1 < sizeof field) field[n++] = static_cast<char>(c);
  field[n] = '\0';
}

void place_column(int kind, int n) {
  if (!line_mode()) {
    write_out(13);
    for (int i = 1; i < n; ++i) write_out(' ');
  } else if (format_requested == '3') {
    set_pcol(n + horiz_adj + escchar_adj - (kind == 12 && page == '3' ? 1 : 3));
  } else if (file_format == '2') {
    set_pcol(n + horiz_adj + escchar_adj - 1);
  } else {
    set_pcol(n + escchar_adj - 1);
  }
}

void end_line() {
  if (line_mode()) {
    bool keep = true;
    if (file_format == '2') {
      keep = lines_skipped >= vert_adj;
      if (lines_skipped < INT16_MAX) ++lines_skipped;
    }
    if (keep) write_line();
    clearline();
  } else {
    newline();
  }
  escchar_adj = 0;
  pcol = 0;
}

void end_page() {
  if (line_mode()) {
    write_line();
    clearline();
  }
  if (pr_opt11[0] == 'Y') newline();
  else write_out(12);
  escchar_adj = 0;
  lines_skipped = 0;
}

void underline_switch(bool on) {
  if (pr_opt7[0] != 'Y' && file_format != '4') return;
  put_printcode(on ? kC : kD);
  underline = on ? 1 : 0;
}

void printer_reset() {
  if (pr_opt11[0] == 'Y') return;
  for (int k : {kA, kM, kD, kF, kJ, kK}) put_printcode(k);
}

// A waiting key as the program's key code (screen/keycodes.h), or 0.
int poll_key() {
  if (!platform::key_waiting(0)) return 0;
  int c = platform::getch();
  if (c == 0) return key_code_of_scan(platform::getch());
  return c;
}

}  // namespace

bool line_mode() { return file_format == '1' || file_format == '2'; }

void write_line() {
  // A positive horizontal alignment moves Data Only values right, so the line keeps the
  // layout's 80 columns behind the shift instead of losing the ends of the amounts.
  int shift = file_format == '2' && horiz_adj > 0 ? horiz_adj : 0;
  line[std::min(escchar_adj + 80 + shift, kLineMax)] = '\0';
  writeout(line);
}

void emit_value() {
  if (line_mode()) {
    move_tocol(pcol);
    set_pcol(pcol + static_cast<int>(std::strlen(taxval)));
  } else {
    put_printcode(kM);
    for (const char* p = taxval; *p; ++p) write_out(static_cast<unsigned char>(*p));
    put_printcode(kL);
  }
}

void interpret(platform::DosStream* f, int kind, int copy, int command) {
  formfile = f;
  int letter = lay::printer_letter_of(static_cast<uint8_t>(command));
  if (letter >= 0) {
    put_printcode(letter);
    return;
  }
  switch (command) {
    case lay::kCr:
      if (!line_mode()) write_out(13);
      pcol = 0;
      break;
    case lay::kEol:
      end_line();
      break;
    case lay::kCol: {
      int n = dos_fgetc(f);
      if (n >= 0) place_column(kind, n);
      break;
    }
    case lay::kField:
    case lay::kField3: {
      int n = dos_fgetc(f);
      if (n < 0) break;
      get_taxval(n);
      emit_value();
      break;
    }
    case lay::kCheck: {
      int n = dos_fgetc(f);
      if (n < 0 || dos_fgetc(f) < 0) break;
      int ch = dos_fgetc(f);
      if (ch < 0) break;
      get_taxval(n);
      if (static_cast<unsigned char>(taxval[0]) != ch) break;
      std::strcpy(taxval, "X");
      emit_value();
      break;
    }
    case lay::kNamed:
      read_name(f);
      common_pval(field, copy);
      emit_value();
      break;
    case lay::kPage: {
      int p = dos_fgetc(f);
      if (p >= 0) start_page(kind, p);
      break;
    }
    case lay::kUlOn:
      underline_switch(true);
      break;
    case lay::kUlOff:
      underline_switch(false);
      break;
    case lay::kEop:
      end_page();
      break;
    case lay::kReset:
      printer_reset();
      break;
    case lay::kRepeat: {
      int ch = dos_fgetc(f);
      int n = ch < 0 ? -1 : dos_fgetc(f);
      for (int i = 0; i <= n; ++i) put_char(ch);
      break;
    }
    case lay::kImage:
      read_name(f);
      if (pr_opt11[0] == 'Y') laser_hdr(field);
      else if (format_requested == '3') write_laserform(field);
      break;
    case lay::kHpK:
      if (pr_type1[0] > '4') send_printcode(kK);
      break;
    case lay::kNop:
      break;
    default:
      // DE, E0 and F6 to FE: the byte itself.
      write_out(command);
      break;
  }
}

int read_layout(platform::DosStream* f, int kind, int copy) {
  formfile = f;
  print_kind = static_cast<int16_t>(kind);
  int result = 1;
  for (int c; (c = dos_fgetc(f)) >= 0;) {
    if (int key = poll_key()) {
      result = key;
      if (key == 27) return 27;
    }
    if (c == '/') {
      int x = dos_fgetc(f);
      if (x == '/') {
        int s = dos_fgetc(f);
        if (s < 0) break;
        file_format = static_cast<char>(s);
        if ((c = dos_fgetc(f)) < 0) break;
      } else {
        if (file_format == format_tolookfor) put_char('/');
        if (x < 0) break;
        c = x;
      }
    }
    if (file_format != format_tolookfor) continue;
    if (c >= lay::kFirstCommand) interpret(f, kind, copy, c);
    else if (c >= lay::kWordFirst && c <= lay::kWordLast) put_word(c);
    else put_char(c);
  }
  return result;
}

}  // namespace ny92
