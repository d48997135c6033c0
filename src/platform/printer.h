// Printer ports. "PRN" and LPT1 to LPT4 (ports 0 to 3; PRN is LPT1) go to host targets named by
// NY92_PRN and NY92_LPT1 .. NY92_LPT4: "file:PATH" appends to a file (a relative path is taken
// from the program's home), "pipe:COMMAND" writes to a command's standard input, "pdf:DIR"
// is the virtual printer: each print run becomes a PDF file in DIR (relative: in the home).
// By default LPT1 and PRN print to pdf:PRINTS; LPT2 to LPT4 are not connected. NY92_LPT1 wins
// over NY92_PRN. A command runs through /bin/sh in the home, its own output discarded.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace ny92::platform {

// Reads the port settings from the environment; home is the program's home.
void printer_init(const std::filesystem::path& home);
// Sets one port's target as the variables would ("file:...", "pipe:..." or "pdf:..."; ""
// disconnects).
void printer_set_target(int port, const std::string& target);

// BIOS printer status bits: 0x01 time-out, 0x08 I/O error, 0x10 selected, 0x20 out of paper,
// 0x80 not busy. A ready port answers 0x90; a port that cannot be written 0x08 | 0x01 (and
// 0x20 for a pipe whose command has gone).
uint8_t printer_status(int port);
// BIOS write of one byte; returns the status after it (0x90 when written).
uint8_t printer_write(int port, uint8_t byte);
// Finishes what was sent to a port (flushes a file, closes a pipe and waits for its command;
// a pdf: port renders a run not yet ended as PRINT.PDF, in the family of its last run).
void printer_close(int port);
// Ends a print run of printer type family ("1" to "6"). A pdf: port renders the bytes sent
// since the last run as pages into DIR/NAME.PDF (NAME-2.PDF, NAME-3.PDF ... when the name is
// taken; DIR made when missing; NAME is name without blanks, upper case, "PRINT" when empty);
// a run that prints nothing on paper writes no file. A file: or pipe: port is flushed.
// False when the PDF could not be written, when bytes of the run were refused (a pdf: port
// answers 0x09 when DIR cannot be made, or past 64 MB in one run) or when the port is not
// connected; the run's bytes are gone either way.
bool printer_end_job(int port, const char* name, char family);
// The file a port's printing went to, as the user finds it: relative to the program's home
// with "\\" between names when it lies inside it, else the host path. A pdf: port names the
// PDF its last ended run wrote ("" when that run wrote none), a file: port its file; other
// ports "".
std::string printer_job_file(int port);
// Port number for a DOS device name ("PRN", "LPT1".."LPT4", either case), or -1.
int printer_port_of(std::string_view device);

}  // namespace ny92::platform
