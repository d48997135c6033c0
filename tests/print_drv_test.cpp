// The printer definition's driver files and command store: the driver line format, the graphic
// table, manual codes, a missing driver, the store's limits, the options file's driver load,
// the five shipped drivers, and the driver source compiler.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "print/print_drvsrc.h"
#include "print_drv_fixture.h"
#include "tools/scnhdlr.h"

using namespace ny92;
using ny92::test::command_bytes;

namespace {

// Each test starts from the fixture's settings, type "1" with driver codes "D", and the command
// store is put back afterwards. The TEST suites further down need names of their own, since
// googletest does not let TEST and TEST_F share a suite name.
class PrinterDriverStore : public ny92::test::PrinterDefinition {};

// Turns control bytes such as ESC into readable text for failure messages and comparisons.
std::string show(const std::string& bytes) { return drvsrc::show_bytes(bytes); }

std::string row24() { return platform::screen_row(24); }

// ---- the driver line format -------------------------------------------------------------------

struct LineCase {
  // A plain C string, so a case cannot hold a byte 0: the text handed to the loader would end
  // there.
  const char* driver;    // the whole driver file
  int letter;            // command looked at
  // Compared with the command up to its first NUL, so the padding behind a short command does not
  // show here.
  std::string expected;  // its bytes
};

TEST_F(PrinterDriverStore, DriverLinesGiveTheCommandBytes) {
  // The cases run in order on one store, so an expected "" also shows that the load cleared what
  // the case before it left. In the case with a quote between ESC and "x", that quote closes the
  // value and the "x" is dropped.
  const LineCase cases[] = {
      {"A=\n", 'A', ""},
      {"A=\"\"\n", 'A', ""},
      {"A reset=\"\x1b@\"\n", 'A', "\x1b@"},
      {"A=   \x1b@\n", 'A', "\x1b@"},                // blanks after "=" skipped
      {"A=ab  \n", 'A', "ab  "},                      // unquoted: trailing blanks kept
      {"A=\"ab  \"  rest\n", 'A', "ab  "},            // quoted: up to the closing quote
      {"A= \"ab\n", 'A', "ab"},                       // no closing quote
      {"A=x=y\n", 'A', "x=y"},                        // the first "=" ends the name part
      {"A=\"\x1b\"x\"\n", 'A', "\x1b"},
      {"A=ab\r\n", 'A', "ab"},                        // CR dropped
      {"A=one\nA=two\n", 'A', "two"},                 // a later line replaces the command
      {"A one\n", 'A', ""},                           // no "=": ignored
      {"A=ab", 'A', ""},                              // a last line without LF is not read
      {"O last=\x1b(s2Q\n", 'O', "\x1b(s2Q"},
      {"\nP=1,2,\nB=b\n", 'B', "b"},                  // empty and graphic lines pass by
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(show(c.driver));
    // A failed load must end the test here, otherwise the next check would read the commands of an
    // earlier case.
    ASSERT_EQ(load_driver_text(c.driver), 1);
    EXPECT_EQ(command_bytes(c.letter - 'A'), c.expected);
  }
}

TEST_F(PrinterDriverStore, EveryCommandOccupiesAtLeastSixBytes) {
  // A command takes its length plus a NUL, but at least six bytes, which is the room for five
  // manual codes and their NUL.
  ASSERT_EQ(load_driver_text("A=\nB=abcde\nC=abcdef\nD=\x1b@\n"), 1);
  // A: 6 NULs; B: 5 bytes + NUL; C: 6 bytes + NUL; D: 2 bytes + 4 NULs
  EXPECT_EQ(pcb_ptr - printer_command_buffer, 6 + 6 + 7 + 6);
  // Each command starts where the sizes before it add up to: 0, then 6, then 6 + 6 = 12, then 12 +
  // 7 = 19.
  EXPECT_EQ(printer_command[0], printer_command_buffer);
  EXPECT_EQ(printer_command[1], printer_command_buffer + 6);
  EXPECT_EQ(printer_command[2], printer_command_buffer + 12);
  EXPECT_EQ(printer_command[3], printer_command_buffer + 19);
  // The length 6 is given on both sides because a string built without it would stop at the first
  // NUL and miss the padding.
  EXPECT_EQ(std::string(printer_command_buffer + 19, 6), std::string("\x1b@\0\0\0\0", 6));
  // Even for a missing letter the pointer must lead to a NUL-terminated text, as command_bytes
  // builds a string from it.
  EXPECT_EQ(command_bytes(4), "") << "a letter the driver leaves out is empty";
}

TEST_F(PrinterDriverStore, GraphicListsGoToTheirTableIndex) {
  // The lists lie one after another in graphic_byte_buffer, each closed by 9999, and
  // graphic_command holds the offset of each start. A number counts only once its comma is read,
  // so "junk" and the 8 are lost. The key is the first character of the line, whatever else stands
  // before the "=".
  ASSERT_EQ(load_driver_text("P=1, -2,3,junk\nZ \"=40,\n%=\nA=\x1b@\n#=7,8\n"), 1);
  // Index 0 is what gbb_index gives for keys without an entry. Its list, 0 and the end mark, fills
  // the first two places, so the driver's first list starts at 2.
  EXPECT_EQ(graphic_command[0], 0);
  EXPECT_EQ(graphic_byte_buffer[0], 0);
  EXPECT_EQ(graphic_byte_buffer[1], 9999);
  EXPECT_EQ(graphic_command[gbb_index('P')], 2);
  EXPECT_EQ(std::vector<int16_t>(graphic_byte_buffer + 2, graphic_byte_buffer + 6),
            (std::vector<int16_t>{1, -2, 3, 9999}));
  EXPECT_EQ(graphic_command[gbb_index('Z')], 6);
  EXPECT_EQ(graphic_byte_buffer[6], 40);
  EXPECT_EQ(graphic_byte_buffer[7], 9999);
  // An empty list still takes one place for its end mark, which moves the next list from 8 to 9.
  EXPECT_EQ(graphic_command[gbb_index('%')], 8);
  EXPECT_EQ(graphic_byte_buffer[8], 9999);
  EXPECT_EQ(graphic_command[gbb_index('#')], 9) << "text after the last comma is ignored";
  EXPECT_EQ(graphic_byte_buffer[9], 7);
  EXPECT_EQ(graphic_byte_buffer[10], 9999);
  // The next free place: 2 for index 0, then 4 for "P", 2 for "Z", 1 for "%" and 2 for "#" make
  // 11.
  EXPECT_EQ(gbb_ptr, 11);
  EXPECT_EQ(command_bytes(0), "\x1b@");
}

TEST(PrinterDriver, GraphicIndexOfEveryKey) {
  struct TestCase {
    int key, index;
  };
  // From "e" on the checked indexes follow the alphabet: "o" is ten letters after "e", so 32 + 10
  // = 42. Before that they follow no character order, so a changed entry has to be checked key by
  // key.
  const TestCase cases[] = {
      {'P', 1},  {'Q', 2},  {'R', 3},  {'S', 4},  {'T', 5},  {'U', 6},  {'V', 7},  {'W', 8},
      {'^', 17}, {'X', 20}, {'Y', 21}, {'Z', 13}, {'!', 11}, {'#', 31}, {'$', 29}, {'%', 15},
      {'@', 12}, {'0', 24}, {'1', 14}, {'2', 16}, {'3', 27}, {'4', 30}, {'5', 28}, {'6', 19},
      {'7', 22}, {'8', 25}, {'9', 23}, {'a', 9},  {'b', 10}, {'c', 18}, {'d', 26}, {'e', 32},
      {'f', 33}, {'o', 42}, {'p', 43}, {'q', 0},  {'A', 0},  {'O', 0},  {'&', 0},  {' ', 0},
  };
  for (const TestCase& c : cases) EXPECT_EQ(gbb_index(c.key), c.index) << static_cast<char>(c.key);
}

// ---- manual codes ----------------------------------------------------------------------------

TEST_F(PrinterDriverStore, ManualCodesRebuildCommandsAToK) {
  struct TestCase {
    // In the order of the fixture's slot(0) to slot(4), that is the first to the fifth byte of a
    // command.
    int slots[5];
    std::string expected;
  };
  // The literals are split after \x1b where a hex digit follows, because C++ would otherwise read
  // "\x1bE" as one escape. Of a slot only the low byte counts: 0x145 is 325, and 325 - 256 = 69,
  // the letter "E".
  const TestCase cases[] = {
      {{27, 69, 0, 0, 0}, "\x1b" "E"},
      {{27, 0, 69, 0, 0}, "\x1b"},           // a zero slot ends the command early
      {{0, 27, 69, 0, 0}, ""},
      {{27, 40, 115, 51, 66}, "\x1b(s3B"},   // all five
      {{256 + 27, 0x145, 0, 0, 0}, "\x1b" "E"},  // the low byte of each slot
      {{-1, 0, 0, 0, 0}, "\xff"},
      {{256, 69, 0, 0, 0}, ""},              // a slot whose low byte is 0 ends it too
  };
  for (const auto& c : cases) {
    // All commands "A" to "K" get the same five values, so one expected string serves for each of
    // them.
    for (int i = 0; i < kSlotCommands; ++i) set_slots(i, c.slots[0], c.slots[1], c.slots[2], c.slots[3], c.slots[4]);
    override_printer_codes();
    for (int i = 0; i < kSlotCommands; ++i) {
      EXPECT_EQ(command_bytes(i), c.expected) << "command " << static_cast<char>('A' + i) << " from "
                                               << c.slots[0] << " " << c.slots[1];
      // Rebuilt commands stand at fixed steps of six bytes from the start of the store, however
      // short they are: "K", index 10, starts at 60.
      EXPECT_EQ(printer_command[i], printer_command_buffer + 6 * i);
    }
  }
}

TEST_F(PrinterDriverStore, DefaultCodesCopyTheDriversFirstFiveBytesIntoTheSlots) {
  ASSERT_EQ(load_driver_text("A=\x1b@\nB=\xc8x\nC=abcdefg\nL=l\n"), 1);
  struct TestCase {
    int command;
    int slots[5];
  };
  // Byte 0xc8 is 200, which as a signed char is 200 - 256 = -56. Rebuilding from the low byte
  // gives 0xc8 again, so the sign does no harm.
  const TestCase cases[] = {
      {0, {27, 64, 0, 0, 0}},
      {1, {-56, 120, 0, 0, 0}},       // each byte sign-extended
      {2, {97, 98, 99, 100, 101}},    // the command keeps all seven bytes
      {10, {0, 0, 0, 0, 0}},          // "K" is not in the driver
  };
  for (const auto& c : cases)
    for (int j = 0; j < kSlotBytes; ++j)
      EXPECT_EQ(slot(j)[c.command], c.slots[j]) << "command " << static_cast<char>('A' + c.command) << " byte " << j + 1;
  EXPECT_EQ(command_bytes(2), "abcdefg");
  EXPECT_STREQ(printer_code_override, "D");
}

TEST_F(PrinterDriverStore, ANewDriverUnderManualCodesKeepsAToKAndLoadsLToO) {
  std::strcpy(printer_code_override, "M");
  // The slots must be filled before the load, because under "M" the load rebuilds "A" to "K" from
  // them.
  for (int i = 0; i < kSlotCommands; ++i) set_slots(i, 27, 'a' + i, 0, 0, 0);
  // "L" to "O" first in the file: the rebuilt "A" to "K" must not cover them
  ASSERT_EQ(load_driver_text("L=lll\nM=\x1b(s10h12V\nA=\x1b@\nK=kkkkkkk\nN=n\nO=\n"), 1);
  // The driver's own "A" and "K" lines lose against the slots, and the letters it leaves out are
  // filled from the slots too.
  for (int i = 0; i < kSlotCommands; ++i)
    EXPECT_EQ(command_bytes(i), std::string("\x1b") + static_cast<char>('a' + i)) << static_cast<char>('A' + i);
  EXPECT_EQ(command_bytes(11), "lll");
  EXPECT_EQ(command_bytes(12), "\x1b(s10h12V");
  EXPECT_EQ(command_bytes(13), "n");
  EXPECT_EQ(command_bytes(14), "");
  EXPECT_EQ(slot(0)[0], 27) << "the slots are the user's";
  EXPECT_EQ(slot(1)[10], 'k');
  EXPECT_LE(pcb_ptr - printer_command_buffer, kCommandBuffer);
}

TEST_F(PrinterDriverStore, AMissingDriverShowsMessage32AndKeepsEverything) {
  ASSERT_EQ(load_driver_text("A=\x1b@\nL=\x0f\n"), 1);
  // Set after the good load, which under "D" would have overwritten them. A second load that got
  // as far as refreshing the slots would replace the 5 checked below.
  set_slots(3, 1, 2, 3, 4, 5);
  char* fill_before = pcb_ptr;
  std::strcpy(pr_type1, "2");  // EPSON24.DRV is not in this home
  EXPECT_EQ(printer_defaults(), 0);
  EXPECT_NE(row24().find("Can't find print driver (.DRV)"), std::string::npos) << row24();
  EXPECT_EQ(command_bytes(0), "\x1b@");
  EXPECT_EQ(command_bytes(11), "\x0f");
  EXPECT_EQ(slot(4)[3], 5);
  EXPECT_EQ(pcb_ptr, fill_before);
}

TEST_F(PrinterDriverStore, TheDriverIsFoundOnDriveBWhenNotInTheCurrentDirectory) {
  home_.put("DISKB/EPSON24.DRV", "A=on b\n");
  // Called again with the same home, now with DISKB as drive B. The driver is only there, so a
  // successful load proves the second place was searched.
  ASSERT_TRUE(platform::dos_init(home_.path(), "B=DISKB"));
  std::strcpy(pr_type1, "2");
  EXPECT_EQ(printer_defaults(), 1);
  EXPECT_EQ(command_bytes(0), "on b");
}

TEST_F(PrinterDriverStore, TheStoreNeverOverflowsAndKeepsWhatFitted) {
  std::string text;
  // The letters go round "A" to "O", so later lines repeat earlier ones. A repeated letter takes
  // new room and does not free the old: each line costs six bytes, and 33 x 6 = 198 leaves no room
  // for a 34th within 200.
  for (int n = 0; n < 40; ++n) text += std::string(1, static_cast<char>('A' + n % 15)) + "=" + std::to_string(n) + "\n";
  text += "B=" + std::string(150, 'x') + "\n";  // no room left: ignored
  ASSERT_EQ(load_driver_text(text), 1);
  EXPECT_EQ(pcb_ptr - printer_command_buffer, 198) << "33 commands of six bytes";
  // lines 0 to 32 fitted: "A" last came with 30, "C" with 32, "D" with 18
  EXPECT_EQ(command_bytes(0), "30");
  EXPECT_EQ(command_bytes(1), "31");
  EXPECT_EQ(command_bytes(2), "32");
  EXPECT_EQ(command_bytes(3), "18");
  for (const char* p : printer_command) {
    // The pointer of an empty command is not checked, as it need not lie in the store.
    if (*p) {
      EXPECT_TRUE(p >= printer_command_buffer && p < printer_command_buffer + kCommandBuffer);
    }
  }

  // graphic lists: each of 120 numbers and its end; the fourth no longer fits the 475
  std::string lists;
  std::string numbers;
  for (int n = 0; n < 120; ++n) numbers += "1,";
  for (char key : {'P', 'Q', 'R', 'S'}) lists += std::string(1, key) + "=" + numbers + "\n";
  // A mark that no load would write: if it is still there afterwards, the refused list left its
  // table entry alone.
  graphic_command[gbb_index('S')] = -7;
  ASSERT_EQ(load_driver_text(lists), 1);
  // Each list takes 120 numbers and an end mark, so three end at 2 + 363 = 365. A fourth would
  // reach 486, past the 475.
  EXPECT_EQ(gbb_ptr, 2 + 3 * 121);
  EXPECT_EQ(graphic_command[gbb_index('R')], 2 + 2 * 121);
  EXPECT_EQ(graphic_command[gbb_index('S')], -7);
}

TEST_F(PrinterDriverStore, TheOptionsFileLoadsTheDriverAndRestoresManualCodes) {
  put_built_driver("EPSON9.DRV");
  // load_parms may change tempmethod and the fixture does not put it back, so the test does.
  char tempmethod_before = tempmethod;
  // type "1", manual codes: "A" is 27 69, "K" 27 51, the others empty
  std::string v = "VM" + std::string(15 * 11, ' ');
  // After the two leading characters each command has 15 columns, three for each of its five
  // slots. "A" starts at 2 and "K" at 2 + 150 = 152; blank columns give empty slots.
  v.replace(2, 6, " 27 69");
  v.replace(2 + 15 * 10, 6, " 27 51");
  home_.put("NY92.OPT", "S11\r\n" + v + "\r\n");
  parmfl = platform::dos_fopen("NY92.OPT", "rt");
  ASSERT_NE(parmfl, nullptr);
  // The fixture starts with "D", so the manual codes checked next can only come from the options
  // file.
  load_parms();
  tempmethod = tempmethod_before;
  EXPECT_EQ(command_bytes(0), "\x1b" "E");
  EXPECT_EQ(command_bytes(1), "");
  EXPECT_EQ(command_bytes(10), "\x1b" "3");
  EXPECT_EQ(command_bytes(11), "\x0f") << "L from EPSON9.DRV";

  // with driver codes the slots are refreshed from the driver
  std::strcpy(printer_code_override, "D");
  // Under "D" the direction turns round: the driver fills the slots, and the second byte of "K"
  // goes from the file's 51 back to the driver's "2".
  load_printer_driver();
  EXPECT_EQ(command_bytes(0), "\x1b@");
  EXPECT_EQ(printer_codeb[0], '@');
  EXPECT_EQ(printer_codeb[10], '2');
}

// ---- the shipped drivers -------------------------------------------------------------------------

struct DriverCase {
  char type;
  int letter;
  std::string expected;
};

TEST_F(PrinterDriverStore, ShippedDriversHoldTheirFamiliesCommandBytes) {
  for (const char* name : {"EPSON9.DRV", "EPSON24.DRV", "IBM9.DRV", "IBM24.DRV", "HP.DRV"})
    put_built_driver(name);
  // There are six types but five driver files, so type "6" has to share one.
  const DriverCase cases[] = {
      {'1', 'A', "\x1b@"},        {'1', 'C', "\x1b-1"},        {'1', 'D', "\x1b-0"},
      {'1', 'E', "\x1b" "E"},     {'1', 'L', "\x0f"},          {'1', 'M', "\x12"},
      {'1', 'N', "\x1bJ\x12"},    {'1', 'K', "\x1b" "2"},
      {'2', 'A', "\x1b@"},        {'2', 'I', "\x1bG"},         {'2', 'N', "\x1bJ\x0f"},
      {'2', 'O', "\x1bx1"},
      {'3', 'A', "\x12\x14\x1bT"}, {'3', 'B', "\x1b:"},         {'3', 'G', "\x12"},
      {'3', 'K', "\x1b" "A\x0c\x1b" "2"},                       {'3', 'C', "\x1b-1"},
      {'4', 'K', "\x1b" "A\x0c\x1b" "2"},                       {'4', 'O', "\x1bI\x02"},
      {'5', 'C', "\x1b&d0D"},      {'5', 'D', "\x1b&d@"},
      {'5', 'E', "\x1b(s3B"},     {'5', 'N', "\x1b&a+60V"},
      {'5', 'K', "\x1b&a+60V"},
      {'5', 'A', "\x1b" "E\x1b&l0o0l6d0e66F\x1b(10U\x1b(s0p10h12v0s0b3T"},
      {'6', 'M', "\x1b(s10h12V"},
  };
  for (const DriverCase& c : cases) {
    std::strcpy(pr_type1, std::string(1, c.type).c_str());
    ASSERT_EQ(printer_defaults(), 1) << driver_file(c.type);
    // Both sides go through show, so a mismatch prints readable text and not raw control bytes.
    EXPECT_EQ(show(command_bytes(c.letter - 'A')), show(c.expected))
        << driver_file(c.type) << " command " << static_cast<char>(c.letter);
  }
}

TEST_F(PrinterDriverStore, DotMatrixDriversFitTheControlCodeScreen) {
  // Every command is there; "A" to "K" of the dot-matrix drivers stay within the five bytes
  // the screen shows, so that keeping them as manual codes changes nothing.
  for (const char* name : {"EPSON9.DRV", "EPSON24.DRV", "IBM9.DRV", "IBM24.DRV", "HP.DRV"})
    put_built_driver(name);
  for (char type = '1'; type <= '6'; ++type) {
    std::strcpy(pr_type1, std::string(1, type).c_str());
    // The round before may have left "M" here. The first load has to run under "D", both to give
    // the driver's own bytes and to fill the slots that the second load rebuilds from.
    std::strcpy(printer_code_override, "D");
    ASSERT_EQ(printer_defaults(), 1);
    // Copies, not pointers, because the second load writes over the store.
    std::vector<std::string> from_driver;
    for (int k = 0; k < kPrinterCommands; ++k) {
      from_driver.push_back(command_bytes(k));
      EXPECT_FALSE(from_driver.back().empty()) << driver_file(type) << " " << static_cast<char>('A' + k);
    }
    // HP commands can be longer than five bytes, such as the seven of "K", and would come back
    // cut. The longest "K" of the IBM drivers has exactly five and just fits.
    if (hp_printer()) continue;
    std::strcpy(printer_code_override, "M");
    ASSERT_EQ(printer_defaults(), 1);
    for (int k = 0; k < kPrinterCommands; ++k)
      EXPECT_EQ(show(command_bytes(k)), show(from_driver[k])) << driver_file(type) << " " << static_cast<char>('A' + k);
  }
}

TEST(PrinterDriverSources, BuiltDriversAreTheirCompiledSourcesAndDumpsCompileBack) {
  for (const char* name : {"EPSON9", "EPSON24", "IBM9", "IBM24", "HP"}) {
    std::string source_path = std::string(NY92_SOURCE_DIR) + "/data/drivers/" + name + ".drvsrc";
    std::ifstream in(source_path, std::ios::binary);
    ASSERT_TRUE(in) << source_path;
    std::ostringstream text;
    text << in.rdbuf();
    std::string bytes, again;
    std::vector<std::string> errors;
    // The message is built only when the check fails, so front() is not called on an empty list
    // after a good compile.
    ASSERT_TRUE(drvsrc::compile(source_path, text.str(), bytes, errors)) << errors.front();
    EXPECT_EQ(bytes, ny92::test::built_file(std::string(name) + ".DRV")) << name;
    // Only the bytes have to survive the way through dump and back; comments and spacing of the
    // source are not compared.
    ASSERT_TRUE(drvsrc::compile("dump", drvsrc::dump(bytes), again, errors)) << errors.front();
    EXPECT_EQ(again, bytes) << name;
  }
}

// ---- the driver source compiler ------------------------------------------------------------------

TEST(PrinterDriverSources, CompilesToDriverLines) {
  // A "#" starts a comment except inside quotes or as the key right after "graphic". Values may be
  // names, decimal or hex numbers and quoted text, parted by blanks or commas: 27 0x2D "1" gives
  // ESC "-" "1".
  const char* source =
      "# a comment line\n"
      "A reset = ESC \"@\"   # after the value\n"
      "\n"
      "B=\n"
      "C underline on = 27 0x2D \"1\"\n"
      "D = ESC, \"-0\"\n"
      "graphic # hash key = 1, -2 # a comment\n"
      "graphic e = \n"
      "E = \"a # b\"\r\n";
  std::string bytes;
  std::vector<std::string> errors;
  ASSERT_TRUE(drvsrc::compile("x.drvsrc", source, bytes, errors)) << errors.front();
  // Each graphic number is written with a comma behind it, the last one too, because the driver
  // reader drops a number that no comma follows.
  EXPECT_EQ(bytes,
            "A reset=\"\x1b@\"\r\n"
            "B=\"\"\r\n"
            "C underline on=\"\x1b-1\"\r\n"
            "D=\"\x1b-0\"\r\n"
            "# hash key=1,-2,\r\n"
            "e=\r\n"
            "E=\"a # b\"\r\n");
}

TEST(PrinterDriverSources, RefusesWhatTheDriverReaderCannotCarry) {
  struct TestCase {
    std::string source;
    const char* error;  // "x:LINE: " and part of the message
  };
  // The refused bytes are those the driver line cannot hold: 0 ends a command, 10 ends the line,
  // 13 is dropped and 34 closes the quotes. 9999 is the end mark of a graphic list, and 40000 is
  // beyond a 16-bit number. In the last case each text takes 100 + 1 bytes, so the second brings
  // the sum to 202.
  const TestCase cases[] = {
      {"A = NUL", "x:1: byte 0"},
      {"A = ESC 13", "x:1: byte 13"},
      {"A = LF", "x:1: byte 10"},
      {"A = 34", "x:1: byte 34"},
      {"A = \"abc", "x:1: a quoted text is not closed"},
      {"A = 256", "x:1: \"256\" is neither"},
      {"A = ESCAPE", "x:1: \"ESCAPE\" is neither"},
      {"A = 1\n\nA = 2", "x:3: command A is given twice"},
      {"Q = 1", "x:1: a line starts with"},
      {"AB = 1", "x:1: a line starts with"},
      {"A", "x:1: expected"},
      {"graphic P = 1, x", "x:1: \"x\" is not a number"},
      {"graphic P = 9999", "x:1: 9999 ends"},
      {"graphic P = 40000", "x:1: \"40000\""},
      {"graphic P = 1\ngraphic P = 2", "x:2: graphic list index 1 is given twice"},
      {"graphic q = 1\ngraphic & = 2", "x:2: graphic list index 0 is given twice"},
      {"graphic A = 1", "x:1: key A is a command letter"},
      {"A = \"" + std::string(100, 'a') + "\"\nB = \"" + std::string(100, 'b') + "\"",
       "x:2: the commands take more than the 200 bytes"},
  };
  for (const TestCase& c : cases) {
    // Filled beforehand to show that a failed compile empties the output and leaves no old bytes
    // in it.
    std::string bytes = "untouched";
    std::vector<std::string> errors;
    EXPECT_FALSE(drvsrc::compile("x", c.source, bytes, errors)) << c.source;
    // Must stop the test when there is no error, as front() on an empty vector is undefined.
    ASSERT_FALSE(errors.empty()) << c.source;
    EXPECT_NE(errors.front().find(c.error), std::string::npos) << c.source << " gave " << errors.front();
    EXPECT_EQ(bytes, "");
  }
  // the graphic table's 475 numbers: three lists of 150 fit, a fourth does not
  std::string lists, numbers;
  // With its end mark a list takes 151 places: three take 453, a fourth would need 604.
  for (int n = 0; n < 150; ++n) numbers += "1, ";
  for (char key : {'P', 'Q', 'R'}) lists += std::string("graphic ") + key + " = " + numbers + "\n";
  std::string bytes;
  std::vector<std::string> errors;
  EXPECT_TRUE(drvsrc::compile("x", lists, bytes, errors));
  EXPECT_FALSE(drvsrc::compile("x", lists + "graphic S = " + numbers + "\n", bytes, errors));
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("x:4: the graphic table holds 475"), std::string::npos) << errors.back();
}

}  // namespace
