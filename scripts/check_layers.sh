#!/usr/bin/env bash
# Fails when an engine folder includes a folder above it, or when Qt appears
# outside the */ui/ folders. The engine is layered
#   platform/ <- document/ <- metadata/ <- pictures/ <- site/, frontpage/, publish/ <- app/
# and the faces (*/ui/, cli/) sit on top of all of it.
set -euo pipefail
cd "$(dirname "$0")/.."

# What each engine folder may include besides itself.
declare -A below=(
  [platform]=""
  [document]="platform"
  [metadata]="platform document"
  [pictures]="platform document metadata"
  [site]="platform document metadata pictures"
  [frontpage]="platform document metadata pictures"
  [publish]="platform document metadata pictures"
  [app]="platform document metadata pictures site frontpage publish"
)

failures=0
for folder in "${!below[@]}"; do
  allowed=" $folder ${below[$folder]} "
  while IFS= read -r hit; do
    file=${hit%%:*}
    target=$(sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"$hit")
    [[ -n "${below[$target]+x}" ]] || continue  # not an engine folder
    if [[ "$allowed" != *" $target "* ]]; then
      echo "layering: $hit (${folder}/ may not include ${target}/)"
      failures=$((failures + 1))
    fi
  done < <(grep -rHn --include='*.h' --include='*.cpp' '^#include "[a-z_]*/' "$folder" \
             | grep -v "^$folder/ui/" || true)
  while IFS= read -r hit; do
    echo "layering: $hit (Qt belongs in ${folder}/ui/)"
    failures=$((failures + 1))
  done < <(grep -rHn --include='*.h' --include='*.cpp' -E '^#include <Q[A-Za-z]' "$folder" \
             | grep -v "^$folder/ui/" || true)
done

if ((failures > 0)); then
  echo "layering: $failures include(s) point the wrong way"
  exit 1
fi
echo "layering: every include points down"
