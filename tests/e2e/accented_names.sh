#!/usr/bin/env bash
# End-to-end check that typed characters never act as command keys, in a real terminal (tmux,
# 80x25, UTF-8): on a new IT-201 return "JOSÉ" and "MÜLLER" are typed as a user types them
# (UTF-8 through `send-keys -l`) into the name fields and land there; "Ü" (whose code page 437
# code is Alt+D's DOS key code) opens no DELETE FORMS list, "Ä" (Alt+T) no tax summary, "è"
# (Alt+Q) quits nothing; "é" and "ñ" are kept; a letter typed into the wages line is refused
# with nothing stored; Alt+D itself still opens the delete list. Esc, Y and Q leave with
# status 0.
# Usage: bash accented_names.sh PATH_TO_ny92
set -u
sock=ny92-accent-$$
tmp=$(mktemp -d)
mkdir "$tmp/home"
cp "$(realpath "$1")" "$(dirname "$(realpath "$1")")"/*.S92 "$tmp/home/"
bin=$tmp/home/ny92
export NY92_HOME=$tmp/home  # the user's directory of this run
. "$(dirname "$0")/lib/tmux_session.bash"

start_shell "$tmp" LANG=C.UTF-8 LC_ALL=C.UTF-8

keys "clear; \"$bin\"; echo \"accent=\$?\"" Enter
wait_for "the main menu" pane_has "MAIN MENU"
keys 1
wait_for "the work-on-a-return menu" pane_has "WORK ON A TAX RETURN"
keys 1
wait_for "a new IT-201" row_has 1 "IT-201 Resident Return"

keys -l "JOSÉ"; keys Tab; keys -l "MÜLLER"; keys Tab
wait_for "the names as typed" row_has 3 "MÜLLER"
row_has 3 "JOSÉ" || fail "the first name is not JOSÉ"
pane_has "DELETE" && fail "Ü opened the delete list"
row_has 1 "IT-201 Resident Return" || fail "the form is gone"

# The spouse's first name (from the SSN, two rows down): characters whose codes are Alt+T, Alt+Q, Alt+R, Alt+F.
keys Down Down
keys -l "ÄèìéñÖ¢"; keys Tab
wait_for "the spouse's name" row_has 6 "ÄèìéñÖ¢"
pane_has "TAX SUMMARY" && fail "Ä opened the tax summary"
pane_has "OK to quit" && fail "è asked to quit"

# A letter in the wages line is refused: nothing is stored, the line stays 0.
keys PgDn
wait_for "page 2" row_has 24 "PG  2 of  7"
keys -l "Ü5"; keys Tab
wait_for "the wages of 5 dollars" row_has 4 "5.00"
pane_has "DELETE" && fail "Ü opened the delete list from the wages line"

# Alt+D itself is still the delete list.
keys M-d
wait_for "the delete list" pane_has "IT-201"
keys Escape
wait_for "the form again" row_has 24 "PG  2 of  7"

keys Escape
wait_for "the quit question" pane_has "OK to quit without saving tax return?"
keys Y
wait_for "the main menu again" pane_has "MAIN MENU"
keys Q
wait_for "status 0" pane_has "accent=0"
echo "PASS"
