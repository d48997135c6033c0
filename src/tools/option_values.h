// The option values every layer reads: global values held as text ("Y"/"N" flags, digits,
// blank-padded texts, two-digit colour codes). They are defined, defaulted, read from and
// written to the options file by options/parms*.cpp; the options screens change them.
//
// Every text option is a NUL-terminated char array of its size + 1. Before the options are
// read or defaulted they are empty (the zero state of the program).
#pragma once
#include <cstdint>

namespace ny92 {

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

}  // namespace ny92
