#!/usr/bin/env bash
# End-to-end check of the virtual printer in a real terminal (tmux, 80x25): with no printer
# settings, a new IT-201 with a name, F7 and "3" (print all forms) print through LPT1 into
# PRINTS in the home: one PDF file, TAX.PDF (the new return's name), appears there,
# letter-size, holding the form's frame and the name as typed; quitting leaves no other file there and exits with status 0.
# Usage: bash print_pdf.sh PATH_TO_ny92
set -u
sock=ny92-pdf-$$
tmp=$(mktemp -d)
mkdir "$tmp/home"
build=$(dirname "$(realpath "$1")")
cp "$(realpath "$1")" "$build"/*.S92 "$build"/*.P92 "$build"/*.DRV "$tmp/home/"
bin=$tmp/home/ny92
export NY92_HOME=$tmp/home  # the user's directory of this run
. "$(dirname "$0")/lib/tmux_session.bash"
unset NY92_PRN NY92_LPT1

start_shell "$tmp"

keys "clear; cd \"$tmp/home\" && \"$bin\"; echo \"pdf=\$?\"" Enter
wait_for "the main menu" pane_has "MAIN MENU"
keys 1
wait_for "the work-on-a-return menu" pane_has "WORK ON A TAX RETURN"
keys 1
wait_for "a new IT-201" row_has 1 "IT-201 Resident Return"
keys -l JOHN; keys Tab; keys -l SMITH; keys Tab
keys F7
wait_for "the print menu" pane_has "PRINT MENU"
pane_has "Epson 9-pin" || fail "the default printer is not the Epson 9-pin"
keys 3
wait_for "the form after printing" pane_has "Your first name"
# The run is named after the return: a new return is "TAX".
pdf=$tmp/home/PRINTS/TAX.PDF
pdf_complete() { pdfinfo "$pdf" >/dev/null 2>&1; }
wait_for "TAX.PDF in PRINTS" pdf_complete
test "$(ls "$tmp/home/PRINTS" | wc -l)" = 1 || fail "more than one file in PRINTS: $(ls "$tmp/home/PRINTS")"
pdfinfo "$pdf" | grep -q "letter" || fail "the pages are not letter size"
text=$(pdftotext -layout "$pdf" -)
grep -qF "SMITH, JOHN" <<<"$text" || fail "the PDF lacks the name: $text"
grep -qF "╔═══" <<<"$text" || fail "the PDF lacks the frame's box characters"
grep -qF "IT-201" <<<"$text" || fail "the PDF lacks the form's title"

# Leave without saving and quit.
keys Escape
wait_for "the quit question" pane_has "Yes"
keys y
wait_for "the main menu again" pane_has "MAIN MENU"
keys Q
wait_for "the program's end" pane_has "pdf=0"
test "$(ls "$tmp/home/PRINTS" | wc -l)" = 1 || fail "more than the one PDF in PRINTS: $(ls "$tmp/home/PRINTS")"
test -e "$tmp/home/LPT1.PRN" && fail "the raw bytes went to LPT1.PRN"
echo "PASS: print_pdf"
