#!/usr/bin/env bash
# Checks scripts/check-layers itself: it passes a tree whose includes go down the documented
# order, and fails, naming the file and the include, on a planted climbing include, on a
# folder the order does not list, and on the real tree with one include planted upwards.
set -u
top=$(cd "$(dirname "$0")/../.." && pwd)
check="$top/scripts/check-layers"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

# expect NAME STATUS PATTERN TREE: check-layers on TREE exits STATUS and prints PATTERN.
expect() {
  local name=$1 status=$2 pattern=$3 tree=$4 out rc
  out=$("$check" "$tree" 2>&1); rc=$?
  if [ "$rc" -ne "$status" ] || ! grep -qF -- "$pattern" <<<"$out"; then
    echo "FAIL $name: exit $rc (want $status), output:"; echo "$out"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

# A small tree: low below high.
small="$tmp/small"
mkdir -p "$small/docs" "$small/src/low" "$small/src/high"
cat > "$small/docs/ARCHITECTURE.md" <<'DOC'
# Architecture

## Layers, bottom up

| folder | layer | what it holds |
|---|---|---|
| `src/low/` | low | the bottom |
| `src/high/` | high | the top |

## Elsewhere

| `src/other/` | not a layer: outside the section |
DOC
echo '#pragma once' > "$small/src/low/a.h"
printf '#include "low/a.h"\n#include "high/b.h"\n#include <vector>\n' > "$small/src/high/b.cpp"
echo '#pragma once' > "$small/src/high/b.h"
expect "downward includes pass" 0 "" "$small"

printf '#include "low/a.h"\n  #include "high/b.h"\n' > "$small/src/low/a.cpp"
expect "a planted climbing include fails" 1 \
  'src/low/a.cpp:2: #include "high/b.h": climbs from low up to high' "$small"
expect "the cycle it makes is named" 1 "cycle high -> low -> high" "$small"
rm "$small/src/low/a.cpp"

mkdir -p "$small/src/other"
printf '#include "low/a.h"\n' > "$small/src/other/c.cpp"
expect "a folder outside the order fails" 1 "folder src/other/ is not in the layer order" "$small"
rm -r "$small/src/other"

printf '# Architecture\n' > "$small/docs/ARCHITECTURE.md"
expect "a document without the order fails" 2 "no layer table" "$small"

# The real tree passes; one include planted upwards in it fails.
real="$tmp/real"
mkdir -p "$real/docs"
cp "$top/docs/ARCHITECTURE.md" "$real/docs/"
cp -r "$top/src" "$real/src"
expect "the real tree passes" 0 "" "$real"
printf '#include "shell/begin1.h"\n' >> "$real/src/tools/ctools_num.cpp"
expect "the real tree with a planted include fails" 1 \
  '#include "shell/begin1.h": climbs from tools up to shell' "$real"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
