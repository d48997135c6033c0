#!/usr/bin/env bash
# End-to-end check of priming in a real terminal (tmux, 80x25): with a federal return written
# by the test writer (the fuzz corpus seeds form1040.r92, its end record cut, and wages.r92,
# so that the nonresident return has New York wages) in the program's directory, a new
# IT-201, IT-200 and IT-203 return in turn: F3 lists the federal returns under "PRIME FROM
# FEDERAL" with the file's description, Enter primes the return, the title names it
# [FORM1040], page 1 shows the primed names, and the status line shows the tax that the
# headless ny92 --prime computes for the same file; Esc and Y leave each return, Q quits.
# Usage: bash prime_f3.sh PATH_TO_ny92
set -u
sock=ny92-prime-$$
tmp=$(mktemp -d)
mkdir "$tmp/home"
cp "$(realpath "$1")" "$(dirname "$(realpath "$1")")"/*.S92 "$tmp/home/"
seeds=$(dirname "$(realpath "$0")")/../../fuzz/corpus/r92
head -c -3 "$seeds/form1040.r92" >"$tmp/home/FORM1040.R92"
cat "$seeds/wages.r92" >>"$tmp/home/FORM1040.R92"
bin=$tmp/home/ny92
export NY92_HOME=$tmp/home  # the user's directory of this run
. "$(dirname "$0")/lib/tmux_session.bash"

start_shell "$tmp"
keys "clear; cd \"$tmp/home\" && \"$bin\"; echo \"prime=\$?\"" Enter
wait_for "the main menu" pane_has "MAIN MENU"

# Work-on-a-return keys and titles of the three main forms.
for form in "1 IT-201 IT-201 Resident Return" "A IT-200 IT-200 Short Resident Return" \
            "N IT-203 IT-203 Nonresident Return"; do
  read -r key name title <<<"$form"
  cents=$("$bin" --prime "$tmp/home/FORM1040.R92" --main "$name" | grep -o '"tottax":-*[0-9]*' | grep -o -- '-*[0-9]*$')
  [ -n "$cents" ] && [ "$cents" -gt 0 ] || fail "the headless priming of $name gave no tax"
  tax=$(printf '%d.%02d' $((cents / 100)) $((cents % 100)))

  keys 1
  wait_for "the work-on-a-return menu" pane_has "WORK ON A TAX RETURN"
  keys "$key"
  wait_for "a new $name" row_has 1 "$title"
  keys F3
  wait_for "the federal returns list of $name" pane_has "PRIME FROM FEDERAL"
  pane_has "FORM1040" || fail "the federal return is not listed"
  pane_has "Seed federal return" || fail "the federal return's description is not listed"
  keys Enter
  wait_for "$name named after the federal return" row_has 1 "[FORM1040]"
  wait_for "$name page 1 again" row_has 1 "$title"
  row_has 3 "JOHN" && row_has 3 "SMITH" || fail "$name does not show the primed names"
  row_has 6 "MARY" || fail "$name does not show the spouse's primed name"
  wait_for "TAX = $tax on the status line of $name" row_matches 24 "TAX = +${tax//./\\.}( |$)"
  keys PgDn
  wait_for "$name page 2" row_has 24 "PG  2 of"
  pane_has "52000.00" || fail "$name page 2 does not show the primed wages"
  keys Escape
  wait_for "the quit question of $name" pane_has "OK to quit without saving tax return?"
  keys Y
  wait_for "the main menu after $name" pane_has "MAIN MENU"
done
keys Q
wait_for "status 0" pane_has "prime=0"
echo "PASS"
