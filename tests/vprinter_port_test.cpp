// Printer ports mapped to the virtual printer (pdf:DIR): each print run ended by
// printer_end_job becomes a new PDF file named after the return; file: and pipe: ports are
// only flushed by it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "host_temp_dir.h"
#include "pdf_tools.h"
#include "platform/dos.h"
#include "platform/printer.h"

using namespace ny92::platform;
using ny92::test::pdf_pages;
using ny92::test::pdf_text;
using ny92::test::TempDir;

namespace {

// Fixture that gives a test a fresh home directory and ports with their default targets. Port
// numbers count from 0, so port 0 is the one NY92_LPT1 sets.
class PdfPort : public ::testing::Test {
 protected:
  void SetUp() override {
    // printer_init reads these variables, so they must be gone before it runs; otherwise the
    // settings of the machine running the tests would decide the targets.
    for (const char* v : {"NY92_PRN", "NY92_LPT1", "NY92_LPT2", "NY92_LPT3", "NY92_LPT4"})
      unsetenv(v);
    printer_init(home.path());
  }
  void TearDown() override {
    // TearDown runs before home is destroyed, so by then no port has a target in that directory.
    for (int port = 0; port < 4; ++port) printer_set_target(port, "");
  }
  void send(int port, const std::string& bytes) {
    // 0x90 is the ready status. A failed ASSERT leaves this helper but not the test that called
    // it.
    for (char c : bytes) ASSERT_EQ(printer_write(port, static_cast<uint8_t>(c)), 0x90) << port;
  }
  TempDir home;
};

// The second form feed ends page two and does not start a third page, hence the two pages expected
// from it.
const std::string kTwoPages = "\x1b@\xC9\xCD\xCD\xBB Smith\r\n\fpage two\r\n\f";

TEST_F(PdfPort, EachRunIsANewPdfNamedAfterTheReturn) {
  printer_set_target(1, "pdf:OUT/PDFS");
  EXPECT_EQ(printer_status(1), 0x90) << "the directory is made when the run ends";
  send(1, kTwoPages);
  EXPECT_FALSE(home.has("OUT")) << "nothing is written before the run ends";
  // The name comes padded with blanks, which are dropped before ".PDF" is added.
  EXPECT_TRUE(printer_end_job(1, "SMITH   ", '1'));
  ASSERT_EQ(home.list("OUT/PDFS"), std::vector<std::string>{"SMITH.PDF"});
  auto first = home.path() / "OUT/PDFS/SMITH.PDF";
  EXPECT_EQ(pdf_pages(first), 2);
  EXPECT_NE(pdf_text(first, 1).find("╔══╗ Smith"), std::string::npos) << pdf_text(first, 1);
  EXPECT_NE(pdf_text(first, 2).find("page two"), std::string::npos);
  std::string first_bytes = home.get("OUT/PDFS/SMITH.PDF");

  // This run has no form feed, yet its text still makes a page. The later "smith" counts as the
  // same name as "SMITH" and gets the next free number.
  send(1, "again\r\n");
  EXPECT_TRUE(printer_end_job(1, "SMITH", '1'));
  send(1, "third\r\n\f");
  EXPECT_TRUE(printer_end_job(1, "smith", '1'));
  EXPECT_EQ(home.list("OUT/PDFS"),
            (std::vector<std::string>{"SMITH-2.PDF", "SMITH-3.PDF", "SMITH.PDF"}));
  EXPECT_EQ(home.get("OUT/PDFS/SMITH.PDF"), first_bytes) << "a taken name is never replaced";
  EXPECT_EQ(pdf_pages(home.path() / "OUT/PDFS/SMITH-2.PDF"), 1);
  EXPECT_NE(pdf_text(home.path() / "OUT/PDFS/SMITH-3.PDF", 1).find("third"), std::string::npos);

  home.put("OUT/PDFS/jones.pdf", "not mine");
  send(1, "jones\r\n");
  EXPECT_TRUE(printer_end_job(1, "JONES", '1'));
  EXPECT_TRUE(home.has("OUT/PDFS/JONES-2.PDF")) << "a name taken in another letter case";
  EXPECT_EQ(home.get("OUT/PDFS/jones.pdf"), "not mine");
}

TEST_F(PdfPort, NamesStayInsideTheDirectory) {
  std::string abs = (home.path() / "abs").string();
  printer_set_target(2, "pdf:" + abs);
  struct TestCase {
    const char* name;
    const char* file;
  } cases[] = {{"        ", "PRINT.PDF"}, {nullptr, "PRINT-2.PDF"}, {"../up", "___UP.PDF"},
               {"a/b", "A_B.PDF"}, {"TAX     ", "TAX.PDF"}};
  for (const auto& c : cases) {
    send(2, "x\r\n");
    EXPECT_TRUE(printer_end_job(2, c.name, '3')) << (c.name ? c.name : "(null)");
    EXPECT_TRUE(home.has(std::string("abs/") + c.file)) << (c.name ? c.name : "(null)");
  }
  // An equal count shows that no run left an extra file or replaced an earlier one.
  EXPECT_EQ(home.list("abs").size(), std::size(cases));
  EXPECT_FALSE(home.has("up.pdf"));
}

TEST_F(PdfPort, RunsThatPrintNothingWriteNoFile) {
  printer_set_target(0, "pdf:P");
  EXPECT_TRUE(printer_end_job(0, "EMPTY", '1')) << "no bytes";
  // The literal is split before E because E is a hex digit and would otherwise be read as part of
  // \x1b.
  send(0, "\x1b@\x1b" "E\r\n");
  EXPECT_TRUE(printer_end_job(0, "RESET", '1')) << "commands only";
  EXPECT_FALSE(home.has("P"));
}

TEST_F(PdfPort, TheFamilyDecidesHowCommandsRead) {
  printer_set_target(0, "pdf:P");
  // The choice '5' reads the stream as HP. The "(s12H" and "(s10H" must act as pitch commands and
  // leave just "Elite text" on the page.
  const std::string hp = "\x1b" "E\x1b(s12HElite\x1b(s10H text\r\n\f";
  send(0, hp);
  EXPECT_TRUE(printer_end_job(0, "HP", '5'));
  std::string text = pdf_text(home.path() / "P/HP.PDF", 1);
  EXPECT_NE(text.find("Elite text"), std::string::npos) << text;
  EXPECT_EQ(text.find("(s"), std::string::npos) << text;

  // A run not ended when the port closes is kept as PRINT.PDF, read as the last run was.
  send(0, hp);
  printer_close(0);
  text = pdf_text(home.path() / "P/PRINT.PDF", 1);
  EXPECT_NE(text.find("Elite text"), std::string::npos) << text;
}

TEST_F(PdfPort, ADirectoryThatCannotBeMadeIsNotReady) {
  home.put("plain", "a file");
  // "plain" is a file, so no directory can be made below it; status and write both report 0x09
  // instead of 0x90.
  printer_set_target(0, "pdf:plain/sub");
  EXPECT_EQ(printer_status(0), 0x09);
  EXPECT_EQ(printer_write(0, 'x'), 0x09);
  EXPECT_FALSE(printer_end_job(0, "X", '1')) << "nothing to write is not success here";

  printer_set_target(0, "pdf:ok");
  send(0, "x");
  // The target is spoiled after the byte was accepted, so the failure can appear no earlier than
  // the end of the run.
  std::filesystem::remove_all(home.path() / "ok");
  home.put("ok", "now a file");
  EXPECT_FALSE(printer_end_job(0, "X", '1')) << "the PDF could not be written";
  EXPECT_EQ(printer_status(0), 0x09) << "the failed run is gone; the next cannot be written";
  EXPECT_EQ(printer_write(0, 'y'), 0x09);
}

TEST_F(PdfPort, DefaultPortsPrintIntoPrints) {
  EXPECT_EQ(printer_status(0), 0x90);
  DosStream* s = nullptr;
  ASSERT_TRUE(dos_init(home.path(), ""));
  s = dos_fopen("PRN", "w");
  ASSERT_NE(s, nullptr);
  dos_fputs("through PRN\n", s);
  // Closing the device gives no return name, so the output goes to PRINT.PDF.
  dos_fclose(s);
  EXPECT_NE(pdf_text(home.path() / "PRINTS/PRINT.PDF", 1).find("through PRN"), std::string::npos)
      << "closing the device ends what was sent through it";
  send(0, "the return\r\n");
  EXPECT_TRUE(printer_end_job(0, "DOE", '2'));
  EXPECT_TRUE(home.has("PRINTS/DOE.PDF"));

  // The variable takes effect through the printer_init call that follows, not by being set.
  setenv("NY92_LPT1", "file:LPT1.PRN", 1);
  printer_init(home.path());
  send(0, "to the file");
  EXPECT_TRUE(printer_end_job(0, "DOE", '1'));
  EXPECT_EQ(home.get("LPT1.PRN"), "to the file") << "flushed by the end of the run";
  unsetenv("NY92_LPT1");
}

TEST_F(PdfPort, EndOfRunFlushesAPipe) {
  printer_set_target(3, "pipe:cat > piped.txt");
  send(3, "short run");
  EXPECT_TRUE(printer_end_job(3, "X", '1'));
  bool seen = false;
  // The command runs in its own process, so its file may appear a little later. The loop polls for
  // about 5 seconds at most and stops as soon as the bytes are there.
  for (int i = 0; i < 500 && !seen; ++i) {
    seen = home.get("piped.txt") == "short run";
    if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(seen) << "the command has the bytes while the pipe stays open";
  printer_close(3);
  // Port 1 has no default target, so ending a run there reports failure.
  EXPECT_FALSE(printer_end_job(1, "X", '1')) << "a port that is not connected";
}

}  // namespace
