// The seed corpus of the ".R92" fuzz harness (fuzz/corpus/r92/) is written by the test writer
// from the descriptions below; this test fails when a seed file differs from its description.
// NY92_WRITE_R92_CORPUS=1 writes the files instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "r92_writer.h"

namespace {

namespace fs = std::filesystem;

struct Seed {
  // Becomes the file name, with .r92 added.
  const char* name;
  // Text that the test writer turns into the bytes of the file. The indentation inside the raw
  // strings is part of it, so the writer has to accept leading blanks.
  const char* description;
};

// The last three seeds add lines of literal hex bytes, for input that the ordinary lines do not
// express. A new entry needs a run with NY92_WRITE_R92_CORPUS set before the test can pass. The
// loop goes by this table and not by the directory, so renaming a seed leaves its old file behind
// unnoticed.
const Seed kSeeds[] = {
    {"form1040", R"(H Seed federal return
        F 1
        A 0 JOHN
        A 1 SMITH
        A 2 123-45-6789
        A 5 01/15/30
        A 9 MARY
        A 14 02/20/31
        A 18 12 MAIN ST
        A 19 NEW YORK
        A 20 NY
        A 21 10001
        B 22 2
        B 7 X
        B 158 X
        I 79 1
        I 80 2
        I 81 1
        I 83 4
        $ 102 52000.00
        $ 103 310.25
        $ 107 -45.50
        $ 128 1200
        $ 145 2000
        $ 177 480
        A 127 PRIZES AND AWARDS
        Y 229 X
        B 230 X
        A 231 TAX FIRM INC
        A 240 123456
        S)"},
    {"form1040a", R"(F 2
        A 0 ANN
        A 8 BOB
        A 16 5 ELM ST
        B 20 4
        I 77 1
        I 78 1
        I 81 2
        $ 92 21000
        $ 97 300
        $ 100 75
        $ 109 25
        $ 127 200
        Y 152 X
        A 163 654321)"},
    {"wages", R"(F 43
        B 0 1
        A 1 Sched C, line 1
        $ 35 1500
        $ 36 30000
        A 37 NY
        $ 38 300
        $ 39 10000
        A 40 NJ
        $ 41 250
        A 43 nyc
        $ 44 40
        A 46 Yonkers
        F 43
        B 0 2
        $ 35 400
        $ 36 8000
        A 37 XX
        A 43 NEW YORK CITY
        F 45
        B 0 1
        $ 3 99
        $ 17 120
        A 18 NY)"},
    {"pensions", R"(F 1
        A 5 01/15/30
        F 44
        B 0 1
        $ 6 5000
        $ 7 1000
        B 23 X
        $ 16 45
        A 17 NY
        $ 18 12
        A 19 YK
        F 44
        B 0 2
        $ 6 3000
        B 21 X
        B 22 X
        F 44
        B 0 1
        $ 6 800
        B 26 X
        B 29 X
        B 20 X)"},
    {"interest_dividends", R"(F 4
        $ 7 100
        B 8 X
        $ 11 50
        B 12 X
        $ 41 20
        B 42 X
        B 46 X
        F 38
        $ 1 5
        B 2 X
        $ 23 7.50
        B 24 X)"},
    {"deductions_mintax", R"(F 3
        $ 6 1200
        $ 14 800
        $ 10 9000
        F 18
        I 18 2
        F 39
        I 13 1
        F 30
        $ 28 1000
        $ 29 20
        $ 41 60
        F 57
        $ 2 5000
        $ 8 40000)"},
    {"bad_length", R"(F 1
        A 0 JOHN
        bytes 02 01 44 00 00 41 00)"},
    {"short_records", R"(F 1
        bytes 02 00
        bytes 03 00 46
        bytes 08 00 44 66 00 24 00 01)"},
    {"end_record", R"(F 1
        A 0 JOHN
        S
        bytes FF FF 00 01 02)"},
};

TEST(R92Corpus, SeedsAreWrittenFromTheirDescriptions) {
  const fs::path dir = fs::path(NY92_SOURCE_DIR) / "fuzz/corpus/r92";
  // Being set is enough; the value is not looked at.
  const bool write = std::getenv("NY92_WRITE_R92_CORPUS") != nullptr;
  if (write) fs::create_directories(dir);
  for (const Seed& s : kSeeds) {
    // The bytes depend on the writer as well as on the description, so a change in either makes
    // the stored files differ.
    const std::string bytes = ny92::test::r92(s.description);
    const fs::path file = dir / (std::string(s.name) + ".r92");
    // The temporary stream is closed at the end of this statement, so the read below sees the
    // complete file. Truncating removes the tail of a longer old version.
    if (write) std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    // The file is read back in both modes, so a failed write is noticed too. A missing file reads
    // as empty and then fails the comparison.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream got;
    got << in.rdbuf();
    // A difference does not end the loop, so one run names all the seeds that differ.
    EXPECT_EQ(got.str(), bytes) << file << " differs from its description";
  }
}

}  // namespace
