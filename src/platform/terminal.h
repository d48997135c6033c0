// The terminal backend: ncursesw sets the terminal up and restores it; our own key decoder
// turns the bytes the terminal sends into BIOS key pairs, and our own renderer sends only the
// cells that changed. Needs at least 80x25: on a smaller terminal it says so and waits, taking
// no keys but Q and Ctrl+C, which leave (LeaveRequested, backend.h).
#pragma once
#include <string>

namespace ny92::platform {

// Installs the terminal backend on standard input and output. false, with the reason, when
// they are not a terminal or the terminal cannot be set up. unsaved_work, when given, tells
// whether leaving now would lose work: then leaving from the too-small message takes a
// second Q or Ctrl+C after a line saying so.
bool install_terminal(std::string& error, bool (*unsaved_work)() = nullptr);

}  // namespace ny92::platform
