// The fixture of the print layout tests: a fresh return in a temporary home with the real
// screens and the print options in a known state; a layout (its bytes, its source or a shipped
// NAME.P92) run through the interpreter into a print file; the printed bytes read back as text,
// lines or pages; and values put into the members of a form's record.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "copies_fixture.h"
#include "record_text.h"
#include "forms/NYaddr.h"
#include "options/parms.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "print/NYprint.h"
#include "print/layout_src.h"
#include "print/print.h"
#include "print/print_drv.h"

namespace ny92::testing {

// What the layout tests' starting states differ in.
struct LayoutStart {
  int kind;         // the main form (1, 2 or 3) of the fresh return
  bool skip_blank;  // pr_opt14: blank pages of supporting forms are skipped
  char wksheet;     // 'X' while a main form prints, 'N' a supporting form
};

// What set_field puts into a field: texts filled with fill, characters c, int16 counts
// count, int32 amounts amount.
struct FieldValues {
  char fill, c;
  int16_t count;
  int32_t amount;
};

// How a Graphic print stream uses the sheet: text after 0x0F is condensed (16.66 characters
// an inch) unless bold (ESC E to ESC F), every other character 10 an inch; CR returns to the
// line start.
struct SheetUse {
  int pages = 0;                         // form feeds
  int most_line_ends = 0;                // on one page ended by a form feed
  int most_line_ends_page = 0;           // that page, from 1
  double widest = 0;                     // inches from the line start
  int widest_page = 0, widest_line = 0;  // where the widest line is, from 1
};

// One printed page: its lines with their CR LF cut.
using Page = std::vector<std::string>;

class LayoutFixture : public CopiesFixture {
 protected:
  explicit LayoutFixture(LayoutStart start) : start_(start) {}

  // A fresh return of start_.kind on the real screens; Draft on an Epson-family printer on
  // LPT1, printing to the print file, no underlining, no laser data file, no alignment, no
  // setup string, no printer commands, values in cents, no copy printed yet.
  void SetUp() override {
    install(home_file("NY92.S92"));
    if (HasFatalFailure()) return;
    keys_ = &platform::install_headless();
    platform::video_reset({});
    start_return(start_.kind);
    for (auto* o : {pr_opt3, pr_opt7, pr_opt11}) std::strcpy(o, "N");
    std::strcpy(pr_opt10, "Y");
    std::strcpy(pr_opt14, start_.skip_blank ? "Y" : "N");
    std::strcpy(pr_opt2, "1");
    std::strcpy(pr_opt5, "1");
    std::strcpy(pr_type1, "1");
    std::strcpy(pr_connect1, "1");
    std::strcpy(whole_dol, "N");
    horiz_adj = vert_adj = 0;
    prstring_len = 0;
    prstring[0] = '\0';
    file_format = '1';
    wksheet = start_.wksheet;
    for (auto& c : printer_command) c = "";
    std::memset(copy_printed, ' ', sizeof copy_printed);
  }
  // Puts back the printer commands and the alignment, which outlive a return.
  void TearDown() override {
    for (auto& c : printer_command) c = "";
    horiz_adj = vert_adj = 0;
    CopiesFixture::TearDown();
  }

  // The bytes the layout `bytes` prints for copy (0: the record in memory) of kind in format
  // fmt, read from C:\T.P92 into C:\OUT.PRN; result_ holds what read_layout returned.
  std::string print_layout(const std::string& bytes, int kind, char fmt, int copy = 0) {
    tmp.put("c/T.P92", bytes);
    printer = platform::dos_fopen("C:\\OUT.PRN", "wb");
    format_requested = fmt;
    format_tolookfor = fmt == '3' ? '2' : fmt;
    clearline();
    underline = 0;
    platform::DosStream* f = platform::dos_fopen("C:\\T.P92", "rb");
    EXPECT_NE(f, nullptr);
    result_ = f ? read_layout(f, kind, copy) : 0;
    if (f) platform::dos_fclose(f);
    platform::dos_fclose(printer);
    printer = nullptr;
    return tmp.get("c/OUT.PRN");
  }
  // The same for the shipped layout NAME.P92.
  std::string print_shipped(const std::string& name, int kind, char fmt, int copy = 0) {
    const std::string bytes = home_file((name + ".P92").c_str());
    EXPECT_FALSE(bytes.empty()) << name << ".P92 is not in the program's home";
    return print_layout(bytes, kind, fmt, copy);
  }
  // The same for the return's main form, its named values set from the record first.
  std::string print_main(const std::string& name, char fmt) {
    set_pvalues();
    return print_shipped(name, start_.kind, fmt);
  }
  // The compiled bytes of a layout source for kind (without its form line).
  static std::string compiled(const std::string& source, int kind) {
    std::string bytes;
    std::vector<std::string> errors;
    const std::string src = "form " + std::to_string(kind) + "\n" + source;
    EXPECT_TRUE(layoutsrc::compile({"T.lay", src}, bytes, errors)) << (errors.empty() ? "" : errors[0]);
    return bytes;
  }

  // Printed bytes as text: CR LF as "\n", trailing blanks of each line cut, form feeds "<FF>".
  static std::string text(const std::string& out) {
    std::string s, line;
    auto end_line = [&](const char* with) {
      line.erase(line.find_last_not_of(' ') + 1);
      s += line + with;
      line.clear();
    };
    for (size_t i = 0; i < out.size(); ++i) {
      if (out[i] == '\r' && i + 1 < out.size() && out[i + 1] == '\n') {
        end_line("\n");
        ++i;
      } else if (out[i] == '\f') {
        end_line("<FF>");
      } else {
        line += out[i];
      }
    }
    end_line("");
    return s;
  }
  // The printed lines split at CR LF, form feeds kept at the start of the next line.
  static std::vector<std::string> lines_of(const std::string& out) {
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < out.size(); ++i) {
      if (out[i] == '\r' && i + 1 < out.size() && out[i + 1] == '\n') {
        lines.emplace_back();
        ++i;
      } else {
        lines.back() += out[i];
      }
    }
    return lines;
  }
  // The printed pages, each ended by a form feed; what follows the last one is dropped.
  static std::vector<Page> pages_of(const std::string& out) {
    std::vector<Page> pages(1);
    std::string line;
    for (size_t i = 0; i < out.size(); ++i) {
      if (out[i] == '\f') {
        pages.emplace_back();
      } else if (out.compare(i, 2, "\r\n") == 0) {
        pages.back().push_back(line);
        line.clear();
        ++i;
      } else {
        line += out[i];
      }
    }
    pages.pop_back();
    return pages;
  }
  // The sheet a Graphic print stream uses.
  static SheetUse sheet_use(const std::string& out) {
    SheetUse use;
    bool condensed = false, bold = false;
    double x = 0;
    int line_ends = 0;
    for (size_t i = 0; i < out.size(); ++i) {
      unsigned char b = static_cast<unsigned char>(out[i]);
      if (b == 0x1B && i + 1 < out.size()) {
        bold = out[++i] == 'E';
      } else if (b == 0x0F || b == 0x12) {
        condensed = b == 0x0F;
      } else if (b == '\r') {
        x = 0;
      } else if (b == '\n') {
        ++line_ends;
      } else if (b == '\f') {
        ++use.pages;
        if (line_ends > use.most_line_ends) {
          use.most_line_ends = line_ends;
          use.most_line_ends_page = use.pages;
        }
        line_ends = 0;
      } else {
        x += condensed && !bold ? 1 / 16.66 : 1 / 10.0;
        if (x > use.widest) {
          use.widest = x;
          use.widest_page = use.pages + 1;
          use.widest_line = line_ends + 1;
        }
      }
    }
    return use;
  }

  // Copies text into a record member (record_text.h).
  template <size_t N>
  static void put_text(char (&member)[N], const std::string& text) { testing::put_text(member, text); }
  // Field index of kind set from v, every other field left as the record holds it.
  static void set_field(int kind, int index, const FieldValues& v) {
    const FieldDef& f = form_table(kind)->fields[index];
    char* p = static_cast<char*>(field_address(kind, index));
    switch (f.type) {
      case FieldType::text:
        std::memset(p, v.fill, f.size);
        p[f.size] = '\0';
        break;
      case FieldType::character: *p = v.c; break;
      case FieldType::int16: std::memcpy(p, &v.count, sizeof v.count); break;
      case FieldType::int32: std::memcpy(p, &v.amount, sizeof v.amount); break;
    }
  }
  // Every field of kind set from v.
  static void set_every_field(int kind, const FieldValues& v) {
    for (int i = 0; i < field_count(kind); ++i) set_field(kind, i, v);
  }

  LayoutStart start_;
  platform::HeadlessBackend* keys_ = nullptr;
  int result_ = 0;  // read_layout's result of the last print
};

}  // namespace ny92::testing
