// The options: defaults, the directory defaults taken over from the federal program's options
// file, reading and writing "NY92.OPT" in real directories, the colour attributes derived
// from the colour codes, and the temporary-file method.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "options/parms.h"
#include "options/parms_internal.h"
#include "platform/dos.h"
#include "tools/VIDEO.h"
#include "shell/begin1.h"

using namespace ny92;
namespace pf = ny92::platform;
namespace fs = std::filesystem;

namespace {

struct TextOption {
  const char* name;
  char* value;
  int size;
};

// Every text option with its size (characters without the terminator).
std::vector<TextOption> text_options() {
  std::vector<TextOption> all = {
      {"d_federal", d_federal, 25},   {"d_returns", d_returns, 25},
      {"d_work", d_work, 25},         {"d_output", d_output, 25},
      {"fed_path", fed_path, 25},     {"whole_dol", whole_dol, 1},
      {"sort_yn", sort_yn, 1},        {"display_desc", display_desc, 1},
      {"auto_skip", auto_skip, 1},    {"pr_setup1", pr_setup1, 40},
      {"horiz_in", horiz_in, 3},      {"vert_in", vert_in, 3},
      {"self_empl", self_empl, 1},    {"prep_ssn", prep_ssn, 11},
      {"prep_name", prep_name, 30},   {"prep_addr", prep_addr, 30},
      {"prep_city", prep_city, 20},   {"prep_st", prep_st, 2},
      {"prep_zip", prep_zip, 10},     {"prep_eid", prep_eid, 11},
      {"prep_efid", prep_efid, 6},    {"prep_phone", prep_phone, 12},
      {"prep_firm", prep_firm, 30},   {"pr_type1", pr_type1, 1},
      {"pr_connect1", pr_connect1, 1}, {"printer_code_override", printer_code_override, 1},
  };
  static const char* const opts[15] = {"pr_opt1",  "pr_opt2",  "pr_opt3",  "pr_opt4",
                                       "pr_opt5",  "pr_opt6",  "pr_opt7",  "pr_opt8",
                                       "pr_opt9",  "pr_opt10", "pr_opt11", "pr_opt12",
                                       "pr_opt13", "pr_opt14", "pr_opt15"};
  for (int i = 0; i < 15; ++i) all.push_back({opts[i], print_options[i], 1});
  const char* codes[10] = {"str_bkgd",       "str_normtext",   "str_hightext", "str_data",
                           "str_message",    "str_status",     "str_windowbkgd",
                           "str_windowtext", "str_windowdata", "str_windowbord"};
  for (int i = 0; i < 10; ++i) all.push_back({codes[i], color_codes[i], 2});
  return all;
}

int16_t* const slots[5] = {printer_codea, printer_codeb, printer_codec, printer_coded,
                           printer_codee};

// Every option, derived value and attribute, by name, for comparing whole states.
std::map<std::string, std::string> snapshot() {
  std::map<std::string, std::string> s;
  for (const auto& o : text_options()) s[o.name] = o.value;
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 11; ++i)
      s[std::string("printer_code") + char('a' + j) + "[" + std::to_string(i) + "]"] =
          std::to_string(slots[j][i]);
  s["horiz_adj"] = std::to_string(horiz_adj);
  s["vert_adj"] = std::to_string(vert_adj);
  s["tempmethod"] = std::to_string(int(tempmethod));
  const std::pair<const char*, uint8_t> attrs[] = {
      {"c_bkgd", c_bkgd},           {"c_normtext", c_normtext},     {"c_hightext", c_hightext},
      {"c_message", c_message},     {"c_status", c_status},         {"c_data", c_data},
      {"c_clear", c_clear},         {"c_datareverse", c_datareverse},
      {"c_windowbkgd", c_windowbkgd}, {"c_windowtext", c_windowtext},
      {"c_windowdata", c_windowdata}, {"c_windowbord", c_windowbord},
      {"c_windowreverse", c_windowreverse}};
  for (const auto& [name, v] : attrs) s[name] = std::to_string(v);
  return s;
}

// The zero state of the program: every option empty, every slot and attribute 0.
void clear_options() {
  for (const auto& o : text_options()) std::memset(o.value, 0, o.size + 1);
  for (auto* slot : slots) std::memset(slot, 0, 11 * sizeof(int16_t));
  horiz_adj = vert_adj = 0;
  tempmethod = 0;
  c_bkgd = c_normtext = c_hightext = c_message = c_status = c_data = c_clear = c_datareverse =
      c_windowbkgd = c_windowtext = c_windowdata = c_windowbord = c_windowreverse = 0;
}

// Every option, slot and attribute as it was, put back when the test ends, so that other
// tests of the run see the state they started with.
class SavedOptions {
 public:
  SavedOptions() {
    for (const auto& o : text_options()) texts_.emplace_back(o.value, o.size + 1);
    for (int j = 0; j < 5; ++j) std::memcpy(slots_[j], slots[j], sizeof slots_[j]);
    adj_[0] = horiz_adj, adj_[1] = vert_adj;
    tempmethod_ = tempmethod;
    for (int k = 0; k < 13; ++k) attrs_[k] = *attrs()[k];
  }
  ~SavedOptions() {
    auto all = text_options();
    for (size_t i = 0; i < all.size(); ++i)
      std::memcpy(all[i].value, texts_[i].data(), texts_[i].size());
    for (int j = 0; j < 5; ++j) std::memcpy(slots[j], slots_[j], sizeof slots_[j]);
    horiz_adj = adj_[0], vert_adj = adj_[1];
    tempmethod = tempmethod_;
    for (int k = 0; k < 13; ++k) *attrs()[k] = attrs_[k];
  }

 private:
  static std::vector<uint8_t*> attrs() {
    return {&c_bkgd,         &c_normtext,    &c_hightext,   &c_message,    &c_status,
            &c_data,         &c_clear,       &c_datareverse, &c_windowbkgd, &c_windowtext,
            &c_windowdata,   &c_windowbord,  &c_windowreverse};
  }
  std::vector<std::string> texts_;
  int16_t slots_[5][11];
  int16_t adj_[2];
  char tempmethod_;
  uint8_t attrs_[13];
};

// A fresh home directory as drive C: (current, at its root), removed afterwards.
class Parms : public ::testing::Test {
 protected:
  void SetUp() override {
    home = fs::temp_directory_path() /
           ("ny92_parms_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(home);
    fs::create_directories(home);
    ASSERT_TRUE(pf::dos_init(home, ""));
    clear_options();
    monitor = 'C';
  }
  void TearDown() override {
    if (parmfl) pf::dos_fclose(parmfl);
    parmfl = nullptr;
    monitor = saved_monitor;
    pf::dos_faults() = {};
    fs::remove_all(home);
  }
  SavedOptions saved;
  char saved_monitor = monitor;
  void put(const std::string& rel, const std::string& bytes) {
    fs::create_directories((home / rel).parent_path());
    std::ofstream(home / rel, std::ios::binary) << bytes;
  }
  std::string get(const std::string& rel) {
    std::ifstream in(home / rel, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Reads a file of the current directory as the options file.
  void load(const char* name = "NY92.OPT") {
    parmfl = pf::dos_fopen(name, "rt");
    ASSERT_NE(parmfl, nullptr) << name;
    load_parms();
    EXPECT_EQ(parmfl, nullptr);
  }
  // The line of the written options file that starts with key ("" when there is none).
  std::string line_of(const std::string& bytes, char key) {
    std::istringstream in(bytes);
    std::string line;
    while (std::getline(in, line))
      if (!line.empty() && line[0] == key) {
        if (line.back() == '\r') line.pop_back();
        return line;
      }
    return "";
  }
  fs::path home;
};

// dst := text padded with blanks to size characters.
void set(char* dst, const std::string& text, size_t size) {
  ASSERT_LE(text.size(), size) << text;
  std::strcpy(dst, (text + std::string(size - text.size(), ' ')).c_str());
}

// Distinct values in every option, none of them a default.
void set_every_option() {
  std::strcpy(d_federal, "D:\\FEDERAL\\RETURNS\\1992");
  std::strcpy(d_returns, "C:\\TAX\\RET");
  std::strcpy(d_work, "E:\\");
  std::strcpy(d_output, "C:\\PRINT");
  std::strcpy(fed_path, "C:\\KORVEL92");
  const char opts[] = "4Y3N2NY1NYN9NYY";
  for (int i = 0; i < 15; ++i) print_options[i][0] = opts[i], print_options[i][1] = '\0';
  const char* codes[10] = {"12", "14", "09", "10", "13", "02", "05", "06", "11", "01"};
  for (int i = 0; i < 10; ++i) std::strcpy(color_codes[i], codes[i]);
  std::strcpy(whole_dol, "Y");
  std::strcpy(sort_yn, "4");
  std::strcpy(display_desc, "N");
  std::strcpy(auto_skip, "N");
  set(pr_setup1, "\\27 E\\27 (s12H", 40);
  std::strcpy(horiz_in, " -2");
  std::strcpy(vert_in, "  5");
  std::strcpy(self_empl, "X");
  std::strcpy(prep_ssn, "123-45-6789");
  set(prep_name, "PAT Q. PREPARER", 30);
  set(prep_addr, "12 MAIN STREET, SUITE 400", 30);
  set(prep_city, "ALBANY", 20);
  std::strcpy(prep_st, "NY");
  std::strcpy(prep_zip, "12207-1234");
  set(prep_eid, "14-1234567", 11);
  std::strcpy(prep_efid, "A1B2C3");
  std::strcpy(prep_phone, "518-555-0101");
  set(prep_firm, "PREPARER & SONS", 30);
  std::strcpy(pr_type1, "3");
  std::strcpy(pr_connect1, "2");
  std::strcpy(printer_code_override, "M");
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 11; ++i)  // zeros, negatives, one to three digits
      slots[j][i] =
          static_cast<int16_t>((i * 5 + j) % 7 == 0 ? 0 : (i * 37 + j * 101) % 1099 - 99);
  horiz_adj = -2;
  vert_adj = 5;
  derive_colors();
}

TEST_F(Parms, WrittenFileReadBackRestoresEveryOption) {
  set_every_option();
  set_tempmethod();
  auto before = snapshot();
  ASSERT_EQ(save_parms(), 1);
  clear_options();
  load();
  EXPECT_EQ(snapshot(), before);
  // and a second write gives the same bytes
  std::string first = get("NY92.OPT");
  ASSERT_EQ(save_parms(), 1);
  EXPECT_EQ(get("NY92.OPT"), first);
}

TEST_F(Parms, FileBytesHaveCrLfLineEndsInKeyOrder) {
  parm_defaults();  // no files: directories C:\, slots 0
  ASSERT_EQ(save_parms(), 1);
  std::string blanks40(40, ' ');
  std::string expected =
      "AC:\\\r\nBC:\\\r\nbC:\\\r\nCC:\\\r\n"
      "D11NN1YNYYNN1YYN\r\n"
      "E01071507111103001515\r\n"
      "FN2YY\r\n"
      "G" + blanks40 + "\r\n"
      "H   \r\nI   \r\nJ \r\n"
      "K" + std::string(11, ' ') + "\r\n"
      "L" + std::string(30, ' ') + "\r\n"
      "M" + std::string(30, ' ') + "\r\n"
      "N" + std::string(20, ' ') + "\r\n"
      "O" + std::string(10, ' ') + "\r\n"
      "P" + std::string(11, ' ') + "\r\n"
      "Q" + std::string(6, ' ') + "\r\n"
      "R" + std::string(12, ' ') + "\r\n"
      "S11\r\n"
      "T  \r\n"
      "U" + std::string(30, ' ') + "\r\n"
      "VD" + std::string(165, ' ') + "\r\n"
      "xC:\\\r\n";
  EXPECT_EQ(get("NY92.OPT"), expected);
}

TEST_F(Parms, CodeSlotsKeepTheirThreeCharacterPlaces) {
  struct TestCase {
    int16_t value;
    const char* text;  // as written
    int16_t read_back;
  };
  const TestCase cases[] = {
      {0, "   ", 0},       {27, " 27", 27},      {5, "  5", 5},       {-1, " -1", -1},
      {-99, "-99", -99},   {999, "999", 999},    {256, "256", 256},
      // outside three characters: the low byte, which is the byte the command sends
      {-128, "128", 128},  {1000, "232", 232},   {4096, "   ", 0},    {-1000, " 24", 24},
  };
  for (const auto& c : cases) {
    clear_options();
    std::strcpy(printer_code_override, "M");
    for (auto* slot : slots)
      for (int i = 0; i < 11; ++i) slot[i] = 7;
    printer_codec[4] = c.value;  // command "E", third byte
    ASSERT_EQ(save_parms(), 1);
    std::string v = line_of(get("NY92.OPT"), 'V');
    ASSERT_EQ(v.size(), 167u) << c.value;
    EXPECT_EQ(v.substr(2 + 15 * 4 + 3 * 2, 3), c.text) << c.value;
    EXPECT_EQ(v.substr(2, 3), "  7") << c.value;
    EXPECT_EQ(v.substr(164, 3), "  7") << c.value;
    clear_options();
    load();
    EXPECT_EQ(printer_codec[4], c.read_back) << c.value;
    EXPECT_EQ(printer_coded[4], 7) << c.value;
    EXPECT_EQ(printer_codee[10], 7) << c.value;
    EXPECT_STREQ(printer_code_override, "M");
  }
}

TEST_F(Parms, ColourAttributesDerivedFromTheCodesOfAnELine) {
  struct TestCase {
    const char* codes;  // bkgd normtext hightext data message status wbkgd wtext wdata wbord
    // c_bkgd, c_normtext, c_hightext, c_data, c_message, c_status, c_clear, c_windowbkgd,
    // c_windowtext, c_windowdata, c_windowbord, c_datareverse, c_windowreverse
    int expected[13];
  };
  const TestCase cases[] = {
      // the colour defaults give the attribute table of the colour adapter
      {"01071507111103001515", {16, 23, 31, 23, 27, 27, 23, 48, 48, 63, 63, 113, 15}},
      // the monochrome codes: the table, except c_clear which the derivation makes 7
      {"00071507071500071515", {0, 7, 15, 7, 7, 15, 7, 0, 7, 15, 15, 112, 112}},
      // background 12 loses 8: 4 x 16
      {"12071507111103001515", {64, 71, 79, 71, 75, 75, 71, 48, 48, 63, 63, 116, 15}},
      // background 9: 1 x 16
      {"09071507111103001515", {16, 23, 31, 23, 27, 27, 23, 48, 48, 63, 63, 113, 15}},
      // window background 00: the highlighted choice is 112 whatever the window data
      {"01071507111100070915", {16, 23, 31, 23, 27, 27, 23, 0, 7, 9, 15, 113, 112}},
      // window background 14 loses 8: 6 x 16; reverse = window data code
      {"01071507111114001215", {16, 23, 31, 23, 27, 27, 23, 96, 96, 108, 111, 113, 12}},
      // bright data (14) loses 8 for its reverse: 6 x 16 + background 2
      {"02071514111103001515", {32, 39, 47, 46, 43, 43, 39, 48, 48, 63, 63, 98, 15}},
      // data 8 is bright black: its reverse has background 0
      {"01071508111103001515", {16, 23, 31, 24, 27, 27, 23, 48, 48, 63, 63, 1, 15}},
      // blanks read as 0
      {"                    ", {0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 112}},
  };
  for (const auto& c : cases) {
    clear_options();
    put("NY92.OPT", std::string("E") + c.codes + "\r\n");
    load();
    const int got[13] = {c_bkgd,       c_normtext,   c_hightext,   c_data,       c_message,
                         c_status,     c_clear,      c_windowbkgd, c_windowtext, c_windowdata,
                         c_windowbord, c_datareverse, c_windowreverse};
    for (int k = 0; k < 13; ++k) EXPECT_EQ(got[k], c.expected[k]) << c.codes << " #" << k;
  }
}

TEST_F(Parms, DefaultsSetTheAttributeTableOfTheAdapter) {
  monitor = 'M';
  parm_defaults();
  EXPECT_STREQ(str_bkgd, "00");
  EXPECT_STREQ(str_windowbord, "15");
  EXPECT_EQ(c_clear, 0);  // set directly, not derived
  EXPECT_EQ(c_windowreverse, 112);
  EXPECT_EQ(c_datareverse, 112);
  monitor = 'C';
  parm_defaults();
  EXPECT_STREQ(str_bkgd, "01");
  EXPECT_STREQ(str_message, "11");
  EXPECT_EQ(c_clear, 23);
  EXPECT_EQ(c_windowreverse, 15);
  EXPECT_EQ(c_datareverse, 113);
}

TEST_F(Parms, DefaultsWithNoOptionsFilesFromTheHome) {
  parm_defaults();
  for (const char* dir : {d_federal, fed_path, d_returns, d_work, d_output})
    EXPECT_STREQ(dir, "C:\\");
  std::string opts;
  for (auto* o : print_options) opts += o;
  EXPECT_EQ(opts, "11NN1YNYYNN1YYN");
  EXPECT_STREQ(whole_dol, "N");
  EXPECT_STREQ(sort_yn, "2");
  EXPECT_STREQ(display_desc, "Y");
  EXPECT_STREQ(auto_skip, "Y");
  EXPECT_STREQ(pr_type1, "1");
  EXPECT_STREQ(pr_connect1, "1");
  EXPECT_STREQ(printer_code_override, "D");
  EXPECT_STREQ(horiz_in, "   ");
  EXPECT_STREQ(vert_in, "   ");
  EXPECT_EQ(horiz_adj, 0);
  EXPECT_STREQ(self_empl, " ");
  EXPECT_EQ(std::string(pr_setup1), std::string(40, ' '));
  EXPECT_EQ(std::string(prep_name), std::string(30, ' '));
  EXPECT_EQ(std::string(prep_efid), std::string(6, ' '));
  EXPECT_EQ(std::string(prep_phone), std::string(12, ' '));
  EXPECT_EQ(std::string(prep_st), std::string(2, ' '));
  EXPECT_EQ(tempmethod, 2);  // the host's drive is far above 2,000,000 bytes
}

TEST_F(Parms, DefaultsFromASubdirectoryUseIt) {
  fs::create_directories(home / "TAX");
  ASSERT_TRUE(pf::dos_chdir("C:\\TAX"));
  parm_defaults();
  for (const char* dir : {d_federal, fed_path, d_returns, d_work, d_output})
    EXPECT_STREQ(dir, "C:\\TAX");
}

TEST_F(Parms, StartedFromDriveAPutsTheDirectoriesOnB) {
  fs::create_directories(home / "floppy");
  ASSERT_TRUE(pf::dos_init(home, "A=floppy"));
  ASSERT_TRUE(pf::dos_set_drive(0));
  parm_defaults();
  EXPECT_STREQ(d_federal, "A:\\");
  EXPECT_STREQ(fed_path, "A:\\");
  for (const char* dir : {d_returns, d_work, d_output}) EXPECT_STREQ(dir, "B:\\");
}

TEST_F(Parms, FederalOptionsAreTakenOver) {
  struct TestCase {
    char pr_opt2;
    char expected;
  };
  // only "1" to "3" are this program's choices; any character above "3" falls back to "1"
  const TestCase cases[] = {{'4', '1'}, {'9', '1'}, {'N', '1'}, {'3', '3'}, {'2', '2'},
                            {'1', '1'}};
  for (const auto& c : cases) {
    clear_options();
    std::string d = "D1" + std::string(1, c.pr_opt2) + "YY2NYNNYY3NNY";
    put("KORVEL92/QZ92.OPT",
        "AX:\\IGNORED\r\nBD:\\FEDRET\r\nbD:\\OUT\r\nCD:\\WORK\r\n" + d +
            "\r\nE02071507111103001515\r\nFY3NN\r\nLJANE PREPARER\r\nS52\r\nxC:\\FED92\r\n");
    parm_defaults();
    EXPECT_EQ(pr_opt2[0], c.expected) << c.pr_opt2;
    EXPECT_STREQ(pr_opt3, "Y");
    EXPECT_STREQ(d_federal, "D:\\FEDRET");  // the federal program's returns directory
    for (const char* dir : {d_returns, d_work, d_output}) EXPECT_STREQ(dir, "C:\\");
    EXPECT_STREQ(fed_path, "C:\\FED92");
    EXPECT_STREQ(whole_dol, "Y");
    EXPECT_STREQ(sort_yn, "3");
    EXPECT_STREQ(prep_name, "JANE PREPARER");
    EXPECT_STREQ(pr_type1, "5");
    EXPECT_STREQ(pr_connect1, "2");
    EXPECT_EQ(c_bkgd, 32);
    EXPECT_EQ(c_clear, 39);  // derived from the federal codes
    EXPECT_EQ(tempmethod, 2);
  }
}

TEST_F(Parms, FederalFileWithoutPathLineKeepsTheDefaultPath) {
  put("KORVEL92/QZ92.OPT", "BC:\\KORVEL92\\DATA\r\n");
  parm_defaults();
  EXPECT_STREQ(fed_path, "C:\\KORVEL92");
  EXPECT_STREQ(d_federal, "C:\\KORVEL92\\DATA");
  EXPECT_STREQ(d_returns, "C:\\");
}

TEST_F(Parms, ShortLongAndUnknownLinesAreReadSoundly) {
  set_every_option();
  auto before = snapshot();
  std::string long_dir(80, 'Q');
  put("NY92.OPT",
      "D12\r\n"                      // two print options; the other thirteen keep theirs
      "E0107\r\n"                    // two codes, the others keep theirs
      "F\r\n"                        // nothing
      "S5\r\n"                       // the type only
      "J\r\n"                        // nothing
      "VD 27 69\r\n"                 // override and two slots
      "Zunknown key\r\n"
      "\r\n"
      "?" + std::string(300, '?') + "\r\n"  // longer than any line: cut and skipped
      "L" + std::string(45, 'N') + "\r\n"   // cut to prep_name's 30
      "A" + long_dir + "\r\n"               // cut to 25
      "H12345\r\n"                          // cut to 3
      "T\r\n"                               // prep_st becomes empty: copied whole
      "UNO LINE FEED");                     // a last line without a line feed is not read
  load();
  auto after = snapshot();
  std::map<std::string, std::string> changed;
  for (const auto& [name, value] : after)
    if (before[name] != value) changed[name] = value;
  const std::map<std::string, std::string> expected = {
      {"pr_opt1", "1"},
      {"pr_opt2", "2"},
      {"str_bkgd", "01"},
      {"str_normtext", "07"},
      {"pr_type1", "5"},
      {"printer_code_override", "D"},
      {"printer_codea[0]", "27"},
      {"printer_codeb[0]", "69"},
      {"prep_name", std::string(30, 'N')},
      {"d_federal", std::string(25, 'Q')},
      {"horiz_in", "123"},
      {"horiz_adj", "123"},
      {"prep_st", ""},
      // the attributes follow the new background 1 and normal text 7
      {"c_bkgd", "16"},
      {"c_normtext", "23"},
      {"c_hightext", "25"},
      {"c_data", "26"},
      {"c_message", "29"},
      {"c_status", "18"},
      {"c_clear", "23"},
      {"c_datareverse", "33"},
      {"tempmethod", "2"},
  };
  EXPECT_EQ(changed, expected);
}

TEST_F(Parms, TempMethodFromTheDrivesAfterReading) {
  struct TestCase {
    const char* returns;
    const char* work;
    int expected;
  };
  const TestCase cases[] = {
      {"C:\\", "C:\\TMP", 2},   // one drive, above 2,000,000 bytes
      {"A:\\", "C:\\", 2},      // different drives
      {"Q:\\", "Q:\\", 1},      // one drive whose size DOS cannot tell
      {"q:\\RET", "Q:\\", 1},   // the same drive in either case
      {"Q:\\", "R:\\", 2},
  };
  for (const auto& c : cases) {
    clear_options();
    put("NY92.OPT", std::string("B") + c.returns + "\r\nC" + c.work + "\r\n");
    load();
    EXPECT_EQ(tempmethod, c.expected) << c.returns << " " << c.work;
  }
}

TEST_F(Parms, SaveFailsWithoutAMessageWhenTheFileCannotBeWritten) {
  parm_defaults();
  fs::create_directories(home / "NY92.OPT");  // a directory in the file's place
  EXPECT_EQ(save_parms(), 0);
  EXPECT_EQ(parmfl, nullptr);
  fs::remove_all(home / "NY92.OPT");
  pf::dos_faults().disk_full = true;
  EXPECT_EQ(save_parms(), 0);  // created, but nothing could be written
  pf::dos_faults().disk_full = false;
  EXPECT_EQ(parmfl, nullptr);
  EXPECT_EQ(save_parms(), 1);
}

TEST_F(Parms, WriterKeepsLinesFullWhenOptionsAreEmpty) {
  // the zero state: nothing read, nothing defaulted
  ASSERT_EQ(save_parms(), 1);
  std::string bytes = get("NY92.OPT");
  EXPECT_EQ(line_of(bytes, 'D'), "D" + std::string(15, ' '));
  EXPECT_EQ(line_of(bytes, 'E'), "E" + std::string(20, ' '));
  EXPECT_EQ(line_of(bytes, 'F'), "F    ");
  EXPECT_EQ(line_of(bytes, 'S'), "S  ");
  EXPECT_EQ(line_of(bytes, 'V'), "V" + std::string(166, ' '));
  EXPECT_EQ(bytes.find('\0'), std::string::npos);
}

TEST(ParmDecimal, ReadsBlanksSignAndDigits) {
  struct TestCase {
    const char* text;
    int n;
    int expected;
  };
  const TestCase cases[] = {{"   ", 3, 0}, {" 27", 3, 27}, {"-5 ", 3, -5}, {" -12", 3, -1},
                            {"12345", 3, 123}, {"4x2", 3, 4}, {"+7", 2, 7}, {"", 3, 0},
                            {"15", 2, 15}, {"9", 2, 9}};
  for (const auto& c : cases) EXPECT_EQ(parm_decimal(c.text, c.n), c.expected) << c.text;
}

}  // namespace
