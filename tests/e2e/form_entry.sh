#!/usr/bin/env bash
# End-to-end check of working on a return in a real terminal (tmux, 80x25), as a new user
# would: a new IT-201 return from the main menu; the names, an SSN (the dashes appear), a
# birth date, filing status 2 and wages of 25,000 dollars typed; Tab moves on without
# recalculating; PgDn recalculates and the status line shows "TAX = " with the amount;
# F6 on the New York City nonresident line opens the copy window with "New Copy", a NYC-203
# copy is filled and left, Esc closes the window again and the line shows "*"; F9 on an
# overridable line shows "O"; "+" opens the calculator and transfers a result into a line;
# Alt+T shows the tax summary; Alt+D deletes the NYC-203 copy; Esc asks "OK to quit without
# saving tax return?", Y answers it and the main menu comes back; Q quits with status 0.
# Usage: bash form_entry.sh PATH_TO_ny92
set -u
sock=ny92-form-$$
tmp=$(mktemp -d)
mkdir "$tmp/home"
cp "$(realpath "$1")" "$(dirname "$(realpath "$1")")"/*.S92 "$tmp/home/"
bin=$tmp/home/ny92
export NY92_HOME=$tmp/home  # the user's directory of this run
. "$(dirname "$0")/lib/tmux_session.bash"
# The character at row r, column c (both from 1); a blank also where the pane ends its line.
cell() { local c; c=$(tm capture-pane -p | sed -n "$1p" | cut -c"$2"); echo "${c:- }"; }
cell_is() { [ "$(cell "$1" "$2")" = "$3" ]; }
cursor_at() { [ "$(tm display -p '#{cursor_y},#{cursor_x}')" = "$(($1 - 1)),$(($2 - 1))" ]; }

start_shell "$tmp"

keys "clear; \"$bin\"; echo \"form=\$?\"" Enter
wait_for "the main menu" pane_has "MAIN MENU"
keys 1
wait_for "the work-on-a-return menu" pane_has "WORK ON A TAX RETURN"
keys 1
wait_for "a new IT-201" row_has 1 "IT-201 Resident Return"
row_has 1 "[TAX     ]" || fail "the file name is not on the title row"
row_has 24 "PG  1 of  7" || fail "no page counter"
row_has 25 "F6 Supp" || fail "the form's key line is missing"

# Names, SSN (automatic skip takes the cursor on when a field is full), birth date.
keys -l JOHN; keys Tab; keys -l SMITH; keys Tab
keys -l 123456789
wait_for "the SSN with its dashes" row_has 4 "123-45-6789"
keys -l CLERK; keys Tab Tab
keys -l 010150
wait_for "the birth date with its slashes" row_has 5 "01/01/50"
# From the spouse's name down to the filing status line (ten rows), status 2.
for _ in $(seq 10); do keys Down; done
wait_for "the cursor on the filing status" cursor_at 16 24
keys 2
wait_for "filing status 2" cell_is 16 24 2

# Wages: Tab stores them without a recalculation; PgDn leaves the page and recalculates.
keys PgDn
wait_for "page 2" row_has 24 "PG  2 of  7"
keys -l 25000; keys Tab
wait_for "the wages" row_has 4 "25000.00"
row_matches 24 "TAX = +[0-9]" && fail "Tab alone recalculated"
keys PgDn
wait_for "page 3" row_has 24 "PG  3 of  7"
# The amount the computation gives for the same return, from the program's headless compute.
cents=$(echo '{"main": "IT-201", "copies": [{"form": "IT-201", "fields": {"filstat": "2",
  "line1": 2500000, "ydob": "01/01/50", "adep": "N"}}]}' | "$bin" --calc - |
  grep -o '"tottax": *[0-9]*' | grep -o '[0-9]*$')
[ -n "$cents" ] && [ "$cents" -gt 0 ] || fail "the headless computation gave no tax"
tax=$(printf '%d.%02d' $((cents / 100)) $((cents % 100)))
wait_for "TAX = $tax on the status line" row_matches 24 "TAX = +${tax//./\\.}( |$)"
row_has 20 "25000.00" || fail "line 30 does not show the wages"

# F6 on line 62 (New York City nonresident earnings tax): the copy window with "New Copy".
keys M-6
wait_for "page 6" row_has 24 "PG  6 of  7"
keys Down Down Down
wait_for "the cursor on line 62" cursor_at 8 66
keys F6
wait_for "the copy window" pane_has "New Copy"
keys Enter
wait_for "the NYC-203 copy" row_has 1 "NYC-203"
keys 1
wait_for "the copy's filer answer" cell_is 3 77 1
keys Escape
wait_for "the copy window again" pane_has "New Copy"
row_has 1 "IT-201 Resident Return" || fail "IT-201 is not drawn behind the window"
keys Escape
wait_for "IT-201 again" row_has 1 "IT-201 Resident Return"
wait_for "the supporting-form mark on line 62" cell_is 8 63 "*"

# F9 on line 59, marked "C": "O"; F9 on line 62 (a supporting copy) changes nothing.
keys Up Up
wait_for "the cursor on line 59" cursor_at 5 66
cell_is 5 63 C || fail "line 59 is not marked C"
keys F9
wait_for "the override mark" cell_is 5 63 O
keys Down Down
wait_for "the cursor on line 62 again" cursor_at 8 66
keys F9
sleep 0.3
cell_is 8 63 "*" || fail "F9 changed the mark of a line with a supporting copy"

# "+" on line 63 opens the calculator: 100 * 2 Enter, F9 transfers 200.00 into the line.
keys Down
wait_for "the cursor on line 63" cursor_at 9 66
keys -l +
wait_for "the calculator" row_has 25 "Save R"
keys -l 100; keys -l '*'; keys -l 2; keys Enter F9
wait_for "the transferred result" row_has 9 "200.00"
row_has 1 "IT-201 Resident Return" || fail "the form is not drawn again after the calculator"

# Alt+T shows the summary; any key comes back to the form.
keys M-t
wait_for "the tax summary" pane_has "TAX SUMMARY"
keys x
wait_for "the form after the summary" pane_lacks "TAX SUMMARY"
row_has 24 "PG  6 of  7" || fail "the form is not back after the summary"

# Alt+D: the NYC-203 copy (second row) marked and deleted; line 62 loses its mark.
keys M-d
wait_for "the delete list" pane_has "NYC-203"
keys Down Space Enter
wait_for "the delete question" pane_has "Are you sure you want to delete?"
keys Y
wait_for "the form after deleting" row_has 24 "PG  6 of  7"
wait_for "line 62 without its mark" cell_is 8 63 " "

# Esc on the main form with unsaved changes asks; Y leaves the return.
keys Escape
wait_for "the quit question" pane_has "OK to quit without saving tax return?"
keys Y
wait_for "the main menu again" pane_has "MAIN MENU"
keys Q
wait_for "status 0" pane_has "form=0"
echo "PASS"
