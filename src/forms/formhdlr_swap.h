// Moving supporting-form records between the shared area u, each kind's parking area in the
// memory pool and, for kinds with more than one copy, the temporary work file TEMP!.S92 (and its
// opening for a new piece of work, opentempfl).
//
// A temporary-file image is the copy's record (fldsize bytes, as u holds it) followed by its
// flag bytes (one per field of the kind's screen), at the copy's diskadr. Images are appended
// the first time a copy is written and rewritten in place afterwards; the file has no header.
#pragma once
#include <cstdint>

namespace ny92 {

// Bytes an image of kind holds past the record: the loaded screen's field count (dsize + 1,
// 0 for a screen without fields), never more than the kind's flag table holds.
int flag_bytes(int kind);

// The kind's parking area in the pool, or nullptr when none was laid out (alloc_space lays
// out kinds 2 to 18).
uint8_t* parking_area(int kind);

// Makes kind K the occupant of u: when another kind occupies u, its record goes to its
// parking area and K's record comes from K's; when none does (datainbuff 0), u becomes K's
// record as it is. A kind without a parking area is neither saved nor fetched.
void swap_data(int kind);

// Makes copy entry e the copy in memory of kind K (its screen should be loaded). 1 on
// success. For a kind with more than one copy, switching from another copy first writes that
// copy to the temporary file, then blanks e when it was never written (init_input) or reads
// it back. 0 after message 19 when the write or the read failed: the switch is then refused,
// copyinmem and the outgoing copy's record and flag bytes in memory stay as they were.
int load_data(int kind, int e);

// Writes copy entry e (its kind's copy in memory) with its flag bytes to the temporary file:
// appended, with diskadr recorded, when diskadr is -1, else in place. With tempmethod 1 the
// file is opened for the transfer and closed after it, and the work drive must have 20,000
// bytes free. While an UnchangedStayOnFile is alive, an image the open file is known to hold
// already (lately written or read there and unchanged since) is not written again. 1, or 0
// after message 19 (diskadr stays -1 when the first write failed).
int temp_put(int e);

// Held by the recalculation for its whole run, when copies go back and forth many times and
// nothing else touches the file; outside one, every copy moved out is written. Nests.
class UnchangedStayOnFile {
 public:
  UnchangedStayOnFile();
  ~UnchangedStayOnFile();
  UnchangedStayOnFile(const UnchangedStayOnFile&) = delete;
  UnchangedStayOnFile& operator=(const UnchangedStayOnFile&) = delete;
};

// Reads copy entry e's image back into its kind's record and flag bytes (from the image lately
// moved there when the open file is known to hold it still). 1, or 0 after message 19, with
// the record and flag bytes in memory unchanged.
int temp_get(int e);

// (Re)opens the temporary work file and checks the work drive's free space ('1' new return:
// 20,000 bytes, otherwise 12,000). 1 when work may start; 0 after message 1, 7 or 3.
int opentempfl(char choice);

}  // namespace ny92
