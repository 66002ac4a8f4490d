#!/usr/bin/env bash
# Builds everything and runs every test headless:
#   1. the release build with all tests (GUI tests on Qt's offscreen platform),
#   2. everything but the benchmarks again with AddressSanitizer and UndefinedBehaviorSanitizer,
#   3. each libFuzzer target for a short while (EC_FUZZ_SECONDS, default 20).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc 2>/dev/null || echo 2)

echo "== release build and tests"
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs" --timeout 900

echo "== sanitizer build and tests"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
# Full stacks at every allocation, so that the leak suppressions see where an allocation was made
# even when the library that made it has been unloaded again.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:fast_unwind_on_malloc=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" \
  ctest --preset asan -j "$jobs" --timeout 900

echo "== fuzz targets"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
seconds=${EC_FUZZ_SECONDS:-20}
fuzzed=0
for target in build/fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus=$(mktemp -d)
  seeds="fuzz/corpus/${name#fuzz_}"
  [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
  echo "-- $name for ${seconds}s"
  # A fixed seed makes a finding repeatable: the same command finds it again.
  log="$corpus.log"
  if ! "$target" -seed=1 -max_total_time="$seconds" -print_final_stats=1 \
       -artifact_prefix="$corpus/" "$corpus" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz: $name found a failing input (its Base64 is above)" >&2
    exit 1
  fi
  tail -n 3 "$log"
  rm -rf "$corpus" "$log"
  fuzzed=$((fuzzed + 1))
done
echo "fuzz: $fuzzed targets ran without a finding"
