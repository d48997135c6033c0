// The note of the first start: where the user's files are kept, and where an earlier
// version's returns and options were left (they are never moved without the user). Shown under
// the main menu during the session that made the user's directory, and once more on standard
// error when the program ends.
#pragma once
#include <string>
#include <vector>

namespace ny92 {

// Arms the note: user_dir is the user's directory; earlier_dir the directory where files of an
// earlier version sit (empty: none), earlier_files their names.
void set_home_note(const std::string& user_dir, const std::string& home, const std::string& earlier_dir,
                   const std::vector<std::string>& earlier_files);

// Draws the armed note on rows 20 to 23 (nothing when not armed).
void draw_home_note();

// The note as lines for standard error, each starting "ny92: " (empty when not armed).
std::string home_note_text();

}  // namespace ny92
