// A home for the print run and statement tests: the real catalogue and screens (form, menu and
// printing screens) on drive C:, saved returns on E:, print files into C:\OUT, tiny layouts
// written by the tests that print their kind and section ("K5 S1"), a return built copy by
// copy, and the print options set to a known state and put back afterwards.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "forms/NYroot1_copies.h"
#include "options/parms.h"
#include "platform/dos.h"
#include "platform/printer.h"
#include "print/NYprint.h"
#include "print/layout_src.h"
#include "print/print.h"
#include "print/print_drv.h"
#include "print/print_run.h"
#include "record_text.h"
#include "save_fixture.h"

namespace ny92::testing {

// The option values and run state the print tests change, taken and put back whole.
struct PrintOptions {
  char opts[15][2];
  char horiz[4], vert[4], output[26], type[2], connect[2], setup[41], whole[2], skip[2], sort[2];
  char file[9];
  int16_t hadj, vadj;
  const char* commands[kPrinterCommands];

  static char* opt(int k) {
    char* const all[15] = {pr_opt1, pr_opt2,  pr_opt3,  pr_opt4,  pr_opt5,  pr_opt6,  pr_opt7, pr_opt8,
                           pr_opt9, pr_opt10, pr_opt11, pr_opt12, pr_opt13, pr_opt14, pr_opt15};
    return all[k];
  }
  void take() {
    for (int k = 0; k < 15; ++k) std::memcpy(opts[k], opt(k), 2);
    std::memcpy(horiz, horiz_in, 4), std::memcpy(vert, vert_in, 4), std::memcpy(output, d_output, 26);
    std::memcpy(type, pr_type1, 2), std::memcpy(connect, pr_connect1, 2), std::memcpy(setup, pr_setup1, 41);
    std::memcpy(whole, whole_dol, 2), std::memcpy(skip, auto_skip, 2), std::memcpy(sort, sort_yn, 2);
    std::memcpy(file, cfile, 9);
    hadj = horiz_adj, vadj = vert_adj;
    std::copy(std::begin(printer_command), std::end(printer_command), commands);
  }
  void put_back() const {
    for (int k = 0; k < 15; ++k) std::memcpy(opt(k), opts[k], 2);
    std::memcpy(horiz_in, horiz, 4), std::memcpy(vert_in, vert, 4), std::memcpy(d_output, output, 26);
    std::memcpy(pr_type1, type, 2), std::memcpy(pr_connect1, connect, 2), std::memcpy(pr_setup1, setup, 41);
    std::memcpy(whole_dol, whole, 2), std::memcpy(auto_skip, skip, 2), std::memcpy(sort_yn, sort, 2);
    std::memcpy(cfile, file, 9);
    horiz_adj = hadj, vert_adj = vadj;
    std::copy(std::begin(commands), std::end(commands), printer_command);
  }
};

class PrintFixture : public SaveFixture {
 protected:
  void SetUp() override {
    kept_.take();
    setup_home(home_file("NY92.S92"));
    tmp.put("c/NYSCRN2.S92", home_file("NYSCRN2.S92"));
    std::filesystem::create_directories(tmp.path() / "c" / "OUT");
    std::filesystem::create_directories(tmp.path() / "b");  // drive B:, where layouts are looked for second
    ASSERT_TRUE(platform::dos_init(tmp.path() / "c", "B=" + (tmp.path() / "b").string() + ",D=" +
                                                         (tmp.path() / "d").string() + ",E=" +
                                                         (tmp.path() / "e").string()));
    platform::dos_set_critical_handler(errhdlr);
    platform::printer_init(tmp.path() / "c");
    for (int port = 0; port < 4; ++port) platform::printer_set_target(port, "");
    const struct {
      char* option;
      const char* value;
    } flags[] = {{pr_opt1, "1"}, {pr_opt2, "1"}, {pr_opt3, "N"}, {pr_opt4, "N"}, {pr_opt5, "1"},
                              {pr_opt7, "N"}, {pr_opt10, "Y"}, {pr_opt11, "N"}, {pr_opt12, "1"},
                              {pr_opt13, "Y"}, {pr_opt14, "N"}, {pr_opt15, "N"}, {pr_type1, "1"},
                              {pr_connect1, "1"}, {whole_dol, "N"}, {auto_skip, "N"}, {sort_yn, "2"}};
    for (const auto& f : flags) std::strcpy(f.option, f.value);
    new_str(d_output, "C:\\OUT", sizeof d_output - 1);
    new_str(horiz_in, "  0", 3);
    new_str(vert_in, "  0", 3);
    horiz_adj = vert_adj = 0;
    fill(pr_setup1, ' ', 40);
    prstring_len = 0;
    prstring[0] = '\0';
    for (auto& c : printer_command) c = "";
    printer = nullptr;
    file_format = '1';
    underline = 0;
    std::memset(copy_printed, ' ', sizeof copy_printed);
    new_return(1, "JONES");
    put_text(fNY201.lname, "JONES");
    put_text(fNY201.yname, "ANN");
    put_text(fNY201.yssn, "123-45-6789");
  }
  void TearDown() override {
    if (printer) platform::dos_fclose(printer);
    printer = nullptr;
    for (int port = 0; port < 4; ++port) platform::printer_set_target(port, "");
    kept_.put_back();
    SaveFixture::TearDown();
  }

  // Compiles a layout source for form kind (without its form line) into the home as file.
  void put_layout(const std::string& file, int kind, const std::string& source) {
    std::string bytes;
    std::vector<std::string> errors;
    ASSERT_TRUE(layoutsrc::compile({file, "form " + std::to_string(kind) + "\n" + source}, bytes, errors))
        << (errors.empty() ? "" : errors[0]);
    tmp.put("c/" + file, bytes);
  }
  // A layout printing one line "<tag> S1", "<tag> S2" or "<tag> S4" by the section read, and
  // after it what `extra` prints (a field of the copy, say).
  void put_tagged(const std::string& file, int kind, const std::string& tag, const std::string& extra = "") {
    std::string src;  // built by appending: operator+ chains draw a false -Wrestrict
    for (const char* s : {"1", "2", "4"})
      src.append("section ").append(s).append(" \"").append(tag).append(" S").append(s).append(" \" ")
          .append(extra).append(" eol\n");
    put_layout(file, kind, src);
  }
  // Tagged layouts "K<kind>" for every kind under its catalogue name, and the Graphic ones
  // "GX<kind>"; NYC-203 copies print their nycafrom after the tag.
  void put_every_layout() {
    for (int k = 1; k < kFormKinds; ++k) {
      const std::string name = form[k].name, number = std::to_string(k), extra = k == 9 ? "field nycafrom" : "";
      put_tagged(std::string(name).append(".P92"), k, std::string("K").append(number), extra);
      put_tagged(std::string("GX").append(name).append(".P92"), k, std::string("GX").append(number), extra);
    }
  }

  // A LIST copy on an IT-201 line that takes one (the index-th such line), or on line `field`
  // of copy entry `parent`; its description, what it supports and its total set.
  int add_list(const std::string& desc, const std::string& supports, int32_t total, int parent = 0, int field = -1) {
    if (field < 0) {
      make_current(0);
      int n = 0;
      for (int f = 0; f <= form[1].dsize; ++f)
        if (dsupp[f].supform == 17 && (pNY201[f] & 0x7F) == 0 && n++ == 0) field = f;
    }
    int e = newentry(17, parent, field);
    EXPECT_GT(e, 0);
    if (e <= 0) return e;
    make_current(e);
    init_input(17);  // blank, as the form handler makes a copy it opens for the first time
    put_text(u.fLIST.ldesc, desc);
    put_text(u.fLIST.lsupp, supports);
    u.fLIST.ltot = total;
    make_current(0);
    return e;
  }
  // Entry k (1 to 45) of LIST copy e.
  void set_entry(int e, int k, const std::string& desc, int32_t amount) {
    make_current(e);
    put_text(u.fLIST.lbuffer[k - 1], desc);
    u.fLIST.lamt[k - 1] = amount;
  }

  // The print file of the return (d_output\cfile.LDT) and whether it exists.
  std::string print_out(const std::string& name = "JONES") const { return tmp.get("c/OUT/" + name + ".LDT"); }
  bool has_print_out(const std::string& name = "JONES") const { return tmp.has("c/OUT/" + name + ".LDT"); }

  // The lines printed as text: CR LF ends a line, trailing blanks cut, a form feed "<FF>".
  static std::vector<std::string> lines_of(const std::string& out) {
    std::vector<std::string> lines;
    std::string line;
    auto end = [&](const std::string& with) {
      line.erase(line.find_last_not_of(' ') + 1);
      lines.push_back(line + with);
      line.clear();
    };
    for (size_t i = 0; i < out.size(); ++i) {
      if (out[i] == '\r' && i + 1 < out.size() && out[i + 1] == '\n') {
        end("");
        ++i;
      } else if (out[i] == '\f') {
        line += "<FF>";
      } else {
        line += out[i];
      }
    }
    if (!line.empty()) end("");
    return lines;
  }
  // The tags of the copies printed and "STMT" for every statement page title, joined by " ".
  static std::string tags(const std::string& out) {
    std::string s;
    for (std::string l : lines_of(out)) {
      while (l.rfind("<FF>", 0) == 0) l.erase(0, 4);
      if (l == "(1992)  Other Supporting Detail") l = "STMT";
      else if (l.empty() || (l[0] != 'K' && l.rfind("GX", 0) != 0)) continue;
      s += (s.empty() ? "" : " | ") + l;
    }
    return s;
  }

  PrintOptions kept_;
};

}  // namespace ny92::testing
