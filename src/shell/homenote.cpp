// The first start's note of where the user's files are kept (see homenote.h).
#include "shell/homenote.h"

#include "tools/VIDEO.h"

namespace ny92 {
namespace {

constexpr size_t kWidth = 78;  // the widest line drawn, a column free on each side

struct Note {
  bool armed = false;
  std::string user_dir, earlier_dir, home;
  std::vector<std::string> earlier_files;
};

Note& note() {
  static Note n;
  return n;
}

// A path as the screen shows it: the home directory as "~", bytes outside ASCII as "?", a
// path too long for the line cut at its front behind "...".
std::string on_screen(const std::string& path) {
  const std::string& home = note().home;
  std::string p = path;
  if (!home.empty() && home != "/" && p.compare(0, home.size(), home) == 0 &&
      (p.size() == home.size() || p[home.size()] == '/'))
    p = std::string(1, '~').append(p, home.size());
  for (char& c : p)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) c = '?';
  if (p.size() > kWidth) p = std::string("...").append(p, p.size() - (kWidth - 3));
  return p;
}

void centred(int row, const std::string& text) { scr_puts(row, 1 + static_cast<int>((80 - text.size()) / 2), text.c_str()); }

}  // namespace

void set_home_note(const std::string& user_dir, const std::string& home, const std::string& earlier_dir,
                   const std::vector<std::string>& earlier_files) {
  note() = Note{true, user_dir, earlier_dir, home, earlier_files};
}

void draw_home_note() {
  const Note& n = note();
  if (!n.armed) return;
  uint8_t keep = scr_attr;
  scr_attr = c_normtext;
  centred(20, "Your returns, options and printed PDFs are kept in");
  scr_attr = c_hightext;
  centred(21, on_screen(n.user_dir));
  if (!n.earlier_dir.empty()) {
    scr_attr = c_normtext;
    centred(22, "Returns and options of an earlier version are still in");
    scr_attr = c_hightext;
    centred(23, on_screen(n.earlier_dir));
  }
  scr_attr = keep;
}

std::string home_note_text() {
  const Note& n = note();
  if (!n.armed) return "";
  std::string text = "ny92: your returns, options and printed PDFs are kept in " + n.user_dir + "\n";
  if (!n.earlier_dir.empty()) {
    text += "ny92: the files of an earlier version are still in " + n.earlier_dir + ":";
    for (const std::string& f : n.earlier_files) text += " " + f;
    text += "\nny92: to go on with them, copy them into " + n.user_dir + " (they are left where they are)\n";
  }
  return text;
}

}  // namespace ny92
