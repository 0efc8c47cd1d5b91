#!/usr/bin/env python3
# Writes the BOOM, RESCUE and SURVIVAL levels into assets/Data/LevelDataA.txt (and their
# scripted solutions into tests/data/level_solutions.txt): each level below is a few motif
# calls from tools/level_kit.py with the idea it teaches and the shots that win it with three
# stars. Levels of other modes and the hand-made lines of these modes not listed here stay
# as they are.
#
#   tools/gen_mode_levels.py [--levels FILE] [--solutions FILE] [--list]
# --list prints mode, level, solution and idea of each level, tab-separated.
import argparse
import hashlib
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(__file__))
from level_kit import *  # noqa: E402,F401,F403

ROWS = {"boom": [3, 2, 1], "rescue": [1, 0, 3], "survival": [2, 3, 0]}  # themes of the level-select rows
SETTING = {"boom": "bombLineInfo", "rescue": "rescueLineInfo", "survival": "survivalLineInfo"}
PER_ROW = 16
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MODES = {"boom": 1, "rescue": 2, "survival": 3}
import mode_levels_boom  # noqa: E402,F401
import mode_levels_rescue  # noqa: E402,F401
import mode_levels_survival  # noqa: E402,F401


# Hand-made levels kept as they are but for their extra bullets, so that their solutions (the
# fewest shots) leave three: mode, number, extra bullets, solution, idea.
MENDED = [
    ("boom", 1, 1, "throw 0 6.5", "an enemy behind a low wall: lob over it"),
    ("boom", 2, 2, "throw -2.5 6; wait 2.5; throw 2.5 7", "two enemies apart, boxes between them"),
    ("boom", 3, 1, "throw 0 4", "one enemy in the open"),
    ("boom", 4, 1, "throw 0 6", "a wall before the enemy: over it"),
    ("boom", 5, 1, "throw 0 5", "two enemies side by side: one blast"),
    ("boom", 6, 1, "throw -3 6", "an enemy and, behind a post, a hostage"),
    ("boom", 7, 1, "throw 0 3", "two bombs leading to two enemies"),
    ("boom", 8, 1, "throw -2 2.2", "a wall too high to lob over, a button before it"),
    ("rescue", 1, 1, "shoot 1.2 6", "an enemy beside the hostage"),
    ("rescue", 2, 2, "shoot -1.8 7; shoot 1.8 7", "the hostage between two enemies, a post in front"),
    ("survival", 1, 2, "shoot -2 7; shoot 2 7", "two enemies"),
    ("survival", 2, 1, "shoot 0 8", "a bomb between two sheltered enemies"),
]


# Levels that keep their number when a row is put in order: a tutorial card shows there.
PINNED = {("boom", 15), ("rescue", 5), ("rescue", 8), ("survival", 3)}
FIGURES = os.path.join(ROOT, "tools/mode_levels_solved.jsonl")


def content_hash(records):
    return records_hash(records)


def read_figures(path):
    """The solver's results (`ricochet solve --json` lines with the level's content hash)."""
    figures = {}
    if os.path.exists(path):
        with open(path) as f:
            for l in f:
                if l.strip():
                    r = json.loads(l)
                    figures[r["hash"]] = r
                    figures[f"{r['mode']}-{r['level']}"] = r
    return figures


def in_order(figures):
    """Puts the made levels of each row in order of difficulty: fewer shots first, then the
    share of single shots that win, highest (easiest) first; pinned levels stay."""
    rows = {}
    for i, (m, n, extra, records, idea, script) in enumerate(LEVELS):
        if (m, n) not in PINNED:
            rows.setdefault((m, (n - 1) // PER_ROW), []).append(i)
    order = list(LEVELS)
    for members in rows.values():
        numbers = sorted(LEVELS[i][1] for i in members)
        def ease(i):
            m, n, extra, records, idea, script = LEVELS[i]
            figure = figures.get(content_hash(records), {}).get("difficulty", 0.5)
            return (extra, -figure, n)
        for number, i in zip(numbers, sorted(members, key=ease)):
            m, n, extra, records, idea, script = LEVELS[i]
            order[i] = (m, number, extra, records, idea, script)
    LEVELS[:] = order


def key_of(mode, number):
    return MODES[mode] * 1000 + number


def all_levels():
    """(mode, number, script, idea) of every level of these modes, made or mended, in key order."""
    rows = [(m, n, script, idea) for m, n, _, _, idea, script in LEVELS]
    rows += [(m, n, script, idea) for m, n, _, script, idea in MENDED]
    return sorted(rows, key=lambda r: key_of(r[0], r[1]))


def shipped(rows):
    """Keeps the levels of the first `rows` rows of each mode."""
    LEVELS[:] = [l for l in LEVELS if l[1] <= rows * PER_ROW]


def write_rows(path, rows):
    """Sets the level-select rows of these modes in the scene settings, one theme a row."""
    with open(path) as f:
        text = f.read()
    for mode, setting in SETTING.items():
        themes = ", ".join(f'{{ "themeIndex": {t} }}' for t in ROWS[mode][:rows])
        text, n = re.subn(rf'"{setting}": \[[^\]]*\]', f'"{setting}": [{themes}]', text)
        if n != 1:
            sys.exit(f"{path}: no single {setting}")
    with open(path, "w") as f:
        f.write(text)


def write_levels(path):
    with open(path) as f:
        lines = [l for l in f.read().splitlines() if l.strip()]
    made = {key_of(m, n): line(key_of(m, n), extra, records) for m, n, extra, records, _, _ in LEVELS}
    mended = {key_of(m, n): extra for m, n, extra, _, _ in MENDED}
    kept = []
    for l in lines:
        header, rest = l.split("@", 1)
        key = int(header.split("_")[0])
        if key in made:
            continue
        kept.append(f"{key}_{mended[key]}@{rest}" if key in mended else l)
    out = []
    for mode_value in range(0, 5):
        out += [l for l in kept if int(l.split("_")[0]) // 1000 == mode_value]
        out += [made[k] for k in sorted(made) if k // 1000 == mode_value]
    out += [l for l in kept if int(l.split("_")[0]) // 1000 >= 5]
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def write_solutions(path):
    """Replaces the lines of these modes in the solution table, keeping the others in place."""
    with open(path) as f:
        lines = f.read().splitlines()
    ours = [f"{m} {n} 3 {script}" for m, n, script, _ in all_levels()]
    out, placed = [], False
    for l in lines:
        if l.split(" ", 1)[0] in MODES:
            if not placed:
                out += ours
                placed = True
            continue
        if not placed and l.startswith("mission "):
            out += ours
            placed = True
        out.append(l)
    if not placed:
        out += ours
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


THEMES = ["Warehouse", "Rooftops", "Docks", "Snowfield"]
DOCS_BEGIN, DOCS_END = "<!-- mode levels: begin (tools/gen_mode_levels.py) -->", "<!-- mode levels: end -->"


def docs_section(figures):
    out = [DOCS_BEGIN, "", "## BOOM, RESCUE and SURVIVAL levels", "",
           "Written by `tools/gen_mode_levels.py` from the motifs of `tools/mode_levels_boom.py`, `…_rescue.py` and",
           "`…_survival.py` (records from `tools/level_kit.py`): each motif is a small idea built at three strengths,",
           "one per row, and each row is put in order of difficulty by the solver's figure (fewer shots first,",
           "then the share of single shots that win, highest first). A level gives as many extra bullets as its",
           "solution fires, so the solution leaves three. Levels 1–8 of BOOM and 1–2 of RESCUE and SURVIVAL are",
           "the hand-made ones, kept but for their extra bullets. \"Single shots that win\" is `ricochet solve",
           "--max-shots 1 --step 1 --throw-step 0.8 --json`'s `difficulty`: the share of the first pass's",
           "evenly spread shots (throws) that win at once; 0% where the level needs more than one. The",
           "solutions are the lines of `tests/data/level_solutions.txt`; where a motif's own shots do not win,",
           "the solver's do (`tools/solve_mode_levels.py --find`, kept in `tools/mode_levels_solutions.json`).",
           "After a motif changes: write the levels to a scratch file, prove them (`tools/prove_mode_levels.sh",
           "FILE OUT` plays each solution and draws it), measure the changed ones (`tools/solve_mode_levels.py",
           "FILE`) and write again; a level that moves within its row moves the wrong shots of",
           "`tests/game/level_solutions_test.cpp` that name it.", ""]
    names = {"boom": "BOOM", "rescue": "RESCUE", "survival": "SURVIVAL"}
    made = {(m, n): records for m, n, _, records, _, _ in LEVELS}
    for mode in MODES:
        out += [f"### {names[mode]}", "", "| Level | Row | What it teaches | Solution | Shots | Single shots that win |",
                "|---|---|---|---|---|---|"]
        for m, n, script, idea in all_levels():
            if m != mode:
                continue
            row = (n - 1) // PER_ROW
            shots = len(re.findall(r"\b(shoot|throw)\b", script))
            figure = ""
            if (m, n) in made:
                r = figures.get(content_hash(made[(m, n)]))
                if r is not None:
                    figure = f"{100 * r.get('difficulty', 0):.1f}%"
            else:
                r = figures.get(f"{m}-{n}")
                if r is not None:
                    figure = f"{100 * r.get('difficulty', 0):.1f}%"
            out.append(f"| {names[mode].capitalize()} {n} | {row + 1} {THEMES[ROWS[mode][row]]} | {idea} | `{script}` | "
                       f"{shots} | {figure} |")
        out.append("")
    out.append(DOCS_END)
    return "\n".join(out)


def write_docs(path, figures):
    with open(path) as f:
        text = f.read()
    section = docs_section(figures)
    if DOCS_BEGIN in text:
        a = text.index(DOCS_BEGIN)
        b = text.index(DOCS_END) + len(DOCS_END)
        text = text[:a] + section + text[b:]
    else:
        a = text.index("## Making a level")
        text = text[:a] + section + "\n\n" + text[a:]
    with open(path, "w") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--levels", default=os.path.join(ROOT, "assets/Data/LevelDataA.txt"))
    parser.add_argument("--solutions", default=os.path.join(ROOT, "tests/data/level_solutions.txt"))
    parser.add_argument("--scene", default=os.path.join(ROOT, "assets/Scenes/Game.json"))
    parser.add_argument("--docs", default=os.path.join(ROOT, "docs/LEVELS.md"))
    parser.add_argument("--rows", type=int, default=3, help="level-select rows of each mode to ship")
    parser.add_argument("--list", action="store_true", help="print mode, level, stars and script of each level")
    args = parser.parse_args()
    seen = set()
    for m, n, *_ in LEVELS:
        if (m, n) in seen:
            sys.exit(f"{m} {n} is defined twice")
        seen.add((m, n))
    figures = read_figures(FIGURES)
    in_order(figures)
    shipped(args.rows)
    if args.list:
        for m, n, script, idea in all_levels():
            print(f"{m}\t{n}\t{script}\t{idea}")
        return
    write_levels(args.levels)
    if args.scene:
        write_rows(args.scene, args.rows)
    if args.solutions:
        write_solutions(args.solutions)
    if args.docs:
        write_docs(args.docs, figures)


if __name__ == "__main__":
    main()
