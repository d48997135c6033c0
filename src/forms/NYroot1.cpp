// The catalogue list and screen offsets read at start-up, record sizes, and the current form.
#include "forms/NYroot1.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "forms/NYaddr.h"
#include "forms/NYroot.h"
#include "forms/formhdlr_swap.h"
#include "platform/dos.h"
#include "forms/scnhdlr_load.h"
#include "tools/ctools.h"

namespace ny92 {
namespace {

using platform::DosStream;

constexpr int kLineBytes = 451;  // a catalogue line of at most 450 characters

// Where a start-up file was looked for, for the fatal stop's line: "NAME on C: (HOST DIR)
// or B:", or that drive C: is not ready.
std::string looked_for(const char* name) {
  auto c = platform::dos_drive_root('C');
  if (!c) return std::string(name) + ": drive C: is not ready";
  return std::string(name) + " on C: (" + c->string() + ") or B:";
}

DosStream* open_here_or_b(const char* name, const char* mode) {
  if (DosStream* s = platform::dos_fopen(name, mode)) return s;
  std::string b = std::string("B:") + name;
  return platform::dos_fopen(b, mode);
}

// Appends text and a NUL to a pool; nullptr when it does not fit.
const char* pool_copy(char* pool, size_t cap, size_t& used, const char* text, size_t n) {
  if (used + n + 1 > cap) return nullptr;
  char* at = pool + used;
  std::memcpy(at, text, n);
  at[n] = '\0';
  used += n + 1;
  return at;
}

struct Pools {
  size_t names = 0, descs = 0, longs = 0;
};

// One catalogue line "name,longdesc,worksheet,maxcopy,realname," into entry e.
bool read_entry(char* line, table4& e, Pools& pools) {
  const char* field[5];
  size_t len[5];
  char* p = line;
  for (int k = 0; k < 5; ++k) {
    char* comma = std::strchr(p, ',');
    if (!comma) return false;
    field[k] = p;
    len[k] = static_cast<size_t>(comma - p);
    *comma = '\0';
    p = comma + 1;
  }
  e = table4{};
  e.name = pool_copy(name_buff, sizeof name_buff, pools.names, field[0], len[0]);
  e.longdesc = pool_copy(desc_buff, sizeof desc_buff, pools.descs, field[1], len[1]);
  e.realname = pool_copy(long_buff, sizeof long_buff, pools.longs, field[4], len[4]);
  e.worksheet = field[2][0];
  e.maxcopy = static_cast<uint8_t>(std::atoi(field[3]));
  return e.name && e.longdesc && e.realname;
}

}  // namespace

int init_forms() {
  DosStream* f = open_here_or_b(forms_list, "rt");
  if (!f) abend(0, "cannot open " + looked_for(forms_list));
  char line[kLineBytes];
  Pools pools;
  int k = 0;
  while (k < kFormKinds && read_rec(line, f, sizeof line)) {
    if (!read_entry(line, form[k], pools)) break;
    ++k;
  }
  platform::dos_fclose(f);
  if (k < kFormKinds)
    abend(0, std::string(forms_list) + " is damaged: form kind " + std::to_string(k) + " of " +
                 std::to_string(kFormKinds) + " is missing or unreadable");

  f = open_here_or_b(formscr, "rb");
  if (!f) abend(0, "cannot open " + looked_for(formscr));
  uint8_t header[4 * kFormKinds];
  size_t got = platform::dos_fread(header, 1, sizeof header, f);
  platform::dos_fclose(f);
  if (got != sizeof header) abend(0, std::string(formscr) + " is damaged: its header is cut short");
  for (int kind = 1; kind < kFormKinds; ++kind) {
    const uint8_t* v = header + 4 * (kind - 1);
    form[kind].scroffset = static_cast<int32_t>(v[0] | v[1] << 8 | v[2] << 16 | static_cast<uint32_t>(v[3]) << 24);
  }
  set_fldsize();
  return 1;
}

void set_fldsize() {
  for (int kind = 1; kind < kFormKinds; ++kind) form[kind].fldsize = record_size(kind);
}

void set_addr(int kind) {
  actd = dsupp;
  actt = tsupp;
  databytes = form[kind].fldsize;
  if (kind == 0) {
    actd = duser;
    actt = tuser;
    actp = puser;
    return;
  }
  actp = flag_table(kind);
  dataptr = record_of(kind);
  if (kind >= 4) swap_data(kind);
}

}  // namespace ny92
