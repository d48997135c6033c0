// The program's options: global values held as text ("Y"/"N" flags, digits, blank-padded
// texts, two-digit colour codes), their defaults, and the options file "NY92.OPT" that keeps
// them between runs (also the format of the federal program's "QZ92.OPT").
//
// Every text option is a NUL-terminated char array of its size + 1. Before the options are
// read or defaulted they are empty (the zero state of the program).
#pragma once
#include <cstdint>

namespace ny92 {

namespace platform {
class DosStream;
}

inline constexpr char opt_file[] = "NY92.OPT";      // the options file, in the current directory
inline constexpr char fed_opt_file[] = "QZ92.OPT";  // the federal program's, in fed_path

// ---- directories (drive letter first) ---------------------------------------------------------

extern char d_federal[26];  // searched for federal returns
extern char d_returns[26];  // saved returns
extern char d_work[26];     // the temporary work file
extern char d_output[26];   // print files
extern char fed_path[26];   // the federal program's directory

// ---- print options ---------------------------------------------------------------------------

extern char pr_opt1[2], pr_opt2[2], pr_opt3[2], pr_opt4[2], pr_opt5[2], pr_opt6[2], pr_opt7[2],
    pr_opt8[2], pr_opt9[2], pr_opt10[2], pr_opt11[2], pr_opt12[2], pr_opt13[2], pr_opt14[2],
    pr_opt15[2];

// ---- colour codes: two-digit decimal texts naming colours 0 to 15 ------------------------------

extern char str_bkgd[3], str_normtext[3], str_hightext[3], str_data[3], str_message[3],
    str_status[3], str_windowbkgd[3], str_windowtext[3], str_windowdata[3], str_windowbord[3];

// ---- working preferences -------------------------------------------------------------------

extern char whole_dol[2];     // "Y": amounts in whole dollars; "N": cents
extern char sort_yn[2];       // returns list order "1" to "4"
extern char display_desc[2];  // "Y": descriptions in the returns list
extern char auto_skip[2];     // "Y": a full field is left by itself

// ---- printing and alignment -----------------------------------------------------------------

extern char pr_setup1[41];             // printer setup string as typed, blank-filled
extern char horiz_in[4], vert_in[4];   // alignment texts
extern int16_t horiz_adj, vert_adj;    // their decimal values
extern char pr_type1[2];               // printer type "1" to "6"
extern char pr_connect1[2];            // port "1" to "4" (LPT1 to LPT4)
extern char printer_code_override[2];  // "D" codes from the driver, "M" set by hand
// Code slots: bytes 1 to 5 of printer commands "A" to "K" (index 0 to 10).
extern int16_t printer_codea[11], printer_codeb[11], printer_codec[11], printer_coded[11],
    printer_codee[11];

// ---- paid preparer ---------------------------------------------------------------------------

extern char self_empl[2];  // "X": self-employed
extern char prep_ssn[12], prep_name[31], prep_addr[31], prep_city[21], prep_st[3],
    prep_zip[11], prep_eid[12], prep_efid[7], prep_phone[13], prep_firm[31];

// ---- temporary work file --------------------------------------------------------------------

// 1: the temporary work file is opened and closed around each transfer; 2: it stays open.
extern char tempmethod;

// ---- the options file -----------------------------------------------------------------------

// The options stream load_parms reads and save_parms writes; nullptr while none is open.
extern platform::DosStream* parmfl;

// Sets every option to its default: colours and attributes for `monitor`, the print options,
// preferences, preparer block and printer definition (its driver loaded), then disk_defaults.
void parm_defaults();
// parm_defaults without the directory defaults: no file is read.
void option_defaults();

// The directory defaults: takes over every option of the federal program's options file
// (fed_path + "\QZ92.OPT", fed_path first the current drive's \KORVEL92) when it opens;
// returns, work and output directories become the current directory ("B:\" when started from
// drive A:); tempmethod from the size of the current drive.
void disk_defaults();

// Reads the open stream parmfl line by line to its end, sets the options of the lines it
// knows, derives the colour attributes from an "E" line, loads the printer driver after a
// "V" line, sets tempmethod, and closes the stream (parmfl becomes nullptr). Unknown keys are
// ignored; positions a short line lacks keep their values; nothing is written past an
// option's size. Does nothing when parmfl is nullptr.
void load_parms();

// Writes "NY92.OPT" in the current directory, every line in its fixed order. 1 when written;
// 0 when the file cannot be created or a write fails (no message either way).
int save_parms();

// Writes the line and a line feed to parmfl. 1, or 0 when the write fails.
int write_parm(const char* line);

// The named attributes of the screen (c_bkgd ... c_windowreverse) derived from the ten
// colour codes; a background code above 7 loses 8 before it is multiplied by 16.
void derive_colors();

// The decimal value of at most n characters of text: leading blanks skipped, an optional
// sign, digits up to the first other character (at most nine); no digits give 0.
int parm_decimal(const char* text, int n);

// tempmethod := 2 when d_returns and d_work lie on different drives or the work drive holds
// more than 1,999,999 bytes, else 1.
void set_tempmethod();

// The printer driver load of the printer definition (printer_defaults): settles commands "A"
// to "K" and, with printer_code_override "D", refreshes the code slots from the driver; a
// missing driver shows message 32 and leaves commands and slots as they are. Called by
// parm_defaults and after an options file's "V" line.
void load_printer_driver();

}  // namespace ny92
