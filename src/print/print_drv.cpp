// The printer types, the command store and the graphic table, and their filling from a
// ".DRV" driver file or from the user's code slots.
#include "print/print_drv.h"

#include <algorithm>
#include <cstring>

#include "tools/option_values.h"
#include "platform/dos.h"
#include "tools/scnhdlr.h"
#include "tools/ctools.h"

namespace ny92 {

namespace {

// Six NULs: the empty command every pointer starts at and falls back to.
constexpr char kNoCommand[kCommandMin] = {};

struct PrinterType {
  const char* name;
  const char* driver;
};
constexpr PrinterType kTypes[] = {
    {"Epson 9-pin", "EPSON9.DRV"}, {"Epson 24-pin", "EPSON24.DRV"}, {"IBM 9-pin", "IBM9.DRV"},
    {"IBM 24-pin", "IBM24.DRV"},   {"HP Laserjet", "HP.DRV"},       {"HP Deskjet", "HP.DRV"},
};

const PrinterType& type_of(char type) {
  return type >= '1' && type <= '6' ? kTypes[type - '1'] : kTypes[5];
}

int16_t* const kSlots[kSlotBytes] = {printer_codea, printer_codeb, printer_codec, printer_coded,
                                     printer_codee};

char* buffer_end() { return printer_command_buffer + kCommandBuffer; }

// Places bytes [value, value + n) as a command at the fill pointer: the bytes, then NULs up
// to at least kCommandMin in all. nullptr, nothing changed, when the room is too small.
const char* place_command(const char* value, size_t n) {
  size_t need = std::max(n + 1, static_cast<size_t>(kCommandMin));
  if (need > static_cast<size_t>(buffer_end() - pcb_ptr)) return nullptr;
  char* at = pcb_ptr;
  std::memcpy(at, value, n);
  std::memset(at + n, 0, need - n);
  pcb_ptr += need;
  return at;
}

void reset_graphic_table() {
  graphic_command[0] = 0;
  graphic_byte_buffer[0] = 0;
  graphic_byte_buffer[1] = kGraphicEnd;
  gbb_ptr = 2;
}

// Stores the number list of a graphic table line: every text ended by a comma, then 9999.
void save_graphic_list(int key, const char* value) {
  int count = 0;
  for (const char* p = value; *p; ++p) count += *p == ',';
  if (count + 1 > kGraphicNumbers - gbb_ptr) return;
  graphic_command[gbb_index(key)] = gbb_ptr;
  const char* start = value;
  for (const char* p = value; *p; ++p) {
    if (*p != ',') continue;
    graphic_byte_buffer[gbb_ptr++] = static_cast<int16_t>(parm_decimal(start, static_cast<int>(p - start)));
    start = p + 1;
  }
  graphic_byte_buffer[gbb_ptr++] = kGraphicEnd;
}

// Copies bytes 1 to 5 of commands "A" to "K" into the code slots, each byte sign-extended,
// 0 from the command's end on.
void refresh_slots() {
  for (int i = 0; i < kSlotCommands; ++i) {
    const char* cmd = printer_command[i];
    size_t n = strnlen(cmd, kSlotBytes);
    for (int j = 0; j < kSlotBytes; ++j)
      kSlots[j][i] = static_cast<int16_t>(j < static_cast<int>(n) ? static_cast<signed char>(cmd[j]) : 0);
  }
}

}  // namespace

const char* printer_command[kPrinterCommands] = {
    kNoCommand, kNoCommand, kNoCommand, kNoCommand, kNoCommand, kNoCommand, kNoCommand, kNoCommand,
    kNoCommand, kNoCommand, kNoCommand, kNoCommand, kNoCommand, kNoCommand, kNoCommand};
char printer_command_buffer[kCommandBuffer];
char* pcb_ptr = printer_command_buffer;
int16_t graphic_command[kGraphicStarts];
int16_t graphic_byte_buffer[kGraphicNumbers];
int16_t gbb_ptr;

const char* printer_name(char type) { return type_of(type).name; }
const char* driver_file(char type) { return type_of(type).driver; }
bool hp_printer() { return static_cast<unsigned char>(pr_type1[0]) > '4'; }

int gbb_index(int key) {
  if (key >= 'e' && key <= 'p') return 32 + (key - 'e');
  switch (key) {
    case 'P': return 1;   case 'Q': return 2;   case 'R': return 3;   case 'S': return 4;
    case 'T': return 5;   case 'U': return 6;   case 'V': return 7;   case 'W': return 8;
    case '^': return 17;  case 'X': return 20;  case 'Y': return 21;  case 'Z': return 13;
    case '!': return 11;  case '#': return 31;  case '$': return 29;  case '%': return 15;
    case '@': return 12;  case '0': return 24;  case '1': return 14;  case '2': return 16;
    case '3': return 27;  case '4': return 30;  case '5': return 28;  case '6': return 19;
    case '7': return 22;  case '8': return 25;  case '9': return 23;  case 'a': return 9;
    case 'b': return 10;  case 'c': return 18;  case 'd': return 26;
    default: return 0;
  }
}

void save_control_code(const char* line) {
  if (!line[0]) return;
  const char* p = std::strchr(line + 1, '=');
  if (!p) return;
  ++p;
  while (*p == ' ') ++p;
  if (*p == '"') ++p;
  int key = static_cast<unsigned char>(line[0]);
  if (key < 'A' || key > 'O') {
    save_graphic_list(key, p);
    return;
  }
  const char* end = std::strchr(p, '"');
  size_t n = end ? static_cast<size_t>(end - p) : std::strlen(p);
  if (const char* at = place_command(p, n)) printer_command[key - 'A'] = at;
}

void override_printer_codes() {
  // The bytes of "L" to "O" are kept aside: the rebuilt commands may cover them.
  char kept[kPrinterCommands - kSlotCommands][kCommandBuffer];
  for (int k = kSlotCommands; k < kPrinterCommands; ++k)
    new_str(kept[k - kSlotCommands], printer_command[k], kCommandBuffer - 1);
  pcb_ptr = printer_command_buffer;
  for (int i = 0; i < kSlotCommands; ++i) {
    char bytes[kSlotBytes];
    for (int j = 0; j < kSlotBytes; ++j) bytes[j] = static_cast<char>(kSlots[j][i] & 0xFF);
    printer_command[i] = place_command(bytes, kSlotBytes);
  }
  for (int k = kSlotCommands; k < kPrinterCommands; ++k) {
    const char* bytes = kept[k - kSlotCommands];
    const char* at = place_command(bytes, std::strlen(bytes));
    printer_command[k] = at ? at : kNoCommand;
  }
}

int printer_defaults() {
  const char* name = driver_file(pr_type1[0]);
  reset_graphic_table();
  platform::DosStream* file = platform::dos_fopen(name, "rt");
  if (!file) {
    char on_b[16] = "B:";
    std::strcat(on_b, name);
    file = platform::dos_fopen(on_b, "rt");
  }
  if (!file) {
    message(32);
    return 0;
  }
  pcb_ptr = printer_command_buffer;
  std::fill(std::begin(printer_command), std::end(printer_command), kNoCommand);
  char line[256];
  while (read_rec(line, file, sizeof line)) save_control_code(line);
  platform::dos_fclose(file);
  if (printer_code_override[0] != 'D')
    override_printer_codes();
  else
    refresh_slots();
  return 1;
}

}  // namespace ny92
