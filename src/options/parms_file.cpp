// Reading and writing the options file: one line per key, the key its first character and
// the option's text the rest, written in a fixed order with CR LF line ends.
#include <cstdio>
#include <cstring>

#include "options/parms.h"
#include "options/parms_internal.h"
#include "platform/dos.h"
#include "tools/ctools.h"

namespace ny92 {

namespace {

constexpr size_t kLineMax = 256;  // longer lines are cut by the line reader

int16_t* const code_slots[5] = {printer_codea, printer_codeb, printer_codec, printer_coded,
                                printer_codee};

// A one-character option := text[i] when the line has it; else it keeps its value.
void take_char(char* option, const char* text, size_t len, size_t i) {
  if (i < len) {
    option[0] = text[i];
    option[1] = '\0';
  }
}

// The options set from the text after the key (len characters).
void read_line(char key, const char* text, size_t len) {
  switch (key) {
    case 'A': new_str(d_federal, text, 25); break;
    case 'B': new_str(d_returns, text, 25); break;
    case 'b': new_str(d_output, text, 25); break;
    case 'C': new_str(d_work, text, 25); break;
    case 'G': new_str(pr_setup1, text, 40); break;
    case 'K': new_str(prep_ssn, text, 11); break;
    case 'L': new_str(prep_name, text, 30); break;
    case 'M': new_str(prep_addr, text, 30); break;
    case 'N': new_str(prep_city, text, 20); break;
    case 'O': new_str(prep_zip, text, 10); break;
    case 'P': new_str(prep_eid, text, 11); break;
    case 'Q': new_str(prep_efid, text, 6); break;
    case 'R': new_str(prep_phone, text, 12); break;
    case 'T': new_str(prep_st, text, 2); break;
    case 'U': new_str(prep_firm, text, 30); break;
    case 'x': new_str(fed_path, text, 25); break;
    case 'D':
      for (size_t i = 0; i < 15; ++i) take_char(print_options[i], text, len, i);
      break;
    case 'E':
      for (size_t i = 0; i < 10; ++i)
        if (2 * i + 2 <= len) new_str(color_codes[i], text + 2 * i, 2);
      derive_colors();
      break;
    case 'F':
      take_char(whole_dol, text, len, 0);
      take_char(sort_yn, text, len, 1);
      take_char(display_desc, text, len, 2);
      take_char(auto_skip, text, len, 3);
      break;
    case 'H':
      new_str(horiz_in, text, 3);
      horiz_adj = static_cast<int16_t>(parm_decimal(horiz_in, 3));
      break;
    case 'I':
      new_str(vert_in, text, 3);
      vert_adj = static_cast<int16_t>(parm_decimal(vert_in, 3));
      break;
    case 'J': take_char(self_empl, text, len, 0); break;
    case 'S':
      take_char(pr_type1, text, len, 0);
      take_char(pr_connect1, text, len, 1);
      break;
    case 'V':
      take_char(printer_code_override, text, len, 0);
      for (size_t i = 0; i < 11; ++i)
        for (size_t j = 0; j < 5; ++j) {
          size_t at = 1 + 15 * i + 3 * j;
          if (at + 3 <= len) code_slots[j][i] = static_cast<int16_t>(parm_decimal(text + at, 3));
        }
      load_printer_driver();
      break;
    default: break;  // a key of another program or version
  }
}

// A one-character option as written: a blank stands in for an empty one, so that the line
// keeps its width.
char flag(const char* option) { return option[0] ? option[0] : ' '; }

// A code slot as three characters: three blanks for 0, else right-aligned decimal. A value
// that does not fit in three characters is written as its low byte (the byte the command
// sends), so every slot keeps its place in the line.
void slot_text(int16_t value, char* out) {
  int v = value;
  if (v < -99 || v > 999) v &= 0xFF;
  if (v == 0)
    std::memcpy(out, "   ", 3);
  else {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%3d", v);
    std::memcpy(out, buf, 3);
  }
}

// Builds the "V" line: key, override flag, then five slots for each of commands "A" to "K".
void code_line(char* line) {
  line[0] = 'V';
  line[1] = flag(printer_code_override);
  for (int i = 0; i < 11; ++i)
    for (int j = 0; j < 5; ++j) slot_text(code_slots[j][i], line + 2 + 15 * i + 3 * j);
  line[167] = '\0';
}

}  // namespace

void load_parms() {
  if (!parmfl) return;
  char line[kLineMax];
  while (read_rec(line, parmfl, sizeof line))
    if (line[0]) read_line(line[0], line + 1, std::strlen(line + 1));
  set_tempmethod();
  platform::dos_fclose(parmfl);
  parmfl = nullptr;
}

int write_parm(const char* line) {
  if (platform::dos_fputs(line, parmfl) < 0) return 0;
  return platform::dos_fputc('\n', parmfl) < 0 ? 0 : 1;
}

int save_parms() {
  parmfl = platform::dos_fopen(opt_file, "wt");
  if (!parmfl) return 0;
  int ok = 1;
  char line[kLineMax];
  auto text = [&](char key, const char* value) {
    std::snprintf(line, sizeof line, "%c%s", key, value);
    ok &= write_parm(line);
  };
  text('A', d_federal);
  text('B', d_returns);
  text('b', d_output);
  text('C', d_work);
  line[0] = 'D';
  for (int i = 0; i < 15; ++i) line[1 + i] = flag(print_options[i]);
  line[16] = '\0';
  ok &= write_parm(line);
  line[0] = 'E';
  for (int i = 0; i < 10; ++i) std::snprintf(line + 1 + 2 * i, 3, "%-2.2s", color_codes[i]);
  ok &= write_parm(line);
  std::snprintf(line, sizeof line, "F%c%c%c%c", flag(whole_dol), flag(sort_yn),
                flag(display_desc), flag(auto_skip));
  ok &= write_parm(line);
  text('G', pr_setup1);
  text('H', horiz_in);
  text('I', vert_in);
  std::snprintf(line, sizeof line, "J%c", flag(self_empl));
  ok &= write_parm(line);
  text('K', prep_ssn);
  text('L', prep_name);
  text('M', prep_addr);
  text('N', prep_city);
  text('O', prep_zip);
  text('P', prep_eid);
  text('Q', prep_efid);
  text('R', prep_phone);
  std::snprintf(line, sizeof line, "S%c%c", flag(pr_type1), flag(pr_connect1));
  ok &= write_parm(line);
  text('T', prep_st);
  text('U', prep_firm);
  code_line(line);
  ok &= write_parm(line);
  text('x', fed_path);
  if (platform::dos_fclose(parmfl) != 0) ok = 0;
  parmfl = nullptr;
  return ok;
}

}  // namespace ny92
