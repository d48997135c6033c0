#!/usr/bin/env bash
# End-to-end check of the main menu in a real terminal (tmux), as a new user meets it: the menu
# shows, arrows and Enter or a hot key open the work-on-a-return menu, Esc comes back, Q quits
# with the farewell and status 0; the argument 1 opens the sub-menu at once, Q quits at once,
# and a key that is no choice shows "Invalid value" on the status line.
# Usage: bash main_menu.sh PATH_TO_ny92
set -u
sock=ny92-menu-$$
tmp=$(mktemp -d)
mkdir "$tmp/home"
cp "$(realpath "$1")" "$(dirname "$(realpath "$1")")"/*.S92 "$tmp/home/"
bin=$tmp/home/ny92
export NY92_HOME=$tmp/home  # the user's directory of this run
. "$(dirname "$0")/lib/tmux_session.bash"

start_shell "$tmp"

# Menu, arrows, Enter, Esc, hot key, Q.
tm send-keys "clear; \"$bin\"; echo \"menu=\$?\"" Enter
wait_for "the main menu" pane_has "MAIN MENU"
row_has 25 "F0Return" || fail "the key line lacks F10 Return"
tm send-keys Down Up Enter
wait_for "the work-on-a-return menu" pane_has "WORK ON A TAX RETURN"
tm send-keys 3
wait_for "message 12" row_has 24 "First load a tax return into memory"
tm send-keys Escape
wait_for "the sub-menu to close" pane_lacks "WORK ON A TAX RETURN"
pane_has "MAIN MENU" || fail "the main menu is not back"
tm send-keys 1
wait_for "the sub-menu by its hot key" pane_has "WORK ON A TAX RETURN"
tm send-keys q
wait_for "the sub-menu to close on q" pane_lacks "WORK ON A TAX RETURN"
tm send-keys Q
wait_for "status 0" pane_has "menu=0"
pane_has "THANK YOU for using Korvel" || fail "no farewell"
tm send-keys 'echo "usable-$((6*7))"' Enter
wait_for "the shell to answer" pane_has "usable-42"

# The argument 1 opens the sub-menu without a key; Esc, then Q.
tm send-keys "clear; \"$bin\" 1; echo \"one=\$?\"" Enter
wait_for "the sub-menu at once" pane_has "WORK ON A TAX RETURN"
tm send-keys Escape
wait_for "the main menu after Esc" pane_lacks "WORK ON A TAX RETURN"
tm send-keys Q
wait_for "status 0 after argument 1" pane_has "one=0"

# The argument Q quits at once; the argument 7 is no choice: "Invalid value" on row 24.
tm send-keys "clear; \"$bin\" Q; echo \"quit=\$?\"" Enter
wait_for "status 0 after argument Q" pane_has "quit=0"
tm send-keys "clear; \"$bin\" 7; echo \"seven=\$?\"" Enter
wait_for "message 2" row_has 24 "Invalid value"
tm send-keys Escape
wait_for "status 0 after Esc" pane_has "seven=0"
echo "PASS"
