#!/usr/bin/env bash
# End-to-end check of the saved-returns lists in a real terminal (tmux, 80x25), with three
# returns in the program's directory (the returns directory of a first start): main menu 5
# opens FILE MAINTENANCE; 1 copies the marked returns to C:\BACKUP (F9 marks them all) byte
# for byte; 2 lists the returns to delete with their descriptions, one is marked with Space,
# Enter asks "Are you sure you want to delete?", Y deletes it; Esc goes back to the main menu;
# 1 and 2 there list the returns to recall (the deleted one gone); Esc and Q quit with status 0.
# Usage: bash file_maint.sh PATH_TO_ny92
set -u
sock=ny92-maint-$$
tmp=$(mktemp -d)
mkdir -p "$tmp/home/BACKUP"
cp "$(realpath "$1")" "$(dirname "$(realpath "$1")")"/*.S92 "$tmp/home/"
bin=$tmp/home/ny92
export NY92_HOME=$tmp/home  # the user's directory of this run
. "$(dirname "$0")/lib/tmux_session.bash"

# A saved return's header record (length 41, H, date, time, description) and its S record.
ny2() {
  printf ')\000H04/15/9210:30%-25s' "$2" >"$tmp/home/$1"
  printf '\003\000S' >>"$tmp/home/$1"
  head -c 146 /dev/zero >>"$tmp/home/$1"
}
ny2 ADAMS.NY2 "Adams and Adams"
ny2 BAKER.NY2 "Baker household"
ny2 CLARK.NY2 "Clark single"

start_shell "$tmp"

tm send-keys "clear; cd \"$tmp/home\" && \"$bin\"; echo \"maint=\$?\"" Enter
wait_for "the main menu" pane_has "MAIN MENU"
tm send-keys 5
wait_for "the file maintenance menu" pane_has "FILE MAINTENANCE"

# Copy every return to C:\BACKUP.
tm send-keys 1
wait_for "the copy page" pane_has "COPY TAX RETURNS"
tm send-keys Tab 'C:\BACKUP' F2
wait_for "the list of returns to copy" pane_has "COPY RETURNS"
pane_has "Baker household" || fail "no description in the list"
tm send-keys F9 Enter
wait_for "the menu after copying" pane_lacks "COPY RETURNS"
wait_for "the menu again" pane_has "FILE MAINTENANCE"
for f in ADAMS BAKER CLARK; do
  cmp -s "$tmp/home/$f.NY2" "$tmp/home/BACKUP/$f.NY2" || fail "$f.NY2 not copied byte for byte"
done

# Delete BAKER after the question.
tm send-keys 2
wait_for "the list of returns to delete" pane_has "DELETE RETURNS"
pane_has "ADAMS" && pane_has "CLARK" || fail "the returns are not listed"
tm send-keys Down Space Enter
wait_for "the question" pane_has "Are you sure you want to delete?"
tm send-keys y
wait_for "the menu after deleting" pane_lacks "DELETE RETURNS"
wait_for "BAKER.NY2 deleted" test ! -e "$tmp/home/BAKER.NY2"
test -e "$tmp/home/ADAMS.NY2" && test -e "$tmp/home/CLARK.NY2" || fail "an unmarked return was deleted"
tm send-keys Escape
wait_for "the main menu" pane_lacks "FILE MAINTENANCE"

# The recall list reads the directory again: BAKER is gone.
tm send-keys 1
wait_for "the work-on-a-return menu" pane_has "WORK ON A TAX RETURN"
tm send-keys 2
wait_for "the recall list" pane_has "RECALL A RETURN"
pane_has "Clark single" || fail "the recall list lacks CLARK"
pane_lacks "BAKER" || fail "the recall list still shows BAKER"
tm send-keys Escape
wait_for "the main menu after Esc" pane_lacks "RECALL A RETURN"
tm send-keys Q
wait_for "status 0" pane_has "maint=0"
echo "PASS"
