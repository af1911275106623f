#!/usr/bin/env bash
# Builds the metadata fuzz targets with clang and runs each for a bounded time,
# seeded from the tests' fixtures and from every input that once crashed
# (tests/metadata/regressions). Fails on any finding; the input is left in the
# artifacts folder so it can be added to the regressions.
#   usage: fuzz/run.sh [BUILD_DIR] [SECONDS_PER_TARGET]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-fuzz}
seconds=${2:-20}
cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"

work="$build/run"
rm -rf "$work"
mkdir -p "$work/artifacts"
"$build/make_seeds" "$work/seeds"
for kind in jpeg tiff iptc; do
  mkdir -p "$work/corpus/$kind"
  regressions=tests/metadata/regressions/$kind
  mkdir -p "$regressions"
  echo "fuzzing $kind for ${seconds}s"
  "$build/fuzz_$kind" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/${kind}-" "$work/corpus/$kind" "$work/seeds/$kind" "$regressions" \
    >"$work/fuzz_$kind.log" 2>&1 || { tail -n 60 "$work/fuzz_$kind.log"; echo "fuzz_$kind found a fault: $work/artifacts" >&2; exit 1; }
  grep -E "stat::number_of_executed_units|cov:" "$work/fuzz_$kind.log" | tail -n 2
done
