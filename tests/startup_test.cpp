// Start-up and shutdown of the program shell: begin_pgm1 making the program's directory
// current (also from a root directory), alloc_space's pool rule (3000 paragraphs more only
// when the largest block is greater than need + 3000), opentempfl's messages and free-space
// thresholds, zap_table4 and a new return's copy entry 0, and end_pgm (work file deleted,
// options saved, farewell lines where they belong).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "copies_fixture.h"
#include "files/save.h"
#include "options/sysopt.h"
#include "platform/memory.h"
#include "platform/process.h"
#include "tools/scnhdlr.h"

using namespace ny92;
using ny92::testing::CopiesFixture;
using ny92::testing::home_file;
namespace pf = ny92::platform;
namespace fs = std::filesystem;

namespace {

// ---- begin_pgm1 ------------------------------------------------------------------------------

// The program's files on drive D: (in DIR, or at the root when DIR is empty), the current
// directory C:\ as a shell would leave it, and an options file there whose whole-dollar
// option is "Y" (the defaults say "N"): read only when DIR became current first.
class StartUp : public ::testing::Test {
 protected:
  // Gets its proof by order: the options file is saved while D:\dir is current, then drive,
  // directory and whole_dol are all put back, so a later "Y" can only have come from reading that
  // file.
  void start_from(const std::string& dir) {
    pf::set_backend(std::make_unique<pf::HeadlessBackend>());
    pf::video_reset({});
    fs::create_directories(tmp.path() / "c");
    std::string host = dir;
    // The DOS path becomes a host path: "TAX\NY" gives "d/TAX/NY/", and an empty dir gives "d/"
    // with no doubled slash.
    for (char& c : host) c = c == '\\' ? '/' : c;
    const std::string at = "d/" + (host.empty() ? "" : host + "/");
    for (const char* name : {"NYFORMS.S92", "NY92.S92", "NYSCRN1.S92"}) tmp.put(at + name, home_file(name));
    ASSERT_TRUE(pf::dos_init(tmp.path() / "c", "D=" + (tmp.path() / "d").string()));
    // The form table is emptied and the label pointer taken back to the start of its buffer
    // together, so nothing an earlier test loaded can pass for a catalogue read by begin_pgm1.
    for (auto& f : form) f = table4{};
    form_lblptr = form_lblbuff;
    // An options file in the program's directory, written as the program writes one.
    parm_defaults();
    std::strcpy(whole_dol, "Y");
    // Drives count from 0 here: 2 is C: and 3 is D:. The drive must be selected as well as the
    // directory, because changing directory on D: does not make D: current.
    ASSERT_TRUE(pf::dos_set_drive(3));
    ASSERT_TRUE(pf::dos_chdir("D:\\" + dir));
    ASSERT_EQ(save_parms(), 1);
    ASSERT_TRUE(tmp.has(at + "NY92.OPT"));
    ASSERT_TRUE(pf::dos_set_drive(2));
    // DOS keeps a current directory for each drive, so D: goes back to its root even though C: is
    // now current. Without this begin_pgm1 would find the directory already set.
    ASSERT_TRUE(pf::dos_chdir("D:\\"));
    std::strcpy(whole_dol, "N");
    pf::mem_reset();
  }
  // These are globals that outlive the test, so the next one must not find this one's catalogue or
  // screen name.
  void TearDown() override {
    for (auto& f : form) f = table4{};
    form_lblptr = form_lblbuff;
    std::strcpy(screen, menuscr);
  }
  test::TempDir tmp;
};

TEST_F(StartUp, TheProgramsDirectoryBecomesCurrentBeforeTheOptionsAreRead) {
  start_from("TAX\\NY");
  // The path is passed in lower case on purpose: curpath and the current directory are expected in
  // upper case.
  begin_pgm1("d:\\tax\\ny\\ny92.exe");
  EXPECT_EQ(pf::dos_get_drive(), 3);
  EXPECT_EQ(curdrive, 3);
  EXPECT_STREQ(curpath, "D:\\TAX\\NY");
  std::string dir;
  // Drive 0 means the current drive, and the answer has neither the drive letter nor a leading
  // backslash.
  ASSERT_TRUE(pf::dos_get_curdir(0, dir));
  EXPECT_EQ(dir, "TAX\\NY");
  EXPECT_STREQ(whole_dol, "Y") << "the options file of the program's directory was read";
  EXPECT_STREQ(form[1].longdesc, "IT-201 Resident Return") << "the catalogue was read there";
  EXPECT_EQ(form[0].inuse, 1) << "the main-menu screens are loaded";
  EXPECT_STREQ(cfile, "        ");
}

TEST_F(StartUp, FromARootDirectoryTheDriveAloneIsSelected) {
  start_from("");
  begin_pgm1("D:\\NY92.EXE");
  EXPECT_STREQ(curpath, "D:") << "C:\\PROG.EXE becomes C: (drive only)";
  EXPECT_EQ(curdrive, 3);
  EXPECT_EQ(pf::dos_get_drive(), 3);
  EXPECT_STREQ(whole_dol, "Y");
}

// ---- alloc_space -----------------------------------------------------------------------------

class AllocSpace : public ::testing::Test {
 protected:
  void SetUp() override {
    // The whole table is kept byte for byte and put back in TearDown, since the tests overwrite
    // every kind's entry.
    std::memcpy(saved_, form, sizeof form);
    for (auto& f : form) f = table4{};
    form[2].fldsize = 1000;  // need = (1000 + 600) / 16 + 1 = 101 paragraphs
    form[9].fldsize = 600;
  }
  void TearDown() override { std::memcpy(form, saved_, sizeof form); }
  table4 saved_[kFormKinds];
};

TEST_F(AllocSpace, ThePoolGetsItsExtraOnlyWhenTheLargestBlockIsGreaterThanNeedPlus3000) {
  struct Case { uint32_t arena; uint16_t free_pool; const char* what; };
  // With need at 101 the limit is 3101 paragraphs: an arena of 3101 is not greater and gets no
  // extra, 3102 is. The arena is 32 bits wide because 70000 does not fit in 16.
  const Case cases[] = {
      {101 + 3000, 0, "a largest block of exactly need + 3000: no extra"},
      {101 + 3001, 3000, "one paragraph more: 3000 paragraphs of pool"},
      {101, 0, "just the parking areas"},
      {70000, 3000, "an arena larger than any request: the extra too"},
  };
  for (const Case& c : cases) {
    pf::mem_reset(c.arena);
    alloc_space();
    EXPECT_EQ(mem_avail, c.free_pool) << c.what;
    // The parking areas one after another from the block's start, the pool after them.
    const uint16_t block = form[2].fldseg;
    EXPECT_EQ(form[2].fldoff, 0) << c.what;
    EXPECT_EQ(form[9].fldseg, block) << c.what;
    EXPECT_EQ(form[9].fldoff, 1000) << c.what;
    // Kinds with no field size take no room and get the offset reached so far: 1000 bytes for kind
    // 2 and 600 for kind 9 leave kinds 10 to 18 at 1600.
    EXPECT_EQ(form[10].fldoff, 1600) << c.what;
    EXPECT_EQ(form[18].fldoff, 1600) << c.what;
    // The pool starts on a paragraph boundary 101 paragraphs past the block. The 1 is added even
    // though 1600 divides evenly by 16.
    EXPECT_EQ(mem_start, block + 1600 / 16 + 1) << c.what;
  }
}

TEST_F(AllocSpace, TooLittleMemoryEndsWithMessage4) {
  // An arena of 100 is one paragraph short of need. alloc_space ends the process, so it runs in a
  // child process and is judged by exit code 8; the empty pattern accepts any error output.
  EXPECT_EXIT(
      {
        pf::mem_reset(100);
        alloc_space();
      },
      ::testing::ExitedWithCode(8), "");
}

// ---- opentempfl, zap_table4, new_return, end_pgm ----------------------------------------------

class Shell : public CopiesFixture {
 protected:
  void SetUp() override {
    install(home_file("NY92.S92"));
    tmp.put("c/NYSCRN1.S92", home_file("NYSCRN1.S92"));
    pf::dos_set_critical_handler(errhdlr);
    std::strcpy(screen, menuscr);
    form[0].inuse = 0;
    ASSERT_EQ(load_forms(0), 1);
    errflag = 0;
  }
  void TearDown() override {
    // The handler set in SetUp is taken out before the base class cleans up.
    pf::dos_set_critical_handler(nullptr);
    CopiesFixture::TearDown();
  }
  void work_in(const char* dir) {
    std::strcpy(d_work, dir);
    // tempname is built from d_work, so the two must change together; setting d_work alone would
    // leave the work file's name in the old directory.
    build_fname(tempname, sizeof tempname, d_work, "TEMP!", formext);
  }
};

TEST_F(Shell, OpenTempFileNeeds20000BytesForANewReturnAnd12000ForARecall) {
  struct Case { int64_t free; char choice; int result; };
  // Both limits are inclusive. 19999 bytes fails for choice '1' but is enough for '2', and choice
  // '3' is tried only with an empty disk.
  const Case cases[] = {
      {19999, '1', 0}, {20000, '1', 1}, {19999, '2', 1}, {11999, '2', 0}, {12000, '2', 1}, {0, '3', 0},
  };
  for (const Case& c : cases) {
    clear_message();
    pf::dos_faults().disk_free = c.free;
    EXPECT_EQ(opentempfl(c.choice), c.result) << c.free << " bytes, choice " << c.choice;
    EXPECT_EQ(shown(), c.result ? "" : text_of(3)) << c.free << " bytes, choice " << c.choice;
    // Too little space returns 0 with the handle still open, unlike a failed open, which leaves
    // tempfl at -1. A positive handle is therefore no sign of success.
    EXPECT_GT(tempfl, 0) << "the file is open either way";
    EXPECT_TRUE(temp_exists());
  }
}

TEST_F(Shell, OpenTempFileRecreatesItsOwnFileAndKeepsAStrangersContents) {
  tmp.put("d/TEMP!.S92", "left by someone");
  ASSERT_EQ(opentempfl('1'), 1);
  EXPECT_EQ(temp_file(), "left by someone") << "an existing file is opened, not truncated";
  // The second call differs from the first only in that tempfl now holds an open handle, which is
  // what makes the file count as the program's own.
  ASSERT_EQ(opentempfl('2'), 1);
  EXPECT_EQ(temp_file(), "") << "the program's own open file is deleted and made anew";

  tempmethod = 1;
  // The handle is closed and zeroed by hand first, so the next call starts with no open file of
  // its own to delete.
  pf::dos_close(tempfl);
  tempfl = 0;
  fs::remove(tmp.path() / "d/TEMP!.S92");
  EXPECT_EQ(opentempfl('1'), 1);
  EXPECT_EQ(tempfl, 0) << "not held open: opened around each transfer instead";
}

TEST_F(Shell, OpenTempFileReportsAMissingDirectoryAsMessage1AndADriveNotReadyAs7) {
  work_in("D:\\NOWHERE");
  EXPECT_EQ(opentempfl('1'), 0);
  EXPECT_EQ(shown(), text_of(1));
  EXPECT_EQ(tempfl, -1);
  clear_message();
  work_in("Q:\\");
  EXPECT_EQ(opentempfl('1'), 0);
  EXPECT_EQ(shown(), text_of(7));
  EXPECT_EQ(tempfl, -1);
}

TEST_F(Shell, ANewReturnClearsTheCopyBookkeepingAndFillsCopyEntry0) {
  // Every kind, slot 0 included, starts from a nonzero mark, so both a field left uncleared and a
  // slot cleared by mistake would show.
  for (table4& f : form) f.inuse = f.firstcpy = f.lastcpy = f.copyinmem = 5;
  errflag = 1;
  zap_table4();
  for (int k = 1; k < kFormKinds; ++k) {
    EXPECT_EQ(form[k].inuse + form[k].firstcpy + form[k].lastcpy + form[k].copyinmem, 0) << k;
  }
  EXPECT_EQ(form[0].inuse, 5) << "the system slot keeps its screen";
  EXPECT_EQ(errflag, 0);

  form[0].inuse = 1;
  table5& e = actforms[0];
  // Each field of the entry gets a stale value different from the one new_return must write, so a
  // field it skips fails the checks below.
  e.aform = 9; e.copy = 4; e.supf = 1; e.supc = 2; e.supl = 3; e.supl2 = 4; e.nextcpy = 7; e.lvl = 2;
  std::strcpy(e.suplabel, "XYZ");
  std::strcpy(e.formid, "STALE");
  e.diskadr = 4096;
  ctr5 = 6;
  std::strcpy(cfile, "JONES   ");
  ASSERT_EQ(opentempfl('1'), 1);
  // No keys are scripted, so the first wait for a key throws and hands control back. The checks
  // after it see the state as the form handler found it.
  EXPECT_THROW(new_return(3), pf::OutOfKeys) << "the form handler takes over";
  EXPECT_EQ(ctr5, 0);
  EXPECT_STREQ(cfile, "TAX     ");
  EXPECT_EQ(e.aform, 3);
  EXPECT_EQ(e.copy, 1);
  EXPECT_EQ(e.supf + e.supc + e.supl + e.supl2 + e.nextcpy + e.lvl, 0);
  EXPECT_STREQ(e.suplabel, "   ");
  // The length is given explicitly: all 20 characters must be blank, which also shows that nothing
  // of "STALE" is left.
  EXPECT_EQ(std::string(e.formid, 20), std::string(20, ' '));
  EXPECT_EQ(e.diskadr, -1);
  EXPECT_EQ(form[3].inuse, 1) << "the main form's screen is loaded";
  EXPECT_NE(pf::screen_row(1).find(form[3].longdesc), std::string::npos) << pf::screen_row(1);
}

TEST_F(Shell, EndPgmDeletesTheWorkFileSavesTheOptionsAndLeavesTheFarewell) {
  ASSERT_EQ(opentempfl('1'), 1);
  ASSERT_TRUE(temp_exists());
  // Checked beforehand so that the options file found later must have been written by end_pgm.
  ASSERT_FALSE(tmp.has("c/NY92.OPT"));
  end_pgm();
  EXPECT_FALSE(temp_exists());
  EXPECT_EQ(tempfl, -1);
  EXPECT_TRUE(tmp.has("c/NY92.OPT"));
  const std::string row10 = pf::screen_row(10), row11 = pf::screen_row(11), row12 = pf::screen_row(12);
  // Offsets into a row count from 0 and a row is 80 characters: 26 columns skipped, 26 of text and
  // 28 blanks.
  EXPECT_EQ(row10.substr(26), "THANK YOU for using Korvel" + std::string(28, ' '));
  EXPECT_EQ(row11.substr(0, 13), std::string(13, ' '));
  EXPECT_EQ(row11.substr(13, 23), "Korvel Software Company");
  EXPECT_EQ(row11.substr(59), "(518) 555-0192" + std::string(7, ' '));
  EXPECT_EQ(row12.substr(26), "Box 1992, Albany, NY 12201" + std::string(28, ' '));
  for (int r : {1, 9, 13, 24, 25}) EXPECT_EQ(pf::screen_row(r), std::string(80, ' ')) << "row " << r;
  int row = -1, col = -1;
  // Cursor positions count from 0 while screen_row counts from 1.
  pf::video_get_cursor_pos(row, col);
  EXPECT_EQ(row, 13) << "the cursor below the farewell (row 14), not on the last row";
  EXPECT_EQ(col, 0);
}

}  // namespace
