#!/usr/bin/env bash
# Builds the fuzz harnesses with clang (libFuzzer, AddressSanitizer, UBSan) in build-fuzz/ and
# runs each from its seed corpus, sharing a bounded time: the ".NY2" loader with recalculation
# and save (ny2), the ".R92" reader (r92), the screen files (s92), the print layouts (p92), the
# printer drivers (drv), the options file (opt) and the --calc JSON input (json):
#   fuzz/run.sh [SECONDS [NAME...]]   (default 60 in all, every harness; NAMEs as above)
# New inputs go to a scratch directory; a crash is kept in fuzz/crashes/NAME/ (the tests replay
# that directory and the corpus) and makes the script fail.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
secs=${1:-60}
shift || true
only=" $* "
build=$top/build-fuzz
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link $flags" -DNY92_TESTS=OFF -DNY92_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target ny92core ny92_data >/dev/null
# Harness source and corpus name of each fuzz target.
targets=""
for t in ny2_loader_fuzz:ny2 r92_reader_fuzz:r92 s92_screen_fuzz:s92 p92_layout_fuzz:p92 \
         drv_driver_fuzz:drv opt_options_fuzz:opt calc_json_fuzz:json; do
  if [ "$only" = "  " ] || [[ "$only" == *" ${t##*:} "* ]]; then targets="$targets $t"; fi
done
for t in $targets; do
  clang++ -std=c++20 -O1 -g -fsanitize=fuzzer $flags -I"$top/src" -DNY92_HOME="\"$build\"" \
    "$top/fuzz/${t%%:*}.cpp" "$build/libny92core.a" $(pkg-config --libs ncursesw cairo) \
    -o "$build/${t%%:*}"
done

count=$(echo $targets | wc -w)
each=$((secs / count))
[ "$each" -ge 1 ] || each=1
for t in $targets; do
  name=${t##*:}
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  mkdir -p "$top/fuzz/crashes/$name"
  cd "$scratch"
  NY92_HOME="$build" "$build/${t%%:*}" -max_total_time="$each" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$top/fuzz/crashes/$name/" "$scratch" "$top/fuzz/corpus/$name"
  cd "$top"
  rm -rf "$scratch"
done
