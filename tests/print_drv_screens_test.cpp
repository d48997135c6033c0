// The printer definition screens run headless on the built "NYSCRN2.S92" with key scripts:
// the definition menu's fields and choices, the printer type with its reset question, the
// control codes with their keep-or-discard question, the port and the setup string.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/backend.h"
#include "print_drv_fixture.h"
#include "screen/keycodes.h"
#include "tools/scnhdlr.h"
#include "screen/scnhdlr_keys.h"
#include "screen/scnhdlr_menu.h"

using namespace ny92;
namespace pf = ny92::platform;

namespace {

class PrinterScreens : public ny92::test::PrinterDefinition {
 protected:
  void SetUp() override {
    PrinterDefinition::SetUp();
    load_print_screens();
    for (const char* name : {"EPSON9.DRV", "EPSON24.DRV", "IBM9.DRV", "IBM24.DRV", "HP.DRV"})
      put_built_driver(name);
    ASSERT_EQ(printer_defaults(), 1);
    menufld = 0;
  }

  // Runs the definition menu on a key script; every key must be used.
  char run(const char* script) {
    keys_->push_script(script);
    char result = define_printer();
    EXPECT_EQ(keys_->pending(), 0u) << script;
    return result;
  }

  static std::string cells(int row, int col, int n) {
    std::string s;
    for (int k = 0; k < n; ++k) s += static_cast<char>(pf::screen_char(row, col + k));
    return s;
  }
  static std::string trimmed(const std::string& s) {
    size_t b = s.find_last_not_of(" _");
    return b == std::string::npos ? "" : s.substr(0, b + 1);
  }
};

TEST_F(PrinterScreens, TheMenuShowsTheDefinition) {
  struct TestCase {
    const char* type;
    const char* codes;
    const char* port;
    std::string setup;
    const char* shown[4];  // printer, control codes, port, setup string (trailing blanks cut)
  };
  const TestCase cases[] = {
      {"1", "D", "1", "\\27 E", {"Epson 9-pin", "Default Codes", "LPT1", "\\27 E"}},
      {"2", "M", "2", "", {"Epson 24-pin", "Manually Set", "LPT2", ""}},
      {"3", "D", "3", "", {"IBM 9-pin", "Default Codes", "LPT3", ""}},
      {"4", "M", "4", "", {"IBM 24-pin", "Manually Set", "LPT4", ""}},
      {"5", "D", "1", "", {"HP Laserjet", "N/A", "LPT1", ""}},
      {"6", "M", "1", "", {"HP Deskjet", "N/A", "LPT1", ""}},
      {"9", "D", "7", "", {"HP Deskjet", "N/A", "LPT4", ""}},  // other values
      {"1", "D", "1", std::string(24, 'a') + "bcdefghijklmnop", {"Epson 9-pin", "Default Codes", "LPT1", "aaaaaaaaaaaaaaaaaaaa"}},
  };
  for (const TestCase& c : cases) {
    std::strcpy(pr_type1, c.type);
    std::strcpy(printer_code_override, c.codes);
    std::strcpy(pr_connect1, c.port);
    fill(pr_setup1, ' ', 40);
    std::memcpy(pr_setup1, c.setup.data(), c.setup.size());
    EXPECT_EQ(run("Esc"), ' ') << c.type;
    EXPECT_NE(pf::screen_row(7).find("PRINTER DEFINITION"), std::string::npos);
    EXPECT_EQ(trimmed(cells(9, 36, 12)), c.shown[0]) << c.type;
    EXPECT_EQ(trimmed(cells(10, 36, 13)), c.shown[1]) << c.type;
    EXPECT_EQ(trimmed(cells(11, 36, 4)), c.shown[2]) << c.type;
    EXPECT_EQ(trimmed(cells(12, 36, 20)), c.shown[3]) << c.type;
  }
}

TEST_F(PrinterScreens, LeavingKeysReturnABlankAndChangeNothing) {
  for (const char* keys : {"Esc", "q", "Q", "F10"}) {
    menufld = 3;  // the caller's highlight
    EXPECT_EQ(run(keys), ' ') << keys;
    EXPECT_EQ(menufld, 3) << keys;
    EXPECT_STREQ(pr_type1, "1");
    EXPECT_STREQ(pr_connect1, "1");
    EXPECT_STREQ(printer_code_override, "D");
  }
}

TEST_F(PrinterScreens, ControlCodesAreRefusedOnAnHpPrinter) {
  std::strcpy(pr_type1, "5");
  ASSERT_EQ(printer_defaults(), 1);
  keys_->push_script("2");
  EXPECT_THROW(define_printer(), pf::OutOfKeys) << "the menu stays after the message";
  EXPECT_NE(pf::screen_row(24).find("Can't change control codes on HP printer"), std::string::npos);
  EXPECT_EQ(run("Esc"), ' ');
  EXPECT_STREQ(printer_code_override, "D");
}

TEST_F(PrinterScreens, ChoosingAPrinterTypeLoadsItsDriver) {
  struct TestCase {
    const char* keys;
    const char* type;
    std::string command_a;
  };
  const std::string hp_reset = "\x1b" "E\x1b&l0o0l6d0e66F\x1b(10U\x1b(s0p10h12v0s0b3T";
  const TestCase cases[] = {
      {"1 3", "3", "\x12\x14\x1bT"},
      {"1 5", "5", hp_reset},
      {"1 Q", "5", hp_reset},         // no change
      {"1 Esc", "5", hp_reset},
      {"1 Down Enter", "2", "\x1b@"},
      {"1 Enter", "1", "\x1b@"},        // the highlight starts on the first choice
  };
  for (const TestCase& c : cases) {
    EXPECT_EQ(run(c.keys), '1') << c.keys;
    EXPECT_STREQ(pr_type1, c.type) << c.keys;
    EXPECT_EQ(ny92::test::command_bytes(0), c.command_a) << c.keys;
  }
}

TEST_F(PrinterScreens, ANewTypeUnderManualCodesAsksWhetherToResetThem) {
  // answered no: "A" to "K" stay manual, "L" to "O" come from the new driver
  std::strcpy(printer_code_override, "M");
  for (int i = 0; i < kSlotCommands; ++i) set_slots(i, 27, 'a' + i, 0, 0, 0);
  EXPECT_EQ(run("1 3 N"), '1');
  EXPECT_STREQ(printer_code_override, "M");
  EXPECT_EQ(ny92::test::command_bytes(0), "\x1b" "a");
  EXPECT_EQ(ny92::test::command_bytes(10), "\x1b" "k");
  EXPECT_EQ(ny92::test::command_bytes(14), "\x1bI\x02") << "IBM9.DRV's O";
  EXPECT_EQ(slot(1)[0], 'a');

  // answered yes: the driver's codes, and the slots refreshed from them
  EXPECT_EQ(run("1 4 Y"), '1');
  EXPECT_STREQ(printer_code_override, "D");
  EXPECT_EQ(ny92::test::command_bytes(0), "\x12\x14\x1bT");
  EXPECT_EQ(slot(0)[10], 27);
  EXPECT_EQ(slot(1)[10], 'A');
  EXPECT_EQ(slot(2)[10], 12);

  // with driver codes no question is asked: the "x" is left over
  keys_->push_script("1 2 x");
  EXPECT_EQ(define_printer(), '1');
  EXPECT_EQ(keys_->pending(), 1u);
}

TEST_F(PrinterScreens, TheHighlightMovesToTheNextChoiceUntilTheMenuIsLeft) {
  EXPECT_EQ(run("1 Q"), '1');                 // printer type, no change
  EXPECT_EQ(run("Enter Esc N"), '1');         // Enter: control codes, left with no
  EXPECT_EQ(run("Enter 2"), '1');             // Enter: the port
  EXPECT_STREQ(pr_connect1, "2");
  EXPECT_EQ(run("Enter Enter"), '1');         // Enter: the setup string
  EXPECT_EQ(run("Enter"), ' ');               // Enter: "Q", the menu is left
  EXPECT_EQ(run("Enter Q"), '1');             // from the first choice again
  EXPECT_STREQ(printer_code_override, "D");
}

TEST_F(PrinterScreens, ControlCodesKeptAsManualCodes) {
  // command "A" becomes ESC "F": the first byte stays 27, the second is typed over
  EXPECT_EQ(run("2 Tab Ctrl+End 7 0 Tab Esc Y"), '1');
  EXPECT_STREQ(printer_code_override, "M");
  EXPECT_EQ(printer_codea[0], 27);
  EXPECT_EQ(printer_codeb[0], 70);
  EXPECT_EQ(ny92::test::command_bytes(0), "\x1b" "F");
  EXPECT_EQ(ny92::test::command_bytes(2), "\x1b-1") << "the others as they were";
  EXPECT_EQ(ny92::test::command_bytes(11), "\x0f") << "L keeps the driver's";
}

TEST_F(PrinterScreens, ControlCodesRefusedLeaveTheCodesAsTheyWere) {
  for (const char* codes : {"D", "M"}) {
    std::strcpy(printer_code_override, codes);
    std::strcpy(pr_type1, "1");
    for (int i = 0; i < kSlotCommands; ++i) set_slots(i, 27, 'a' + i, 0, 0, 0);
    ASSERT_EQ(printer_defaults(), 1);
    int16_t before = printer_codeb[0];
    std::string command_a = ny92::test::command_bytes(0);
    EXPECT_EQ(run("2 Tab Ctrl+End 9 9 Tab F2 F1 x Esc N"), '1') << codes;
    EXPECT_STREQ(printer_code_override, codes);
    EXPECT_EQ(printer_codeb[0], before) << codes << ": the typed 99 is dropped";
    EXPECT_EQ(ny92::test::command_bytes(0), command_a) << codes;
  }
}

TEST_F(PrinterScreens, TheControlCodePageShowsTheSlots) {
  keys_->push_script("Esc N");
  set_control_codes();
  EXPECT_EQ(keys_->pending(), 0u);
  // row 7: command "A", ESC "@" of EPSON9.DRV; row 9: "C", ESC "-" "1"
  EXPECT_EQ(cells(7, 26, 3), " 27");
  EXPECT_EQ(cells(7, 32, 3), " 64");
  EXPECT_EQ(cells(7, 38, 3), "___");
  EXPECT_EQ(cells(17, 26, 3), " 27") << "K";
  EXPECT_EQ(cells(17, 32, 3), " 50");
}

TEST_F(PrinterScreens, ThePortIsChosen) {
  struct TestCase {
    const char* keys;
    const char* port;
  };
  const TestCase cases[] = {{"3 4", "4"}, {"3 Q", "4"}, {"3 1", "1"}, {"3 Down Enter", "2"}, {"3 F10", "2"}};
  for (const TestCase& c : cases) {
    EXPECT_EQ(run(c.keys), '1') << c.keys;
    EXPECT_STREQ(pr_connect1, c.port) << c.keys;
  }
  run("Esc");
  EXPECT_EQ(trimmed(cells(11, 36, 4)), "LPT2");
}

TEST_F(PrinterScreens, TheSetupStringIsEntered) {
  EXPECT_EQ(run("4 \"\\\\27 E\" Enter"), '1');
  EXPECT_EQ(std::string(pr_setup1), "\\27 E" + std::string(35, ' '));
  EXPECT_EQ(run("4 F1 x Esc"), '1') << "F1 shows the help and goes back to the field";
  EXPECT_EQ(run("Esc"), ' ');
  EXPECT_EQ(trimmed(cells(12, 36, 20)), "\\27 E");
}

}  // namespace
