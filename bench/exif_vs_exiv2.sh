#!/usr/bin/env bash
# `zarvenna-cli exif` over a set of photos against `exiv2 -pa` over the same set,
# in one run, each repeated ROUNDS times; prints both times and their ratio.
#   usage: bench/exif_vs_exiv2.sh ZARVENNA_CLI [PHOTO_DIR] [ROUNDS]
set -euo pipefail
cli=$1
dir=${2:-/tmp/perf-photos}
rounds=${3:-20}
shopt -s nullglob
photos=("$dir"/*.jpg)
[ ${#photos[@]} -gt 0 ] || { echo "no photos in $dir" >&2; exit 1; }
command -v exiv2 >/dev/null || { echo "exiv2 is not installed" >&2; exit 1; }

time_rounds() {
  local start end
  start=$(date +%s%N)
  for ((i = 0; i < rounds; i++)); do "$@" >/dev/null 2>&1 || true; done
  end=$(date +%s%N)
  echo $(( (end - start) / 1000 ))
}

ours=$(time_rounds "$cli" exif "${photos[@]}")
theirs=$(time_rounds exiv2 -pa "${photos[@]}")
files=$(( ${#photos[@]} * rounds ))
echo "files read:           $files (${#photos[@]} photos x $rounds rounds)"
echo "zarvenna-cli exif:    $(( ours / files )) us per file"
echo "exiv2 -pa:            $(( theirs / files )) us per file"
awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "ratio zarvenna/exiv2: %.3f (below 1: faster)\n", a / b }'
