#!/usr/bin/env bash
# Regenerates every data file into a scratch folder and compares it with what
# is committed under data/, so the committed data always comes from the tools.
# Usage: check_data.sh MESHGEN IMAGEGEN SOUNDGEN
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for generator in "$@"; do
  "$generator" "$scratch"
done
status=0
for folder in x_file img sound; do
  if ! diff -rq "$root/data/$folder" "$scratch/$folder"; then
    status=1
  fi
done
# The placement files are generated; score.txt is the game's own and changes as it is played.
for file in "$scratch"/txt/*; do
  name="$(basename "$file")"
  [ "$name" = score.txt ] && continue
  if ! cmp -s "$file" "$root/data/txt/$name"; then
    echo "data/txt/$name differs from its generator's output"
    status=1
  fi
done
if [ $status -eq 0 ]; then
  echo "data/ matches its generators"
fi
exit $status
