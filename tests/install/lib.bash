# Shared by the install checks: fail, and check_installed BIN, which runs an installed ny92
# from a directory of its own with nothing in the environment but PATH, HOME and what it is
# given: --version, a --calc that must match the build's own, and the program itself from a
# key script, whose user files must land in the user's directory and nowhere else. Source it
# after setting build (the build directory) and tmp (the scratch directory).
fail() {
  echo "FAIL: $*"
  exit 1
}

# clean_env COMMAND...: runs COMMAND with PATH and HOME=$tmp/user only (plus the settings given
# before the command, as env takes them).
clean_env() { (cd "$tmp/elsewhere" && env -i PATH=/usr/bin:/bin HOME="$tmp/user" "$@"); }

check_installed() {
  local bin=$1 version input
  mkdir -p "$tmp/elsewhere" "$tmp/user"
  version=$("$build/ny92" --version)
  [ "$(clean_env "$bin" --version)" = "$version" ] || fail "$bin --version is not \"$version\""

  input=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../fixtures/calc/example.json")
  clean_env NY92_HOME="$tmp/calc-home" "$bin" --calc "$input" --out "$tmp/calc.json" ||
    fail "$bin --calc failed"
  NY92_HOME="$tmp/calc-home" "$build/ny92" --calc "$input" --out "$tmp/calc-build.json" || fail "the build's --calc failed"
  cmp -s "$tmp/calc.json" "$tmp/calc-build.json" || fail "the installed --calc differs from the build's"
  [ -e "$tmp/calc-home" ] && fail "a headless command made the user's directory"

  # The program: a new IT-201 (its screens come from the installed data), then quit from the
  # main menu. The user's directory is made under HOME, and the first start says where.
  local keys='1 1 "JOHN" Tab "SMITH" F2 Tab Ctrl+End "SMITH" F2 Esc Q'
  printf '%s\n' "$keys" >"$tmp/keys.txt"
  clean_env "$bin" --keys "$tmp/keys.txt" >"$tmp/screen.txt" 2>"$tmp/err.txt" ||
    fail "the installed program ended with $?: $(cat "$tmp/err.txt")"
  local home=$tmp/user/.local/share/ny92
  grep -qF "THANK YOU" "$tmp/screen.txt" || fail "no farewell screen: $(cat "$tmp/screen.txt")"
  [ -s "$home/SMITH.NY2" ] || fail "the saved return is not in $home: $(ls -a "$home" 2>&1)"
  [ -s "$home/NY92.OPT" ] || fail "the options file is not in $home"
  grep -qF "ny92: your returns, options and printed PDFs are kept in $home" "$tmp/err.txt" ||
    fail "the first start did not say where the files are: $(cat "$tmp/err.txt")"
  echo Q >"$tmp/keys.txt"
  clean_env "$bin" --keys "$tmp/keys.txt" >/dev/null 2>"$tmp/err.txt" || fail "the second run failed"
  [ -s "$tmp/err.txt" ] && fail "the second start said more: $(cat "$tmp/err.txt")"
  [ -z "$(ls -A "$tmp/elsewhere")" ] || fail "files were written into the current directory: $(ls -A "$tmp/elsewhere")"
}
