// System options screens (the options menu and its three data-entry pages of "NYSCRN3.S92"),
// moving the temporary work file to a new work directory, and the program's shutdown.
#pragma once

namespace ny92 {

// The options menu (page 2 of "NYSCRN3.S92") until Esc, F10 or "Q": choices "1" to "3" run
// drive_settings, screen_colors and preparer_info. The menu opens one choice past the one
// taken last, and on its first choice again once it was left. Options change in memory only.
// Always loads "NYSCRN1.S92" back into the system slot on leaving; returns that load's result.
int sys_options();

// Directories and preferences (page 3): d_returns, d_federal, d_work, whole_dol, auto_skip,
// display_desc, sort_yn. On leaving, the directories are folded to upper case, the returns
// list is marked for rereading (sort_dir), a work directory that changed other than in letter
// case moves the temporary work file (d_work goes back to its old value when the move fails),
// tempmethod follows the drives, and an open temporary file is reopened for the new method.
// Returns the leaving key (27 or 190).
int drive_settings();

// Screen colours (page 4): the ten colour codes, each 0 to 15; the named attributes are
// derived from them on leaving, so the next drawing uses them. Returns the leaving key.
int screen_colors();

// The paid preparer's block (page 5). Returns the leaving key.
int preparer_info();

// Moves the temporary work file to d_work (TEMP!.S92 there) and sets tempname to the new
// name. A file that holds copies (open, or present on disk) is copied byte for byte, so every
// copy's diskadr stays valid; then the old file is deleted and tempfl names the new one (kept
// open with tempmethod 2, closed with 1). When both names are the same file only the name
// changes. 1 on success; 0 after message 19 when the new file cannot be created or written:
// tempname, tempfl and the old file with its copies are then as they were, and a partly
// written new file is removed.
int move_tempfile();

// Shutdown: clears the screen, saves the options, closes every stream and the temporary
// work file (deleting it), restores the cursor shape and draws the farewell screen.
void end_pgm();

}  // namespace ny92
