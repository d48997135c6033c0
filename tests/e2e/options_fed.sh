#!/usr/bin/env bash
# End-to-end check of the options menu and the federal hand-off in a real terminal (tmux):
# main-menu choice 4 shows the options menu, the colours page takes a new background that the
# menu is drawn in at once, Q goes back; choice 6 with no federal program shows message 17
# and Esc returns; with a stand-in KORFED.EXE in a mapped directory Enter starts it in place
# of the program, the terminal is given back to it, its status ends the run, and the options
# file was written first.
# Usage: bash options_fed.sh PATH_TO_ny92
set -u
sock=ny92-opt-$$
tmp=$(mktemp -d)
mkdir "$tmp/home" "$tmp/fed"
cp "$(realpath "$1")" "$(dirname "$(realpath "$1")")"/*.S92 "$tmp/home/"
bin=$tmp/home/ny92
export NY92_HOME=$tmp/home  # the user's directory of this run
. "$(dirname "$0")/lib/tmux_session.bash"
# The background colour tmux reports for a cell's row (escape sequences of one row).
row_escapes() { tm capture-pane -p -e | sed -n "$1p"; }

start_shell "$tmp"

# Options menu, colours page, back.
tm send-keys "clear; NY92_DRIVES=D=$tmp/fed \"$bin\"; echo \"run=\$?\"" Enter
wait_for "the main menu" pane_has "MAIN MENU"
tm send-keys 4
wait_for "the options menu" pane_has "SYSTEM OPTIONS"
before=$(row_escapes 25)
tm send-keys 2
wait_for "the colours page" pane_has "SCREEN COLORS"
tm send-keys 0 Tab Tab Tab Tab Tab 4 Escape
wait_for "the options menu again" pane_has "SYSTEM OPTIONS"
pane_lacks "SCREEN COLORS" || fail "the colours page is still shown"
wait_for "the key line in the new status colour" test "$(row_escapes 25)" != "$before"
tm send-keys 1
wait_for "the directories page" pane_has "DIRECTORIES AND PREFERENCES"
tm send-keys Escape
wait_for "the options menu after the directories" pane_has "SYSTEM OPTIONS"
tm send-keys Q
wait_for "the main menu after Q" pane_lacks "SYSTEM OPTIONS"
pane_has "MAIN MENU" || fail "the main menu is not back"

# Hand-off without a federal program.
tm send-keys 6
wait_for "the hand-off screen" pane_has "GO TO THE KORVEL FEDERAL PROGRAM"
tm send-keys C-End "D:\\" Enter
wait_for "message 17" row_has 24 "Korvel federal program not found"
tm send-keys Escape
wait_for "the main menu after Esc" pane_lacks "GO TO THE KORVEL FEDERAL PROGRAM"

# A stand-in federal program: started in place of ny92, with the terminal given back.
cat > "$tmp/fed/KORFED.EXE" <<SCRIPT
#!/bin/sh
cp "$tmp/home/NY92.OPT" "$tmp/seen.opt"
echo "STAND-IN RAN WITH \$# ARGUMENTS"
exit 7
SCRIPT
chmod +x "$tmp/fed/KORFED.EXE"
tm send-keys 6
wait_for "the hand-off screen again" pane_has "GO TO THE KORVEL FEDERAL PROGRAM"
tm send-keys Enter
wait_for "the stand-in's status" pane_has "run=7"
pane_has "STAND-IN RAN WITH 0 ARGUMENTS" || fail "the stand-in did not run"
grep -q '^xD:\\' "$tmp/seen.opt" || fail "the options were not saved with the new directory before the start"
grep -qF 'E0 071507114 ' "$tmp/seen.opt" || fail "the new background colour was not saved"
tm send-keys 'echo "usable-$((6*7))"' Enter
wait_for "the shell to answer" pane_has "usable-42"
echo "PASS"
