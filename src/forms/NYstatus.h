// Removing supporting copies from a return: detaching a copy and its dependants, unlinking and
// renumbering its kind's chain, moving the carried values of NYC-203 and Y-203 copies, and
// compacting the copy table afterwards with every stored entry index and parent link rebuilt.
//
// Deletion is two-stage: delete_form marks entries free (aform 0); final_adj, called once
// after any number of deletions, removes them. Entry 0 (the main form) is never removed.
#pragma once

namespace ny92 {

// Detaches copy entry e: first every in-use copy attached to it (delete_form(i, 1)), then e
// itself: its record and flag bytes blanked when it could be made the copy in memory, its
// parent's lines supl and supl2 cleared (values too when clear_parent is non-zero, see
// zap_parval) and unlinked (flag bytes 0), its kind's chain relinked and later copies
// renumbered (adj_formch), inuse lowered, the kind's first copy made its copy in memory
// (copyinmem 0 when none is left; never the detached entry), and aform := 0. Entry 0, a free
// entry, one outside 1..ctr5 and one whose kind is not a supporting form (4 to 18) are left
// alone. Parent steps are skipped when the parent copy cannot be found or brought into
// memory. e is blanked only when it could be made the copy in memory, so a failed switch
// never blanks another copy; when e was the copy in memory, the first copy is read in
// without e being written to the temporary file.
void delete_form(int e, int clear_parent);

// Unlinks copy entry e from its kind's chain: the copy before it points past it (or to itself
// when e was the last), every later copy's number drops by one with its carried values
// (adj_values) and the supc of the copies attached to it; firstcpy and lastcpy are updated
// (0 when e was the only copy). e's own entry is left as it was. The walk stays inside the
// table and on entries of the kind, so a damaged chain ends it.
void adj_formch(int e);

// Removes every free entry (aform 0) among 1..ctr5, moving the entries above down, lowering
// every stored index past it (reset_ptrs) and ctr5; vacated entries become blank. When any
// were removed, reset_supp relinks the parent lines.
void final_adj();

// After the entries above r moved down by one: every nextcpy of 0..ctr5 at least r (below
// 255) and every kind's firstcpy, lastcpy and copyinmem at least r drop by one; a copyinmem
// equal to r (the removed entry) becomes 0. r below 1 changes nothing.
void reset_ptrs(int r);

// For every copy entry 1..ctr5: its parent copy is brought into memory and the parent's flag
// bytes at supl and supl2 := the entry's index (the override bit on those lines is cleared).
// Entries whose parent cannot be found or brought in, and fields outside the parent's flag
// table, are passed over. Leaves the last parent current.
void reset_supp();

// Clears the values of fields f1 and f2 of the current form (the screen in actd), each by its
// own letter: I := 0 (16-bit), A, B and Y unchanged, every other letter := 0 (32-bit).
// Fields beyond the screen's last descriptor or without a bound value are left alone; f2
// equal to f1 is cleared once.
void zap_parval(int f1, int f2);

// NYC-203 (9) and Y-203 (10): copies the answer character and the three amounts of copy
// old_copy's slots in fSAVE to copy new_copy's slots. Only slots 1 and 2 exist: a new copy
// number outside them changes nothing; an old one outside them blanks the new slots (answer
// ' ', amounts 0). Other kinds: nothing.
void adj_values(int kind, int old_copy, int new_copy);

}  // namespace ny92
