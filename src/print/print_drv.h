// The printer definition: printer types and their driver files, the command store filled
// from a ".DRV" driver (commands "A" to "O") or from the user's code slots, the graphic table,
// the prepared setup string, the printer-ready check, the primitives that send a command into
// the line buffer or straight to the output, and the printer definition screens (pages 3, 4,
// 5, 7 and 9 of "NYSCRN2.S92").
//
// The printer definition itself (pr_type1, pr_connect1, pr_setup1, printer_code_override and
// the code slots printer_codea .. printer_codee) lives with the options (options/parms.h).
#pragma once
#include <cstdint>

namespace ny92 {

// ---- printer types -------------------------------------------------------------------------

// The printer name shown for a type ("Epson 9-pin" ... "HP Deskjet"; any other value shows
// "HP Deskjet") and its driver file ("EPSON9.DRV" ... "HP.DRV"; any other value "HP.DRV").
const char* printer_name(char type);
const char* driver_file(char type);
// True for the HP printers: pr_type1 above "4".
bool hp_printer();

// ---- the command store -----------------------------------------------------------------------

constexpr int kPrinterCommands = 15;     // "A" to "O"
constexpr int kSlotCommands = 11;        // "A" to "K" have code slots
constexpr int kSlotBytes = 5;            // bytes per code slot row
constexpr int kCommandBuffer = 200;
constexpr int kCommandMin = 6;           // a command occupies at least its bytes and one NUL, 6 in all
constexpr int kGraphicStarts = 44;
constexpr int kGraphicNumbers = 475;
constexpr int16_t kGraphicEnd = 9999;    // ends each number list

// Command k ("A" + k): a NUL-terminated byte string. Every pointer is either into
// printer_command_buffer (bytes owned by that command alone) or to an empty string; at start
// all are empty.
extern const char* printer_command[kPrinterCommands];
extern char printer_command_buffer[kCommandBuffer];
extern char* pcb_ptr;  // fill pointer: the first byte no command owns

// The graphic table: list starts by index and the numbers, each list ended by 9999. No print
// path reads it; drivers may fill it.
extern int16_t graphic_command[kGraphicStarts];
extern int16_t graphic_byte_buffer[kGraphicNumbers];
extern int16_t gbb_ptr;

// The setup string as sent at every page start: prstring_len bytes (a byte 0 given as "\0"
// included), then a NUL.
extern char prstring[42];
extern int16_t prstring_len;

// ---- loading -------------------------------------------------------------------------------

// Loads the driver of pr_type1 ("NAME.DRV" in the current directory, else "B:NAME.DRV") and
// settles commands "A" to "K": printer_code_override "D" copies bytes 1 to 5 of each into the
// code slots (sign-extended, 0 after its end); any other value rebuilds them from the slots.
// Commands the driver does not define are empty. Returns 1; 0 with message 32 when neither
// file opens, every command, slot and the fill pointer then unchanged (the graphic table is
// reset either way).
int printer_defaults();

// Stores one driver line (its line feed and CRs removed): key, anything up to the first "=",
// blanks, an optional opening double quote, the value. Keys "A" to "O": the value's bytes up
// to the next double quote or the line's end become that command. Other keys: the numbers
// each ended by a comma become a list at graphic_command[gbb_index(key)]. A line without "="
// and a value that does not fit the store's room are ignored (nothing changes).
void save_control_code(const char* line);

// Graphic table index of a driver line's key; 0 for keys the table does not list.
int gbb_index(int key);

// Rebuilds commands "A" to "K" from the code slots, from the start of the buffer, 6 bytes
// each: the low bytes of printer_codea[i] .. printer_codee[i] and a NUL (a 0 slot ends the
// command early). Commands "L" to "O" keep their bytes (moved behind the rebuilt ones; one
// that no longer fits becomes empty).
void override_printer_codes();

// Prepares prstring from pr_setup1: "\" starts a byte (value 0), digits (any character)
// inside it make it byte * 10 + ch - "0" modulo 256, a blank ends it and is dropped, other
// characters stand as they are; a CR follows when at least one byte resulted.
void setup_string();

// The printer-ready check before a run: 1 at once when printing to a file (pr_opt10 "Y") or
// into the laser data file (pr_opt11 "Y"), or when the port of pr_connect1 reports none of
// time-out, I/O error, out of paper and acknowledge. Otherwise message 14 and one key: Esc
// gives 0 (give up), any other key 1 (print anyway).
int printer_online();

// ---- sending commands ----------------------------------------------------------------------

// Command k (0 to 14; others send nothing) by the current section: in sections "1" and "2"
// each byte is inserted into the line buffer (putinline), otherwise written (write_out).
void put_printcode(int k);
// Command k written straight to the output (write_out), in any section.
void send_printcode(int k);
// Inserts byte b into `line` at pcol: the text from pcol moves one place right within its
// length (its last character falls off), b is stored, pcol and escchar_adj grow by 1. A byte
// that would reach the line's last place (the terminator's) is dropped, nothing changed.
void putinline(int b);

// ---- the printer definition screens ----------------------------------------------------------
// They run with "NYSCRN2.S92" loaded in the system screen slot.

// The printer definition menu (page 3): "1" after a sub-screen ran (the caller shows the menu
// again), " " when the user left it (Esc, "Q", F10).
char define_printer();
// Printer type (page 4): "1" to "6" set pr_type1 (with manual codes a question offers to go
// back to the driver's) and load its driver.
void select_printer();
// Control codes (page 5): the 55 code slots of commands "A" to "K"; on leaving, "yes" to the
// question keeps them as manual codes, "no" reloads the driver.
void set_control_codes();
// Port (page 9): "1" to "4" set pr_connect1.
void set_printer_connection();
// Setup string (page 7): pr_setup1 entered.
void set_printer_string();

}  // namespace ny92
