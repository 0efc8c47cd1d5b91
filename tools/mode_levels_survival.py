# SURVIVAL levels: the shooter can be killed by its own bullet coming back, by a blast within
# reach and by a hard knock. A square hit on a wall, a pane or a box sends the bullet straight
# back; a bomb near the shooter must stay whole. Each motif is built at three strengths
# (d = 0, 1, 2), one per row of the level select.
from level_kit import *  # noqa: F401,F403

S = "survival"


def box_not_back(d):
    recs = arena() + [wall(-1.5, 6.0, 1.8, 0.4), wall(1.5, 6.0, 1.8, 0.4), box(0, 6.0, mass=0.03),
                      box(0, 6.0, y=1.5, mass=0.03), enemy(0, 7.4)]
    if d >= 1:
        recs += [wall(0, 9.0, 4.0, 0.4)]
    if d >= 2:
        recs += [enemy(-3.6, 9.6), wall(-3.6, 8.4, 2.0, 0.4)]
    script = aim_at(0.3, 5.6) + ("; " + aim_right(-3.6, 9.6) if d >= 2 else "")
    return recs, script, "a square hit on the box comes straight back: strike its face aslant"


def wall_behind(d):
    recs = arena() + [enemy(0, 6.4), wall(0, 7.6, 3.0, 0.4)]
    script = aim_right(0, 6.4)
    if d >= 1:
        recs += [enemy(-2.4, 4.8), wall(-2.4, 6.0, 2.0, 0.4)]
        script += "; " + aim_right(-2.4, 4.8)
    if d >= 2:
        recs += [wall(3.0, 2.4, 0.4, 2.4)]
        script = aim_left(0, 6.4) + "; " + aim_at(-2.1, 4.8)
    return recs, script, "a wall behind the enemy throws a straight shot back at you"


def near_bomb(d):
    recs = arena() + bomb_on_block(-2.0, -3.0) + bomb_on_block(0, 8.4) + [enemy(-1.4, 9.8), enemy(1.4, 9.8)]
    script = aim_at(0, 8.4)
    if d >= 1:
        recs += bomb_on_block(2.0, -3.0) + [wall(0, 4.0, 2.4, 0.4)]
        script = aim_right(0, 8.4)
    if d >= 2:
        recs += [enemy(-3.8, 4.4)]
        script += "; " + aim_at(-3.8, 4.4)
    return recs, script, "a bomb beside you: its blast reaches you, the far one does not"


def chain_home(d):
    fuse = [(-3.4, 7.0), (-3.4, 4.0), (-2.6, 1.2), (-1.8, -1.4), (-1.0, -2.6)]
    recs = arena() + sum((bomb_on_block(x, z) for x, z in fuse), []) + bomb_on_block(0, 9.8) + \
        [enemy(-2.0, 10.8), enemy(2.0, 10.8), wall(0, 8.4, 1.6, 0.4, 0.6)]
    script = aim_at(0, 9.8)
    if d >= 1:
        recs += [glass(0, 7.4, 1.6)]
        script = aim_at(0.5, 7.4) + "; wait 0.8; " + aim_at(0, 9.8)
    if d >= 2:
        recs += [enemy(3.8, 4.4), hostage(3.8, 7.4)]
        script += "; " + aim_at(3.8, 4.4)
    return recs, script, "the near bombs are a fuse back to you: set off the far one"


def pane_back(d):
    recs = arena() + [glass(0, 4.0, 3.0), enemy(0, 6.8)]
    script = aim_at(1.0, 4.0) + "; wait 0.8; " + aim_right(0, 6.8)
    if d >= 1:
        recs += [wall(0, 8.2, 3.0, 0.4)]
        script = aim_at(1.0, 4.0) + "; wait 0.8; " + aim_right(0, 6.8)
    if d >= 2:
        recs += [glass(-3.2, 6.0, 2.0), enemy(-3.4, 8.4)]
        script += "; wait 0.8; " + aim_at(-2.6, 6.0) + "; wait 0.8; " + aim_at(-3.4, 8.4)
    return recs, script, "a pane throws the first bullet back: break it from aside"


def closed_room(d):
    recs = arena(closed=True) + [enemy(2.6, 8.6)]
    script = aim_at(2.6, 8.6)
    if d >= 1:
        recs += [enemy(-2.6, 8.6), wall(0, 5.0, 1.2, 0.4)]
        script += "; " + aim_at(-2.6, 8.6)
    if d >= 2:
        recs += [wall(-2.4, 2.4, 0.4, 2.0), wall(2.4, 2.4, 0.4, 2.0)]
    return recs, script, "walls all round: the bullet bounces until it is spent, keep it away from you"


def trolley_threat(d):
    recs = arena() + [trolley(0, 2.4)] + bomb_on_block(0, 4.2) + [enemy(-2.4, 8.0), enemy(2.4, 8.0)]
    script = aim_at(-2.4, 8.0) + "; " + aim_at(2.4, 8.0)
    if d >= 1:
        recs += [wall(-2.4, 9.2, 2.0, 0.4), wall(2.4, 9.2, 2.0, 0.4)]
        script = aim_at(-2.2, 8.0) + "; " + aim_at(2.2, 8.0)
    if d >= 2:
        recs += [enemy(0, 10.8)]
        script += "; " + aim_right(0, 10.8)
    return recs, script, "a bomb behind the trolley would send it at you: leave it"


def button_aslant(d):
    recs = arena() + [button(0.8, 3.0, ["6;" + bomb_record(-2.4, 9.4, y=1.2), "6;" + bomb_record(2.4, 9.4, y=1.2)]),
                      wall(-2.4, 9.4, 0.8, 0.8, 0.8), wall(2.4, 9.4, 0.8, 0.8, 0.8), wall(0, 7.6, 9.6, 0.4),
                      enemy(-2.4, 10.8), enemy(2.4, 10.8)]
    script = aim_at(1.0, 3.0)
    if d >= 1:
        recs += [wall(0.6, 1.2, 1.6, 0.4)]
        script = aim_right(0.8, 3.0)
    if d >= 2:
        recs += [enemy(-3.8, 5.0)]
        script += "; " + aim_at(-3.8, 5.0)
    return recs, script, "the button's plate throws a square shot back: press it from aside"


def posts(d):
    recs = arena() + [wall(x, 5.0, 0.6, 0.6) for x in (-3.0, -1.0, 1.0, 3.0)] + [enemy(-2.0, 8.4), enemy(2.0, 8.4)]
    script = aim_at(-2.0, 8.4) + "; " + aim_at(2.0, 8.4)
    if d >= 1:
        recs += [wall(x, 9.6, 0.6, 0.6) for x in (-2.0, 0, 2.0)]
    if d >= 2:
        recs += [enemy(-3.8, 10.6)]
        script += "; " + aim_at(-3.8, 10.6)
    return recs, script, "a row of posts: most lines come back, two do not"


def plank_swing(d):
    recs = arena() + [hinge(0, 4.0), enemy(0, 4.9), wall(-1.6, 4.6, 2.0, 0.4), wall(1.6, 4.6, 2.0, 0.4)]
    script = aim_at(0.25, 4.0)
    if d >= 1:
        recs += [wall(0, 6.8, 3.0, 0.4)]
    if d >= 2:
        recs += [enemy(-3.6, 8.8), wall(-3.6, 10.0, 2.0, 0.4)]
        script += "; " + aim_right(-3.6, 8.8)
    return recs, script, "the plank swings into the enemy; a square hit comes back"


def rope_close(d):
    recs = arena() + [rope(0, 7.0, "6;" + bomb_record(0, 7.0, y=1.2), 1.2), enemy(-1.4, 8.0), enemy(1.4, 8.0),
                      wall(0, 8.6, 4.4, 0.4)]
    script = aim_at(0, 7.0)
    if d >= 1:
        recs += [rope(-2.2, -0.6, "6;" + bomb_record(-2.2, -0.6, y=1.2), 1.2)]
    if d >= 2:
        recs += [rope(2.2, -0.6, "6;" + bomb_record(2.2, -0.6, y=1.2), 1.2), wall(0, 3.2, 1.2, 0.4)]
        script = aim_right(0, 7.0)
    return recs, script, "bombs hang on ropes near you and far off: hit only the far one"


def belt_press(d):
    recs = arena() + [button(-3.4, 2.6, ["15;" + belt_fields(0.6, 6.2, 90)]), box(-1.8, 6.2, 0.8),
                      enemy(3.8, 6.2), wall(1.6, 5.0, 6.4, 0.4), wall(1.6, 7.4, 6.4, 0.4)]
    script = aim_at(-3.25, 2.6)
    if d >= 1:
        recs += [wall(-3.4, 3.6, 1.6, 0.4)]
    if d >= 2:
        recs += [enemy(-2.0, 9.6), wall(-2.0, 10.8, 2.4, 0.4)]
        script += "; " + aim_right(-2.0, 9.6)
    return recs, script, "the button starts the belt; a square hit on the button returns"


def shutter(d):
    kinds = [(LINE, PINGPONG), (RIGIDBODY_LINE, PINGPONG), (LINE, CLAMP)]
    kind, wrap = kinds[d]
    recs = arena() + [mover(-2.4, 5.2, 2.4, 5.2, 2.4, 0.4, seconds=2.0, wrap=wrap, kind=kind), enemy(0, 8.0)]
    if d >= 1:
        recs += [wall(0, 9.2, 2.4, 0.4)]
    return recs, "at 1.8 " + aim_at(0.3, 8.0), "a shutter slides before the enemy and throws bullets back: wait"


def orbiter(d):
    kind = [ROTATE_SELF, NOT_ROTATE_SELF, ROTATE_SELF][d]
    recs = arena() + [orbit(0, 7.6, 1.5, 1.2, 0.4, seconds=3.0, kind=kind), enemy(0, 7.6)]
    if d >= 1:
        recs += [wall(0, 10.0, 3.0, 0.4)]
    if d >= 2:
        recs += [enemy(3.6, 10.4)]
    return recs, "at 0.6 " + aim_at(0.2, 7.6), "a block circles the enemy and bats bullets back"


def key_guard(d):
    recs = arena() + [enemy(0, 8.0, key=True), wall(0, 9.0, 3.0, 0.4), bomb_record(-3.2, -2.0, y=1.2),
                      wall(-3.2, -2.0, 0.8, 0.8, 0.8)]
    script = aim_right(0, 8.0)
    if d >= 1:
        recs += [hostage(-2.2, 8.4)]
    if d >= 2:
        recs += [enemy(3.6, 4.0), bomb_record(3.2, -2.0, y=1.2), wall(3.2, -2.0, 0.8, 0.8, 0.8)]
        script += "; " + aim_at(3.6, 4.0)
    return recs, script, "the enemy with the key stands before a wall, a bomb behind you"


def hostage_survive(d):
    recs = arena() + [enemy(-2.0, 7.0), hostage(0, 8.0), enemy(2.0, 7.0), wall(0, 9.2, 6.0, 0.4)]
    script = aim_at(-2.0, 7.0) + "; " + aim_at(2.0, 7.0)
    if d >= 1:
        recs += bomb_on_block(0, 1.0)
    if d >= 2:
        recs += [enemy(0, 11.0)]
        script += "; " + aim_right(0.4, 11.0)
    return recs, script, "hostages too: keep the bullet off them and off you"


ROW1 = [box_not_back, wall_behind, near_bomb, pane_back, closed_room, button_aslant, posts, plank_swing,
        chain_home, rope_close, trolley_threat, belt_press, shutter, key_guard]
ROW23 = [box_not_back, wall_behind, near_bomb, pane_back, posts, closed_room, button_aslant, plank_swing,
         chain_home, rope_close, trolley_threat, belt_press, shutter, orbiter, key_guard, hostage_survive]

motif_rows(S, ROW1, ROW23, 3)
