// The opening hook of the LIST form (supporting detail): its header, built from the copy table.
#pragma once

namespace ny92 {

// Rebuilds the header of LIST copy entry e, which must be LIST's copy in memory with its
// record in u: lsupp := the parent form's long description, " Line " and the copy's suplabel,
// blank-padded to 40 characters (cut at 40). Nothing happens for any other entry.
void init_LIST(int e);

}  // namespace ny92
