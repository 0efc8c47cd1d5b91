#!/usr/bin/env bash
# Renders the documentation screenshots of a few shipped levels: aiming, the bullet in
# flight with its trail, and after the shot. Offscreen, on Mesa's software renderer.
#   tools/take_screenshots.sh [OUT_DIR]     (default docs/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/screenshots}"
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

# level  aim-point  frames-to-flight  frames-to-after
shots=(
  "3 4 1 14 110"
  "4 0 6 12 70"
  "5 -1.2 6 14 75"
  "11 -3.5 2.5 12 150"
)
for shot in "${shots[@]}"; do
  read -r level x z flight after <<<"$shot"
  base="$out/classic-$level"
  ./build/ricochet play --mode classic --level "$level" --quality high --data-dir "$data" \
    --do "aim $x $z" --frames 50 --screenshot "$base-1-aim.png" >/dev/null 2>&1
  ./build/ricochet play --mode classic --level "$level" --quality high --data-dir "$data" \
    --do "shoot $x $z" --frames $((30 + flight)) --screenshot "$base-2-flight.png" >/dev/null 2>&1
  ./build/ricochet play --mode classic --level "$level" --quality high --data-dir "$data" \
    --do "shoot $x $z" --frames $((30 + after)) --screenshot "$base-3-after.png" >/dev/null 2>&1
  echo "classic $level: $base-{1-aim,2-flight,3-after}.png"
done
