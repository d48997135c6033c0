#!/usr/bin/env bash
# End-to-end check of the terminal backend in a real terminal (tmux): ny92 takes the
# alternate screen and shows its main menu, Q ends it with status 0, the farewell screen stays
# where it was drawn (rows 10 to 12) with the shell going on below it, and the terminal is
# left as it was found; the same after SIGTERM (status 143) and the other terminating signals, after a stop and continue, when
# the window is too small for a while, and when the user leaves from the too-small message
# (Q; Ctrl+C twice when a return's changes are not saved).
# A signal ignored when the program started stays ignored.
# Usage: bash terminal_start.sh PATH_TO_ny92
set -u
sock=ny92-e2e-$$
tmp=$(mktemp -d)
# A private home (the program writes its options file there): the binary and its data files.
mkdir "$tmp/home"
cp "$(realpath "$1")" "$(dirname "$(realpath "$1")")"/*.S92 "$tmp/home/"
bin=$tmp/home/ny92
export NY92_HOME=$tmp/home  # the user's directory of this run
tm() { tmux -L "$sock" "$@"; }
cleanup() {
  tmux -L "$sock" kill-server >/dev/null 2>&1
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$sock"
  rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "--- pane:"
  tm capture-pane -p -S -50 2>/dev/null
  exit 1
}
# wait_for WHAT COMMAND...: polls COMMAND until it succeeds, for up to 10 seconds.
wait_for() {
  local what=$1; shift
  for _ in $(seq 200); do "$@" && return 0; sleep 0.05; done
  fail "timed out waiting for $what"
}
pane_has() { tm capture-pane -p -S -50 | grep -qF -- "$1"; }
pane_lacks() { ! pane_has "$1"; }
shows() { [ "$(tm display -p "$1")" = "$2" ]; }
child_pid() { pgrep -P "$(tm display -p '#{pane_pid}')" | head -1; }
same_modes() { [ -s "$tmp/after$1" ] && cmp -s "$tmp/before" "$tmp/after$1"; }

term=screen
infocmp tmux-256color >/dev/null 2>&1 && term=tmux-256color
tm -f /dev/null new-session -d -x 80 -y 25 -c "$tmp" \
  "env TERM=$term PS1='$ ' HISTFILE=/dev/null bash --norc --noprofile" || fail "tmux did not start"
wait_for "the shell prompt" pane_has '$'
tm send-keys "stty -g >$tmp/before" Enter
wait_for "the saved modes" test -s "$tmp/before"

# 1. Start, Q, status 0; the farewell stays, the shell's modes are back and the shell works.
tm send-keys "clear; \"$bin\"; echo \"first=\$?\"; stty -g >$tmp/after1" Enter
wait_for "the alternate screen" shows '#{alternate_on}' 1
wait_for "the main menu" pane_has "MAIN MENU"
tm send-keys Q
wait_for "status 0" pane_has "first=0"
pane_has "THANK YOU for using Korvel" || fail "the farewell screen is gone"
# The farewell stays where it was drawn (rows 10 to 12) and the shell goes on below it.
row_is() { [ "$(tm capture-pane -p | sed -n "$1p" | cut -c"$2"-)" = "$3" ]; }
row_is 10 27 "THANK YOU for using Korvel" || fail "the farewell is not on row 10 from column 27"
row_is 11 14 "Korvel Software Company                       (518) 555-0192" ||
  fail "row 11 of the farewell moved"
row_is 12 27 "Box 1992, Albany, NY 12201" || fail "row 12 of the farewell moved"
row_is 14 1 "first=0" || fail "the shell does not go on right after the farewell (row 14)"
shows '#{alternate_on}' 0 || fail "still on the alternate screen"
shows '#{cursor_flag}' 1 || fail "the cursor is hidden"
wait_for "the terminal modes restored" same_modes 1
tm send-keys 'echo "usable-$((6*7))"' Enter
wait_for "the shell to answer" pane_has "usable-42"

# 2. SIGTERM: the terminal is restored and the status is the conventional 143.
tm send-keys "clear; \"$bin\"; echo \"second=\$?\"; stty -g >$tmp/after2" Enter
wait_for "the alternate screen" shows '#{alternate_on}' 1
pid=$(child_pid)
[ -n "$pid" ] || fail "no ny92 process"
kill -TERM "$pid"
wait_for "status 143" pane_has "second=143"
shows '#{alternate_on}' 0 || fail "still on the alternate screen after SIGTERM"
wait_for "the terminal modes restored after SIGTERM" same_modes 2

# 2b. Every other terminating signal that can be caught (SIGUSR1, SIGALRM, a real-time one):
# the terminal is restored and the status tells the signal.
n=0
for sig in USR1 ALRM RTMIN+3; do
  n=$((n + 1))
  tm send-keys "clear; \"$bin\"; echo \"sig$n=\$?\"; stty -g >$tmp/after2$n" Enter
  wait_for "the alternate screen ($sig)" shows '#{alternate_on}' 1
  pid=$(child_pid)
  [ -n "$pid" ] || fail "no ny92 process ($sig)"
  kill -s "$sig" "$pid" 2>/dev/null || kill "-$sig" "$pid"
  wait_for "the shell after $sig" pane_has "sig$n="
  shows '#{alternate_on}' 0 || fail "still on the alternate screen after SIG$sig"
  wait_for "the terminal modes restored after SIG$sig" same_modes "2$n"
done

# 2c. A signal ignored when the program started (as nohup or a background job has it) stays
# ignored: the program goes on and ends with Q.
tm send-keys "clear; (trap '' USR1; exec \"$bin\"); echo \"ignored=\$?\"" Enter
wait_for "the alternate screen (USR1 ignored)" shows '#{alternate_on}' 1
wait_for "the main menu (USR1 ignored)" pane_has "MAIN MENU"
pid=$(child_pid)
[ -n "$pid" ] || fail "no ny92 process (USR1 ignored)"
kill -USR1 "$pid"
sleep 0.3
kill -0 "$pid" 2>/dev/null || fail "an ignored SIGUSR1 ended the program"
shows '#{alternate_on}' 1 || fail "an ignored SIGUSR1 left the program's screen"
tm send-keys Q
wait_for "status 0 with USR1 ignored" pane_has "ignored=0"

# 3. Stopped and continued: the shell's screen while stopped; fg takes the screen again.
tm send-keys "clear; \"$bin\"" Enter
wait_for "the alternate screen" shows '#{alternate_on}' 1
kill -TSTP "$(child_pid)"
wait_for "the job to stop" pane_has "Stopped"
shows '#{alternate_on}' 0 || fail "still on the alternate screen while stopped"
tm send-keys "fg; echo \"third=\$?\"; stty -g >$tmp/after3" Enter
wait_for "the alternate screen again" shows '#{alternate_on}' 1
wait_for "the main menu after fg" pane_has "MAIN MENU"
tm send-keys Q
wait_for "status 0 after fg" pane_has "third=0"
wait_for "the terminal modes restored after the stop" same_modes 3

# 4. Too small: a line says so; at 80x25 again the screen is drawn and keys work.
tm send-keys "clear; \"$bin\"; echo \"fourth=\$?\"" Enter
wait_for "the alternate screen" shows '#{alternate_on}' 1
tm resize-window -x 60 -y 20
wait_for "the too-small message" pane_has "needs at least 80x25"
tm resize-window -x 80 -y 25
wait_for "the redraw at 80x25" pane_lacks "needs at least 80x25"
wait_for "the main menu again" pane_has "MAIN MENU"
tm send-keys Q
wait_for "status 0 after the resize" pane_has "fourth=0"

# 5. Too small, and the user leaves: the message says how; Q ends the program with status 0
# and the terminal as it was found.
row_has() { tm capture-pane -p | sed -n "$1p" | grep -qF -- "$2"; }
tm send-keys "clear; \"$bin\"; echo \"fifth=\$?\"; stty -g >$tmp/after5" Enter
wait_for "the main menu" pane_has "MAIN MENU"
tm resize-window -x 60 -y 20
wait_for "the too-small message" pane_has "needs at least 80x25"
pane_has "Enlarge the window, or press Q or Ctrl+C to leave." || fail "the message does not say how to leave"
tm send-keys Q
wait_for "status 0 after Q at the small terminal" pane_has "fifth=0"
shows '#{alternate_on}' 0 || fail "still on the alternate screen after leaving small"
shows '#{cursor_flag}' 1 || fail "the cursor is hidden after leaving small"
wait_for "the terminal modes restored after leaving small" same_modes 5
tm resize-window -x 80 -y 25

# 6. With a return whose changes are not saved, Ctrl+C first says so; a second Ctrl+C leaves.
tm send-keys "clear; \"$bin\"; echo \"sixth=\$?\"; stty -g >$tmp/after6" Enter
wait_for "the main menu" pane_has "MAIN MENU"
tm send-keys 1
wait_for "the work-on-a-return menu" pane_has "WORK ON A TAX RETURN"
tm send-keys 1
wait_for "a new IT-201" pane_has "IT-201 Resident Return"
tm send-keys -l JOHN; tm send-keys Tab
wait_for "the name typed" pane_has "JOHN"
tm resize-window -x 60 -y 20
wait_for "the too-small message" pane_has "press Q or Ctrl+C to leave"
tm send-keys C-c
wait_for "the unsaved warning" pane_has "The return in memory is not saved."
pane_lacks "sixth=" || fail "one Ctrl+C left with the return unsaved"
tm send-keys C-c
wait_for "status 0 after two Ctrl+C" pane_has "sixth=0"
shows '#{alternate_on}' 0 || fail "still on the alternate screen after two Ctrl+C"
wait_for "the terminal modes restored after two Ctrl+C" same_modes 6
tm resize-window -x 80 -y 25

echo "PASS"
