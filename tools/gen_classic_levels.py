#!/usr/bin/env python3
# Writes CLASSIC levels 15 and up into assets/Data/LevelDataA.txt (the lines of other keys
# stay as they are) from the motifs below, one function a level, each named by what it
# teaches. Run from the repository root:
#
#   python3 tools/gen_classic_levels.py [--upto N] [LEVEL_FILE]
#
# With --upto only the levels up to N are written (the later ones are left out).
# The extra bullets of a level are the shots its plan takes, so that solving it in the
# fewest shots leaves three stars; `ricochet solve` proves each level and its script goes
# into tests/data/level_solutions.txt.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_motifs import Level  # noqa: E402

LEVELS = {}


def level(number, shots, idea):
    """Registers a level builder: its number, the shots its plan takes and what it teaches."""
    def register(build):
        LEVELS[number] = (shots, idea, build)
        return build
    return register


# Row 1, the warehouse: walls, glass, bombs, boxes and hostages.

@level(15, 1, "two enemies in a line: one bullet passes through both")
def _(l):
    l.enemy(0, 4).enemy(0.3, 8.5)
    l.wall(-2.5, 6, 3).wall(2.8, 6, 3)


@level(16, 1, "an enemy tucked behind a wall by the left side: off the right wall")
def _(l):
    l.wall(-2.6, 5.5, 4.4)
    l.enemy(-3.6, 8)
    l.wall(-1.2, 9.5, 0.4, 3.4)


@level(17, 1, "a wall turned 45 degrees sends a straight shot sideways")
def _(l):
    l.wall(0, 6, 2.4, angle=45)
    l.wall(-2.9, 4.2, 3.8).wall(-2.9, 7.8, 3.8)
    l.enemy(-4, 6, key=True)


@level(18, 2, "a tough pane: two hits break it")
def _(l):
    l.ledge(5, -0.7).ledge(5, 0.7)
    l.glass(0, 5, 1.3, hp=2)
    l.wall(-1.4, 7.5, 0.4, 5).wall(1.4, 7.5, 0.4, 5).wall(0, 10.2, 3.2)
    l.enemy(0, 8.5)


@level(19, 1, "the far corner: off the right wall and the back wall")
def _(l):
    l.ledge(8, -1.6)
    l.wall(-1.4, 10.7, 0.4, 2.2)
    l.enemy(-3.8, 10.6)


@level(20, 1, "one bomb within reach of three sheltered enemies")
def _(l):
    l.bomb(0, 6.5)
    l.wall(-2.2, 7.4, 1.6).enemy(-2.2, 8.4)
    l.wall(2.2, 7.4, 1.6).enemy(2.2, 8.4)
    l.wall(0, 8.2, 1.6).enemy(0, 9.2)


@level(21, 1, "hostages in front: through the one gap")
def _(l):
    for x in (-3.6, -2.4, -1.2, 1.2, 2.4, 3.6):
        l.hostage(x, 5)
    l.enemy(0.4, 9)


@level(22, 1, "a stack of light boxes: topple it onto the enemy")
def _(l):
    l.wall(-2.9, 6, 3.8).wall(2.9, 6, 3.8)
    for y in (0.5, 1.5, 2.5):
        l.box(0, 6, y=y)
    l.enemy(0, 7.4)


@level(23, 1, "bombs in a row: one sets off the next")
def _(l):
    l.bomb(-3, 4)
    l.bomb(-0.8, 5.5)
    l.bomb(1.4, 7)
    l.wall(3.4, 6.8, 2.4)
    l.enemy(3.4, 8.8).enemy(2.4, 9.8)


@level(24, 1, "a pane before a bomb, and enemies round it")
def _(l):
    l.ledge(4.5, -0.7).ledge(4.5, 0.7)
    l.glass(0, 4.5, 1.3)
    l.bomb(0, 7.5)
    l.wall(-2.2, 7.5, 0.4, 2).enemy(-3.2, 7.5)
    l.wall(2.2, 7.5, 0.4, 2).enemy(3.2, 7.5)
    l.enemy(0, 10)


@level(25, 1, "an enemy beside a hostage: no bomb, a clean bank shot")
def _(l):
    l.bomb(-1.2, 7.5)
    l.hostage(-2.2, 8.6)
    l.enemy(-0.2, 8.6, key=True)
    l.wall(-1.2, 6.4, 3)


@level(26, 2, "two enemies in two bays: a shot for each")
def _(l):
    l.wall(0, 7, 0.4, 9.6)
    l.ledge(5, -0.7).ledge(5, 0.7)
    l.enemy(-3.2, 9).enemy(3.2, 9)
    l.hostage(-1.6, 3.5).hostage(1.6, 3.5)


@level(27, 3, "two panes in a row: a bullet that breaks one bounces back")
def _(l):
    l.ledge(4, -1.0).ledge(4, 1.0)
    l.glass(0, 4, 1.9)
    l.wall(-1.2, 7.5, 0.4, 6.6).wall(1.2, 7.5, 0.4, 6.6).wall(0, 11, 2.8)
    l.glass(0, 7, 1.9)
    l.enemy(0, 9.5)


@level(28, 1, "a bomb by the back wall: bank into it to reach enemies round corners")
def _(l):
    l.bomb(0, 10.8)
    l.ledge(8, -1.4).ledge(8, 1.4)
    l.wall(-1.6, 10, 0.4, 4).wall(1.6, 10, 0.4, 4)
    l.enemy(-2.6, 10.6).enemy(2.6, 10.6)
    l.wall(0, 7.4, 2.8)
    l.hostage(-3.8, 6.5)


@level(29, 1, "a zigzag corridor: three bounces")
def _(l):
    l.wall(-2.2, 3, 5.2)
    l.wall(2.2, 6, 5.2)
    l.wall(-2.2, 9, 5.2)
    l.enemy(-3.8, 10.6)


@level(30, 3, "three bays, three enemies: a shot for each or a clever bounce")
def _(l):
    l.wall(-1.6, 8, 0.4, 7).wall(1.6, 8, 0.4, 7)
    l.wall(-3.2, 5, 2.8).wall(0, 5, 2.0).wall(3.2, 5, 2.8)
    l.enemy(-3.2, 10).enemy(0, 10).enemy(3.2, 10)


@level(31, 2, "a key behind a pane, hostages either side")
def _(l):
    l.ledge(6, -0.8).ledge(6, 0.8)
    l.glass(0, 6, 1.5, hp=2)
    l.hostage(-1.2, 8.5).hostage(1.2, 8.5)
    l.enemy(0, 9.5, key=True)


@level(32, 2, "the warehouse's last test: a pane, a chain of bombs and a hostage")
def _(l):
    l.ledge(4, -1.0).ledge(4, 1.0)
    l.glass(0, 4, 1.9)
    l.bomb(0, 6)
    l.bomb(2.5, 7.5)
    l.wall(3.6, 9, 2.4).enemy(3.6, 10.3)
    l.wall(-3, 8, 3.6).enemy(-3.4, 10.3)
    l.hostage(0.6, 10.3)


# Row 2, the rooftops: things that move. Sliding shields and doors, orbiting guards,
# driven blocks, trolleys, hinged planks, ropes and belts.

@level(33, 1, "a shield slides to and fro before the enemy: shoot when it is aside")
def _(l):
    l.ledge(6, -1.2).ledge(6, 1.2)
    l.mover(-1.6, 5.6, 1.8, 1.6, 5.6, 1.5, 1)   # LINE, PINGPONG
    l.enemy(0, 8.5)


@level(34, 1, "a shield that slides one way and starts again: wait for the gap")
def _(l):
    l.ledge(6, -1.0).ledge(6, 1.0)
    l.mover(-3.0, 5.6, 2.4, 3.0, 5.6, 2.5, 0)   # LINE, LOOP
    l.enemy(0, 9, key=True)


@level(35, 1, "a door closing: shoot before it shuts")
def _(l):
    l.ledge(6, -1.0).ledge(6, 1.0)
    l.mover(-3.2, 5.6, 2.2, -0.1, 5.6, 3.0, 2)  # LINE, CLAMP
    l.wall(-1.2, 8.5, 0.4, 4.6).wall(1.2, 8.5, 0.4, 4.6)
    l.enemy(0, 9.5)


@level(36, 2, "a button opens the door")
def _(l):
    l.ledge(6, -1.0).ledge(6, 1.0)
    door = Level.mover_record(0, 1.2, 6, 2.2, 2.4, 0.4, 2.6, 1.2, 6, 1.0, 2)
    l.button(-3.5, 2, [(9, door)])
    l.wall(-1.2, 8.5, 0.4, 4.6).wall(1.2, 8.5, 0.4, 4.6).wall(0, 10.9, 2.8)
    l.enemy(0, 9.5)


@level(37, 2, "a driven block slides across: bounce off it or slip past")
def _(l):
    l.ledge(4, -3.0).ledge(4, 3.0)
    l.mover(-2.4, 7, 1.6, 2.4, 7, 1.6, 1, kind=3, d=1.0)  # RIGIDBODY_LINE, PINGPONG
    l.wall(-2.2, 9, 0.4, 3.6).wall(2.2, 9, 0.4, 3.6)
    l.enemy(-3.6, 10).enemy(3.6, 10)


@level(38, 1, "a button sends a ram into the sheltered enemies")
def _(l):
    ram = Level.mover_record(-4.0, 0.6, 8.5, 1.2, 1.2, 1.2, 3.6, 0.6, 8.5, 0.8, 2, kind=3)
    l.button(-3.6, 3, [(9, ram)])
    l.ledge(7.2, -3.0).ledge(7.2, 3.0).wall(0, 7.2, 3)
    l.enemy(-1.2, 8.5).enemy(1.4, 8.5)
    l.wall(0, 10.4, 9.6)


@level(39, 1, "a guard circles the enemy: shoot through the opening")
def _(l):
    l.orbit(0, 7, 1.3, 1.6, 0.4, 3.0, 0, 1)       # ROTATE_SELF, LOOP
    l.enemy(0, 7, key=True)
    l.ledge(9.5, -1.4).ledge(9.5, 1.4)


@level(40, 1, "a block swings half round before the enemy, keeping its face")
def _(l):
    l.orbit(0, 7.6, 1.6, 1.6, 0.6, 1.6, 1, 2, begin=-90, end=90)  # NOT_ROTATE_SELF, PINGPONG
    l.enemy(0, 7.6)
    l.ledge(8.8, -1.0).ledge(8.8, 1.0)
    l.hostage(-3.5, 8).hostage(3.5, 8)


@level(41, 1, "a gate swinging shut: quick, or round the back")
def _(l):
    l.orbit(1.2, 6, 1.2, 0.4, 2.4, 2.5, 2, 1, begin=90, end=0)    # ROTATE_SELF, CLAMP
    l.ledge(6, -0.0).ledge(6, 2.4)
    l.wall(0.2, 9, 0.4, 5.6).wall(2.2, 9, 0.4, 5.6)
    l.enemy(1.2, 10)


@level(42, 1, "two guards circle the enemy the opposite ways")
def _(l):
    l.orbit(0, 7.5, 1.4, 1.4, 0.4, 2.4, 0, 1)
    l.orbit(0, 7.5, 1.4, 1.4, 0.4, 2.4, 0, 1, begin=180, end=-180)
    l.enemy(0, 7.5)
    l.ledge(10, -1.4).ledge(10, 1.4)


@level(43, 1, "a plank on a hinge hides the man: swing it into him")
def _(l):
    l.hinge(2.6, 5.5)
    l.enemy(2.6, 6.7)
    l.ledge(6.2, 1.9).ledge(6.2, -3.0).wall(1.9, 8.2, 0.4, 4.4).wall(3.3, 8.2, 2.8)
    l.hostage(-3.6, 9.0)


@level(44, 1, "three enemies for one bullet: many bounces, or the trolley into the bomb")
def _(l):
    l.trolley(2.5, 1.5)
    l.wall(1.8, 3.4, 0.4, 4).wall(3.2, 3.4, 0.4, 4)
    l.bomb(2.5, 6.6, on_block=False)
    l.ledge(4.6, 2.0).wall(-1.2, 4.6, 3.2)
    l.enemy(0.4, 7).enemy(4, 7.8).enemy(1.2, 9.5)


@level(45, 2, "two trolleys, a bomb behind each, two enemies behind cover")
def _(l):
    l.bomb(-2.8, 0.6).bomb(2.8, 0.6)
    l.trolley(-2.8, 2)
    l.trolley(2.8, 2)
    for x in (-3.5, -2.1, 2.1, 3.5):
        l.wall(x, 3.8, 0.4, 3.6)
    l.beam(-3.1, 7, 3.4).beam(3.1, 7, 3.4).wall(0, 7, 2.8)
    l.enemy(-2.8, 8.2).enemy(2.8, 8.2)
    l.wall(0, 9.6, 9.6)


@level(46, 1, "a plank on a hinge: shoot it to swing it into him")
def _(l):
    l.hinge(-2.6, 5.5)
    l.enemy(-2.6, 6.7)
    l.ledge(6.2, -1.9).ledge(6.2, 3.0).wall(-1.9, 8.2, 0.4, 4.4).wall(-3.3, 8.2, 2.8)


@level(47, 2, "two planks, each with a man behind it")
def _(l):
    l.hinge(-2.4, 5)
    l.hinge(2.4, 5)
    l.enemy(-2.4, 6.2).enemy(2.4, 6.2)
    l.wall(-2.4, 7.5, 2.4).wall(2.4, 7.5, 2.4).wall(-1, 6.2, 0.4, 2.6).wall(1, 6.2, 0.4, 2.6)
    l.hostage(0, 8.5)


@level(48, 1, "a bomb hangs on a rope between two bays")
def _(l):
    l.rope_bomb(0, 7)
    l.ledge(6, -1.4).ledge(6, 1.4)
    l.wall(-1.4, 8.6, 0.4, 5).wall(1.4, 8.6, 0.4, 5)
    l.enemy(-2.6, 9).enemy(2.6, 9)
    l.wall(0, 4.2, 1.4)


@level(49, 1, "a heavy box on a rope: knock it swinging")
def _(l):
    l.rope_box(-1.4, 6.8, mass=0.6)
    l.enemy(-1.4, 8.4)
    l.ledge(8.4, -2.0).wall(-0.4, 9.6, 0.4, 4.4).wall(-2.5, 10.2, 0.4, 3.2)
    l.hostage(2.5, 8.4)


@level(50, 1, "a hanging bomb behind a pane")
def _(l):
    l.ledge(4.4, -0.8).ledge(4.4, 0.8)
    l.glass(0, 4.4, 1.5)
    l.rope_bomb(0, 7.5)
    l.wall(-2.2, 7.5, 0.4, 4).wall(2.2, 7.5, 0.4, 4)
    l.enemy(-3.4, 7.5).enemy(3.4, 7.5).enemy(0, 10.4)


@level(51, 1, "a running belt carries a bomb past the enemies: time the shot")
def _(l):
    l.belt(-1.6, 7.5, 90, 1.2)
    l.add(Level.bomb_record(-4.0, 0.7, 7.5))
    l.wall(1.2, 8.8, 2.4).enemy(1.2, 9.8)
    l.wall(-2.2, 8.8, 2.4).enemy(-2.2, 9.8)
    l.ledge(5.0, -1.8).ledge(5.0, 1.8)


@level(52, 2, "a button starts the belt, the belt brings the box")
def _(l):
    belt = Level.belt_record(0.4, 7.5, 90, 5.0, length=1.2)
    l.button(-3.6, 3, [(15, belt)])
    l.box(-2.6, 7.5, y=0.71, mass=1.0)
    l.enemy(4.2, 7.5)
    l.wall(0.8, 6.5, 7.6).wall(0.8, 8.5, 7.6)


@level(53, 1, "a button starts the belt under a bomb: it rolls into the crowd")
def _(l):
    belt = Level.belt_record(-2.6, 6.5, 0, 5.0, length=1.0)
    l.button(2.6, 3, [(15, belt)])
    l.add(Level.bomb_record(-2.6, 0.71, 4.6))
    l.wall(-1.4, 6.5, 0.4, 6).wall(-3.8, 6.5, 0.4, 6)
    l.enemy(-2.6, 10.6).enemy(-0.6, 10.9).enemy(-4.2, 11)
    l.wall(-0.6, 9.6, 1.4)


@level(54, 1, "a shield slides between the enemy and a hostage")
def _(l):
    l.hostage(-2.0, 6)
    l.mover(-2.0, 7.2, 2.0, 2.0, 7.2, 1.2, 1)
    l.enemy(2.0, 9).enemy(-1.0, 9.6)
    l.ledge(6, 3.6)


@level(55, 1, "a guard circles a bomb")
def _(l):
    l.bomb(0, 7, radius=4.0)
    l.orbit(0, 7, 1.2, 1.4, 0.4, 2.0, 0, 2)       # NOT_ROTATE_SELF, LOOP
    l.wall(-2.6, 7, 0.4, 3).wall(2.6, 7, 0.4, 3)
    l.enemy(-3.6, 7).enemy(3.6, 7).enemy(0, 10)


@level(56, 1, "a blast sends the trolley into the plank, the plank into the man")
def _(l):
    l.bomb(0, 0.2)
    l.trolley(0, 1.6)
    l.wall(-0.8, 3.4, 0.4, 4).wall(0.8, 3.4, 0.4, 4)
    l.hinge(0, 6.2, mass=0.1)
    l.enemy(0, 7.6)
    l.ledge(7, -0.9).ledge(7, 0.9)
    l.wall(0, 8.6, 2.2)


@level(57, 2, "a shield running round the loop guards two men")
def _(l):
    l.mover(-3.6, 6.6, 2.0, 3.6, 6.6, 1.4, 0)
    l.ledge(6, -2.5).ledge(6, 2.5).wall(0, 6, 2.2)
    l.enemy(-1.8, 9).enemy(1.8, 9)
    l.wall(0, 9, 0.4, 4)


@level(58, 1, "a bomb on a rope above hostages: swing it first, or bank to the back")
def _(l):
    l.rope_bomb(0, 6, radius=2.4)
    l.hostage(-1.8, 6).hostage(1.8, 6)
    l.enemy(-2.6, 10.4).enemy(2.6, 10.4)
    l.wall(0, 8.6, 4)


@level(59, 1, "a blast sends a trolley through a pane")
def _(l):
    l.bomb(-2.6, -0.2)
    l.trolley(-2.6, 1.2, mass=0.3)
    l.wall(-3.4, 3.2, 0.4, 4).wall(-1.8, 3.2, 0.4, 4)
    l.glass(-2.6, 6, 1.4)
    l.ledge(6, -3.3).wall(-0.2, 6, 3.2)
    l.enemy(-2.6, 8.6, key=True)
    l.wall(-2.6, 10.2, 4.4)
    l.hostage(1.8, 8)


@level(60, 1, "a belt pushes a box into the button, the button the bombs")
def _(l):
    l.belt(-3.0, 5.0, 0, 3.0, length=0.7)
    l.box(-3.0, 3.4, y=0.71, mass=0.5)
    bomb_a = Level.bomb_record(1.6, 0.4, 9.6)
    bomb_b = Level.bomb_record(3.6, 0.4, 9.6)
    l.button(-3.0, 8.6, [(6, bomb_a), (6, bomb_b)], angle=180)
    l.ledge(7.6, -1.6)
    l.wall(2.6, 8.4, 4.4)
    l.enemy(1.6, 10.8).enemy(3.6, 10.8)


@level(61, 2, "open the door, then catch the sliding shield aside")
def _(l):
    l.ledge(5, -1.0).ledge(5, 1.0)
    door = Level.mover_record(0, 1.2, 5, 2.2, 2.4, 0.4, -2.6, 1.2, 5, 0.8, 2)
    l.button(3.6, 2.4, [(9, door)])
    l.mover(-1.4, 8, 1.8, 1.4, 8, 1.2, 1)
    l.ledge(8.4, -2.0).ledge(8.4, 2.0)
    l.enemy(0, 10.4)


@level(62, 2, "a ram on a button and a guard that circles")
def _(l):
    ram = Level.mover_record(4.0, 0.6, 4.6, 1.2, 1.2, 1.2, -3.8, 0.6, 4.6, 0.8, 2, kind=3)
    l.button(3.8, 2.0, [(9, ram)])
    l.enemy(-2.6, 4.6).enemy(-0.6, 4.6)
    l.wall(0, 3.6, 9.6, height=1.0)
    l.orbit(0, 8.6, 1.3, 1.6, 0.4, 2.4, 0, 1)
    l.enemy(0, 8.6)
    l.ledge(10.6, -1.4).ledge(10.6, 1.4)


@level(63, 2, "a rope bomb, a belt and two bays")
def _(l):
    l.rope_bomb(-2.8, 8.6, radius=2.6)
    l.ledge(7.2, -1.4).wall(-1.4, 9.6, 0.4, 4.4)
    l.enemy(-3.8, 10.8).enemy(-2.0, 10.8)
    belt = Level.belt_record(2.6, 7.4, 0, 4.0, length=0.8)
    l.button(-0.2, 4.6, [(15, belt)])
    l.box(2.6, 5.5, y=0.71, mass=1.0)
    l.wall(1.4, 8.4, 0.4, 6.4).wall(3.8, 8.4, 0.4, 6.4)
    l.enemy(2.6, 10.6)


@level(64, 3, "the rooftop finale: a closing door, an orbiting guard and a hostage")
def _(l):
    l.ledge(4.4, -1.0).ledge(4.4, 1.0)
    l.mover(-2.8, 4.0, 2.0, 0, 4.0, 3.5, 2)
    # The cart's channel is 1.1 wide, the cart 1.0.
    l.trolley(-3.4, 6.25, angle=90, mass=0.1)
    l.wall(-2.6, 5.5, 4.4).wall(-2.6, 7.0, 4.4)
    l.enemy(1.4, 6.2)
    l.orbit(0, 9.2, 1.3, 1.4, 0.4, 2.0, 1, 2, begin=-120, end=120)
    l.enemy(0, 9.2, key=True)
    l.hostage(3.6, 9.5)
    l.ledge(10.8, -1.4).ledge(10.8, 1.4)


# Row 3, the docks: buttons and what they set going, the three toys, keys and hostages,
# and every kind together.

@level(65, 1, "a button far from the bomb sets it off")
def _(l):
    l.button(-3.4, 3.5, [(6, Level.bomb_record(2.6, 0.4, 9.6))])
    l.ledge(8.2, 1.0).wall(1.0, 10, 0.4, 3.6)
    l.enemy(2.0, 10.8).enemy(3.8, 10.8)


@level(66, 1, "a sign before the man topples when shot: the bullet must go round it")
def _(l):
    l.toy("HBillboardA", 0, 6.5)
    l.enemy(0, 7.6)
    l.ledge(7.6, -1.2).ledge(7.6, 1.2)
    l.wall(0, 9, 2.8)


@level(67, 1, "a drum stands in the way: bullets pass over it, bank to the men")
def _(l):
    l.toy("HDrumA", 0, 5.2)
    l.enemy(-0.5, 8.6).enemy(0.5, 9.6)
    l.ledge(6.6, -0.9).ledge(6.6, 0.9)


@level(68, 1, "a gift box pops when shot; the button beside it sets off the bombs")
def _(l):
    l.toy("HEffectA", -2.6, 4.6)
    l.button(-2.6, 5.6, [(6, Level.bomb_record(2.4, 0.4, 9.4)), (6, Level.bomb_record(-0.6, 0.4, 10.6))], angle=180)
    l.ledge(8.6, -1.2).wall(1.2, 8.6, 4.0)
    l.enemy(2.4, 10.6).enemy(-2.2, 10.8).enemy(3.6, 9.8)


@level(69, 1, "a button sets the drum going; the men hide round a corner")
def _(l):
    l.button(3.4, 2.4, [(14, Level.toy_record("HDrumA", -2.6, 5.6))])
    l.wall(-1.4, 7, 0.4, 4).wall(-3.8, 8.2, 0.4, 2)
    l.enemy(-2.6, 9.4).enemy(-2.9, 10.6)
    l.wall(-2.6, 7.3, 1.6, height=0.5)
    l.ledge(6.6, 0.4)


@level(70, 1, "a blast plays the drum; the men round the corner need the bullet")
def _(l):
    l.bomb(1.8, 6.2, radius=2.4)
    l.toy("HDrumA", -0.6, 6.2)
    l.ledge(7.6, -1.4).wall(0.6, 7.6, 2.4)
    l.enemy(-0.8, 9.8).enemy(-0.4, 10.8)
    l.hostage(-3.6, 9.6)


@level(71, 2, "one button opens the gate and starts the belt")
def _(l):
    gate = Level.mover_record(0.8, 1.2, 6.4, 2.0, 2.4, 0.4, 3.4, 1.2, 6.4, 1.0, 2)
    belt = Level.belt_record(0.8, 4.2, 0, 4.0, length=0.6)
    l.button(-3.6, 1.6, [(9, gate), (15, belt)])
    l.box(0.8, 3.4, y=0.71, mass=1.0)
    l.ledge(6.4, -0.2).ledge(6.4, 2.0)
    l.wall(-0.2, 8.6, 0.4, 4.4).wall(1.8, 8.6, 0.4, 4.4)
    l.enemy(0.8, 8.8, key=True)


@level(72, 2, "two keys: one on each of two men")
def _(l):
    l.ledge(6, -1.6).ledge(6, 1.6)
    l.wall(-3.6, 8.6, 0.4, 3).wall(3.6, 8.6, 0.4, 3)
    l.enemy(-4.2, 8.8, key=True)
    l.add("EnemyKeyB;%s_1" % "_".join(str(int(round(v * 100))) for v in (4.2, 0, 8.8, 0, 180, 0, 1, 1, 1)))
    l.hostage(0, 9.6)


@level(73, 1, "hostages all round him: find the one clean line")
def _(l):
    l.enemy(0.6, 8)
    for x, z in ((-0.6, 8), (0.6, 6.8), (1.8, 8), (0.6, 9.2), (-0.8, 6.6), (2.0, 6.6)):
        l.hostage(x, z)


@level(74, 1, "a sign by a button: the button sets off the bombs")
def _(l):
    l.toy("HBillboardA", -2.6, 4.8)
    l.button(-2.6, 6.0, [(6, Level.bomb_record(2.0, 0.4, 10.4)), (6, Level.bomb_record(3.9, 0.4, 10.4))], angle=180)
    l.ledge(9.0, 1.0)
    l.enemy(2.0, 11.2).enemy(3.9, 11.2).enemy(1.2, 10.4)


@level(75, 2, "two buttons, two bombs, a hostage between them")
def _(l):
    l.button(-3.6, 2.6, [(6, Level.bomb_record(-2.6, 0.4, 10.4, radius=2.2))])
    l.button(3.6, 2.6, [(6, Level.bomb_record(2.6, 0.4, 10.4, radius=2.2))])
    l.hostage(0, 10.4)
    l.wall(-1.2, 10.2, 0.4, 3.2).wall(1.2, 10.2, 0.4, 3.2)
    l.ledge(8.4, -1.2).ledge(8.4, 1.2)
    l.enemy(-3.8, 11.0).enemy(-1.8, 11.2).enemy(3.8, 11.0).enemy(1.8, 11.2)


@level(76, 2, "a button swings the guard away")
def _(l):
    guard = Level.orbit_record(0, 8, 1.3, 1.8, 0.4, 1.0, 2, 2, 0, 120)  # NOT_ROTATE_SELF, CLAMP
    l.button(-3.6, 3, [(9, guard)])
    l.enemy(0, 8)
    l.ledge(8, -1.0).ledge(8, 1.0)
    l.wall(0, 9.8, 3.2)


@level(77, 2, "a ram that keeps coming back: time it with the bomb")
def _(l):
    l.mover(-3.8, 6.0, 1.0, 3.8, 6.0, 2.0, 0, kind=3, d=1.0, height=2.0)  # RIGIDBODY_LINE, LOOP
    l.ledge(4.4, -0.6).ledge(4.4, 0.6)
    l.bomb(0, 8.4)
    l.wall(-2.0, 8.4, 0.4, 2.6).wall(2.0, 8.4, 0.4, 2.6)
    l.enemy(-2.9, 8.4).enemy(2.9, 8.4).enemy(0, 10.6)


@level(78, 3, "a pane that takes three hits, and bombs behind it")
def _(l):
    l.ledge(4.4, -0.8).ledge(4.4, 0.8)
    l.glass(0, 4.4, 1.5, hp=3)
    l.bomb(0, 7)
    l.bomb(2.4, 8.6)
    l.wall(0, 9.8, 2.4).wall(-2.4, 8.2, 0.4, 3.2).wall(3.6, 7.4, 2.4)
    l.enemy(0, 10.8).enemy(-3.6, 8.4).enemy(4.0, 9.8, key=True)


@level(79, 1, "a guard rocking to and fro, turning as it goes")
def _(l):
    l.orbit(0, 7.2, 1.5, 1.8, 0.4, 1.2, 1, 1, begin=-60, end=60)   # ROTATE_SELF, PINGPONG
    l.enemy(0, 7.2)
    l.ledge(7.6, -1.5).ledge(7.6, 1.5).wall(0, 8.8, 3.4)
    l.hostage(-3.6, 9).hostage(3.6, 9)


@level(80, 2, "a bomb down a corridor for two men, a plank for the last")
def _(l):
    l.wall(-3.4, 4.4, 0.4, 4).wall(-1.8, 4.4, 0.4, 4)
    l.bomb(-2.6, 6.8)
    l.wall(-1.2, 8, 0.4, 4.4).enemy(-3.6, 8.6).enemy(-2.0, 9.6)
    l.hinge(2.4, 6)
    l.enemy(2.4, 7.2)
    l.ledge(6.6, 1.6).wall(2.4, 8.4, 2.4)


@level(81, 2, "hostages on the belt's path: start it when they are clear")
def _(l):
    belt = Level.belt_record(2.6, 6.8, 0, 3.0, length=0.8)
    l.button(-3.6, 2.0, [(15, belt)])
    l.add(Level.bomb_record(2.6, 0.7, 5.0))
    l.wall(1.4, 7.4, 0.4, 5.6).wall(3.8, 7.4, 0.4, 5.6)
    l.enemy(2.6, 10.9).enemy(0.4, 11.0)
    l.hostage(-1.6, 10.8)
    l.wall(-0.6, 9.6, 2.4)


@level(82, 2, "a sign and a drum in the way, a man behind each: round them or over the drum")
def _(l):
    l.toy("HBillboardA", -2.6, 5.8)
    l.enemy(-2.6, 6.9)
    l.toy("HDrumA", 2.6, 4.2)
    l.enemy(2.6, 6.6, key=True)
    l.ledge(7.0, -1.2).ledge(5.6, 3.4)
    l.wall(-1.2, 8.4, 0.4, 2.8).wall(1.2, 6.6, 0.4, 2.4).wall(3.0, 7.8, 3.6)
    l.hostage(0, 10.6)


@level(83, 2, "a door that shuts, a shield that slides, a bomb behind both")
def _(l):
    l.ledge(4.0, -1.0).ledge(4.0, 1.0)
    l.mover(-2.8, 3.6, 2.0, 0, 3.6, 2.5, 2)
    l.mover(-1.6, 6.6, 1.6, 1.6, 6.6, 1.2, 1)
    l.bomb(0, 9.0)
    l.ledge(8.2, -1.2).ledge(8.2, 1.2)
    l.enemy(-2.4, 9.6).enemy(2.4, 9.6).enemy(0, 10.8)


@level(84, 2, "a rope bomb over a pane, hostages near")
def _(l):
    l.rope_bomb(0, 8.4, radius=2.6)
    l.ledge(6.6, -0.8).ledge(6.6, 0.8)
    l.glass(0, 6.6, 1.5, hp=2)
    l.enemy(-1.8, 9.6).enemy(1.8, 9.6)
    l.hostage(-3.8, 10.4).hostage(3.8, 10.4)
    l.wall(0, 10.9, 2.0)


@level(85, 2, "the ram on the button clears the bay, the orbit guards the last")
def _(l):
    ram = Level.mover_record(-4.2, 0.6, 9.4, 1.0, 1.2, 1.2, 0.6, 0.6, 9.4, 0.6, 2, kind=3)
    l.button(-3.8, 2.8, [(9, ram)])
    l.wall(-1.8, 8.2, 6.0).wall(0.8, 10.0, 0.4, 3.2)
    l.enemy(-2.4, 9.4).enemy(-0.6, 9.4)
    l.orbit(3.0, 10.3, 1.1, 1.4, 0.4, 2.0, 0, 1)
    l.enemy(3.0, 10.3, key=True)


@level(86, 4, "two panes, two bays, one hostage in each")
def _(l):
    l.wall(0, 7.6, 0.4, 8.4)
    # Each bay's opening, from x = 1.6 to 3.2 either side, is filled by its pane.
    l.ledge(5.2, -3.2).ledge(5.2, 3.2).wall(-0.9, 5.2, 1.4).wall(0.9, 5.2, 1.4)
    l.glass(-2.4, 5.2, 1.6)
    l.glass(2.4, 5.2, 1.6)
    l.enemy(-2.4, 9).hostage(-3.8, 10.6)
    l.enemy(2.4, 9).hostage(3.8, 10.6)


@level(87, 2, "a gift box by a button, the button opens the gate to the men")
def _(l):
    l.toy("HEffectA", 3.0, 3.6)
    gate = Level.mover_record(0, 1.2, 7.6, 2.2, 2.4, 0.4, -2.6, 1.2, 7.6, 0.8, 2)
    l.button(3.0, 4.6, [(9, gate)], angle=180)
    l.ledge(7.6, -1.1).ledge(7.6, 1.1)
    l.wall(-1.2, 9.7, 0.4, 4).wall(1.2, 9.7, 0.4, 4)
    l.enemy(0, 9.4).enemy(0, 10.8)


@level(88, 2, "a plank hides the key man, a wall the other")
def _(l):
    l.hinge(-2.4, 5.2)
    l.enemy(-2.4, 6.4, key=True)
    l.wall(-2.4, 7.5, 2.4).wall(-3.8, 6.2, 0.4, 2.4).wall(-1.0, 6.2, 0.4, 2.4)
    l.wall(2.4, 6.6, 2.4)
    l.enemy(2.4, 7.8)
    l.hostage(0.4, 9.6)


@level(89, 3, "glass, a bomb chain and a hostage in the middle")
def _(l):
    l.ledge(4.6, -1.0).ledge(4.6, 1.0)
    l.glass(0, 4.6, 1.9)
    l.bomb(-1.2, 7)
    l.bomb(-3.2, 8.6)
    l.hostage(2.2, 8.4)
    l.wall(-2.2, 10, 0.4, 3.6).enemy(-4.0, 10.8).enemy(-1.6, 10.4)


@level(90, 3, "three bays behind three sliding shields")
def _(l):
    for x, seconds in ((-3.2, 1.2), (0, 1.6), (3.2, 2.0)):
        l.mover(x - 0.7, 6.2, 1.2, x + 0.7, 6.2, seconds, 1)
        l.enemy(x, 9.4)
    l.wall(-1.6, 8.6, 0.4, 5.6).wall(1.6, 8.6, 0.4, 5.6)
    l.ledge(6.6, -3.9).ledge(6.6, 3.9).wall(-1.6, 6.6, 1.8).wall(1.6, 6.6, 1.8)


@level(91, 2, "a drum by a bomb, a bomb by the men")
def _(l):
    l.button(3.6, 2.6, [(14, Level.toy_record("HDrumA", -2.6, 3.6))])
    l.bomb(-2.6, 7.6)
    l.ledge(5.6, -3.6).wall(-1.2, 6.2, 0.4, 4)
    l.wall(-2.6, 9.0, 2.6)
    l.enemy(-2.6, 10.4).enemy(-0.4, 9.4).enemy(-4.0, 9.4)
    l.hostage(2.4, 9.6)


@level(92, 2, "a swinging gate, a rope box and a key")
def _(l):
    l.orbit(-1.8, 6.0, 1.2, 0.4, 2.4, 1.6, 1, 1, begin=90, end=0)
    l.ledge(6.0, -3.0).wall(0, 6.0, 1.2)
    l.enemy(-1.8, 9.0, key=True)
    l.rope_box(2.4, 7.2, mass=0.6)
    l.enemy(2.4, 8.6)
    l.ledge(8.6, 3.6).wall(1.0, 8.6, 0.4, 3.2)
    l.hostage(0, 10.8)


@level(93, 3, "the long way round: a pane, a door on a button, a hostage")
def _(l):
    l.ledge(4.0, -1.0).ledge(4.0, 1.0)
    l.glass(0, 4.0, 1.9)
    door = Level.mover_record(0, 1.2, 7.4, 2.2, 2.4, 0.4, 2.6, 1.2, 7.4, 0.8, 2)
    l.button(-3.6, 1.6, [(9, door)])
    l.ledge(7.4, -1.1).ledge(7.4, 1.1)
    l.enemy(0, 9.4).hostage(-2.6, 9.6)
    l.enemy(2.6, 10.6)


@level(94, 3, "everything moves: shield, guard and belt")
def _(l):
    l.mover(-2.4, 5.0, 2.2, 2.4, 5.0, 1.4, 1)
    l.orbit(-2.6, 9.2, 1.1, 1.2, 0.4, 1.8, 0, 1)
    l.enemy(-2.6, 9.2)
    belt = Level.belt_record(2.6, 8.8, 0, 4.0, length=0.6)
    l.button(0, 8.0, [(15, belt)])
    l.add(Level.bomb_record(2.6, 0.7, 7.6))
    l.wall(1.4, 9.4, 0.4, 4).wall(3.8, 9.4, 0.4, 4)
    l.enemy(2.6, 11.0).enemy(0.6, 11.0)


@level(95, 3, "hostages, keys and glass: the careful shot")
def _(l):
    l.wall(-1.65, 5.0, 1.5).wall(1.65, 5.0, 1.5)
    l.glass(0, 5.0, 1.7, hp=2)
    l.hostage(-0.9, 7.6).hostage(0.9, 7.6)
    l.enemy(0, 8.8, key=True)
    l.wall(-2.6, 8.8, 0.4, 3).enemy(-3.8, 8.8)
    l.wall(2.6, 8.8, 0.4, 3).enemy(3.8, 8.8)
    l.hostage(0, 10.8)


@level(96, 3, "the docks' last test: a sign, a drum on a button, a bomb and a hostage")
def _(l):
    l.toy("HBillboardA", -2.8, 4.2)
    l.enemy(-2.8, 5.3)
    l.wall(-2.8, 6.2, 2.4).wall(-4.0, 4.9, 0.4, 2.2).wall(-1.6, 4.9, 0.4, 2.2)
    l.button(3.8, 3.0, [(14, Level.toy_record("HDrumA", 2.6, 6.4))])
    l.enemy(2.6, 9.8).enemy(3.4, 10.8)
    l.wall(1.4, 8.0, 0.4, 3.2).ledge(7.0, 3.8)
    l.bomb(-1.0, 9.2)
    l.enemy(-2.4, 10.4).enemy(0.2, 10.6)
    l.hostage(-4.0, 7.4)


def build_lines(upto):
    lines = {}
    for number, (shots, _idea, build) in sorted(LEVELS.items()):
        if number > upto:
            continue
        l = Level()
        build(l)
        lines[number] = l.line(number, shots)
    return lines


def main():
    args = sys.argv[1:]
    upto = 999
    if args[:1] == ["--upto"]:
        upto = int(args[1])
        args = args[2:]
    path = args[0] if args else "assets/Data/LevelDataA.txt"
    with open(path) as f:
        existing = [line for line in f.read().split("\n") if line.strip()]
    generated = build_lines(upto)
    kept = [line for line in existing if int(line.split("_", 1)[0]) not in LEVELS]
    # CLASSIC lines first, in order, then every other mode as it stood.
    classic = sorted([line for line in kept if int(line.split("_", 1)[0]) < 1000] + list(generated.values()),
                     key=lambda line: int(line.split("_", 1)[0]))
    others = [line for line in kept if int(line.split("_", 1)[0]) >= 1000]
    with open(path, "w") as f:
        f.write("\n".join(classic + others) + "\n")
    for number, (shots, idea, _build) in sorted(LEVELS.items()):
        if number <= upto:
            print("| Classic %d | %s | %d |" % (number, idea, shots))


if __name__ == "__main__":
    main()
