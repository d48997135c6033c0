// Reading a return file back: records in turn into the copy table, each copy's fields and
// flag bytes (earlier copies of a kind pushed to the temporary work file as the next one
// starts), the header's description and the carried values, every record checked against
// the table and the screens before anything is stored. The same reading, storing nothing,
// checks a file just written (check_return_file).
#include <cstring>
#include <memory>

#include "calc/recalc0.h"
#include "files/save.h"
#include "files/save_format.h"
#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/formhdlr_swap.h"
#include "tools/option_values.h"
#include "platform/dos.h"
#include "tools/scnhdlr.h"
#include "forms/scnhdlr_load.h"
#include "tools/ctools.h"

namespace ny92 {
namespace {

constexpr int kOk = 0, kEnd = -1;
constexpr int kCantOpen = 10, kTempFile = 19, kBadFile = 28;
constexpr int kMaxLevel = 9;
constexpr int kList = 17;
constexpr uint8_t kEntryBits = 0x7F;

bool main_kind(int kind) { return kind >= 1 && kind <= 3; }
bool supporting(int kind) { return kind >= 4 && kind < kFormKinds; }

// The lines whose flag bytes name one copy entry: the entry of the copy they are on (-1 for
// none yet) and at most two field indices.
struct Naming {
  int parent = -1;
  int fields = 0;
  int field[2] = {};
};

struct Loader {
  platform::DosStream* fp = nullptr;
  bool store = true;        // false: every check, nothing stored (check_return_file)
  int entries = 0;          // F records read; the copy being filled is entries - 1
  int last_attached = 0;    // highest copy entry a flag byte names
  table5 table[kMaxCopies]; // the copy entries read
  uint8_t copies[kFormKinds] = {};  // copies of each kind read
  Naming named[kMaxCopies];
  bool recompute = false;   // the header asked for calc_all
  unsigned char rec[kMaxPayload];
  int size = 0;             // payload bytes in rec
  bool failed = false;      // the file could not be read (not its end)
  // The file is read 16 KB at a time; [at, end) is what is left of the last piece.
  unsigned char in[16384];
  size_t at = 0, end = 0;

  // n bytes into p; false when the file ends (or fails) first.
  bool read(void* p, size_t n) {
    auto* out = static_cast<unsigned char*>(p);
    while (n > 0) {
      if (at == end) {
        at = 0;
        end = platform::dos_fread(in, 1, sizeof in, fp);
        if (end == 0) {
          failed = platform::dos_ferror(fp);
          return false;
        }
      }
      size_t take = end - at < n ? end - at : n;
      std::memcpy(out, in + at, take);
      out += take;
      at += take;
      n -= take;
    }
    return true;
  }
  // Whether the file ends here.
  bool at_end() {
    if (at < end) return false;
    unsigned char probe;
    if (!read(&probe, 1)) return !failed;
    --at;
    return false;
  }
};

// The entry of the copy stored in c's parent fields, among entries 0 to n - 1; -1 when none.
int parent_entry(const Loader& l, const table5& c, int n) {
  for (int p = 0; p < n; ++p)
    if (l.table[p].aform == c.supf && l.table[p].copy == c.supc) return p;
  return -1;
}

// Whether copy entry c may be entry n of the table read so far: entry 0 a main form with
// nothing above it; any later one a supporting copy numbered next in its kind, within the
// kind's copy limit, one level below a parent copy already read, on fields the parent has;
// a LIST on one line only.
bool entry_fits(const Loader& l, const table5& c, int n) {
  if (n == 0)
    return main_kind(c.aform) && c.copy == 1 && c.supf == 0 && c.supc == 0 && c.lvl == 0 && c.nextcpy == 0;
  if (!supporting(c.aform)) return false;
  if (c.copy != l.copies[c.aform] + 1 || c.copy > form[c.aform].maxcopy) return false;
  int p = parent_entry(l, c, n);
  if (p < 0 || c.lvl != l.table[p].lvl + 1 || c.lvl > kMaxLevel) return false;
  if (c.aform == kList && c.supl != c.supl2) return false;
  return c.supl < field_count(c.supf) && c.supl2 < field_count(c.supf);
}

// Every kind's chain runs through its copies in table order and ends on itself.
bool chains_hold(const Loader& l) {
  for (int e = 1; e < l.entries; ++e) {
    int next = e;
    for (int i = e + 1; i < l.entries; ++i)
      if (l.table[i].aform == l.table[e].aform) {
        next = i;
        break;
      }
    if (l.table[e].nextcpy != next) return false;
  }
  return true;
}

// Whether a copy of kind may hang on field `field` of parent kind: a kind the attachment table
// lists only on the lines it names there, a LIST (which the table does not list) on any line.
bool may_attach(int kind, int parent, int field) {
  bool listed = false;
  for (int i = 0; ref[i].supform != 0xFF; ++i) {
    if (ref[i].supform != kind) continue;
    listed = true;
    if (ref[i].parent == parent && ref[i].field == field) return true;
  }
  return !listed;
}

// What each flag byte claims holds: the entry it names exists, hangs on the copy the byte is
// in, on that very line (its supl or supl2), and is of a kind that may attach there.
bool namings_hold(const Loader& l) {
  for (int a = 1; a < kMaxCopies; ++a) {
    const Naming& nm = l.named[a];
    if (nm.parent < 0) continue;
    if (a >= l.entries) return false;
    const table5 &c = l.table[a], &p = l.table[nm.parent];
    if (c.supf != p.aform || c.supc != p.copy) return false;
    for (int i = 0; i < nm.fields; ++i) {
      int f = nm.field[i];
      if ((f != c.supl && f != c.supl2) || !may_attach(c.aform, p.aform, f)) return false;
    }
  }
  return true;
}

// Notes that field f of copy n names entry a: false when a is already named by another copy,
// or by two other lines.
bool note_naming(Loader& l, int a, int n, int f) {
  Naming& nm = l.named[a];
  if (nm.parent >= 0 && nm.parent != n) return false;
  nm.parent = n;
  for (int i = 0; i < nm.fields; ++i)
    if (nm.field[i] == f) return true;
  if (nm.fields == 2) return false;
  nm.field[nm.fields++] = f;
  return true;
}

// Blanks the current form's record and flag bytes, then gives each field its blank value.
void blank(int kind) {
  std::memset(record_of(kind), 0, record_size(kind));
  std::memset(flag_table(kind), 0, kind <= 3 ? sizeof pNY201 : static_cast<size_t>(field_count(kind)));
  init_input(kind);
}

int header(Loader& l) {
  if (l.size < 1 + kDateBytes + kTimeBytes + kDescBytes) return kBadFile;
  const unsigned char* date = l.rec + 1;
  l.recompute = (date[0] | 0x20) == 't' && (date[1] | 0x20) == 'a' && (date[2] | 0x20) == 'x';
  if (!l.store) return kOk;
  const char* desc = reinterpret_cast<const char*>(l.rec + 1 + kDateBytes + kTimeBytes);
  size_t n = strnlen(desc, kDescBytes);
  std::memset(cdesc, ' ', kDescBytes);
  std::memcpy(cdesc, desc, n);
  cdesc[kDescBytes] = '\0';
  return kOk;
}

int carried(Loader& l) {
  unsigned char block[kFsaveBytes];
  if (!l.read(block, sizeof block)) return kBadFile;
  if (l.store) fSAVE = decode_fsave(block);
  return kOk;
}

int copy_entry(Loader& l) {
  int n = l.entries;
  if (l.size < 1 + kEntryBytes || n >= kMaxCopies) return kBadFile;
  table5 c = decode_entry(l.rec + 1);
  if (!entry_fits(l, c, n)) return kBadFile;
  l.table[n] = c;
  if (n > 0) ++l.copies[c.aform];
  int kind = c.aform;
  if (!l.store) {
    l.entries = n + 1;
    return load_forms(kind) ? kOk : kBadFile;
  }
  actforms[n] = c;
  ctr5 = static_cast<int16_t>(n);
  if (!load_forms(kind)) return kBadFile;
  table4& f = form[kind];
  if (n > 0) {
    f.inuse = static_cast<uint8_t>(f.inuse + 1);
    if (f.firstcpy == 0) f.firstcpy = static_cast<uint8_t>(n);
    else if (!temp_put(f.lastcpy)) return kTempFile;
  }
  blank(kind);
  f.lastcpy = static_cast<uint8_t>(n);
  f.copyinmem = static_cast<uint8_t>(n);
  l.entries = n + 1;
  return kOk;
}

// A stored text into field d: its characters up to a NUL or the end of the value, cut to the
// field's width; the rest of the field keeps the blanks it was given.
void put_text(const table1a& d, const unsigned char* v, int n) {
  size_t most = static_cast<size_t>(n < d.len ? n : d.len);
  const void* nul = std::memchr(v, '\0', most);
  size_t chars = nul ? static_cast<size_t>(static_cast<const unsigned char*>(nul) - v) : most;
  std::memcpy(d.uval.sval, v, chars);
}

// Whether a value of type letter t is stored as text or bytes (A B Y I) rather than a number.
bool stored_as_bytes(char t) { return t == 'A' || t == 'B' || t == 'Y' || t == 'I'; }

int field_value(Loader& l) {
  if (l.entries == 0 || l.size < kDtlHead - 2) return kBadFile;
  int n = l.entries - 1;
  int kind = l.table[n].aform;
  int f = get16(l.rec + 1);
  if (f >= flag_bytes(kind)) return kBadFile;
  const table1a& d = actd[f];
  char stored = decode_type(l.rec[3]), shown = decode_type(d.dcode);
  bool stored_number = !stored_as_bytes(stored), shown_number = !stored_as_bytes(shown);
  if (stored_number != shown_number || (!stored_number && stored != shown)) return kBadFile;
  const unsigned char* v = l.rec + kDtlHead - 2;
  int bytes = l.size - (kDtlHead - 2);
  int want = stored == 'A' ? bytes : stored == 'B' || stored == 'Y' ? 1 : stored == 'I' ? 2 : 4;
  if (bytes != want) return kBadFile;
  uint8_t flag = l.rec[4];
  int attached = flag & kEntryBits;
  if (attached && (attached <= n || attached >= kMaxCopies || !note_naming(l, attached, n, f))) return kBadFile;
  if (attached > l.last_attached) l.last_attached = attached;
  if (!l.store) return kOk;
  actp[f] = flag;
  if (!d.uval.any) return kOk;
  switch (stored) {
    case 'A': put_text(d, v, bytes); break;
    case 'B': case 'Y': *d.uval.sval = static_cast<char>(v[0]); break;
    case 'I': *d.uval.ival = static_cast<int16_t>(get16(v)); break;
    default: *d.uval.dval = static_cast<int32_t>(get32(v)); break;
  }
  return kOk;
}

// Reads past 3960 bytes; a file that ends before is short.
int skip(Loader& l) {
  unsigned char scratch[512];
  for (int left = kSkipBytes; left > 0; left -= static_cast<int>(sizeof scratch)) {
    size_t n = left < static_cast<int>(sizeof scratch) ? static_cast<size_t>(left) : sizeof scratch;
    if (!l.read(scratch, n)) return kBadFile;
  }
  return kOk;
}

// One record: kOk, kEnd at the end of the file, or a message number.
int next_record(Loader& l) {
  unsigned char len[2];
  if (l.at_end()) return kEnd;
  if (!l.read(len, 2)) return kBadFile;
  l.size = get16(len) - 2;
  if (l.size < 1 || l.size > kMaxPayload || !l.read(l.rec, static_cast<size_t>(l.size))) return kBadFile;
  switch (l.rec[0]) {
    case 'H': return header(l);
    case 'S': return carried(l);
    case 'F': return copy_entry(l);
    case 'I': case 'B': return skip(l);
    default: return field_value(l);
  }
}

// The table without a return: no copies, entry 0 no main form.
void drop_return() {
  for (int k = 1; k < kFormKinds; ++k)
    form[k].inuse = form[k].firstcpy = form[k].lastcpy = form[k].copyinmem = 0;
  actforms[0] = table5{};
  ctr5 = 0;
}

// At the end of the file: the table it built holds together.
bool whole(const Loader& l) {
  return l.entries > 0 && l.last_attached < l.entries && chains_hold(l) && namings_hold(l);
}

}  // namespace

bool check_return_file(const char* path) {
  auto l = std::make_unique<Loader>();
  l->store = false;
  l->fp = platform::dos_fopen(path, "rb");
  if (!l->fp) return false;
  int r;
  while ((r = next_record(*l)) == kOk) {
  }
  platform::dos_fclose(l->fp);
  return r == kEnd && whole(*l);
}

int recall() {
  char path[80];
  build_fname(path, d_returns, cfile, ".NY2");
  for (int k = 1; k < kFormKinds; ++k)
    form[k].inuse = form[k].firstcpy = form[k].lastcpy = form[k].copyinmem = 0;
  ctr5 = 0;

  auto loader = std::make_unique<Loader>();
  Loader& l = *loader;
  l.fp = platform::dos_fopen(path, "rb");
  if (!l.fp) {
    drop_return();
    message(kCantOpen);
    return 0;
  }
  int r;
  while ((r = next_record(l)) == kOk) {
  }
  platform::dos_fclose(l.fp);
  if (r == kEnd) {
    ctr5 = static_cast<int16_t>(l.entries > 0 ? l.entries - 1 : 0);
    r = whole(l) ? kOk : kBadFile;
  }
  if (r != kOk) {
    drop_return();
    message(r);
    return 0;
  }
  if (l.recompute) calc_all();
  return 1;
}

}  // namespace ny92
