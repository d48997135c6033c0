#!/usr/bin/env bash
# Builds the ".NY2" loader's fuzz harness with clang (libFuzzer, AddressSanitizer, UBSan) in
# build-fuzz/ and runs it from the seed corpus for a bounded time:
#   fuzz/run.sh [SECONDS]      (default 60)
# New inputs go to a scratch directory; a crash is kept in fuzz/crashes/ny2/ (the tests replay
# that directory and the corpus) and makes the script fail.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
secs=${1:-60}
build=$top/build-fuzz
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link $flags" -DNY92_TESTS=OFF -DNY92_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target ny92core ny92_data >/dev/null
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer $flags -I"$top/src" -DNY92_HOME="\"$build\"" \
  "$top/fuzz/ny2_loader_fuzz.cpp" "$build/libny92core.a" $(pkg-config --libs ncursesw) \
  -o "$build/ny2_loader_fuzz"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$top/fuzz/crashes/ny2"
cd "$scratch"
NY92_HOME="$build" "$build/ny2_loader_fuzz" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -print_final_stats=1 -artifact_prefix="$top/fuzz/crashes/ny2/" "$scratch" "$top/fuzz/corpus/ny2"
