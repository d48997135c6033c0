// The tax summary: thirteen amounts of the main form's last recalculation on one page of the
// options screens, shown until a key is pressed.
#pragma once

namespace ny92 {

// Number of amounts the summary shows.
inline constexpr int kSummaryFields = 13;

// Shows page 9 of "NYSCRN3.S92" with the amounts of the main form in use (the first of
// IT-201, IT-200, IT-203 whose inuse is set; all 0 without one), F10 "Return" on the key
// line, and waits for one key. The system screen file that was loaded before is loaded again
// afterwards, so the caller redraws its own screen over the summary. When NYSCRN3.S92 cannot
// be read, message 0 is shown and nothing else; when the earlier file cannot be read back the
// program ends (abend 0). The key tables and the active arrays are as they were on entry.
void tax_summary();

}  // namespace ny92
