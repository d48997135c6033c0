# Shared by the end-to-end scripts: a private tmux server on socket $sock, removed with the
# scratch directory $tmp when the script ends, and polling helpers (no sleeping for a fixed
# time). Source it after setting sock and tmp.
tm() { tmux -L "$sock" "$@"; }
keys() { tm send-keys "$@"; }
cleanup() {
  tmux -L "$sock" kill-server >/dev/null 2>&1
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$sock"
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  echo "--- pane:"
  tm capture-pane -p 2>/dev/null
  exit 1
}
# wait_for WHAT COMMAND...: polls COMMAND until it succeeds, for up to 10 seconds.
wait_for() {
  local what=$1; shift
  for _ in $(seq 200); do "$@" && return 0; sleep 0.05; done
  fail "timed out waiting for $what"
}
pane_has() { tm capture-pane -p | grep -qF -- "$1"; }
pane_lacks() { ! pane_has "$1"; }
row_has() { tm capture-pane -p | sed -n "$1p" | grep -qF -- "$2"; }
row_matches() { tm capture-pane -p | sed -n "$1p" | grep -qE -- "$2"; }
# The command line of a terminal's shell: env with the caller's VAR=VALUE assignments, the best
# TERM this tmux offers, a plain prompt and no history file.
term_shell() {
  local term=screen
  infocmp tmux-256color >/dev/null 2>&1 && term=tmux-256color
  echo "env $* TERM=$term PS1='\$ ' HISTFILE=/dev/null bash --norc --noprofile"
}
# start_shell DIR [VAR=VALUE...]: the private server's 80x25 terminal running that shell in DIR,
# waited for until its prompt shows.
start_shell() {
  local dir=$1
  shift
  tm -f /dev/null new-session -d -x 80 -y 25 -c "$dir" "$(term_shell "$@")" || fail "tmux did not start"
  wait_for "the shell prompt" pane_has '$'
}
