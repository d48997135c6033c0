// Priming the return in memory from a return saved by the federal companion program (".R92"):
// the priming-map entry, the working values of one run, the map search, and the run itself.
//
// A ".R92" file is a sequence of records, each a 16-bit little-endian length L counting its
// own two bytes, then L - 2 data bytes (0 to 255). Data byte 0 is the record kind: "H" header
// (description in bytes 14 to 38), "F" federal form (kind code in byte 1), "S" end, any other
// a field record (field number in bytes 1-2, value from byte 5).
#pragma once
#include <cstdint>

namespace ny92 {

// One entry of a priming map. A map is an array ended by an entry with fedform above 98.
struct primetbl {
  int16_t fedform;      // federal form kind code; above 98 ends the map
  int16_t fedfld;       // field number on that federal form
  uint8_t fedtype;      // how the value is taken: $ % @ N Z A B Y I, U V (locality), ? (whose
                        // statement); in the common map an action code 1 to 21 or ?
  int16_t stform;       // state form kind receiving the value (1 in the common map)
  int16_t stfld;        // its descriptor index; kNoField where nothing is written, -1 when
                        // the member named below is not a field of stform (never written)
  int16_t primed;       // 'N' before a run, 'Y' once the entry took a value in it
  const char* stname;   // the record member stfld was found by, nullptr with kNoField
};

inline constexpr int16_t kNoField = 999;
inline constexpr int16_t kMapEnd = 99;  // fedform of the entry ending a map

// The working values of one run, cleared when it starts (amounts in hundredths).
struct PrimeWork {
  int16_t PrevForm = 0;        // federal form kind whose records are being read, 0 before any
  char who = ' ';              // whose statement: '1' taxpayer, '2' spouse, else nobody
  char state_code[3] = {};     // first state box of the statement
  char xState2Code[3] = {};    // second state box
  // Per statement, cleared after each federal form.
  int32_t xTaxable = 0, xRollover = 0, xState1TaxWH = 0, xState1Wages = 0, xState2TaxWH = 0,
          xState2Wages = 0;
  char xCheckIRA = ' ', xGovernment = ' ', xStateExempt = ' ', xDisability = ' ',
       xEarlyRetire = ' ', xAveraging = ' ';
  int16_t xStatutoryW2 = 0;
  // The amount a common-map code 8 remembered for the next code 9 or 10.
  int32_t exempt_amount = 0;
  bool exempt_pending = false;
  // Totals moved into the return by prime_epilog.
  int32_t your_state_wages = 0, spouse_state_wages = 0, your_state_withheld = 0,
          spouse_state_withheld = 0, nycwh = 0, yonkwh = 0, ExemptInt = 0, ExemptDiv = 0,
          yRetireNet = 0, sRetireNet = 0, RetireExmState = 0;
  // Locality boxes: the local tax read last (pending until a locality uses it) and the name.
  int32_t tempwh = 0;
  char locality[16] = {};
};
extern PrimeWork prime_work;

// The F3 operation: the list of federal returns (".R92" in d_federal, mode "M"); the chosen
// one primes the return and, when primed, names it (cfile := its name). 1 when primed; 27
// when none was chosen or priming failed (cfile kept). The form screen's key settings are
// restored and sort_dir is left 1.
int prime_return();

// Primes the return in memory from d_federal + cfile + ".R92", recalculates it (calc_all)
// and makes the form and copy that were current current again. 1 on success; 0 after
// message 10 (the file cannot be opened: only the mapped fields were cleared) or 28 (a bad
// record length or a record too short for what is taken from it: what was primed before it
// stays, nothing is recalculated).
int primest_main();

// Index of the next entry of map with this federal form kind and field number, continuing
// after the entry found by the previous call on the same map; -1 after the last one, and the
// next search starts at the first entry again (as it does for another map).
int srchtbl(primetbl* map, int fedform, int fedfld);

// primed := 'N' in every entry of map.
void init_primed(primetbl* map);

// Clears the state fields map writes on every form of which the return holds a copy:
// amounts and 16-bit numbers 0, texts the field's width in blanks, characters blank.
// Entries without a field and forms without a copy are skipped.
void init_fields(primetbl* map);

// Finishes the statement of federal kind PrevForm: wages and withholding of New York state
// boxes ("NY" or "XX") and the net pension of a distribution statement go to the totals of
// `who` ('1' or '2'; any other adds nothing); then the per-statement values are cleared.
void proc_prevform();

}  // namespace ny92
