// Builds small system screens directly in the slot-0 arrays (tuser, duser, puser, form[0])
// for the display and menu tests, and sets up the headless screen with the colour defaults.
#pragma once
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>

#include "forms/NYroot.h"
#include "platform/headless.h"
#include "platform/video.h"
#include "tools/VIDEO.h"
#include "screen/scnhdlr_keys.h"
#include "shell/begin1.h"

namespace ny92::testing {

// One screen definition under construction. Pages must be started in increasing order;
// items go to the page started last.
class ScreenBuilder {
 public:
  ScreenBuilder() {
    form[0] = table4{};
    for (auto& t : tuser) t = textitem{};
    for (auto& d : duser) d = table1a{};
    for (auto& p : puser) p = 0;
    actd = duser;
    actt = tuser;
    actp = puser;
  }

  ScreenBuilder& page(int p) {
    form[0].dpg[p] = form[0].dpg[p + 1] = static_cast<uint8_t>(fields_);
    form[0].tpg[p] = form[0].tpg[p + 1] = static_cast<uint8_t>(texts_);
    form[0].lpg = static_cast<uint8_t>(p);
    page_ = p;
    finish();
    return *this;
  }

  // A text item (cls 0-3); returns its index.
  int text(int row, int col, std::string s, int cls = 0) { return add_text(row, col, s, cls, false); }
  int choice(int row, int col, std::string s, int cls = 2) { return add_text(row, col, s, cls, true); }

  // A field of type code `type` (0-9) bound to storage the builder owns; returns its index.
  int field(int row, int col, int type, int width, const char* label = nullptr, bool window = false) {
    table1a& d = duser[fields_];
    d.drow = static_cast<uint8_t>(row);
    d.dcol = static_cast<uint8_t>(col);
    d.dcode = static_cast<uint8_t>(type | (window ? kWindowField : 0));
    d.len = static_cast<uint8_t>(width);
    d.label = label;
    values_.emplace_back();
    d.uval.any = values_.back().bytes;
    form[0].dpg[page_ + 1] = static_cast<uint8_t>(++fields_);
    finish();
    return fields_ - 1;
  }

  static void set_text(int field, const char* s) {
    std::memset(duser[field].uval.sval, 0, duser[field].len + 1);
    std::strncpy(duser[field].uval.sval, s, duser[field].len);
  }
  static void set_i(int field, int16_t v) { *duser[field].uval.ival = v; }
  static void set_n(int field, int32_t v) { *duser[field].uval.dval = v; }

 private:
  int add_text(int row, int col, const std::string& s, int cls, bool is_choice) {
    strings_.push_back(s);
    textitem& t = tuser[texts_];
    t.style = static_cast<uint8_t>((row & kRowMask) | (is_choice ? kChoiceFlag : 0) | (cls << 6));
    t.col = static_cast<uint8_t>(col);
    t.text = strings_.back().data();
    form[0].tpg[page_ + 1] = static_cast<uint8_t>(++texts_);
    finish();
    return texts_ - 1;
  }
  void finish() {
    form[0].dsize = static_cast<uint8_t>(fields_ - 1);
    form[0].tsize = static_cast<uint8_t>(texts_ - 1);
  }

  int page_ = 0, fields_ = 0, texts_ = 0;
  std::deque<std::string> strings_;
  struct Value {
    alignas(8) char bytes[136] = {};  // the widest field (127) and a NUL, or a number
  };
  std::deque<Value> values_;
};

// Headless screen, colour defaults, empty key tables.
inline platform::HeadlessBackend& fresh_screen() {
  platform::HeadlessBackend& b = platform::install_headless();
  platform::video_reset({});
  set_default_colors('C');
  monitor = 'C';
  scr_attr = 7;
  clear_key();
  eop_key = 0;
  page_adv = 0;
  menufld = 0;
  return b;
}

// Characters of row `row` from column `from` to `to` (1-based, inclusive), as bytes.
inline std::string cells(int row, int from, int to) {
  std::string s;
  for (int c = from; c <= to; ++c) s += static_cast<char>(platform::screen_char(row, c));
  return s;
}

}  // namespace ny92::testing
