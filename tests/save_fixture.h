// Saved returns in a temporary home: the real catalogue, form screens (or test screens) and
// menu screens on drive C:, the work drive D: with TEMP!.S92, the returns directory E:\, a
// return built copy by copy with every field filled, a picture of a return (every copy's
// entry, field values as their screens show them, flag bytes, and fSAVE) to compare before
// and after a save, and a fresh start (as after leaving the program) before a recall.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "copies_fixture.h"
#include "files/save.h"
#include "files/save_format.h"
#include "forms/NYroot1_copies.h"
#include "forms/formhdlr_swap.h"
#include "platform/keyboard.h"
#include "platform/process.h"
#include "screen/scnhdlr_keys.h"

namespace ny92::testing {

// The fields of every copy and the carried values, as text lines to compare.
struct ReturnPicture {
  std::vector<std::string> lines;
  bool operator==(const ReturnPicture&) const = default;
};

class SaveFixture : public CopiesFixture {
 protected:
  // screens: NY92.S92 to install (the real one by default).
  void setup_home(const std::string& screens) {
    install(screens);
    tmp.put("c/NYSCRN1.S92", home_file("NYSCRN1.S92"));
    std::filesystem::create_directories(tmp.path() / "e");
    ASSERT_TRUE(platform::dos_init(tmp.path() / "c",
                                   "D=" + (tmp.path() / "d").string() + ",E=" + (tmp.path() / "e").string()));
    platform::dos_set_critical_handler(errhdlr);
    backend = &platform::install_headless();
    platform::keyboard_reset();
    clear_key();
    new_str(screen, menuscr, sizeof screen - 1);
    ASSERT_EQ(load_forms(0), 1);
    new_str(d_returns, "E:\\", sizeof d_returns - 1);
    new_str(save_dir, "E:\\", sizeof save_dir - 1);
    tempfl = 0;
    err_code = 255;
  }

  // setup_home with the clock fixed at 1993-04-15 10:30, the date and time the saved files
  // carry; TearDown lets the clock go again.
  void setup_home_at_fixed_clock(const std::string& screens) {
    setup_home(screens);
    static const platform::DosDateTime clock{1993, 4, 15, 10, 30, 0};
    platform::dos_set_fixed_clock(&clock);
  }
  void TearDown() override {
    platform::dos_set_fixed_clock(nullptr);
    CopiesFixture::TearDown();
  }

  // A new return as the work-on-a-return menu starts it: temporary file, per-return reset,
  // main form of kind, file name and description.
  void new_return(int kind, const char* name = "JONES", const char* desc = "JONES FAMILY 1992") {
    zap_values();
    start_return(kind);
    fill(cfile, ' ', 8);
    std::memcpy(cfile, name, std::strlen(name));
    fill(cdesc, ' ', 25);
    std::memcpy(cdesc, desc, std::strlen(desc));
  }

  // Makes copy entry e current (its screen and record).
  static void make_current(int e) {
    int kind = actforms[e].aform;
    ASSERT_EQ(load_forms(kind), 1);
    ASSERT_EQ(load_data(kind, e), 1) << "entry " << e;
  }

  // Fills every bound field of copy e with a value of its type that depends on e and the field
  // (never blank: every field gets a D record), and sets the override bit on every field
  // divisible by 7 that carries no copy.
  static void fill_copy(int e) {
    make_current(e);
    int kind = actforms[e].aform;
    for (int f = 0; f < flag_bytes(kind); ++f) {
      table1a& d = actd[f];
      if (!d.uval.any) continue;
      int seed = e * 1000 + f;
      switch (decode_type(d.dcode)) {
        case 'A':
          for (int i = 0; i < d.len; ++i) d.uval.sval[i] = static_cast<char>(i == 1 ? ' ' : 'A' + (seed + i) % 26);
          d.uval.sval[d.len] = '\0';
          break;
        case 'B': *d.uval.sval = static_cast<char>('0' + seed % 10); break;
        case 'Y': *d.uval.sval = seed % 2 ? 'Y' : 'N'; break;
        case 'I': *d.uval.ival = static_cast<int16_t>(seed % 30000 + 1); break;
        default: *d.uval.dval = (seed % 3 ? 1 : -1) * (seed * 1013 + 7); break;
      }
      if (f % 7 == 0 && (actp[f] & 0x7F) == 0) actp[f] |= 0x80;
    }
  }

  // Every copy's entry (diskadr aside), the values of its screen's fields and its flag bytes,
  // then fSAVE's bytes as the file lays them out. Leaves the last copy current.
  static ReturnPicture picture() {
    ReturnPicture p;
    char line[200];
    std::snprintf(line, sizeof line, "ctr5 %d cfile [%s] cdesc [%s]", ctr5, cfile, cdesc);
    p.lines.push_back(line);
    for (int e = 0; e <= ctr5; ++e) {
      const table5& c = actforms[e];
      char head[160];
      std::snprintf(head, sizeof head, "entry %d: kind %d copy %d sup %d/%d lines %d,%d [%s] next %d lvl %d [%s]", e,
                    c.aform, c.copy, c.supf, c.supc, c.supl, c.supl2, c.suplabel, c.nextcpy, c.lvl, c.formid);
      p.lines.push_back(head);
      make_current(e);
      int kind = c.aform;
      for (int f = 0; f < flag_bytes(kind); ++f) {
        const table1a& d = actd[f];
        std::snprintf(line, sizeof line, "  %d %c flag %d = ", f, decode_type(d.dcode), actp[f]);
        std::string v = line;
        if (!d.uval.any) {
          v.append("(unbound)");
        } else {
          switch (decode_type(d.dcode)) {
            case 'A':
              v.append("[").append(d.uval.sval, d.len).append("]").append(d.uval.sval[d.len] ? "no NUL" : "");
              break;
            case 'B': case 'Y': v.push_back(*d.uval.sval); break;
            case 'I': v.append(std::to_string(*d.uval.ival)); break;
            default: v.append(std::to_string(*d.uval.dval)); break;
          }
        }
        p.lines.push_back(v);
      }
    }
    unsigned char block[kFsaveBytes];
    encode_fsave(fSAVE, block);
    std::string hex = "fSAVE ";
    for (unsigned char b : block) {
      hex.push_back("0123456789ABCDEF"[b >> 4]);
      hex.push_back("0123456789ABCDEF"[b & 15]);
    }
    p.lines.push_back(hex);
    return p;
  }

  // Everything of the return in memory forgotten, as in a new run of the program, and the
  // temporary file opened afresh; cfile names the file to recall.
  void forget(const char* name = "JONES") {
    if (tempfl > 0) platform::dos_close(tempfl);
    tempfl = 0;
    platform::dos_unlink(tempname);
    reset_globals();
    ASSERT_EQ(init_forms(), 1);
    platform::mem_reset();
    alloc_space();
    form[0] = table4{};
    ASSERT_EQ(load_forms(0), 1);
    zap_values();
    fill(cfile, ' ', 8);
    std::memcpy(cfile, name, std::strlen(name));
    fill(cdesc, 'Z', 25);
  }

  // Saves under save_dir + cfile with save_cont, answering what_next with `answer` (a key
  // script, empty when the file is new). Returns save_cont's result.
  int save_with(const std::string& answer = "") {
    if (!answer.empty()) backend->push_script(answer);
    errflag = 0;
    int r = save_cont();
    EXPECT_EQ(backend->pending(), 0u) << "keys left over";
    return r;
  }

  std::string returns_file(const std::string& name) const { return tmp.get("e/" + name); }
  bool has_return_file(const std::string& name) const { return tmp.has("e/" + name); }

  platform::HeadlessBackend* backend = nullptr;
};

// The real screens' returns used by the round trips: every supporting kind that attaches to
// the main form kind, two NYC-203 and two Y-203 copies where they attach, a LIST on a line
// and a LIST on a line of that LIST. Returns the entries added.
inline std::vector<int> add_every_kind(int main_kind) {
  std::vector<int> added;
  auto add = [&](int e) {
    EXPECT_GT(e, 0);
    added.push_back(e);
  };
  static const int kinds[] = {5, 6, 4, 8, 7, 11, 12, 13, 14, 15, 16, 18};
  for (int k : kinds)
    if (ok_to_add_form(k) == 0) add(add_form(k));
  // The city forms on their lines (IT-201 106/110, IT-200 61/64, IT-203 131/133).
  const int nyc = main_kind == 1 ? 106 : main_kind == 2 ? 61 : 131;
  const int yk = main_kind == 1 ? 110 : main_kind == 2 ? 64 : 133;
  for (int i = 0; i < 2; ++i) add(newentry(9, 0, nyc));
  for (int i = 0; i < 2; ++i) add(newentry(10, 0, yk));
  int list = newentry(17, 0, main_kind == 3 ? 39 : 31);  // line2
  add(list);
  add(newentry(17, list, 4));      // its first amount
  return added;
}

}  // namespace ny92::testing
