#!/usr/bin/env bash
# Checks that every source of the project compiles with clang as well as GCC (the fuzz
# build uses clang). Each entry of the GCC build's compile database is parsed again by
# clang++ with the same flags, syntax only, in parallel; prints the errors and fails on any.
set -euo pipefail
cd "$(dirname "$0")/.."
db=build/compile_commands.json
[ -f "$db" ] || { echo "clang-check: no $db; build first (scripts/build.sh)" >&2; exit 2; }
clangxx=$(command -v clang++ || true)
[ -n "$clangxx" ] || { echo "clang-check: clang++ is missing (scripts/install-deps.sh installs it)" >&2; exit 2; }
python3 - "$db" "$clangxx" "${JOBS:-$(nproc)}" <<'PY'
import json, shlex, subprocess, sys
from concurrent.futures import ThreadPoolExecutor

db, clangxx, jobs = sys.argv[1], sys.argv[2], int(sys.argv[3])
entries = [e for e in json.load(open(db)) if e["file"].endswith(".cpp") and "/build" not in e["file"]]

def check(entry):
    args = entry.get("arguments") or shlex.split(entry["command"])
    # Drop the launcher and compiler, the output and dependency files; keep the flags.
    args = [a for a in args if a != "ccache"]
    flags, skip = [], False
    for a in args[1:]:
        if skip:
            skip = False
            continue
        if a in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if a in ("-c", "-MD", "-MMD") or a == entry["file"]:
            continue
        flags.append(a)
    done = subprocess.run([clangxx, *flags, "-fsyntax-only", "-Wno-everything", entry["file"]],
                          cwd=entry["directory"], capture_output=True, text=True)
    return entry["file"], done.returncode, done.stderr

failed = 0
with ThreadPoolExecutor(jobs) as pool:
    for file, code, errors in pool.map(check, entries):
        if code != 0:
            failed += 1
            sys.stderr.write(errors)
print(f"clang-check: {len(entries) - failed} of {len(entries)} sources compile with {clangxx}")
sys.exit(1 if failed else 0)
PY
