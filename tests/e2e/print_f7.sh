#!/usr/bin/env bash
# End-to-end check of printing in a real terminal (tmux, 80x25), LPT1 sent to a file: a new
# IT-201 with a name and wages; F7 shows the PRINT MENU with the printer and formats; "3"
# prints every form, and the port's file receives the IT-201 Draft pages with the name and
# the wages; the return is saved, and the main menu's print choice prints it again from the
# returns list (Enter takes the highlighted return) into the same port; Q quits with status 0.
# Usage: bash print_f7.sh PATH_TO_ny92
set -u
sock=ny92-print-$$
tmp=$(mktemp -d)
mkdir "$tmp/home"
dir=$(dirname "$(realpath "$1")")
cp "$(realpath "$1")" "$dir"/*.S92 "$dir"/*.P92 "$dir"/*.DRV "$tmp/home/"
bin=$tmp/home/ny92
export NY92_HOME=$tmp/home  # the user's directory of this run
. "$(dirname "$0")/lib/tmux_session.bash"
out=$tmp/lpt1.prn

start_shell "$tmp"

keys "clear; cd \"$tmp/home\" && NY92_LPT1=file:$out \"$bin\"; echo \"print=\$?\"" Enter
wait_for "the main menu" pane_has "MAIN MENU"
keys 1
wait_for "the work-on-a-return menu" pane_has "WORK ON A TAX RETURN"
keys 1
wait_for "a new IT-201" row_has 1 "IT-201 Resident Return"
keys -l JOHN; keys Tab; keys -l SMITH; keys Tab
keys PgDn
wait_for "page 2" row_has 24 "PG  2 of  7"
keys -l 25000; keys Tab
wait_for "the wages" pane_has "25000.00"

keys F7
wait_for "the print menu" pane_has "PRINT MENU"
pane_has "Epson 9-pin" || fail "the print menu does not name the printer"
pane_has "Draft; Substitute" || fail "the print menu does not name the formats"
keys 3
wait_for "the form again" pane_lacks "PRINT MENU"
# The run is over when the port's file stops growing after its pages.
settled() {
  local a b
  a=$(wc -c <"$out" 2>/dev/null) || return 1
  sleep 0.3
  b=$(wc -c <"$out")
  [ "$a" -gt 0 ] && [ "$a" = "$b" ]
}
wait_for "the printed pages" grep -qF "SMITH, JOHN" "$out"
wait_for "the end of the run" settled
grep -qF "25,000.00" "$out" || fail "the wages are not printed"
tr -cd '\f' <"$out" | wc -c | grep -qv '^0$' || fail "no page was ended"
names() { grep -o "SMITH, JOHN" "$out" | wc -l; }
named=$(names)

keys F2
wait_for "the save screen" pane_has "SAVE TAX RETURN"
keys Tab C-End; keys -l SMITH; keys F2
wait_for "SMITH.NY2 written" test -s "$tmp/home/SMITH.NY2"
keys Escape
wait_for "the main menu after leaving" pane_has "MAIN MENU"

keys 2
wait_for "the returns list" pane_has "SMITH"
keys Enter
wait_for "the print menu from the main menu" pane_has "PRINT MENU"
keys 3
printed_twice() { [ "$(names)" -ge $((2 * named)) ]; }
wait_for "the second print" printed_twice
wait_for "the main menu after printing" pane_has "MAIN MENU"
keys q
wait_for "the exit status" pane_has "print=0"
echo PASS
