#!/usr/bin/env bash
# End-to-end check of the terminal backend in a real terminal (tmux): ny92 takes the
# alternate screen and shows its main menu, Q ends it with status 0, the farewell screen stays
# and the terminal is left as it was found; the same after SIGTERM (status 143) and the other
# terminating signals, after a stop and continue, and when the window is too small for a while.
# Usage: bash terminal_start.sh PATH_TO_ny92
set -u
sock=ny92-e2e-$$
tmp=$(mktemp -d)
# A private home (the program writes its options file there): the binary and its data files.
mkdir "$tmp/home"
cp "$(realpath "$1")" "$(dirname "$(realpath "$1")")"/*.S92 "$tmp/home/"
bin=$tmp/home/ny92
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

echo "PASS"
