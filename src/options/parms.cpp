// Storage of the program's options, their defaults, the directory defaults taken over from
// the federal program, the colour attributes derived from the colour codes, and the choice of
// how the temporary work file is used.
#include "options/parms.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "options/parms_internal.h"
#include "platform/dos.h"
#include "tools/VIDEO.h"
#include "tools/program_state.h"
#include "tools/ctools.h"

namespace ny92 {

// Holds the option values as NUL-terminated text and gives them their defaults. parm_defaults sets
// the plain options first and then the directories, which may bring in values from the federal
// program's option file. derive_colors turns the two-digit colour codes into the screen
// attributes, and set_tempmethod picks the work-file method from the directories then in force.
char d_federal[26], d_returns[26], d_work[26], d_output[26], fed_path[26];
char pr_opt1[2], pr_opt2[2], pr_opt3[2], pr_opt4[2], pr_opt5[2], pr_opt6[2], pr_opt7[2],
    pr_opt8[2], pr_opt9[2], pr_opt10[2], pr_opt11[2], pr_opt12[2], pr_opt13[2], pr_opt14[2],
    pr_opt15[2];
char str_bkgd[3], str_normtext[3], str_hightext[3], str_data[3], str_message[3], str_status[3],
    str_windowbkgd[3], str_windowtext[3], str_windowdata[3], str_windowbord[3];
char whole_dol[2], sort_yn[2], display_desc[2], auto_skip[2];
char pr_setup1[41], horiz_in[4], vert_in[4];
int16_t horiz_adj, vert_adj;
char pr_type1[2], pr_connect1[2], printer_code_override[2];
int16_t printer_codea[11], printer_codeb[11], printer_codec[11], printer_coded[11],
    printer_codee[11];
char self_empl[2];
char prep_ssn[12], prep_name[31], prep_addr[31], prep_city[21], prep_st[3], prep_zip[11],
    prep_eid[12], prep_efid[7], prep_phone[13], prep_firm[31];
char tempmethod;
platform::DosStream* parmfl = nullptr;

// Gives loops access by index to the separate buffers; entry i takes character i of
// kPrintDefaults, so the order of both must agree.
char* const print_options[15] = {pr_opt1,  pr_opt2,  pr_opt3,  pr_opt4,  pr_opt5,
                                 pr_opt6,  pr_opt7,  pr_opt8,  pr_opt9,  pr_opt10,
                                 pr_opt11, pr_opt12, pr_opt13, pr_opt14, pr_opt15};
// Same order as kMonoCodes and kColorCodes, which option_defaults copies in by index.
char* const color_codes[10] = {str_bkgd,       str_normtext,   str_hightext,  str_data,
                               str_message,    str_status,     str_windowbkgd, str_windowtext,
                               str_windowdata, str_windowbord};

namespace {

constexpr char kFedDir[] = "KORVEL92";
constexpr char kPrintDefaults[] = "11NN1YNYYNN1YYN";
// Colour codes in file order: background, normal, highlighted, data, message, status, window
// background, window text, window data, window border.
constexpr const char* kMonoCodes[10] = {"00", "07", "15", "07", "07",
                                        "15", "00", "07", "15", "15"};
constexpr const char* kColorCodes[10] = {"01", "07", "15", "07", "11",
                                         "11", "03", "00", "15", "15"};

// dst := size blanks.
void blank(char* dst, int size) { fill(dst, ' ', size); }

// The current directory as "C:\DIR" (cut to 25 characters) and the current drive (0 = A:).
int current_dir(char* curpath) {
  int curdrive = platform::dos_get_drive();
  char buf[160];
  // When the directory cannot be read, the root of the current drive stands in for it.
  if (!get_curdir(0, buf, sizeof buf)) std::snprintf(buf, sizeof buf, "%c:\\", 'A' + curdrive);
  new_str(curpath, buf, 25);
  return curdrive;
}

uint8_t attr(int value) { return static_cast<uint8_t>(value); }

}  // namespace

// An attribute is background * 16 + foreground. Background codes 8 to 15 are folded to 0 to 7,
// keeping the top bit clear. With the colour defaults, background 01 gives 16 and normal text 07
// gives 23.
void derive_colors() {
  auto code = [](const char* text) { return parm_decimal(text, 2); };
  int b = code(str_bkgd);
  if (b > 7) b -= 8;
  c_bkgd = attr(b * 16);
  c_normtext = attr(code(str_normtext) + c_bkgd);
  c_hightext = attr(code(str_hightext) + c_bkgd);
  c_data = attr(code(str_data) + c_bkgd);
  c_message = attr(code(str_message) + c_bkgd);
  c_status = attr(code(str_status) + c_bkgd);
  c_clear = attr(c_bkgd + 7);
  int w = code(str_windowbkgd);
  if (w > 7) w -= 8;
  c_windowbkgd = attr(w * 16);
  c_windowtext = attr(code(str_windowtext) + c_windowbkgd);
  c_windowdata = attr(code(str_windowdata) + c_windowbkgd);
  c_windowbord = attr(code(str_windowbord) + c_windowbkgd);
  // Reverse video swaps the two halves: data 7 on background 1 becomes 7 * 16 + 1 = 113. A bright
  // data colour drops to its dark twin, since it now serves as background.
  int d = c_data - c_bkgd;
  if (d >= 8) d -= 8;
  c_datareverse = attr(d * 16 + c_bkgd / 16);
  // On a black window the reverse is fixed at 112, black on light grey; otherwise it is the window
  // data colour on black.
  c_windowreverse = c_windowbkgd == 0 ? 112 : attr(c_windowdata - c_windowbkgd);
}

// Method 1 opens and closes the work file around each transfer. It is chosen only when returns and
// work share a drive, compared without regard to case, and disksize gives at most 1,999,999 for
// it.
void set_tempmethod() {
  bool other_drive = std::toupper(static_cast<unsigned char>(d_returns[0])) !=
                     std::toupper(static_cast<unsigned char>(d_work[0]));
  tempmethod = (other_drive || disksize(d_work[0]) > 1999999) ? 2 : 1;
}

// The order matters: run second, option_defaults would put every print option back over what the
// federal file supplied.
void parm_defaults() {
  option_defaults();
  disk_defaults();
}

void option_defaults() {
  std::strcpy(whole_dol, "N");
  std::strcpy(sort_yn, "2");
  std::strcpy(display_desc, "Y");
  std::strcpy(auto_skip, "Y");
  // monitor must be set beforehand, as it selects the code table here and the default colours
  // below.
  const char* const* codes = monitor == 'M' ? kMonoCodes : kColorCodes;
  for (int i = 0; i < 10; ++i) std::strcpy(color_codes[i], codes[i]);
  set_default_colors(monitor);
  for (int i = 0; i < 15; ++i) new_str(print_options[i], kPrintDefaults + i, 1);
  horiz_adj = vert_adj = 0;
  blank(horiz_in, 3);
  blank(vert_in, 3);
  blank(self_empl, 1);
  blank(prep_ssn, 11);
  blank(prep_name, 30);
  blank(prep_addr, 30);
  blank(prep_city, 20);
  blank(prep_st, 2);
  blank(prep_zip, 10);
  blank(prep_eid, 11);
  blank(prep_firm, 30);
  std::strcpy(printer_code_override, "D");
  std::strcpy(pr_type1, "1");
  load_printer_driver();
  std::strcpy(pr_connect1, "1");
  blank(pr_setup1, 40);
  blank(prep_efid, 6);
  blank(prep_phone, 12);
}

void disk_defaults() {
  char curpath[26];
  int curdrive = current_dir(curpath);
  std::snprintf(fed_path, sizeof fed_path, "%c:\\%s", 'A' + curdrive, kFedDir);
  char name[48];
  std::snprintf(name, sizeof name, "%s\\%s", fed_path, fed_opt_file);
  parmfl = platform::dos_fopen(name, "rt");
  if (parmfl) {
    load_parms();
    if (static_cast<unsigned char>(pr_opt2[0]) > '3') std::strcpy(pr_opt2, "1");
    // d_returns must be copied before the assignments below replace it with this program's own
    // default directory.
    std::strcpy(d_federal, d_returns);
  } else {
    std::strcpy(d_federal, curpath);
    std::strcpy(fed_path, curpath);
  }
  // Started from drive A:, the program puts returns, work and output on B:; from any other drive
  // they go to the current directory.
  const char* dir = curdrive == 0 ? "B:\\" : curpath;
  std::strcpy(d_returns, dir);
  std::strcpy(d_work, dir);
  std::strcpy(d_output, dir);
  tempmethod = disksize(static_cast<char>('A' + curdrive)) > 1999999 ? 2 : 1;
}

}  // namespace ny92
