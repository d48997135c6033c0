#!/usr/bin/env bash
# End-to-end check of two copies of the program in one home, each in its own real terminal
# (tmux, 80x25): the first starts a new IT-201 and types a name; the second, asked for a new
# return on the same work drive, is refused with "Another copy of the program is using the
# work drive" and quits; the first's TEMP!.S92 is still there, and the first saves its return,
# which loads (ny92 --export reads it back); the second, started again once the first has
# quit, starts its own return.
# Usage: bash two_copies.sh PATH_TO_ny92
set -u
sock=ny92-two-$$
tmp=$(mktemp -d)
mkdir "$tmp/home"
cp "$(realpath "$1")" "$(dirname "$(realpath "$1")")"/*.S92 "$tmp/home/"
bin=$tmp/home/ny92
export NY92_HOME=$tmp/home  # the user's directory of this run (both copies)
. "$(dirname "$0")/lib/tmux_session.bash"

shell=$(term_shell)
tm -f /dev/null new-session -d -s first -x 80 -y 25 -c "$tmp/home" "$shell" || fail "tmux did not start"
tm new-session -d -s second -x 80 -y 25 -c "$tmp/home" "$shell" || fail "the second terminal did not start"
in_pane() { tm capture-pane -p -t "$1" | grep -qF -- "$2"; }
wait_for "the first prompt" in_pane first '$'
wait_for "the second prompt" in_pane second '$'

tm send-keys -t first "clear; \"$bin\"; echo \"first=\$?\"" Enter
wait_for "the first main menu" in_pane first "MAIN MENU"
tm send-keys -t first 1
wait_for "the first work menu" in_pane first "WORK ON A TAX RETURN"
tm send-keys -t first 1
wait_for "the first's new IT-201" in_pane first "IT-201 Resident Return"
tm send-keys -t first -l JOHN; tm send-keys -t first Tab; tm send-keys -t first -l SMITH; tm send-keys -t first Tab
wait_for "the first's name" in_pane first "SMITH"
test -e "$tmp/home/TEMP!.S92" || fail "the first copy has no work file"

tm send-keys -t second "clear; \"$bin\"; echo \"second=\$?\"" Enter
wait_for "the second main menu" in_pane second "MAIN MENU"
tm send-keys -t second 1
wait_for "the second work menu" in_pane second "WORK ON A TAX RETURN"
tm send-keys -t second 1
wait_for "the refusal" in_pane second "Another copy of the program is using the work drive"
in_pane second "IT-201 Resident Return" && fail "the second copy started a return on the first's work file"
tm send-keys -t second Q
wait_for "the second main menu again" sh -c "! tmux -L $sock capture-pane -p -t second | grep -qF 'WORK ON A TAX RETURN'"
tm send-keys -t second Q
wait_for "the second's status 0" in_pane second "second=0"
test -e "$tmp/home/TEMP!.S92" || fail "the second copy removed the first's work file"

# The first saves its return as SMITH and quits; the file loads.
tm send-keys -t first F2
wait_for "the save screen" in_pane first "SAVE TAX RETURN"
tm send-keys -t first Tab C-End; tm send-keys -t first -l SMITH; tm send-keys -t first F2
wait_for "SMITH.NY2 written" test -s "$tmp/home/SMITH.NY2"
wait_for "the form again" sh -c "! tmux -L $sock capture-pane -p -t first | grep -qF 'SAVE TAX RETURN'"
tm send-keys -t first Escape
wait_for "the first main menu after leaving" in_pane first "MAIN MENU"
tm send-keys -t first Q
wait_for "the first's status 0" in_pane first "first=0"
(cd "$tmp/home" && "$bin" --export SMITH.NY2 --out "$tmp/smith.json") || fail "SMITH.NY2 does not load"
grep -q SMITH "$tmp/smith.json" || fail "the saved return lacks its name"

# With the first gone the work drive is free again.
tm send-keys -t second "clear; \"$bin\"; echo \"again=\$?\"" Enter
wait_for "the second main menu" in_pane second "MAIN MENU"
tm send-keys -t second 1
wait_for "the second work menu" in_pane second "WORK ON A TAX RETURN"
tm send-keys -t second 1
wait_for "the second's new IT-201" in_pane second "IT-201 Resident Return"
echo "PASS"
