#!/bin/sh
# Plays each level's solution from FILE and draws it: one PNG per level in OUT, one line per
# level on stdout with the play's result. Usage: tools/prove_mode_levels.sh FILE OUT [MODE]
# (the levels of tools/gen_mode_levels.py --list, of MODE only when given; $RICOCHET names
# the binary, build/ricochet by default).
here=$(dirname "$0")
file=$1; out=$2; only=$3
mkdir -p "$out"
python3 "$here/gen_mode_levels.py" --list | while IFS="$(printf '\t')" read -r mode level script idea; do
  [ -n "$only" ] && [ "$only" != "$mode" ] && continue
  result=$("${RICOCHET:-$here/../build/ricochet}" picture --levels "$file" --mode "$mode" --level "$level" --do "$script" \
      --out "$out/$mode-$level.png" 2>/dev/null | head -1)
  echo "$mode $level | $script | $result"
done
