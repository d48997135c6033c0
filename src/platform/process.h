// Running another program in place of this one, and the system clock.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ny92::platform {

// Replaces this program with the host executable a DOS path names (found through the drive
// map; argv[0] is the DOS path as given). The backend gives the terminal back first and takes
// it again if the start fails. Returns only on failure, with a DOS error number: 2 no such
// file, 8 bad format (not an executable), 12 not enough memory.
int dos_exec(std::string_view dos_path, const std::vector<std::string>& args);

// The clock. Tests and scripted runs may fix it (NY92_CLOCK="1993-04-15 10:30" at start-up).
struct DosDateTime {
  int year, month, day, hour, minute, second;
};
// Local time now, or the fixed clock. Unless dos_set_fixed_clock was called, the first call
// reads NY92_CLOCK from the environment (a malformed value is ignored: the real clock).
DosDateTime dos_now();
void dos_set_fixed_clock(const DosDateTime* fixed);  // nullptr: the real clock again
// Reads "YYYY-MM-DD HH:MM" (a real date and time; seconds 0); false and out unchanged otherwise.
bool dos_parse_clock(std::string_view text, DosDateTime& out);

}  // namespace ny92::platform
