# BOOM levels: the thrower lobs a projectile that bursts two seconds after the throw; its blast
# (radius 3) goes through walls and sets off bombs, pushes boxes and trolleys and plays toys.
# Each motif below is built at three strengths (d = 0, 1, 2), one per row of the level select
# (row 1 holds the hand-made levels 1 to 8 and the simplest motifs).
from level_kit import *  # noqa: F401,F403

B = "boom"


def high_wall(z, x0=-4.8, x1=4.8, h=4.0):
    """A wall too high to lob over, from x0 to x1 at z."""
    return wall((x0 + x1) / 2, z, x1 - x0, 0.4, h)


def tall_wall_first(d):
    recs = arena() + [high_wall(6.2, -2.5, 2.5), enemy(0, 7.6)]
    if d >= 1:
        recs += [hostage(-3.6, 4.6), hostage(3.6, 4.6)]
    if d >= 2:
        recs += [enemy(-1.8, 8.4), hostage(0, 11)]
    return recs, "throw 0 5.2", "a wall too high to lob over: the blast goes through it" + (
        ", hostages aside" if d else "")


def corner(d):
    recs = arena() + [enemy(3.6, 10.8), hostage(0.2, 10.8), wall(1.8, 9.4, 0.4, 1.2, 1.0)]
    script = "throw 4.2 11.2"
    if d >= 1:
        recs += [enemy(-3.6, 10.8), hostage(-1.6, 8.2)]
        script = "throw 4.2 11.2; throw -4.2 11.2"
    if d >= 2:
        recs += [hostage(3.6, 7.4), wall(3.6, 8.6, 2.0, 0.4, 1.0)]
    return recs, script, "a hostage near the enemy: burst in the corner beyond him"


def in_a_row(d):
    recs = arena() + [enemy(-2.4, 7), enemy(0, 7.2), enemy(2.4, 7), hostage(0, 11.3), wall(0, 10, 3, 0.4, 1.0)]
    if d >= 1:
        recs += [hostage(-4.2, 4.0), hostage(4.2, 4.0)]
    if d >= 2:
        recs += [enemy(0, 9.6), hostage(-4.2, 9.4), hostage(4.2, 9.4)]
    return recs, "throw 0 6.9", "enemies in a row, hostages round them: one blast in the middle"


def pen_bomb(d):
    recs = arena() + [high_wall(7.2), bomb(0, 8.6), enemy(0, 10.6), enemy(-2.2, 10.8)]
    script = "throw 0 6"
    if d >= 1:
        recs[-3:] = [bomb(-3.6, 8.6), bomb(-1.0, 9.6), enemy(1.8, 10.8), enemy(-1.2, 11.2)]
        recs += [hostage(0, 5.6), hostage(3.0, 5.6)]
        script = "throw -3.6 5.8"
    if d >= 2:
        recs += [bomb(2.2, 9.6), enemy(4.2, 8.4), hostage(-3.6, 2.4)]
    return recs, script, "the enemy behind a high wall is out of reach; the bomb beside him is not"


def bomb_chain(d):
    recs = arena() + [wall(1.2, 5.5, 7.2, 0.4, 4), wall(-2.4, 8.2, 0.4, 5, 4),
                      bomb(-3.8, 4.5), bomb(-3.8, 7.4), bomb(-3.8, 10.2), enemy(-1.6, 11.0), enemy(-1.4, 9.4)]
    if d >= 1:
        recs += [hostage(2.4, 3.2), hostage(-1.2, 1.6)]
    if d >= 2:
        recs += [bomb(-0.6, 10.6), enemy(2.0, 10.8), hostage(1.0, 0.4)]
    return recs, "throw -3.8 2.6", "a chain of bombs carries the blast along the hall"


def trolley_ring(d):
    recs = arena() + [trolley(-3.2, 2), enemy(-3.2, 9), hostage(-4.2, 9.4), hostage(-2.1, 9.4), hostage(-3.2, 10.6),
                      wall(-1.5, 4, 0.4, 4, 1.0)]
    script = "throw -3.2 0.6"
    if d >= 1:
        recs = arena() + [trolley(-2.4, 3.4), enemy(-2.4, 9.4), hostage(-3.5, 9.8), hostage(-1.3, 9.8),
                          hostage(-2.4, 11.0), trolley(2.4, 3.4), enemy(2.4, 9.4), hostage(3.5, 9.8), hostage(1.3, 9.8),
                          hostage(2.4, 11.0)]
        script = "throw 0 0.6"
    if d >= 2:
        recs += [hostage(0, 3.4), hostage(0, -1.6)]
        script = "throw -3.2 0.6; throw 3.2 0.6"
    return recs, script, "hostages round the enemy: the trolley carries the blow"


def button_bombs(d):
    recs = arena() + [high_wall(7.2), button(3.6, 4.6, ["6;" + bomb_record(-2.5, 10.6), "6;" + bomb_record(2.5, 10.6)]),
                      enemy(-2.5, 11.4), enemy(2.5, 11.4)]
    script = "throw 3.6 5.2"
    if d >= 1:
        recs += [toy("HEffectA", 3.6, 2.6), hostage(-1.2, 5.6), hostage(0.6, 5.6)]
    if d >= 2:
        recs += [hostage(-3.8, 3.0), box(2.2, 4.6)]
    return recs, script, "a button nobody points out: bump it to set the bombs off"


def billboard(d):
    recs = arena() + [toy("HBillboardA", -2.6, 8.6), toy("HBillboardA", 2.6, 8.6), enemy(-2.6, 10.4), enemy(2.6, 10.4),
                      hostage(0, 10.8), wall(0, 9.6, 0.4, 2.0, 1.0)]
    if d >= 1:
        recs += [hostage(-4.2, 3.6), hostage(4.2, 3.6)]
    if d >= 2:
        recs += [toy("HDrumA", 0, 6.4), hostage(0, 4.0)]
    return recs, "throw -3.4 11.2; throw 3.4 11.2", "behind the boards: burst in each corner, clear of the hostage"


def box_backstop(d):
    recs = arena() + [box(-0.6, 10.2), box(0.6, 10.2), box(0, 10.2, y=1.5), enemy(0, 9.0),
                      hostage(-3.4, 11.0), hostage(3.4, 11.0)]
    if d >= 1:
        recs += [hostage(-3.6, 6.6), hostage(3.6, 6.6)]
    if d >= 2:
        recs += [hostage(0, 4.6), toy("HDrumA", -2.2, 8.6)]
    return recs, "throw 0 8.4", "land short: the projectile rolls on to the boxes by the enemy"


def rope_bomb(d):
    recs = arena() + [high_wall(7.0), rope(0, 7.8, "6;" + bomb_record(0, 7.8, y=2.2), 2.2), enemy(-1.2, 10.2), enemy(1.2, 10.4)]
    script = "throw 0 6.4"
    if d >= 1:
        recs += [hostage(-2.6, 4.4), hostage(2.6, 4.4)]
    if d >= 2:
        recs[-1] = hostage(1.6, 3.2)
        recs += [rope(3.6, 7.8, "6;" + bomb_record(3.6, 7.8, y=2.2), 2.2), enemy(3.8, 10.6), hostage(-3.6, 9.8)]
        script = "throw 0 6.4; throw 3.6 6.4"
    return recs, script, "a bomb hanging on a rope behind the wall"


def gap_mover(d):
    kinds = [(LINE, PINGPONG), (RIGIDBODY_LINE, PINGPONG), (LINE, LOOP)]
    kind, wrap = kinds[d]
    recs = arena() + [high_wall(7.0, -4.8, -1.0), high_wall(7.0, 1.0, 4.8),
                      mover(0, 6.4, 3.6, 6.4, 2.2, 0.4, h=4.0, seconds=1.5, wrap=wrap, kind=kind),
                      enemy(0, 11), hostage(-1.6, 5.6), hostage(1.6, 5.6)]
    if d >= 1:
        recs += [enemy(-2.6, 11.2)]
    return recs, "at 0.2 throw 0 9", "a shutter slides across the gap: throw while it is open"


def keep_off_bomb(d):
    recs = arena() + [enemy(2.6, 8.0), bomb(-1.6, 8.0), hostage(-3.2, 9.8), wall(0.8, 9.4, 0.4, 2.0, 1.0),
                      wall(2.6, 9.0, 2.4, 0.4, 1.0)]
    script = "throw 2.6 8.2"
    if d >= 1:
        recs += [enemy(-3.8, 4.2), bomb(-0.6, 4.6), hostage(1.2, 3.4)]
        script += "; throw -4.2 3.4"
    if d >= 2:
        recs += [toy("HEffectA", 3.8, 10.8), hostage(4.2, 4.4)]
    return recs, script, "a bomb stands by a hostage: keep your blast off it"


def door_button(d):
    door = mover_fields(0, 7.0, 3.0, 7.0, 2.4, 0.4, h=4.0, seconds=1.0, wrap=CLAMP, kind=LINE, ident=1)
    recs = arena() + [high_wall(7.0, -4.8, -1.2), high_wall(7.0, 1.2, 4.8), button(-3.4, 4.6, ["9;" + door]),
                      enemy(0, 11), enemy(-1.8, 11.2), hostage(0.8, 5.4), hostage(2.4, 5.4)]
    if d >= 1:
        recs += [hostage(3.2, 4.0)]
    if d >= 2:
        recs += [box(-2.2, 4.6), hostage(3.6, 11)]
    return recs, "throw -3.4 5.2; wait 2.5; throw -0.6 10.4", "a button opens the door for the second throw"


def glass_screen(d):
    panes = [glass(x, 5.0, 1.2, 1, h=2.0) for x in (-4.2, -3.0, -1.8, -0.6, 0.6, 1.8, 3.0, 4.2)]
    recs = arena() + panes + [enemy(0, 10.2)]
    if d >= 1:
        recs += [hostage(-3.0, 9.0), hostage(3.0, 9.0)]
    if d >= 2:
        recs = arena() + panes + [enemy(-2.6, 10.4), enemy(2.6, 10.4), hostage(0, 10.8), hostage(-3.4, 6.8), hostage(3.4, 6.8)]
    script = "throw 0 4.2; wait 2.5; throw 0 10" if d < 2 else "throw 0 4.2; wait 2.5; throw -3.8 10.8; wait 2.5; throw 3.8 10.8"
    return recs, script, "a high glass screen: break it first, then throw through"


def two_groups(d):
    recs = arena() + [enemy(-3.4, 10.4), enemy(-2.6, 11.2), enemy(3.4, 4.2), enemy(3.8, 3.2), hostage(0, 7.4)]
    if d >= 1:
        recs += [hostage(-3.6, 6.8), hostage(0.4, 3.2)]
    if d >= 2:
        recs += [hostage(3.8, 7.8), hostage(0, 11.2), enemy(-3.8, 1.0)]
    script = "throw -3.6 11.2; wait 2.5; throw 4.2 3.4" + ("; wait 2.5; throw -4.2 0.6" if d >= 2 else "")
    return recs, script, "two groups far apart with hostages between: one throw each"


def key_enemy(d):
    recs = arena() + [enemy(0, 9.6, key=True), wall(0, 8.0, 3.0, 0.4, 1.2), hostage(-3.6, 9.8), hostage(3.6, 9.8)]
    if d >= 1:
        recs += [high_wall(6.2, -4.8, -1.6), high_wall(6.2, 1.6, 4.8)]
    if d >= 2:
        recs += [hostage(0, 5.8), enemy(-3.6, 4.0)]
    return recs, "throw 0 10.6" if d < 2 else "throw 0 10.6; wait 2.5; throw -4.2 3.6", "the enemy holds a key: take it without a hostage hurt"


ROW1 = [tall_wall_first, corner, in_a_row, pen_bomb, bomb_chain, trolley_ring, button_bombs, key_enemy]
ROW23 = [tall_wall_first, corner, in_a_row, pen_bomb, billboard, box_backstop, rope_bomb, key_enemy,
         bomb_chain, trolley_ring, button_bombs, glass_screen, gap_mover, keep_off_bomb, two_groups, door_button]

motif_rows(B, ROW1, ROW23, 9)
