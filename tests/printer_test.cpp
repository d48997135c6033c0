// Printer ports on host targets: appending files, commands through a pipe, port status, and
// the PRN/LPT devices opened as DOS streams.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "host_temp_dir.h"
#include "platform/dos.h"
#include "platform/printer.h"

using namespace ny92::platform;
using ny92::test::TempDir;

namespace {

// Codes passed to the critical error handler, in order of arrival. It is global because
// record_critical is a plain function without access to the fixture; SetUp empties it.
std::vector<int> critical_codes;
void record_critical(int code) { critical_codes.push_back(code); }

// NY92_PRN and NY92_LPT1 both concern port 0; the others follow as ports 1 to 3.
const char* const kPortVars[] = {"NY92_PRN", "NY92_LPT1", "NY92_LPT2", "NY92_LPT3", "NY92_LPT4"};

class Printer : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before printer_init, which reads these variables; otherwise the developer's own
    // settings would choose the targets.
    for (const char* v : kPortVars) unsetenv(v);
    critical_codes.clear();
    dos_set_critical_handler(record_critical);
    ASSERT_TRUE(dos_init(home.path(), ""));
    printer_init(home.path());
  }
  void TearDown() override {
    // The ports outlive the fixture, so they are disconnected while the home directory still
    // exists; the directory goes only when the fixture is destroyed.
    for (int port = 0; port < 4; ++port) printer_set_target(port, "");
    for (const char* v : kPortVars) unsetenv(v);
    dos_set_critical_handler(nullptr);
  }
  // Expects 0x90, the status of a ready port, for every byte. A failed assertion leaves only this
  // helper; the calling test goes on.
  void send(int port, std::string_view bytes) {
    // The cast keeps a byte such as 0xff at 255 where char is signed.
    for (char c : bytes) ASSERT_EQ(printer_write(port, static_cast<uint8_t>(c)), 0x90) << port;
  }
  TempDir home;
};

TEST_F(Printer, DefaultsAndEnvironment) {
  send(0, "one");
  printer_close(0);
  EXPECT_EQ(home.list("PRINTS"), std::vector<std::string>{"PRINT.PDF"})
      << "LPT1 and PRN default to the virtual printer, pdf:PRINTS in the home";
  EXPECT_FALSE(home.has("LPT1.PRN"));
  // Ports count from 0, so these are LPT2 to LPT4.
  for (int port : {1, 2, 3}) {
    EXPECT_EQ(printer_status(port), 0x09) << "LPT" << port + 1 << " is not connected";
    EXPECT_EQ(printer_write(port, 'x'), 0x09);
  }

  setenv("NY92_PRN", "file:prn.txt", 1);
  setenv("NY92_LPT3", "file:sub/lpt3.txt", 1);
  // A file target does not create missing directories, as FileTargetsAppend shows with nodir.
  std::filesystem::create_directories(home.path() / "sub");
  // Changed variables take effect only through another printer_init.
  printer_init(home.path());
  send(0, "P");
  send(2, "3");
  printer_close(0);
  printer_close(2);
  EXPECT_EQ(home.get("prn.txt"), "P");
  EXPECT_EQ(home.get("sub/lpt3.txt"), "3");

  // NY92_PRN is still set from above, so both variables now claim port 0.
  setenv("NY92_LPT1", "file:lpt1.txt", 1);
  setenv("NY92_LPT2", "", 1);
  printer_init(home.path());
  send(0, "1");
  printer_close(0);
  EXPECT_EQ(home.get("lpt1.txt"), "1") << "NY92_LPT1 wins over NY92_PRN for the same port";
  EXPECT_EQ(printer_status(1), 0x09);
}

TEST_F(Printer, FileTargetsAppend) {
  home.put("out.prn", "OLD|");
  printer_set_target(1, "file:out.prn");
  EXPECT_EQ(printer_status(1), 0x90);
  send(1, "first|");
  printer_close(1);
  // No new printer_set_target is needed: a closed port keeps its target, and the next byte opens
  // it again at the end of the file.
  send(1, "second");
  printer_close(1);
  EXPECT_EQ(home.get("out.prn"), "OLD|first|second");

  std::string abs = (home.path() / "abs.prn").string();
  // An absolute path is used as it stands; the relative ones are taken from the home directory.
  printer_set_target(1, "file:" + abs);
  send(1, "a");
  printer_close(1);
  EXPECT_EQ(home.get("abs.prn"), "a");

  printer_set_target(1, "file:nodir/out.prn");
  // The status already tells that the target is unusable before any byte is sent.
  EXPECT_EQ(printer_status(1), 0x09) << "cannot be written";
  EXPECT_EQ(printer_write(1, 'x'), 0x09);
  // In turn: nothing, no prefix, a prefix without a path, a prefix without a command, and an
  // unknown prefix.
  for (const char* bad : {"", "lpt.txt", "file:", "pipe:", "tcp:host"}) {
    printer_set_target(1, bad);
    EXPECT_EQ(printer_status(1), 0x09) << "'" << bad << "' is not connected";
  }
}

TEST_F(Printer, PipeTargetFeedsTheCommand) {
  std::string out = (home.path() / "piped.txt").string();
  printer_set_target(3, "pipe:cat > '" + out + "'");
  EXPECT_EQ(printer_status(3), 0x90);
  std::string job;
  for (int i = 0; i < 3000; ++i) job += static_cast<char>('A' + i % 26);
  // The explicit length of 3 is needed because the NUL would otherwise end the literal at once.
  // The job is then 3003 bytes.
  job += std::string("\0\x1b\xff", 3);
  send(3, job);
  // Closing has to wait for the command to end, since the file is read on the very next line.
  printer_close(3);
  EXPECT_EQ(home.get("piped.txt"), job) << "every byte, in order, once the command has ended";

  // The command runs with the home directory as its working directory.
  printer_set_target(3, "pipe:cat > relative.txt");
  send(3, "in the home");
  printer_close(3);
  EXPECT_EQ(home.get("relative.txt"), "in the home");
}

// Polls a port until its status is `want` (the command's end is asynchronous).
bool status_becomes(int port, uint8_t want) {
  // Gives up after 500 waits of 10 ms, about five seconds.
  for (int i = 0; i < 500; ++i) {
    if (printer_status(port) == want) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST_F(Printer, ACommandThatHasGoneIsReportedNotFatal) {
  printer_set_target(2, "pipe:exit 0");
  EXPECT_EQ(printer_write(2, 'x'), 0x90) << "the first byte starts the command";
  // Polling is needed because the shell may still be running right after the first byte.
  EXPECT_TRUE(status_becomes(2, 0x29));
  EXPECT_EQ(printer_write(2, 'y'), 0x29);
  printer_close(2);

  // A command that stops reading but keeps running: writes meet a broken pipe, which must
  // not end this process.
  printer_set_target(2, "pipe:exec 0<&-; sleep 0.5");
  uint8_t status = 0x90;
  // The first writes can still succeed while the shell has not closed its input, so bytes are sent
  // until the status changes. The bound is 2000 rounds of 512 bytes, with a pause of 1 ms in each
  // to let the command get on.
  for (int i = 0; i < 2000 && status == 0x90; ++i) {
    for (int j = 0; j < 512 && status == 0x90; ++j) status = printer_write(2, 'z');
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(status, 0x29);
  printer_close(2);
  EXPECT_EQ(printer_status(2), 0x90) << "closed: the next byte starts the command again";
}

TEST_F(Printer, PrinterDevicesOpenAsStreams) {
  printer_set_target(0, "file:prn.out");
  DosStream* s = dos_fopen("prn", "w");
  ASSERT_NE(s, nullptr);
  EXPECT_GE(dos_fputs("A\nB", s), 0);
  EXPECT_EQ(dos_fclose(s), 0);
  EXPECT_EQ(home.get("prn.out"), "A\r\nB") << "text mode; closing the stream ends the job";
  // The name may carry a colon, and binary mode leaves the newline alone: one "\n" is added to the
  // file, not "\r\n".
  s = dos_fopen("LPT1:", "wb");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(dos_fputc('\n', s), '\n');
  dos_fclose(s);
  EXPECT_EQ(home.get("prn.out"), "A\r\nB\n");
  EXPECT_EQ(dos_fopen("PRN", "r"), nullptr) << "a printer cannot be read";
  EXPECT_TRUE(critical_codes.empty());

  // Opening an unconnected port succeeds; the failure comes with the first byte, as -1, the
  // stream's error flag and a single call of the handler.
  s = dos_fopen("LPT3", "w");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(dos_fputc('x', s), -1);
  EXPECT_TRUE(dos_ferror(s));
  EXPECT_EQ(critical_codes, std::vector<int>{2}) << "not ready";
  dos_fclose(s);
}

// Letter case and one trailing colon do not matter, and LPT1 to LPT4 become 0 to 3. A name with an
// extension or a path is no device and gives -1.
TEST(PrinterNames, PortOfDeviceName) {
  struct TestCase {
    const char* name;
    int port;
  } cases[] = {{"PRN", 0},  {"prn", 0},   {"LPT1", 0},    {"lpt4", 3},  {"LPT2:", 1},
               {"LPT5", -1}, {"LPT0", -1}, {"COM1", -1}, {"PRN.TXT", -1}, {"C:\\PRN", -1},
               {"", -1}};
  for (const auto& c : cases) EXPECT_EQ(printer_port_of(c.name), c.port) << c.name;
}

}  // namespace
