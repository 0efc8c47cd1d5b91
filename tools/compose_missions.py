#!/usr/bin/env python3
# Writes the mission lines of tests/data/level_solutions.txt: the script of a mission is the
# solutions of its levels one after another, each moved to the moment its level is on
# screen. That moment is found by playing: the mission is played up to the level before,
# and the next level's actions start a margin after its last kill has been followed by the
# win delay (1 s, 4 s in RESCUE and SURVIVAL) and the transition. Every mission is then
# played whole, and only a win with three stars is written. Run from the repository root:
#
#   python3 tools/compose_missions.py [build/ricochet]
import json
import subprocess
import sys

SOLUTIONS = "tests/data/level_solutions.txt"
SCENE = "assets/Scenes/Game.json"
MODES = ["classic", "boom", "rescue", "survival"]
WIN_DELAY = {"classic": 1.0, "boom": 1.0, "rescue": 4.0, "survival": 4.0}
MARGIN = 2.0  # the transition's cover and the next level's start


def missions():
    scene = json.load(open(SCENE))
    for obj in scene["objects"]:
        for component in obj.get("components", []):
            if "missionInfoList" in component:
                return [m["levelId"] for m in component["missionInfoList"]]
    raise SystemExit("no missionInfoList in " + SCENE)


def solutions():
    table = {}
    for line in open(SOLUTIONS):
        if line.strip() and not line.startswith("#"):
            mode, level, _stars, script = line.rstrip("\n").split(" ", 3)
            table[(mode, int(level))] = script
    return table


def shifted(script, start):
    """The script with its times moved on by `start` seconds: the first action waits for it."""
    actions = [a.strip() for a in script.split(";") if a.strip()]
    out = []
    for i, action in enumerate(actions):
        if action.startswith("at "):
            _, seconds, rest = action.split(" ", 2)
            out.append("at %.2f %s" % (start + float(seconds), rest))
        elif i == 0:
            out.append("at %.2f %s" % (start, action))
        else:
            out.append(action)
    return "; ".join(out)


def play(ricochet, mission, script):
    run = subprocess.run([ricochet, "play", "--headless", "--mode", "mission", "--level", str(mission),
                          "--do", script, "--events", "-"], capture_output=True, text=True)
    lines = [json.loads(line) for line in run.stdout.splitlines() if line.startswith("{")]
    result = next((l for l in lines if "outcome" in l and "event" not in l), None)
    kills = [l["time"] for l in lines if l.get("event") == "kill" and l.get("victim") == "enemy"]
    return result, kills


def compose(ricochet, number, level_ids, table):
    script = ""
    start = 0.0
    for index, key in enumerate(level_ids):
        mode, level = MODES[key // 1000], key % 1000
        part = shifted(table[(mode, level)], start)
        script = part if not script else script + "; " + part
        if index + 1 < len(level_ids):
            _result, kills = play(ricochet, number, script)
            later = [t for t in kills if t >= start]
            if not later:
                raise SystemExit("mission %d: %s %d killed nobody at %.2f" % (number, mode, level, start))
            start = round(max(later) + WIN_DELAY[mode] + MARGIN, 1)
    result, _kills = play(ricochet, number, script)
    return script, result


def main():
    ricochet = sys.argv[1] if len(sys.argv) > 1 else "build/ricochet"
    table = solutions()
    lines = []
    for number, level_ids in enumerate(missions(), start=1):
        script, result = compose(ricochet, number, level_ids, table)
        stars = result.get("stars") if result else None
        print("mission %d %s: %s, %s stars" % (number, level_ids, result and result["outcome"], stars))
        if not result or result["outcome"] != "win" or stars != 3:
            raise SystemExit("mission %d is not won with three stars: %s" % (number, script))
        lines.append("mission %d 3 %s" % (number, script))
    kept = [l for l in open(SOLUTIONS) if not l.startswith("mission ")]
    with open(SOLUTIONS, "w") as f:
        f.write("".join(kept) + "\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
