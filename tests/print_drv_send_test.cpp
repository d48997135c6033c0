// Sending the printer definition's commands and setup string: the setup string's escapes,
// the printer-ready check on ports that are ready, not ready or out of paper, commands put
// into the line buffer in sections "1" and "2" or written at once, and putinline's limits.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "platform/backend.h"
#include "print/print.h"
#include "print/print_drvsrc.h"
#include "print_drv_fixture.h"
#include "tools/scnhdlr.h"

using namespace ny92;
using ny92::test::command_bytes;

namespace {

// The store's fixture with the interpreter's line buffer and section put back too.
class PrinterSend : public ny92::test::PrinterDefinition {
 protected:
  void SetUp() override {
    std::memcpy(line_, line, sizeof line_);
    pcol_ = pcol, escchar_adj_ = escchar_adj, file_format_ = file_format;
    PrinterDefinition::SetUp();
  }
  void TearDown() override {
    PrinterDefinition::TearDown();
    std::memcpy(line, line_, sizeof line_);
    pcol = pcol_, escchar_adj = escchar_adj_, file_format = file_format_;
  }

 private:
  char line_[kLineBytes];
  int16_t pcol_ = 0, escchar_adj_ = 0;
  char file_format_ = 0;
};

std::string show(const std::string& bytes) { return drvsrc::show_bytes(bytes); }

std::string row24() { return platform::screen_row(24); }

TEST_F(PrinterSend, AnEmptyCommandSendsNothing) {
  ASSERT_EQ(load_driver_text("A=\nB=\"\"\nC=\x1b-1\n"), 1);
  EXPECT_EQ(sent_bytes([] { send_printcode(0); send_printcode(1); }), "");
  file_format = '4';
  EXPECT_EQ(sent_bytes([] { put_printcode(0); put_printcode(2); }), "\x1b-1");
}

// ---- the setup string ---------------------------------------------------------------------------

TEST_F(PrinterSend, SetupStringEscapes) {
  struct TestCase {
    std::string typed;
    std::string expected;  // prstring's bytes, CR included
  };
  const TestCase cases[] = {
      {"\\27 E", "\x1b" "E\r"},
      {"\\27@", "\x1e\r"},                          // (27 x 10 + 16) mod 256 = 30
      {"", ""},
      {"abc", "abc\r"},
      {"a b c", "abc\r"},                           // blanks never reach the printer
      {"\\27\\69", "\x1b" "E\r"},                   // a backslash starts the next byte
      {"\\300", std::string(1, static_cast<char>(300 % 256)) + "\r"},
      {"\\27 (s12H", "\x1b(s12H\r"},
      {"\\", std::string("\0\r", 2)},
      {"\\27 x\\0 ", std::string("\x1bx\0\r", 4)},  // a byte 0 is sent too
      {std::string(40, 'x'), std::string(40, 'x') + "\r"},
  };
  for (const TestCase& c : cases) {
    fill(pr_setup1, ' ', 40);
    std::memcpy(pr_setup1, c.typed.data(), c.typed.size());
    setup_string();
    EXPECT_EQ(std::string(prstring, prstring_len), c.expected) << show(c.typed);
    EXPECT_EQ(prstring[prstring_len], 0);
  }
}

// ---- the printer-ready check ---------------------------------------------------------------------

TEST_F(PrinterSend, APrinterThatIsReadyOrNotUsedIsNotChecked) {
  struct TestCase {
    const char* to_file;
    const char* to_data_file;
    bool ready_port;
  };
  const TestCase cases[] = {{"Y", "N", false}, {"N", "Y", false}, {"N", "N", true}};
  keys_->push_script("x");
  for (const auto& c : cases) {
    platform::printer_set_target(0, c.ready_port ? "file:" + (home_.path() / "OUT.PRN").string() : "");
    std::strcpy(pr_opt10, c.to_file);
    std::strcpy(pr_opt11, c.to_data_file);
    errflag = 0;
    EXPECT_EQ(printer_online(), 1) << c.to_file << c.to_data_file;
    EXPECT_EQ(keys_->pending(), 1u) << "no key is read";
    EXPECT_EQ(errflag, 0) << "no message";
  }
}

// The check on a port that is not ready: message 14 shows while it waits for the key.
struct NotReadyCase {
  const char* target;  // of LPT2; "" not connected
  const char* keys;
  int expected;
};

TEST_F(PrinterSend, APortThatIsNotReadyGetsMessage14AndOneKey) {
  std::string unwritable = "file:" + (home_.path() / "NO-SUCH-DIR" / "OUT.PRN").string();
  const NotReadyCase cases[] = {
      {unwritable.c_str(), "Enter", 1}, {unwritable.c_str(), "Esc", 0},
      {unwritable.c_str(), "F1", 1},    {unwritable.c_str(), "q", 1},
      {"", "Esc", 0},                   {"", "Enter", 1},
  };
  for (const NotReadyCase& c : cases) {
    platform::printer_set_target(1, c.target);
    std::strcpy(pr_connect1, "2");
    EXPECT_THROW(printer_online(), platform::OutOfKeys) << c.target;
    EXPECT_NE(row24().find("Printer not ready. Correct and press any key."), std::string::npos)
        << c.target << ": " << row24();
    keys_->push_script(c.keys);
    EXPECT_EQ(printer_online(), c.expected) << c.target << " " << c.keys;
    EXPECT_EQ(keys_->pending(), 0u) << c.keys;
  }
}

TEST_F(PrinterSend, APrinterOutOfPaperGetsMessage14AndEnterPrintsAnyway) {
  // A pipe whose command has ended reports out of paper (with I/O error and time-out).
  platform::printer_set_target(0, "pipe:exit 0");
  platform::printer_write(0, 'x');
  for (int n = 0; n < 500 && platform::printer_status(0) == 0x90; ++n)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(platform::printer_status(0) & 0x20);
  EXPECT_THROW(printer_online(), platform::OutOfKeys);
  EXPECT_NE(row24().find("Printer not ready"), std::string::npos) << row24();
  keys_->push_script("Enter");
  EXPECT_EQ(printer_online(), 1);
  EXPECT_EQ(keys_->pending(), 0u);
}

// ---- sending commands ----------------------------------------------------------------------------

TEST_F(PrinterSend, CommandsGoIntoTheLineInSectionsOneAndTwoAndOutOtherwise) {
  ASSERT_EQ(load_driver_text("E=\x1b" "E\n"), 1);
  for (char section : {'1', '2'}) {
    clearline();
    std::memcpy(line, "ABCD", 4);
    pcol = 2;
    escchar_adj = 0;
    file_format = section;
    EXPECT_EQ(sent_bytes([] { put_printcode(4); }), "") << section;
    EXPECT_EQ(std::string(line, 8), "AB\x1b" "ECD  ") << section;
    EXPECT_EQ(std::strlen(line), 199u);
    EXPECT_EQ(pcol, 4);
    EXPECT_EQ(escchar_adj, 2);
    // sent directly: written at once, the line untouched
    EXPECT_EQ(sent_bytes([] { send_printcode(4); }), "\x1b" "E") << section;
    EXPECT_EQ(std::string(line, 8), "AB\x1b" "ECD  ");
  }
  for (char section : {'4', '3'}) {
    clearline();
    pcol = 0;
    file_format = section;
    EXPECT_EQ(sent_bytes([] { put_printcode(4); }), "\x1b" "E") << section;
    EXPECT_EQ(line[0], ' ');
    EXPECT_EQ(pcol, 0);
  }
  EXPECT_EQ(sent_bytes([] { put_printcode(-1); send_printcode(15); }), "");
}

TEST_F(PrinterSend, PutinlineShiftsWithinTheLineAndNeverPastIt) {
  struct TestCase {
    std::string text;      // the line's text
    int pcol;
    std::string expected;  // the line's text afterwards
    int pcol_after;
  };
  std::string full(199, '.');
  const TestCase cases[] = {
      {"ABC", 0, "xAB", 1},     // the last character falls off
      {"ABC", 1, "AxB", 2},
      {"ABC", 2, "ABx", 3},     // one character follows pcol: nothing moves
      {"ABC", 3, "ABCx", 4},    // at the end: the text grows by the byte
      {"ABC", 5, "ABC  x", 6},
      {full, 198, full.substr(0, 198) + "x", 199},
      {full, 199, full, 199},   // the terminator's place: dropped
      {full, 250, full, 250},
      {"ABC", -1, "ABC", -1},
  };
  for (const TestCase& c : cases) {
    std::memset(line, 0, kLineBytes);
    std::memcpy(line, c.text.data(), c.text.size());
    pcol = static_cast<int16_t>(c.pcol);
    escchar_adj = 3;
    putinline('x');
    EXPECT_EQ(std::string(line), c.expected) << c.text.size() << " characters, pcol " << c.pcol;
    EXPECT_EQ(pcol, c.pcol_after) << c.pcol;
    EXPECT_EQ(escchar_adj, c.pcol_after != c.pcol ? 4 : 3) << c.pcol;
    EXPECT_EQ(line[kLineMax], 0);
  }
}

}  // namespace
