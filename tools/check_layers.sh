#!/usr/bin/env bash
# Fails when a file includes from a folder above its own: each layer may
# include only itself and the layers listed for it. Includes are written from
# the source root, so the folder named in the include is the layer it reaches.
# Usage: check_layers.sh [SOURCE_ROOT]
set -uo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"

# Bottom to top; a layer may use those to the right of its colon.
layers=(
  "platform:"
  "records:platform"
  "assets:platform"
  "stage:records assets platform"
  "player:stage records assets platform"
  "audio:stage platform"
  "game:player audio stage records assets platform"
  "flow:game player audio stage records assets platform"
  "app:flow game player audio stage records assets platform"
)
known=" platform records assets stage player audio game flow app "

status=0
for entry in "${layers[@]}"; do
  layer="${entry%%:*}"
  allowed=" $layer ${entry#*:} "
  [[ -d "$root/$layer" ]] || continue
  while IFS= read -r hit; do
    file="${hit%%:*}"
    rest="${hit#*:}"
    line="${rest%%:*}"
    text="${rest#*:}"
    target="$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^/"]+)\/.*/\1/' <<<"$text")"
    [[ "$known" == *" $target "* ]] || continue
    if [[ "$allowed" != *" $target "* ]]; then
      echo "${file#"$root"/}:$line: $layer/ may not include from $target/ (it is not below $layer)"
      status=1
    fi
  done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/' "$root/$layer")
done
exit $status
