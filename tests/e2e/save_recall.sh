#!/usr/bin/env bash
# End-to-end check of saving and recalling in a real terminal (tmux, 80x25): a new IT-201 with
# a name and wages; F2 opens SAVE TAX RETURN, a file name with a dot is refused with "Invalid
# filename", SMITH is taken and SMITH.NY2 appears (no .$$$ left) with the title row showing
# the name; Esc leaves without the quit question (the return is saved); the recall list shows
# SMITH with its description and a return made by ny92 --import; recalling SMITH brings the
# name and wages back; new wages and F2 F2 ask "This tax return is already on the disk.", 1
# keeps the old file as SMITH.BNY; the imported return recalls with its own figures; Q quits
# with status 0.
# Usage: bash save_recall.sh PATH_TO_ny92
set -u
sock=ny92-save-$$
tmp=$(mktemp -d)
mkdir "$tmp/home"
cp "$(realpath "$1")" "$(dirname "$(realpath "$1")")"/*.S92 "$tmp/home/"
bin=$tmp/home/ny92
export NY92_HOME=$tmp/home  # the user's directory of this run
. "$(dirname "$0")/lib/tmux_session.bash"

# A return made headless, to be recalled by the program.
cat >"$tmp/in.json" <<'EOF'
{"main": "IT-201", "desc": "IMPORTED JONES",
 "copies": [{"form": "IT-201", "fields": {"yname": "ANN", "lname": "JONES", "line1": 4321000}}]}
EOF
(cd "$tmp/home" && "$bin" --import ../in.json IMPORTED.NY2) || fail "ny92 --import failed"

start_shell "$tmp"

keys "clear; cd \"$tmp/home\" && \"$bin\"; echo \"save=\$?\"" Enter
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

# F2: the save screen; a dotted name is refused and the screen stays.
keys F2
wait_for "the save screen" pane_has "SAVE TAX RETURN"
keys Tab C-End; keys -l A.B; keys Tab C-End; keys -l "SMITH 1992 RETURN"; keys F2
wait_for "the refusal" pane_has "Invalid filename"
pane_has "SAVE TAX RETURN" || fail "the save screen is gone after a refusal"
test -e "$tmp/home/A.B.NY2" && fail "a file was written under the refused name"
keys Tab C-End; keys -l SMITH; keys F2
wait_for "the form again" pane_lacks "SAVE TAX RETURN"
wait_for "SMITH.NY2 written" test -s "$tmp/home/SMITH.NY2"
test -e "$tmp/home/SMITH.\$\$\$" && fail "the temporary file was left"
wait_for "the file name on the title row" row_has 1 "[SMITH   ]"
head -c 41 "$tmp/home/SMITH.NY2" | grep -qF "SMITH 1992 RETURN" || fail "the header lacks the description"

# Saved: Esc leaves without the question.
keys Escape
wait_for "the main menu after leaving" pane_has "MAIN MENU"
pane_lacks "OK to quit without saving" || fail "asked to save a saved return"

# Recall SMITH.
keys 1
wait_for "the work-on-a-return menu" pane_has "WORK ON A TAX RETURN"
keys 2
wait_for "the recall list" pane_has "RECALL A RETURN"
pane_has "SMITH 1992 RETURN" || fail "the list lacks SMITH's description"
pane_has "IMPORTED JONES" || fail "the list lacks the imported return"
keys S Enter
wait_for "the recalled return" row_has 1 "[SMITH   ]"
pane_has "JOHN" || fail "the name did not come back"
keys PgDn
wait_for "page 2 of the recalled return" pane_has "25000.00"

# New wages; the file exists: 1 keeps a backup.
cp "$tmp/home/SMITH.NY2" "$tmp/first.NY2"
keys Home C-End; keys -l 30000; keys Tab
wait_for "the new wages" pane_has "30000.00"
keys F2
wait_for "the save screen" pane_has "SAVE TAX RETURN"
keys F2
wait_for "the question" pane_has "This tax return is already on the disk."
keys 1
wait_for "the form after the save" pane_lacks "SAVE TAX RETURN"
wait_for "SMITH.BNY" test -e "$tmp/home/SMITH.BNY"
cmp -s "$tmp/home/SMITH.BNY" "$tmp/first.NY2" || fail "the backup is not the previous file"
cmp -s "$tmp/home/SMITH.NY2" "$tmp/first.NY2" && fail "the return file was not replaced"
test -e "$tmp/home/SMITH.\$\$\$" && fail "the temporary file was left"
keys Escape
wait_for "the main menu" pane_has "MAIN MENU"

# The imported return recalls with its own figures.
keys 1
wait_for "the work-on-a-return menu" pane_has "WORK ON A TAX RETURN"
keys 2
wait_for "the recall list" pane_has "RECALL A RETURN"
keys I Enter
wait_for "the imported return" row_has 1 "[IMPORTED]"
pane_has "ANN" || fail "the imported name is missing"
keys PgDn
wait_for "the imported wages" pane_has "43210.00"
keys Escape
wait_for "the main menu" pane_has "MAIN MENU"
keys Q
wait_for "status 0" pane_has "save=0"
echo "PASS"
