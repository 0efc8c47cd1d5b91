#!/usr/bin/env python3
# Measures the levels of tools/gen_mode_levels.py with the solver: for each level whose records
# changed since the last measure, `ricochet solve --max-shots 1 --step 1 --throw-step 0.8 --json`
# (the first pass's share of single shots that win, and whether one shot does), appended to
# tools/mode_levels_solved.jsonl with the hash of the level's records. gen_mode_levels.py puts
# the rows in order by these figures and writes them to docs/LEVELS.md.
#
# With --find, searches up to three shots instead (`--max-shots 3 --step 1 --throw-step 0.8
# --beam 4`) and keeps a winning script in tools/mode_levels_solutions.json, which the
# generator takes over the motif's own solution.
#
#   tools/solve_mode_levels.py LEVELFILE [--jobs N] [--find] [--ricochet BIN] [MODE:LEVEL ...]
import argparse
import hashlib
import json
import os
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "tools/mode_levels_solved.jsonl")
FOUND = os.path.join(ROOT, "tools/mode_levels_solutions.json")
MODES = {"boom": 1, "rescue": 2, "survival": 3}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("levels", help="level file holding the levels (as gen_mode_levels.py --levels wrote it)")
    parser.add_argument("--jobs", default="4")
    parser.add_argument("--find", action="store_true")
    parser.add_argument("--ricochet", default=os.path.join(ROOT, "build/ricochet"))
    parser.add_argument("items", nargs="*", help="MODE:LEVEL (default: every level of the three modes in the file)")
    args = parser.parse_intermixed_args()
    lines = {}
    with open(args.levels) as f:
        for l in f:
            if l.strip():
                lines[int(l.split("_", 1)[0])] = l.strip()
    items = args.items or [f"{m}:{k % 1000}" for k in sorted(lines) for m, v in MODES.items() if k // 1000 == v]
    done = set()
    if os.path.exists(OUT) and not args.find:
        with open(OUT) as f:
            done = {json.loads(l)["hash"] for l in f if l.strip()}
    found = {}
    if os.path.exists(FOUND):
        with open(FOUND) as f:
            found = json.load(f)
    search = ["--max-shots", "3", "--step", "1", "--throw-step", "0.8", "--beam", "4"] if args.find else \
        ["--max-shots", "1", "--step", "1", "--throw-step", "0.8"]
    for item in items:
        mode, number = item.split(":")
        records = lines[MODES[mode] * 1000 + int(number)].split("@", 1)[1]
        digest = hashlib.md5(records.encode()).hexdigest()[:10]
        if digest in done or (args.find and digest in found):
            continue
        run = subprocess.run([args.ricochet, "solve", "--levels", args.levels, "--mode", mode, "--level", number,
                              "--jobs", args.jobs, "--json"] + search, capture_output=True, text=True)
        try:
            result = json.loads(run.stdout.strip().splitlines()[-1])
        except (IndexError, ValueError):
            print(f"{item}: the solver gave no result", flush=True)
            continue
        result["hash"] = digest
        print(f"{item}: {json.dumps(result)}", flush=True)
        if args.find:
            if result.get("winnable"):
                found[digest] = result["script"]
                with open(FOUND, "w") as f:
                    json.dump(found, f, indent=1, sort_keys=True)
        else:
            with open(OUT, "a") as f:
                f.write(json.dumps(result) + "\n")
            done.add(digest)

if __name__ == "__main__":
    main()
