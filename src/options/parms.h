// The program's options: their defaults and the options file "NY92.OPT" that keeps them between
// runs (also the format of the federal program's "QZ92.OPT"). The values themselves are
// declared low, in tools/option_values.h, so every layer can read them; they are defined and
// set here.
#pragma once
#include <cstdint>

#include "tools/ctools.h"         // parm_decimal
#include "tools/option_values.h"  // the option values themselves

namespace ny92 {

namespace platform {
class DosStream;
}

inline constexpr char opt_file[] = "NY92.OPT";      // the options file, in the current directory
inline constexpr char fed_opt_file[] = "QZ92.OPT";  // the federal program's, in fed_path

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

// tempmethod := 2 when d_returns and d_work lie on different drives or the work drive holds
// more than 1,999,999 bytes, else 1.
void set_tempmethod();

// The printer driver load of the printer definition (printer_defaults): settles commands "A"
// to "K" and, with printer_code_override "D", refreshes the code slots from the driver; a
// missing driver shows message 32 and leaves commands and slots as they are. Called by
// parm_defaults and after an options file's "V" line.
void load_printer_driver();

}  // namespace ny92
