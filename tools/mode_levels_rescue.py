# RESCUE levels: every level has hostages. A bullet goes on through the enemies it kills and
# keeps bouncing until its sixth bounce, and a hostage it meets on the way loses the level,
# even after the last enemy fell: the whole path has to miss them. Each motif is built at
# three strengths (d = 0, 1, 2), one per row of the level select.
from level_kit import *  # noqa: F401,F403

R = "rescue"


def right_mirror(x, z):
    """The aim point that reaches (x, z) off the inside of the right wall."""
    return 9.6 - x, z


def beside_line(d):
    recs = arena() + [enemy(0, 6), hostage(1.4, 9.4)]
    script = aim_at(0, 6)
    if d >= 1:
        recs += [hostage(-1.4, 9.4), enemy(-2.6, 4.6)]
        script = aim_at(0, 6) + "; " + aim_at(-2.6, 4.6)
    if d >= 2:
        recs += [hostage(0, 1.6), wall(-1.2, 3.2, 1.2, 0.4)]
    return recs, script, "the hostage stands beside the line: a straight shot passes him"


def behind_enemy(d):
    recs = arena() + [enemy(0, 6), hostage(0, 8.6), wall(0, 10.2, 3.0, 0.4)]
    script = aim_right(0, 6)
    if d >= 1:
        recs += [hostage(2.6, 8.6)]
    if d >= 2:
        recs += [hostage(-2.6, 8.6), enemy(-3.6, 6.6)]
        script = aim_left(0, 6) + "; " + aim_at(-3.6, 6.6)
    return recs, script, "a hostage right behind the enemy: shoot him from the side"


def shield_hostage(d):
    recs = arena() + [hostage(0, 4.4), enemy(0, 7.8), wall(0, 9.4, 2.4, 0.4)]
    script = aim_right(0, 7.8)
    if d >= 1:
        recs += [hostage(-3.0, 7.8), wall(2.8, 5.4, 0.4, 2.4)]
        script = aim_left(0, 7.8)
    if d >= 2:
        recs += [hostage(0, 11.0)]
    return recs, script, "the hostage covers the enemy: go round him off the wall"


def pane_guard(d):
    recs = arena() + [glass(0, 5.0, 2.0), enemy(0, 6.6), hostage(-2.6, 3.4)]
    script = aim_at(0.3, 5) + "; wait 0.8; " + aim_at(0, 6.6)
    if d >= 1:
        recs += [hostage(2.6, 3.4), wall(0, 8.4, 3, 0.4)]
    if d >= 2:
        recs += [glass(0, 7.6, 1.6), hostage(0, 10.4)]
        script = aim_at(0.3, 5) + "; wait 0.8; " + aim_at(0, 6.6) + "; wait 0.8; " + aim_at(0.2, 7.6)
    return recs, script, "the pane throws the first bullet back: break it where no hostage stands"


def bomb_far(d):
    recs = arena() + bomb_on_block(0, 8.4) + [enemy(-1.4, 9.6), enemy(1.4, 9.6), hostage(-3.8, 5.0), hostage(3.8, 5.0)]
    script = aim_at(0, 8.4)
    if d >= 1:
        recs += [hostage(0, 4.4), wall(0, 5.0, 1.6, 0.4)]
        script = aim_right(0, 8.4)
    if d >= 2:
        recs += bomb_on_block(3.4, 2.6) + [hostage(-3.6, 8.4)]
    return recs, script, "a bomb among the enemies, the hostages out of its reach"


def bomb_near_hostage(d):
    recs = arena() + bomb_on_block(-2.6, 6.4) + [hostage(-3.8, 8.0), enemy(2.0, 6.0), enemy(3.0, 11.0)]
    script = aim_at(2.0, 6.0)
    if d >= 1:
        recs += bomb_on_block(0.6, 9.8) + [hostage(1.6, 11.2)]
    if d >= 2:
        recs += [enemy(-0.6, 4.0), glass(1.4, 5.5, 1.2)]
    return recs, script, "the bomb stands by a hostage: leave it alone"


def box_push(d):
    recs = arena() + [wall(-1.6, 6.6, 2.0, 0.4), wall(1.6, 6.6, 2.0, 0.4), box(0, 6.6, mass=0.03),
                      box(0, 6.6, y=1.5, mass=0.03), enemy(0, 8.0),
                      hostage(-2.6, 8.4), hostage(2.6, 8.4)]
    script = aim_at(0, 6.6)
    if d >= 1:
        recs += [wall(0, 9.4, 2.4, 0.4, 1.0), hostage(0, 10.6)]
    if d >= 2:
        recs += [hostage(-3.8, 5.0), enemy(3.6, 4.6)]
        script = aim_at(0, 6.6) + "; " + aim_at(3.6, 4.6)
    return recs, script, "push the box into the enemy: the bullet bounces off the box and shoves it"


def trolley_run(d):
    recs = arena() + [trolley(0, 1.8), enemy(0, 7.2), hostage(-1.4, 7.2), hostage(1.4, 7.2),
                      wall(-0.9, 4.6, 0.4, 3.0), wall(0.9, 4.6, 0.4, 3.0)]
    script = aim_at(0, 1.8)
    if d >= 1:
        recs += [wall(0, 8.8, 3.0, 0.4), hostage(0, 11.2)]
    if d >= 2:
        recs += [trolley(3.4, 1.8), enemy(3.4, 9.6), hostage(2.2, 9.6), wall(2.5, 5.6, 0.4, 5.0)]
        script = aim_at(0, 1.8) + "; " + aim_at(3.4, 1.8)
    return recs, script, "the trolley runs the enemy down between the hostages"


def swinging_plank(d):
    recs = arena() + [hinge(0, 4.0), enemy(0, 4.9), hostage(-1.6, 6.8), hostage(1.6, 6.8),
                      wall(-1.6, 4.6, 2.0, 0.4), wall(1.6, 4.6, 2.0, 0.4)]
    script = aim_at(0, 4)
    if d >= 1:
        recs += [hostage(0, 8.8)]
    if d >= 2:
        recs += [hinge(-3.6, 7.0), enemy(-3.6, 7.9), wall(-3.6, 9.4, 1.6, 0.4)]
        script = aim_at(0, 4) + "; " + aim_at(-3.6, 7.0)
    return recs, script, "a plank on a hinge knocks the enemy down"


def rope_drop(d):
    recs = arena() + [rope(0, 7.2, "6;" + bomb_record(0, 7.2, y=1.2), 1.2), enemy(-1.2, 8.4), enemy(1.2, 8.4),
                      hostage(-3.8, 4.2), hostage(3.8, 4.2)]
    script = aim_at(0, 7.2)
    if d >= 1:
        recs += [wall(0, 5.6, 2.4, 0.4), hostage(0, 3.8)]
        script = aim_right(0, 7.2)
    if d >= 2:
        recs += [hostage(0, 11.4)]
    return recs, script, "the bomb hanging on a rope above the enemies"


def button_blast(d):
    recs = arena() + [button(-3.4, 3.6, ["6;" + bomb_record(2.4, 9.4, y=1.2)]), wall(2.4, 9.4, 0.8, 0.8, 0.8),
                      enemy(1.4, 10.6), enemy(3.4, 10.6), wall(2.4, 7.4, 4.8, 0.4), hostage(-2.8, 9.8)]
    script = aim_at(-3.4, 3.6)
    if d >= 1:
        recs += [hostage(-1.4, 7.0)]
    if d >= 2:
        recs += [hostage(-3.8, 1.4)]
    return recs, script, "a button far from the hostages sets the bomb off"


def belt_box(d):
    recs = arena() + [button(-3.4, 2.6, ["15;" + belt_fields(0.6, 6.2, 90)]), box(-1.8, 6.2, 0.8),
                      enemy(3.8, 6.2), wall(1.6, 5.0, 6.4, 0.4), wall(1.6, 7.4, 6.4, 0.4), hostage(0, 9.2)]
    script = aim_at(-3.4, 2.6)
    if d >= 1:
        recs += [hostage(-3.0, 8.4)]
    if d >= 2:
        recs += [hostage(3.8, 9.6), hostage(0.4, 3.2)]
    return recs, script, "the button starts the belt: the box rides into the enemy"


def sliding_shield(d):
    kinds = [(LINE, PINGPONG), (RIGIDBODY_LINE, PINGPONG), (LINE, LOOP)]
    kind, wrap = kinds[d]
    recs = arena() + [mover(-2.4, 5.2, 2.4, 5.2, 2.4, 0.4, seconds=2.0, wrap=wrap, kind=kind),
                      enemy(0, 8.0), hostage(-2.4, 9.6), hostage(2.4, 9.6), wall(0, 10.6, 2.4, 0.4)]
    script = "at 1.8 shoot 0 8"
    if d >= 2:
        recs += [enemy(-3.6, 7.0)]
        script += "; " + aim_at(-3.6, 7.0)
    return recs, script, "a shield slides before the enemy, hostages behind him: wait for the gap"


def circling_guard(d):
    kind = [ROTATE_SELF, NOT_ROTATE_SELF, ROTATE_SELF][d]
    recs = arena() + [orbit(0, 7.6, 1.5, 1.2, 0.4, seconds=3.0, kind=kind), enemy(0, 7.6),
                      hostage(-2.4, 7.6), hostage(2.4, 7.6)]
    if d >= 1:
        recs += [hostage(0, 10.4)]
    script = "at 0.6 shoot 0 7.6"
    if d >= 2:
        recs += [enemy(-3.6, 10.6)]
        script += "; " + aim_at(-3.6, 10.6)
    return recs, script, "a block circles the enemy: shoot through the gap"


def key_holder(d):
    recs = arena() + [enemy(1.6, 8.4, key=True), hostage(0, 8.4), hostage(3.2, 8.4), wall(1.6, 10, 4.4, 0.4)]
    script = aim_at(1.6, 8.4)
    if d >= 1:
        recs += [hostage(0.6, 4.0)]
    if d >= 2:
        recs += [enemy(-3.4, 6.4), hostage(-3.4, 8.6)]
        script = aim_at(1.6, 8.4) + "; " + aim_at(-3.4, 6.4)
    return recs, script, "the enemy with the key stands among hostages"


def crowd(d):
    recs = arena() + [enemy(-2.4, 7.0), enemy(2.4, 7.0), hostage(0, 7.0), hostage(-1.0, 10.6), hostage(1.0, 10.6),
                      wall(0, 9.0, 2.0, 0.4)]
    script = aim_at(-2.4, 7) + "; " + aim_at(2.4, 7)
    if d >= 1:
        recs += [hostage(-1.2, 4.6), hostage(1.2, 4.6)]
    if d >= 2:
        recs += [hostage(-3.8, 9.0), enemy(1.6, 0.8)]
        script += "; " + aim_at(1.6, 0.8)
    return recs, script, "a crowd of hostages: find the clean lines"


ROW1 = [beside_line, behind_enemy, box_push, shield_hostage, bomb_far, pane_guard, bomb_near_hostage,
        trolley_run, swinging_plank, rope_drop, button_blast, belt_box, sliding_shield, key_holder]
ROW23 = [beside_line, behind_enemy, shield_hostage, box_push, pane_guard, bomb_far, bomb_near_hostage, trolley_run,
         swinging_plank, rope_drop, button_blast, belt_box, sliding_shield, circling_guard, key_holder, crowd]

motif_rows(R, ROW1, ROW23, 3)
