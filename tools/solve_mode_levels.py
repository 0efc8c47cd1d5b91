#!/usr/bin/env python3
# Measures the levels of tools/gen_mode_levels.py with the solver: for each level whose records
# changed since the last measure, `ricochet solve --max-shots 1 --step 1 --throw-step 0.8 --json`
# (the first pass's share of single shots that win, and whether one shot does), appended to
# tools/mode_levels_solved.jsonl with the hash of the level's records. gen_mode_levels.py puts
# the rows in order by these figures and writes them to docs/LEVELS.md.
#
#   tools/solve_mode_levels.py LEVELFILE [--jobs N] [MODE:LEVEL ...]
import argparse
import hashlib
import json
import os
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "tools/mode_levels_solved.jsonl")
MODES = {"boom": 1, "rescue": 2, "survival": 3}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("levels", help="level file holding the levels (as gen_mode_levels.py --levels wrote it)")
    parser.add_argument("--jobs", default="4")
    parser.add_argument("items", nargs="*", help="MODE:LEVEL (default: every level of the three modes in the file)")
    args = parser.parse_args()
    lines = {}
    with open(args.levels) as f:
        for l in f:
            if l.strip():
                lines[int(l.split("_", 1)[0])] = l.strip()
    items = args.items or [f"{m}:{k % 1000}" for k in sorted(lines) for m, v in MODES.items() if k // 1000 == v]
    done = set()
    if os.path.exists(OUT):
        with open(OUT) as f:
            done = {json.loads(l)["hash"] for l in f if l.strip()}
    for item in items:
        mode, number = item.split(":")
        records = lines[MODES[mode] * 1000 + int(number)].split("@", 1)[1]
        digest = hashlib.md5(records.encode()).hexdigest()[:10]
        if digest in done:
            continue
        run = subprocess.run([os.path.join(ROOT, "build/ricochet"), "solve", "--levels", args.levels, "--mode", mode,
                              "--level", number, "--jobs", args.jobs, "--json", "--max-shots", "1", "--step", "1",
                              "--throw-step", "0.8"], capture_output=True, text=True)
        result = json.loads(run.stdout.strip().splitlines()[-1])
        result["hash"] = digest
        with open(OUT, "a") as f:
            f.write(json.dumps(result) + "\n")
        done.add(digest)


if __name__ == "__main__":
    main()
