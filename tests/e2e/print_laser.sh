#!/usr/bin/env bash
# End-to-end check of the Laser format without the laser-forms package's form images in a real
# terminal (tmux, 80x25), LPT1 printing as by default (PDF files in the PRINTS folder): a new
# IT-201 with a name; F7, the print format screen takes "3" (Laser) for the main form, "3"
# prints every form; after the run the form is back and its status line shows message 41
# ("Sheetwright Software not installed"), which nothing after the run covers; saved and
# printed again from the main menu's print choice, the main menu shows it the same way. Q quits
# with status 0.
# Usage: bash print_laser.sh PATH_TO_ny92
set -u
sock=ny92-laser-$$
tmp=$(mktemp -d)
mkdir "$tmp/home"
dir=$(dirname "$(realpath "$1")")
cp "$(realpath "$1")" "$dir"/*.S92 "$dir"/*.P92 "$dir"/*.DRV "$tmp/home/"
bin=$tmp/home/ny92
export NY92_HOME=$tmp/home  # the user's directory of this run
. "$(dirname "$0")/lib/tmux_session.bash"

start_shell "$tmp"

keys "clear; cd \"$tmp/home\" && env -u NY92_LPT1 -u NY92_PRN \"$bin\"; echo \"print=\$?\"" Enter
wait_for "the main menu" pane_has "MAIN MENU"
keys 1
wait_for "the work-on-a-return menu" pane_has "WORK ON A TAX RETURN"
keys 1
wait_for "a new IT-201" row_has 1 "IT-201 Resident Return"
keys -l JOHN; keys Tab; keys -l SMITH; keys Tab

keys F7
wait_for "the print menu" pane_has "PRINT MENU"
keys 2
wait_for "the print format screen" pane_lacks "Draft; Substitute"
keys -l 3; keys F2
wait_for "the print menu with Laser" pane_has "Laser; Substitute"
keys 3
wait_for "the form again" pane_lacks "PRINT MENU"
wait_for "message 41 after the run" row_has 24 "Sheetwright Software not installed"
row_has 1 "IT-201 Resident Return" || fail "the form is not shown again"

keys F2
wait_for "the save screen" pane_has "SAVE TAX RETURN"
keys Tab C-End; keys -l SMITH; keys F2
wait_for "SMITH.NY2 written" test -s "$tmp/home/SMITH.NY2"
keys Escape
wait_for "the main menu after leaving" pane_has "MAIN MENU"
keys 2
wait_for "the returns list" pane_has "SMITH"
keys Enter
wait_for "the print menu from the main menu" pane_has "Laser; Substitute"
keys 3
wait_for "the main menu after printing" pane_has "MAIN MENU"
wait_for "message 41 on the main menu" row_has 24 "Sheetwright Software not installed"
keys q
wait_for "the exit status" pane_has "print=0"
echo PASS
