// Tables shared by the options routines: the options that the file stores as runs of single
// characters or codes, in file order.
#pragma once

namespace ny92 {

extern char* const print_options[15];  // pr_opt1 to pr_opt15
// str_bkgd, str_normtext, str_hightext, str_data, str_message, str_status, str_windowbkgd,
// str_windowtext, str_windowdata, str_windowbord
extern char* const color_codes[10];

}  // namespace ny92
