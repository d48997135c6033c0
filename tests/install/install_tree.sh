#!/usr/bin/env bash
# The installed tree: `cmake --install` into a temporary prefix puts ny92 in bin, exactly its
# data files in share/ny92, the manual page in share/man/man1 and the README with the docs in
# share/doc/ny92; the installed program runs from any directory with no environment set,
# keeps the user's files in ~/.local/share/ny92 and changes nothing in the prefix.
# Usage: bash install_tree.sh BUILD_DIR
set -u
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
. "$(dirname "$0")/lib.bash"
top=$(dirname "$0")/../..

p=$tmp/prefix
cmake --install "$build" --prefix "$p" >"$tmp/install.log" || fail "cmake --install failed: $(cat "$tmp/install.log")"
[ -x "$p/bin/ny92" ] || fail "no bin/ny92"
(cd "$build" && ls -- *.S92 *.P92 *.DRV) >"$tmp/data.txt"
(cd "$p/share/ny92" && ls) >"$tmp/installed.txt"
cmp -s "$tmp/data.txt" "$tmp/installed.txt" || fail "share/ny92 holds $(cat "$tmp/installed.txt"), not the data files"
while read -r f; do cmp -s "$build/$f" "$p/share/ny92/$f" || fail "share/ny92/$f differs"; done <"$tmp/data.txt"
cmp -s "$top/docs/ny92.1" "$p/share/man/man1/ny92.1" || fail "no manual page"
for f in README.md ARCHITECTURE.md; do [ -s "$p/share/doc/ny92/$f" ] || fail "no share/doc/ny92/$f"; done

find "$p" -printf '%p %s %T@\n' | sort >"$tmp/before.txt"
check_installed "$p/bin/ny92"
find "$p" -printf '%p %s %T@\n' | sort >"$tmp/after.txt"
cmp -s "$tmp/before.txt" "$tmp/after.txt" || fail "the program changed its own files: $(diff "$tmp/before.txt" "$tmp/after.txt")"
echo "PASS"
