// Screen loading: screen definitions read into the screen arrays, form screens swapped to
// and from the memory pool, type codes, file names and the clearing of a fresh form.
//
// Pool records are sized with sizeof(table1a) and sizeof(textitem) (the far-pointer records
// of a DOS build were 14 and 6 bytes).
#include "forms/scnhdlr_load.h"

#include <cstdio>
#include <cstring>

#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/NYroot1.h"
#include "platform/dos.h"
#include "platform/memory.h"
#include "tools/scnhdlr.h"
#include "tools/program_state.h"
#include "tools/ctools.h"

namespace ny92 {

char screen[14] = "NYSCRN1.S92";
int16_t diskflag = 0;

namespace {

using platform::DosStream;

constexpr int kEnd = 255;
constexpr int kMaxWidth = 89;   // the field edit buffer holds 89 characters and a NUL
constexpr int kRows = 25, kCols = 80;

int items(uint8_t last) { return last == 255 ? 0 : last + 1; }

// The records of one definition read from an open stream into the arrays of one kind. Page
// tables and counts are kept here and given to the catalogue entry only when all was read.
class DefinitionReader {
 public:
  DefinitionReader(int kind, DosStream* s) : s_(s), kind_(kind) {
    table4& f = form[kind];
    d_ = kind == 0 ? duser : dsupp;
    t_ = kind == 0 ? tuser : tsupp;
    text_ = kind == 0 ? buff_scr : buff_supp;
    text_end_ = text_ + (kind == 0 ? kSysTextBytes : kFormTextBytes);
    char* lbase = kind == 0 ? menu_lblbuff : form_lblbuff;
    label_end_ = lbase + (kind == 0 ? kSysLabelBytes : kFormLabelBytes);
    label_ = f.labeloff ? f.labeloff : (kind == 0 ? menu_lblptr : form_lblptr);
    label_start_ = label_;
    if (label_ < lbase || label_ > label_end_) label_ = label_end_ = nullptr;  // never writes
  }

  // 1 when the definition was read to "~" or the end of the file; 0 on a record the arrays
  // cannot hold or a truncated one.
  bool read() {
    if (!label_) return false;
    for (;;) {
      int c = next();
      if (c == EOF || c == '~') break;
      if (!(c == '-' ? page_record() : item_record(c))) return false;
    }
    for (int q = filled_ + 1; q < kMaxPages; ++q) set_page(q);
    return true;
  }

  void commit() {
    table4& f = form[kind_];
    std::memcpy(f.dpg, dpg_, sizeof dpg_);
    std::memcpy(f.tpg, tpg_, sizeof tpg_);
    f.dsize = static_cast<uint8_t>(fields_ - 1);
    f.tsize = static_cast<uint8_t>(texts_ - 1);
    f.lpg = static_cast<uint8_t>(page_);
    if (!f.labeloff) {
      f.labeloff = label_start_;
      if (kind_ != 0) form_lblptr = label_;
    }
  }

 private:
  void set_page(int q) {
    dpg_[q] = static_cast<uint8_t>(fields_);
    tpg_[q] = static_cast<uint8_t>(texts_);
  }

  bool page_record() {
    int p = next();
    if (p == EOF || p > kMaxPages - 2) return false;
    for (int q = filled_ + 1; q < p; ++q) set_page(q);  // skipped pages are empty
    set_page(p);
    set_page(p + 1);
    if (p + 1 > filled_) filled_ = p + 1;
    page_ = p;
    return true;
  }

  bool item_record(int row) {
    int col = next();
    int type = next();
    if (col == EOF || type == EOF) return false;
    if (row < 1 || row > kRows || col < 1 || col > kCols) return false;
    int kind = type & 0x0F, option = type >> 4;
    return kind == 10 || kind == 11 ? text_item(row, col, kind, option) : field_item(row, col, kind, option);
  }

  bool text_item(int row, int col, int kind, int option) {
    if (texts_ >= kMaxItems) return false;
    textitem& t = t_[texts_];
    int cls = option >= 1 && option <= 3 ? option : 0;
    t.style = static_cast<uint8_t>(row | (kind == 11 ? kChoiceFlag : 0) | cls << 6);
    t.col = static_cast<uint8_t>(col);
    t.text = text_;
    for (;;) {
      int b = next();
      if (b == EOF) return false;
      if (b == kEnd) break;
      if (text_ + 1 >= text_end_) return false;  // room for this byte and the NUL
      *text_++ = static_cast<char>(b);
    }
    *text_++ = '\0';
    ++texts_;
    tpg_[page_ + 1] = static_cast<uint8_t>(texts_);
    return true;
  }

  bool field_item(int row, int col, int kind, int option) {
    // A form kind takes no more fields than its flag table and its field table hold.
    if (fields_ >= kMaxItems || (kind_ >= 1 && fields_ >= field_count(kind_))) return false;
    int lenbyte = next();
    int supp = next();
    if (lenbyte == EOF || supp == EOF || (lenbyte & 0x7F) > kMaxWidth) return false;
    table1a& d = d_[fields_];  // uval is the binding's, left alone
    d.drow = static_cast<uint8_t>(row);
    d.dcol = static_cast<uint8_t>(col);
    d.len = static_cast<uint8_t>(lenbyte & 0x7F);
    d.dcode = encode(lenbyte & 0x80 ? 'Y' : 'N', option, kind <= 9 ? kFieldLetters[kind] : 'A');
    d.supform = 0;
    d.label = nullptr;
    if (supp != kEnd) {
      d.supform = static_cast<uint8_t>(supp);
      int b = next();
      if (b == EOF) return false;
      if (b != kEnd) {
        d.label = label_;
        for (; b != kEnd; b = next()) {
          if (b == EOF || label_ + 1 >= label_end_) return false;
          *label_++ = static_cast<char>(b);
        }
        *label_++ = '\0';
      }
    }
    ++fields_;
    dpg_[page_ + 1] = static_cast<uint8_t>(fields_);
    return true;
  }

  // The next byte of the stream, or EOF at its end or on a read error. The stream is read
  // a piece at a time; what is read past the definition is never used.
  int next() {
    if (at_ == end_) {
      at_ = 0;
      end_ = platform::dos_fread(in_, 1, sizeof in_, s_);
      if (end_ == 0) return EOF;
    }
    return in_[at_++];
  }

  DosStream* s_;
  unsigned char in_[4096];
  size_t at_ = 0, end_ = 0;
  int kind_;
  table1a* d_;
  textitem* t_;
  char *text_, *text_end_;
  char *label_, *label_start_, *label_end_;
  uint8_t dpg_[kMaxPages] = {}, tpg_[kMaxPages] = {};
  int fields_ = 0, texts_ = 0, page_ = 0, filled_ = 0;
};

// The text, item and field bytes of the form screen now in the arrays.
struct ScreenBytes {
  size_t text, items, fields;
};

ScreenBytes screen_bytes(const table4& f) {
  int nt = items(f.tsize);
  ScreenBytes b{0, nt * sizeof(textitem), items(f.dsize) * sizeof(table1a)};
  if (nt > 0) b.text = static_cast<size_t>(tsupp[nt - 1].text - tsupp[0].text) + std::strlen(tsupp[nt - 1].text) + 1;
  return b;
}

int load_from(int kind, const char* drive, const char* name) {
  char path[20];
  std::snprintf(path, sizeof path, "%s%s", drive, name);
  return load_screen(kind, path);
}

}  // namespace

uint8_t encode(char prot, int option, char letter) {
  const char* at = letter ? std::strchr(kFieldLetters, letter) : nullptr;
  uint8_t code = at ? static_cast<uint8_t>(at - kFieldLetters) : 9;
  if (option == 1) code |= kWindowField;
  if (prot == 'Y') code |= kProtected;
  return code;
}

char decode_type(uint8_t dcode) {
  int t = dcode & kTypeMask;
  return t <= 8 ? kFieldLetters[t] : 'X';
}

int load_screen(int kind, const char* path) {
  if (kind < 0 || kind >= kFormKinds) return 0;
  DosStream* s = platform::dos_fopen(path, "rb");
  if (!s) return 0;
  if (platform::dos_fseek(s, form[kind].scroffset, SEEK_SET) != 0) {
    platform::dos_fclose(s);
    return 0;
  }
  flash_msg("Working. Please wait...");
  DefinitionReader reader(kind, s);
  bool ok = reader.read();
  platform::dos_fclose(s);
  if (ok) {
    reader.commit();
    adr_form(kind);
  }
  clear_status_line();
  return ok ? 1 : 0;
}

int load_system_screen(const char* name) {
  new_str(screen, name, sizeof screen - 1);
  form[0].inuse = 0;
  return load_forms(0);
}

table1a* system_field(int p, int i) {
  int at = form[0].dpg[p] + i;
  return at < form[0].dpg[p + 1] && at < kMaxItems ? &duser[at] : nullptr;
}

bool bind_text(table1a& d, char* value, size_t room) {
  const char letter = decode_type(d.dcode);
  const bool fits = letter == 'A' ? static_cast<size_t>(d.len) + 1 <= room : (letter == 'B' || letter == 'Y') && room >= 1;
  d.uval.sval = fits ? value : nullptr;
  return fits;
}

bool bind_int16(table1a& d, int16_t* value) {
  const bool fits = decode_type(d.dcode) == 'I';
  d.uval.ival = fits ? value : nullptr;
  return fits;
}

bool bind_amount(table1a& d, int32_t* value) {
  const bool fits = std::strchr("N$%Z@X", decode_type(d.dcode)) != nullptr;
  d.uval.dval = fits ? value : nullptr;
  return fits;
}

bool bind_system_text(int p, int i, char* value, size_t room) {
  table1a* d = system_field(p, i);
  return d && bind_text(*d, value, room);
}

int load_forms(int kind) {
  if (kind < 0 || kind >= kFormKinds) return 0;
  set_addr(kind);
  if (kind == 0) {
    if (form[0].inuse) return 1;
    int r = load_screen(0, screen);
    if (!r && (r = load_from(0, "B:", screen))) diskflag = 1;
    if (r) form[0].inuse = 1;
    return r;
  }
  if (kind <= 3) form[kind].inuse = 1;
  if (kind == frminmem) return 1;
  if (frminmem >= 1) swap_out(frminmem);
  int r;
  if (form[kind].textseg) {
    swap_in(kind);
    adr_form(kind);
    r = 1;
  } else if (diskflag) {
    r = load_from(kind, "A:", formscr);
  } else {
    r = load_screen(kind, formscr);
    if (!r && (r = load_from(kind, "A:", formscr))) diskflag = 1;
  }
  frminmem = static_cast<int16_t>(r ? kind : 0);  // a failed load leaves no screen to swap out
  return r;
}

void swap_out(int kind) {
  table4& f = form[kind];
  ScreenBytes b = screen_bytes(f);
  f.buffsize = static_cast<uint16_t>(b.text);
  size_t paragraphs = (b.text + b.items + b.fields + 15) / 16;
  if (f.textseg == 0 && mem_avail >= paragraphs) {
    f.textseg = f.tarrseg = f.dataseg = mem_start;
    f.textoff = 0;
    f.tarroff = static_cast<uint16_t>(b.text);
    f.dataoff = static_cast<uint16_t>(b.text + b.items);
    mem_avail = static_cast<uint16_t>(mem_avail - paragraphs);
    mem_start = static_cast<uint16_t>(mem_start + paragraphs);
  }
  if (f.textseg == 0) return;
  if (b.text) std::memcpy(platform::mem_ptr(f.textseg, f.textoff), buff_supp, b.text);
  if (b.items) std::memcpy(platform::mem_ptr(f.tarrseg, f.tarroff), tsupp, b.items);
  if (b.fields) std::memcpy(platform::mem_ptr(f.dataseg, f.dataoff), dsupp, b.fields);
}

void swap_in(int kind) {
  const table4& f = form[kind];
  size_t items_bytes = items(f.tsize) * sizeof(textitem), field_bytes = items(f.dsize) * sizeof(table1a);
  if (f.buffsize) std::memcpy(buff_supp, platform::mem_ptr(f.textseg, f.textoff), f.buffsize);
  if (items_bytes) std::memcpy(tsupp, platform::mem_ptr(f.tarrseg, f.tarroff), items_bytes);
  if (field_bytes) std::memcpy(dsupp, platform::mem_ptr(f.dataseg, f.dataoff), field_bytes);
}

void build_fname(char* dst, size_t dstsize, const char* dir, const char* name, const char* ext) {
  if (dstsize == 0) return;
  size_t n = 0;
  auto append = [&](const char* s) {
    for (; *s; ++s)
      if (*s != ' ' && n + 1 < dstsize) dst[n++] = *s;
    dst[n] = '\0';
  };
  dst[0] = '\0';
  append(dir);
  if (n > 3 && dst[n - 1] != '\\') append("\\");
  append(name);
  append(ext);
}

void init_input(int kind) {
  const table4& f = form[kind];
  int n = items(f.dsize);
  for (int i = 0; i < n; ++i) {
    if (actp) actp[i] = 0;
    table1a& d = actd[i];
    if (!d.uval.any) continue;
    switch (decode_type(d.dcode)) {
      case 'A':
        std::memset(d.uval.sval, ' ', d.len);
        d.uval.sval[d.len] = '\0';
        break;
      case 'B': *d.uval.sval = ' '; break;
      case 'Y': *d.uval.sval = '_'; break;
      case 'I': *d.uval.ival = 0; break;
      default: *d.uval.dval = 0; break;
    }
  }
  if (kind >= 1 && kind <= 3) init_1040();
}

}  // namespace ny92
