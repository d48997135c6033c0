#!/usr/bin/env bash
# End-to-end check that a return outlives its build, in a real terminal (tmux, 80x25), on a
# copy of the sources: `./run` with a new NY92_HOME shows the first build's progress, then the
# main menu with the line of where the user's files are kept; a new IT-201 saved with F2 lands
# in NY92_HOME with the options, and nothing of the user's is written into build/; build/ is
# deleted and `./run` builds it again from nothing; the second start says nothing more and the
# recall list brings the same return back.
# Usage: bash home_rebuild.sh PATH_TO_ny92 (unused: the program is built from the copy)
set -u
sock=ny92-rebuild-$$
tmp=$(mktemp -d)
. "$(dirname "$0")/lib/tmux_session.bash"
top=$(cd "$(dirname "$0")/../.." && pwd)
src=$tmp/src
home=$tmp/home
mkdir "$src"
tar --exclude='./build*' --exclude=./.git -C "$top" -cf - . | tar -C "$src" -xf - || fail "cannot copy the sources"

# wait_long WHAT SECONDS COMMAND...: wait_for with room for a build.
wait_long() {
  local what=$1 seconds=$2; shift 2
  for _ in $(seq $((seconds * 10))); do "$@" && return 0; sleep 0.1; done
  fail "timed out waiting for $what"
}
# Files of the user's written where the program is built.
user_files_in_build() { find "$src/build" -maxdepth 2 \( -iname '*.NY2' -o -iname '*.BNY' -o -iname 'NY92.OPT' -o -iname 'TEMP!.S92' -o -iname PRINTS \) | grep .; }

start_shell "$src"
start="clear; NY92_HOME=\"$home\" CMAKE_BUILD_PARALLEL_LEVEL=4 ./run"

keys "$start; echo \"first=\$?\"" Enter
wait_long "the first build's progress" 300 pane_has "ny92: building ["
wait_long "the main menu after the first build" 900 pane_has "MAIN MENU"
[ -x "$src/build/ny92" ] || fail "./run did not build build/ny92"
wait_for "the line of where the files are" row_has 20 "Your returns, options and printed PDFs are kept in"
row_has 21 "$home" || fail "row 21 does not name $home"

keys 1
wait_for "the work-on-a-return menu" pane_has "WORK ON A TAX RETURN"
keys 1
wait_for "a new IT-201" row_has 1 "IT-201 Resident Return"
keys -l JOHN; keys Tab; keys -l SMITH; keys Tab
keys F2
wait_for "the save screen" pane_has "SAVE TAX RETURN"
keys Tab C-End; keys -l SMITH; keys Tab C-End; keys -l "SMITH 1992 RETURN"; keys F2
wait_for "SMITH.NY2 in NY92_HOME" test -s "$home/SMITH.NY2"
wait_for "the form again" pane_lacks "SAVE TAX RETURN"
keys Escape
wait_for "the main menu" pane_has "MAIN MENU"
keys Q
wait_for "the first run's end" pane_has "first=0"
tm capture-pane -p -J | grep -qF "ny92: your returns, options and printed PDFs are kept in $home" ||
  fail "the end did not say where the files are"
[ -s "$home/NY92.OPT" ] || fail "the options file is not in NY92_HOME"
user_files_in_build && fail "the user's files were written into build/"
cp "$home/SMITH.NY2" "$tmp/saved.NY2"

# Deleted and built again from nothing: the return is still there and recalls.
rm -rf "$src/build"
keys "$start; echo \"again=\$?\"" Enter
wait_long "the second build's progress" 300 pane_has "ny92: first build"
wait_long "the main menu after the rebuild" 900 pane_has "MAIN MENU"
pane_lacks "Your returns, options and printed PDFs are kept in" || fail "the second start said it again"
keys 1
wait_for "the work-on-a-return menu" pane_has "WORK ON A TAX RETURN"
keys 2
wait_for "the recall list" pane_has "RECALL A RETURN"
pane_has "SMITH 1992 RETURN" || fail "the list lacks the saved return"
keys S Enter
wait_for "the recalled return" row_has 1 "[SMITH   ]"
pane_has "JOHN" || fail "the name did not come back"
keys Escape
wait_for "the main menu" pane_has "MAIN MENU"
keys Q
wait_for "the second run's end" pane_has "again=0"
cmp -s "$home/SMITH.NY2" "$tmp/saved.NY2" || fail "the saved return changed"
user_files_in_build && fail "the user's files were written into build/"
echo "PASS"
