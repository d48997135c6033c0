// The directory table of the returns list: reading a directory into dir with its cache, the
// sort orders, the date and time texts of a row, and the description from a file's header.
#include <cstring>
#include <string>

#include "files/change.h"
#include "files/change_internal.h"
#include "tools/option_values.h"
#include "platform/dos.h"
#include "tools/scnhdlr.h"
#include "forms/scnhdlr_load.h"
#include "tools/program_state.h"
#include "tools/ctools.h"

namespace ny92 {

dirarray dir[kDirEntries];
int16_t dir_ctr = 0;
char sel[kSelSize + 1];
taxdir_row taxdir[kListRows];

namespace {

// What the table was read from: directory, extension, search pattern and order, so that a
// listing of another directory, extension or order never shows this table.
char read_dir[change::kPathSize];
char read_ext[8];
char read_pattern[change::kPathSize];
char read_order = 0;

bool same_source(const char* directory, const char* ext) {
  char pattern[change::kPathSize];
  change::file_path(pattern, directory, "*", ext);
  return std::strcmp(read_pattern, pattern) == 0 && read_order == sort_yn[0];
}

// The table is still good when nothing forces a read and its first file is still there.
bool cache_valid(const char* directory, const char* ext) {
  if (sort_dir == 1 || dir_ctr <= 0 || !same_source(directory, ext)) return false;
  char path[change::kPathSize];
  change::file_path(path, directory, dir[0].filename, ext);
  return platform::dos_exists(path);
}

void read_table(const char* directory, const char* ext) {
  char pattern[change::kPathSize];
  change::file_path(pattern, directory, "*", ext);
  dir_ctr = 0;
  for (const platform::DosFindEntry& e : platform::dos_find(pattern)) {
    if (dir_ctr >= kDirEntries) break;
    dirarray& d = dir[dir_ctr++];
    size_t n = e.name.find('.');
    if (n == std::string::npos || n > 8) n = e.name.size() < 8 ? e.name.size() : 8;
    std::memcpy(d.filename, e.name.data(), n);
    d.filename[n] = 0;
    d.udate = e.date;
    d.utime = e.time;
  }
  new_str(read_dir, directory, sizeof read_dir - 1);
  new_str(read_ext, ext, sizeof read_ext - 1);
  new_str(read_pattern, pattern, sizeof read_pattern - 1);
  read_order = sort_yn[0];
}

// The exchange sort: each position against every later one, swapped when out of order.
void sort_table(char order) {
  for (int i = 0; i < dir_ctr; ++i)
    for (int j = i + 1; j < dir_ctr; ++j)
      if (dir_out_of_order(dir[i], dir[j], order)) {
        dirarray t = dir[i];
        dir[i] = dir[j];
        dir[j] = t;
      }
}

// Two decimal digits of v (0-99) at out.
void two_digits(int v, char* out) {
  out[0] = static_cast<char>('0' + v / 10 % 10);
  out[1] = static_cast<char>('0' + v % 10);
}

}  // namespace

namespace change {

const char* table_dir() { return read_dir; }
const char* table_ext() { return read_ext; }

void file_path(char (&dst)[kPathSize], const char* directory, const char* name, const char* ext) {
  build_fname(dst, directory, name, ext);
}

}  // namespace change

bool dir_out_of_order(const dirarray& a, const dirarray& b, char order) {
  switch (order) {
    case '2': return std::strncmp(a.filename, b.filename, sizeof a.filename) > 0;
    case '3': return a.udate > b.udate || (a.udate == b.udate && a.utime > b.utime);
    case '4': return a.udate < b.udate || (a.udate == b.udate && a.utime < b.utime);
    default: return false;
  }
}

int get_dir(const char* directory, const char* ext) {
  if (cache_valid(directory, ext)) return dir_ctr;
  err_code = 255;
  flash_msg("Reading directory...");
  read_table(directory, ext);
  if (sort_yn[0] != '1') {
    flash_msg("Sorting directory...");
    sort_dir = 0;
    sort_table(sort_yn[0]);
  }
  clear_status_line();
  if (err_code != 255) message(10);
  else if (dir_ctr == 0) message(13);
  else if (dir_ctr >= kDirEntries) message(26);
  return dir_ctr;
}

void date_str(uint16_t udate, char* out) {
  two_digits(udate >> 5 & 0x0F, out);
  out[2] = '-';
  two_digits(udate & 0x1F, out + 3);
  out[5] = '-';
  two_digits(((udate >> 9) + 80) % 100, out + 6);
  out[8] = 0;
}

void time_str(uint16_t utime, char* out) {
  two_digits(utime >> 11, out);
  out[2] = ':';
  two_digits(utime >> 5 & 0x3F, out + 3);
  out[5] = 0;
}

void get_taxdesc(int entry, int row, char mode) {
  (void)mode;  // the table's own directory and extension name the file for every mode
  if (entry < 0 || entry >= dir_ctr || row < 0 || row >= kListRows) return;
  char* desc = taxdir[row].desc;
  fill(desc, ' ', 25);
  char path[change::kPathSize];
  change::file_path(path, change::table_dir(), dir[entry].filename, change::table_ext());
  err_code = 255;
  constexpr size_t kHeader = 41;  // length, "H", date 8, time 5, description 25
  unsigned char hdr[kHeader];
  size_t got = 0;
  if (platform::DosStream* f = platform::dos_fopen(path, "rb")) {
    got = platform::dos_fread(hdr, 1, kHeader, f);
    platform::dos_fclose(f);
  }
  if (got == kHeader && hdr[2] == 'H')
    for (int k = 0; k < 25 && hdr[16 + k]; ++k) desc[k] = static_cast<char>(hdr[16 + k]);
  if (err_code != 255) message(10);
}

}  // namespace ny92
