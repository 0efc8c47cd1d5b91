/*
 * Checks how level text becomes level tables: each test feeds a line or a small file to
 * LevelDataReader and compares the resulting records, or the logged errors, with expected values.
 * In a line, '@' parts the header from the records, ';' parts a record's fields, '_' parts the
 * numbers in a field, and '#' parts the targets of triggers and ropes. Tests of well-formed lines
 * mostly go through ParseOne, which also fails on a logged error. Tests of damaged text hold their
 * own LogCapture, created before the parse, and check both the message and what still loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "level/level_data_reader.h"

namespace ricochet {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// Compares with EXPECT_FLOAT_EQ, which allows a few units of rounding, because values such as -5
// hundredths have no exact float form. The checks are non-fatal, so a mismatch in x still lets y
// and z be reported.
void ExpectVec(const glm::vec3& actual, float x, float y, float z) {
  EXPECT_FLOAT_EQ(actual.x, x);
  EXPECT_FLOAT_EQ(actual.y, y);
  EXPECT_FLOAT_EQ(actual.z, z);
}

// Parses one level line and returns the level under `key`; fails the test on any error.
LevelData ParseOne(const std::string& line, int key = 1) {
  // The capture has to exist before the parse so that errors logged during it are counted.
  LogCapture log;
  LevelTable levels = LevelDataReader::ParseLevelData(line, "test");
  // These checks are EXPECT, not ASSERT, because a fatal assertion returns without a value and so
  // cannot be used in a function that returns one. The caller therefore still gets a level after a
  // failure here.
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines().front().text);
  EXPECT_EQ(levels.count(key), 1u);
  return levels[key];
}

// With no records the lists are empty, and the shooter and camera are unset rather than filled
// with defaults, so users of a level must test both before reading them.
TEST(LevelReader, HeaderOnlyLineIsAnEmptyLevel) {
  LevelData level = ParseOne("1001_0", 1001);
  EXPECT_EQ(level.extraBulletNum, 0);
  EXPECT_FALSE(level.playerInfo);
  EXPECT_FALSE(level.cameraInfo);
  EXPECT_TRUE(level.enemyInfoList.empty());
  EXPECT_TRUE(level.wallInfoList.empty());
  EXPECT_TRUE(level.triggerInfoList.empty());
  EXPECT_TRUE(level.ropeInfoList.empty());
}

// The first number is the key (2012) and the second the extra bullets (3); 77 is dropped without
// an error, which ParseOne would have caught.
TEST(LevelReader, HeaderGivesKeyAndExtraBulletsAndIgnoresFurtherNumbers) {
  LevelData level = ParseOne("2012_3_77", 2012);
  EXPECT_EQ(level.extraBulletNum, 3);
}

// The six values are position then angles, all in hundredths: -250 becomes -2.5 and 9000 becomes
// 90 degrees. When the three scale values are left out the scale is 1, not 0.
TEST(LevelReader, WallWithoutScaleIsPlacedInHundredthsWithUnitScale) {
  LevelData level = ParseOne("1_0@WallA;100_0_-250_0_9000_0");
  ASSERT_EQ(level.wallInfoList.size(), 1u);
  const LevelItemInfo& wall = level.wallInfoList[0];
  EXPECT_EQ(wall.name, "WallA");
  ExpectVec(wall.pos, 1.0f, 0.0f, -2.5f);
  ExpectVec(wall.angle, 0.0f, 90.0f, 0.0f);
  ExpectVec(wall.scale, 1.0f, 1.0f, 1.0f);
}

// Values seven to nine are the scale, in hundredths as well: 2000 gives 20 and 1550 gives 15.5.
TEST(LevelReader, ScaleIsReadWhenGiven) {
  LevelData level = ParseOne("1_0@SGroundA;0_0_0_0_0_0_2000_100_1550");
  ASSERT_EQ(level.surroundingsInfoList.size(), 1u);
  ExpectVec(level.surroundingsInfoList[0].scale, 20.0f, 1.0f, 15.5f);
}

// A leading plus and blanks on both sides of a number are allowed, so " -5 " reads as -5 and is
// stored as -0.05.
TEST(LevelReader, SignsAndBlanksAroundNumbersAreAccepted) {
  LevelData level = ParseOne("1_0@WallA;+150_ -5 _0_0_0_0");
  ExpectVec(level.wallInfoList.at(0).pos, 1.5f, -0.05f, 0.0f);
}

// A number reads the same in the header, in a field of its own and at the end of a group:
// the long, signed, padded and boundary forms included.
TEST(LevelReader, NumbersReadTheSameWhereverTheyStand) {
  struct Case {
    const char* text;
    int value;
  };
  // The values sit on both sides of the step from nine to ten digits and at both ends of the int
  // range. The 13-digit "0000000000042" is still 42, so the digit count alone must not decide that
  // a number is too large. The lowest int is written as -2147483647 - 1 because the literal
  // 2147483648 does not fit an int before the minus is applied.
  const Case cases[] = {
      {"0", 0},           {"-0", 0},        {"+7", 7},
      {" 12 ", 12},       {"\t-3\t", -3},   {"999999999", 999999999},
      {"-999999999", -999999999},         {"1000000000", 1000000000},
      {"2147483647", 2147483647},         {"-2147483648", -2147483647 - 1},
      {"0000000000042", 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string n = c.text;
    // Puts the same number in three places: second in the header, as the bomb's id field, and as
    // the seventh value of the move group, where the text ends. All three are read unscaled, so
    // one expected value serves for all of them.
    const std::string text = "1_" + n + "@BombA;0_0_0_0_0_0;1;1;1;" + n + "@AWallA;0_0_0_0_0_0;0_0_0_100_0_0_" + n;
    LogCapture log;
    LevelTable levels = LevelDataReader::ParseLevelData(text, "test");
    // Fatal, because the lookups below need a parsed level. The message is only evaluated when the
    // count is not 0, so front() then has a line to return.
    ASSERT_EQ(log.Count(LogLevel::Error), 0) << log.Lines().front().text;
    const LevelData& level = levels.at(1);
    EXPECT_EQ(level.extraBulletNum, c.value);
    EXPECT_EQ(level.bombInfoList.at(0).id, c.value);
    EXPECT_EQ(level.moveItemInfoList.at(0).id, c.value);
  }
}

// The text ends where its view ends: a number or record there stops at the end, even when
// the bytes that follow in memory are digits or separators.
TEST(LevelReader, TextEndsWhereItsViewEnds) {
  // The reader is a plain function pointer, which lambdas without captures convert to, so each
  // case can pick the one field its last number ends up in.
  struct Case {
    const char* text;
    const char* after;  // in memory past the end of the text
    int (*read)(const LevelData&);
    int value;
  };
  // Reading past the end would change each result: "1_4" would give 42 bullets, the wall's last
  // angle 789 instead of 7, the box id 35 and the rope target's id 39. The angle is stored as
  // 0.07, so it is scaled back by 100 and rounded with + 0.5 before the cast. In the last case the
  // bytes that follow would add a second level.
  const Case cases[] = {
      {"1_4", "2@WallA;0_0_0_0_0_0", [](const LevelData& l) { return l.extraBulletNum; }, 4},
      {"1_0@WallA;0_0_0_0_0_7", "89;1", [](const LevelData& l) { return static_cast<int>(l.wallInfoList.at(0).angle.z * 100.0f + 0.5f); }, 7},
      {"1_0@RBoxA;0_0_0_0_0_0;1000;3", "5", [](const LevelData& l) { return l.solidBoxInfoList.at(0).id; }, 3},
      {"1_0@DRopeA;0_0_0_0_0_0_1_1_1#8;RBoxA;0_0_0_0_0_0;1000;3", "9#7;GlassA;0_0_0_0_0_0;1;1",
       [](const LevelData& l) { return dynamic_cast<const LevelItemRigidbodyInfo&>(*l.ropeInfoList.at(0).targetInfo2).id; }, 3},
      {"1_0@EnemyA;0_0_0_0_0_0_1_1_1_1\r", "\n2_0", [](const LevelData& l) { return l.enemyInfoList.at(0).carryKey ? 1 : 0; }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = c.text;
    const std::string buffer = text + c.after;
    LogCapture log;
    // The view covers only the text, while the bytes of `after` lie directly behind it in the same
    // buffer.
    LevelTable levels = LevelDataReader::ParseLevelData(std::string_view(buffer.data(), text.size()), "test");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(c.read(levels.at(1)), c.value);
  }
}

// A separator of one place is text in another: '_' and '#' in names, ';' and '#' in the
// header, '#' in the fields of kinds that have no parts.
TEST(LevelReader, SeparatorsOfOtherPlacesAreText) {
  // Were '#' to split these records, the second wall would be named "Wall" and the toy "HDuck".
  LevelData level = ParseOne("1_0@Wall_A;0_0_0_0_0_0@Wall#B;0_0_0_0_0_0@HDuck#1;0_0_0_0_0_0");
  ASSERT_EQ(level.wallInfoList.size(), 2u);
  EXPECT_EQ(level.wallInfoList[0].name, "Wall_A");
  EXPECT_EQ(level.wallInfoList[1].name, "Wall#B");
  EXPECT_EQ(level.toyInfoList.at(0).name, "HDuck#1");
}

// The same mass of 1.5 is written 1500 for a loose box and 150 for a bomb, so the two divisors
// must not be shared. The bomb's radius and force are hundredths (350 gives 3.5), and ids are
// taken as they stand.
TEST(LevelReader, LooseBoxMassIsThousandthsAndBombMassHundredths) {
  LevelData level = ParseOne("1_0@RBoxA;0_0_0_0_0_0;1500;4@BombA;0_0_0_0_0_0_100_100_100;350;1200;150;2");
  ASSERT_EQ(level.solidBoxInfoList.size(), 1u);
  EXPECT_FLOAT_EQ(level.solidBoxInfoList[0].mass, 1.5f);
  EXPECT_EQ(level.solidBoxInfoList[0].id, 4);
  ASSERT_EQ(level.bombInfoList.size(), 1u);
  const LevelItemBombInfo& bomb = level.bombInfoList[0];
  EXPECT_FLOAT_EQ(bomb.radius, 3.5f);
  EXPECT_FLOAT_EQ(bomb.force, 12.0f);
  EXPECT_FLOAT_EQ(bomb.mass, 1.5f);
  EXPECT_EQ(bomb.id, 2);
}

// The flag is the tenth value of the enemy's transform group. Other numbers, such as 2 and -1,
// mean no key and are not errors.
TEST(LevelReader, EnemyKeyFlagOnlyOneCarriesAKey) {
  struct Case {
    const char* flag;
    bool carryKey;
  };
  for (Case c : {Case{"1", true}, Case{"0", false}, Case{"2", false}, Case{"-1", false}}) {
    LevelData level = ParseOne(std::string("1_0@EnemyA;0_0_500_0_180_0_100_100_100_") + c.flag);
    ASSERT_EQ(level.enemyInfoList.size(), 1u) << c.flag;
    EXPECT_EQ(level.enemyInfoList[0].carryKey, c.carryKey) << c.flag;
    ExpectVec(level.enemyInfoList[0].pos, 0.0f, 0.0f, 5.0f);
  }
}

// The order is target position, time, wrap mode, move type, id. Position and time are hundredths
// (250 gives 2.5), while the mode, type and id are raw numbers: 1 is PINGPONG and 0 is LINE.
TEST(LevelReader, MoveGroupOfSevenLeavesTheRotationAtZero) {
  LevelData level = ParseOne("1_0@AWallA;0_0_0_0_0_0;300_0_-100_250_1_0_5");
  ASSERT_EQ(level.moveItemInfoList.size(), 1u);
  const LevelMoveItemInfo& move = level.moveItemInfoList[0];
  ExpectVec(move.targetPos, 3.0f, 0.0f, -1.0f);
  EXPECT_FLOAT_EQ(move.moveTime, 2.5f);
  EXPECT_EQ(move.wrapMode, WRAP_MODE::PINGPONG);
  EXPECT_EQ(move.moveType, MOVE_ITEM_TYPE::LINE);
  EXPECT_EQ(move.id, 5);
  ExpectVec(move.beginAngle, 0.0f, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(move.rotateBeginAngleY, 0.0f);
  EXPECT_FLOAT_EQ(move.rotateTargetAngleY, 0.0f);
}

// Twelve values are the seven of the short form plus three begin angles and the begin and target
// turn about Y, all five in hundredths: -4500 gives -45.
TEST(LevelReader, MoveGroupOfTwelveReadsTheRotation) {
  LevelData level = ParseOne("1_0@AWallA;0_0_0_0_0_0;0_0_0_400_0_1_0_10_20_30_-4500_9000");
  const LevelMoveItemInfo& move = level.moveItemInfoList.at(0);
  EXPECT_EQ(move.wrapMode, WRAP_MODE::LOOP);
  EXPECT_EQ(move.moveType, MOVE_ITEM_TYPE::ROTATE_SELF);
  ExpectVec(move.beginAngle, 0.1f, 0.2f, 0.3f);
  EXPECT_FLOAT_EQ(move.rotateBeginAngleY, -45.0f);
  EXPECT_FLOAT_EQ(move.rotateTargetAngleY, 90.0f);
}

// Hit points, ids and the gravity flag are raw; the other numbers here are hundredths. The joint's
// eight values are mass, gravity flag, child position and child angles, which leaves none for the
// damper, so it stays 0.
TEST(LevelReader, GlassBeltTrolleyAndJointFields) {
  LevelData level = ParseOne(
      "1_0@GlassA;0_0_0_0_0_0;3;250"
      "@CBeltA;0_0_0_0_0_0_100_100_100;150_-200_75"
      "@FTrolleyA;0_0_0_0_0_0_100_100_100;500_35_9"
      "@JDoorA;0_0_0_0_0_0_100_100_100;200_1_0_100_0_0_0_9000");
  const LevelItemGlassInfo& glass = level.glassInfoList.at(0);
  EXPECT_EQ(glass.hp, 3);
  EXPECT_FLOAT_EQ(glass.mass, 2.5f);
  const LevelBeltItemInfo& belt = level.beltInfoList.at(0);
  EXPECT_FLOAT_EQ(belt.speed, 1.5f);
  EXPECT_FLOAT_EQ(belt.force, -2.0f);
  EXPECT_FLOAT_EQ(belt.uvRate, 0.75f);
  const LevelTrolleyItemInfo& trolley = level.trolleyInfoList.at(0);
  EXPECT_FLOAT_EQ(trolley.mass, 5.0f);
  EXPECT_FLOAT_EQ(trolley.dFriction, 0.35f);
  EXPECT_EQ(trolley.id, 9);
  const LevelJointItemInfo& joint = level.jointInfoList.at(0);
  EXPECT_FLOAT_EQ(joint.mass, 2.0f);
  EXPECT_TRUE(joint.isUseGravity);
  ExpectVec(joint.childPos, 0.0f, 1.0f, 0.0f);
  ExpectVec(joint.childAngle, 0.0f, 0.0f, 90.0f);
  EXPECT_FLOAT_EQ(joint.damper, 0.0f);
}

// Each '#' part is a kind number followed by an ordinary record: 6 is a bomb and 14 a toy. Entry i
// of the type list describes entry i of the record list, and code that casts a record by its type
// relies on that.
TEST(LevelReader, TriggerTargetsKeepKindAndRecordIndexAligned) {
  LevelData level = ParseOne(
      "1_0@TButtonA;0_0_0_0_0_0_100_100_100"
      "#6;BombA;100_0_0_0_0_0;300;1000;100;1"
      "#14;HDuckA;0_0_200_0_0_0");
  ASSERT_EQ(level.triggerInfoList.size(), 1u);
  const LevelTriggerItemInfo& trigger = level.triggerInfoList[0];
  EXPECT_EQ(trigger.name, "TButtonA");
  ASSERT_EQ(trigger.targetTypeList, (std::vector<ObjType>{ObjType::Bomb, ObjType::Toy}));
  ASSERT_EQ(trigger.targetInfoList.size(), 2u);
  // The list holds base-class pointers, so the cast shows that a full bomb record was built and
  // not just the common part.
  auto* bomb = dynamic_cast<const LevelItemBombInfo*>(trigger.targetInfoList[0].get());
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->name, "BombA");
  EXPECT_EQ(bomb->id, 1);
  EXPECT_FLOAT_EQ(bomb->radius, 3.0f);
  EXPECT_EQ(trigger.targetInfoList[1]->name, "HDuckA");
  ExpectVec(trigger.targetInfoList[1]->pos, 0.0f, 0.0f, 2.0f);
  // The targets are not placed on their own.
  EXPECT_TRUE(level.bombInfoList.empty());
  EXPECT_TRUE(level.toyInfoList.empty());
}

// Kinds 9 and 15 are a moving item and a belt. The wrap mode 2 used here is the highest one
// accepted.
TEST(LevelReader, TriggerMoveAndBeltTargets) {
  LevelData level = ParseOne(
      "1_0@TButtonA;0_0_0_0_0_0_100_100_100#9;AWallA;0_0_0_0_0_0;0_100_0_100_2_0_3#15;CBeltA;0_0_0_0_0_0_100_100_100;1_2_3");
  const LevelTriggerItemInfo& trigger = level.triggerInfoList.at(0);
  ASSERT_EQ(trigger.targetTypeList, (std::vector<ObjType>{ObjType::MoveItem, ObjType::Belt}));
  ASSERT_NE(dynamic_cast<const LevelMoveItemInfo*>(trigger.targetInfoList[0].get()), nullptr);
  ASSERT_NE(dynamic_cast<const LevelBeltItemInfo*>(trigger.targetInfoList[1].get()), nullptr);
}

// The first target of a rope goes to its second end (targetInfo2), and only a second target would
// fill targetInfo1. With one target, targetType1 stays at Camera, which then means nothing: test
// the pointer, not the type.
TEST(LevelReader, RopeWithOneTargetHasNoFirstEndObject) {
  LevelData level = ParseOne("1_0@DRopeA;0_500_0_0_0_0_100_100_100#8;RBoxA;0_200_0_0_0_0;1000;0");
  ASSERT_EQ(level.ropeInfoList.size(), 1u);
  const LevelRopeItemInfo& rope = level.ropeInfoList[0];
  EXPECT_EQ(rope.targetType2, ObjType::SolidBox);
  auto* box = dynamic_cast<const LevelItemRigidbodyInfo*>(rope.targetInfo2.get());
  ASSERT_NE(box, nullptr);
  EXPECT_FLOAT_EQ(box->mass, 1.0f);
  EXPECT_EQ(rope.targetInfo1, nullptr);
  EXPECT_EQ(rope.targetType1, ObjType::Camera);
}

// The third part has no valid kind number, yet ParseOne sees no error, so parts after the second
// are not even checked. Glass is accepted here, though a trigger refuses it as a target.
TEST(LevelReader, RopeWithTwoTargetsIgnoresFurtherParts) {
  LevelData level = ParseOne(
      "1_0@DRopeA;0_500_0_0_0_0_100_100_100"
      "#6;BombA;0_200_0_0_0_0;300;1000;100;0"
      "#7;GlassA;0_100_0_0_0_0;2;100"
      "#this part is never read");
  const LevelRopeItemInfo& rope = level.ropeInfoList.at(0);
  EXPECT_EQ(rope.targetType2, ObjType::Bomb);
  EXPECT_NE(dynamic_cast<const LevelItemBombInfo*>(rope.targetInfo2.get()), nullptr);
  EXPECT_EQ(rope.targetType1, ObjType::Glass);
  EXPECT_NE(dynamic_cast<const LevelItemGlassInfo*>(rope.targetInfo1.get()), nullptr);
}

// A toy on a rope is not an error: the type is kept and the record pointer stays null. Users of a
// rope must therefore check targetInfo2 even when targetType2 is set.
TEST(LevelReader, RopeTargetOfAnotherKindKeepsTheKindWithoutRecord) {
  LevelData level = ParseOne("1_0@DRopeA;0_500_0_0_0_0_100_100_100#14;HDuckA;0_0_0_0_0_0");
  const LevelRopeItemInfo& rope = level.ropeInfoList.at(0);
  EXPECT_EQ(rope.targetType2, ObjType::Toy);
  EXPECT_EQ(rope.targetInfo2, nullptr);
}

// Within one level the last record wins, so the shooter stands at x = 2 and not 1. Repeated level
// keys work the other way round and keep the first.
TEST(LevelReader, LaterShooterAndCameraReplaceEarlierOnes) {
  LevelData level = ParseOne("1_0@PShooterA;100_0_0_0_0_0@MCameraA;0_800_-600_4500_0_0@PShooterA;200_0_0_0_0_0");
  ASSERT_TRUE(level.playerInfo);
  ExpectVec(level.playerInfo->pos, 2.0f, 0.0f, 0.0f);
  ASSERT_TRUE(level.cameraInfo);
  ExpectVec(level.cameraInfo->angle, 45.0f, 0.0f, 0.0f);
}

// The kind is judged before the fields: "XThing;1_2" and "zz" are malformed too, but draw no error
// because their kind is unknown. Case matters, so "wallA" is not a wall.
TEST(LevelReader, UnknownAndLowerCaseKindsAreSkippedQuietly) {
  LevelData level = ParseOne("1_0@wallA;0_0_0_0_0_0@XThing;1_2@WallA;0_0_0_0_0_0@zz");
  EXPECT_EQ(level.wallInfoList.size(), 1u);
}

// LF, CRLF and a lone CR each end a line, and lines that are empty or hold only a tab are passed
// over. The second line ends in the key flag, so a line ending that spoiled the last number would
// show there.
TEST(LevelReader, LineEndingsAndBlankLinesReadTheSame) {
  const std::string a = "1_0@WallA;0_0_0_0_0_0";
  const std::string b = "2_1@EnemyA;0_0_0_0_0_0_100_100_100_1";
  for (const std::string& text : {a + "\n" + b, a + "\r\n" + b + "\r\n", a + "\r" + b, a + "\n\n\r\n\t\n" + b + "\n\n",
                                  "\n\n" + a + "\n" + b}) {
    LogCapture log;
    LevelTable levels = LevelDataReader::ParseLevelData(text, "test");
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[1].wallInfoList.size(), 1u);
    EXPECT_EQ(levels[2].extraBulletNum, 1);
    EXPECT_TRUE(levels[2].enemyInfoList.at(0).carryKey);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
  }
}

// Text without levels is valid and quiet, unlike a file that cannot be found.
TEST(LevelReader, EmptyTextHasNoLevels) {
  LogCapture log;
  EXPECT_TRUE(LevelDataReader::ParseLevelData("", "test").empty());
  EXPECT_TRUE(LevelDataReader::ParseLevelData("\r\n\n", "test").empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Damaged lines: each problem is one error line naming the source, line and record; the
// bad record is skipped and the rest of the level (and the file) still loads.
TEST(LevelReader, DamagedRecordIsLoggedAndSkipped) {
  struct Case {
    const char* record;
    const char* problem;
  };
  // Field numbers in the messages count from 0 at the name, so a box's id is field 3, while "has 1
  // fields" counts the name too. The range cases lie one past each end of int. A trigger whose
  // first target is good but whose second is empty is dropped whole.
  const Case cases[] = {
      {"", "empty record"},
      {";0_0_0_0_0_0", "has no name"},
      {"WallA", "has 1 fields, needs 2"},
      {"WallA;0_0_x_0_0_0", "value \"x\" is not a number"},
      {"WallA;0_0__0_0_0", "value \"\" is not a number"},
      {"WallA;0_0_0_0_0", "has 5 values, needs 6 or 9"},
      {"WallA;0_0_0_0_0_0_1_1", "has 8 values, needs 6 or 9"},
      {"WallA;99999999999_0_0_0_0_0", "is not a number"},
      {"WallA;0_0_0_0_0_2147483648", "value \"2147483648\" is not a number"},
      {"WallA;0_0_0_0_0_-2147483649", "value \"-2147483649\" is not a number"},
      {"WallA;0_0_0_+-5_0_0", "value \"+-5\" is not a number"},
      {"WallA;0_0_0_1 2_0_0", "value \"1 2\" is not a number"},
      {"WallA;0_0_0#6_0_0_0", "value \"0#6\" is not a number"},
      {"RBoxA;0_0_0_0_0_0;1000;1_2", "id (field 3): \"1_2\" is not a number"},
      {"EnemyA;0_0_0_0_0_0_100_100_100", "has 9 values, needs 10"},
      {"CBeltA;0_0_0_0_0_0;1_2_3", "has 6 values, needs 9"},
      {"CBeltA;0_0_0_0_0_0_1_1_1;1_2", "belt group (field 2) has 2 values, needs 3"},
      {"BombA;0_0_0_0_0_0;300;1000;100", "has 5 fields, needs 6"},
      {"BombA;0_0_0_0_0_0;300;lots;100;1", "force (field 3): \"lots\" is not a number"},
      {"GlassA;0_0_0_0_0_0;2", "has 3 fields, needs 4"},
      {"RBoxA;0_0_0_0_0_0;1000", "has 3 fields, needs 4"},
      {"AWallA;0_0_0_0_0_0", "has 2 fields, needs 3"},
      {"AWallA;0_0_0_0_0_0;0_0_0_100_0_0", "move group (field 2) has 6 values, needs 7 or 12"},
      {"AWallA;0_0_0_0_0_0;0_0_0_100_0_0_1_5", "move group (field 2) has 8 values, needs 7 or 12"},
      {"AWallA;0_0_0_0_0_0;0_0_0_100_5_0_1", "wrap mode 5 is not between 0 and 2"},
      {"FTrolleyA;0_0_0_0_0_0_1_1_1;1_2", "trolley group (field 2) has 2 values, needs 3"},
      {"JDoorA;0_0_0_0_0_0_1_1_1;1_1_0_0_0_0_0", "joint group (field 2) has 7 values, needs 8"},
      {"TButtonA;0_0_0_0_0_0_1_1_1#7;GlassA;0_0_0_0_0_0;1;100", "target 1: kind 7 cannot be set off by a trigger"},
      {"TButtonA;0_0_0_0_0_0_1_1_1#6;BombA;0_0_0_0_0_0;1;1;1;0#", "target 2 is empty"},
      {"TButtonA;0_0_0_0_0_0_1_1_1#x;BombA", "target 1: kind \"x\" is not a number"},
      {"TButtonA;0_0_0_0_0_0_1_1_1#6;BombA;0_0_0_0_0_0;1", "target 1: has 3 fields, needs 6"},
      {"DRopeA;0_0_0_0_0_0_1_1_1", "has no object at its second end"},
      {"DRopeA;0_0_0_0_0_0_1_1_1#8;RBoxA;0_0_0_0_0_0;1000", "target 1: has 3 fields, needs 4"},
      {"DRopeA;0_0_0_0_0_0_1_1_1#8;RBoxA;0_0_0_0_0_0;1000;0#11;JDoorA;0_0", "target 2: transform group"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    LogCapture log;
    // The damaged record sits between two good ones on the middle line. The header is not counted,
    // so the shooter is record 1 and the damaged one record 2.
    std::string text = std::string("1_0@WallA;0_0_0_0_0_0\n") + "7_2@PShooterA;0_0_0_0_0_0@" + c.record + "@WallB;0_0_0_0_0_0\n" +
                       "8_0@WallC;0_0_0_0_0_0";
    LevelTable levels = LevelDataReader::ParseLevelData(text, "Data/Test");
    // Exactly one error: a damaged record must not set off further messages. Being fatal, the
    // check also guards the back() below.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    const std::string& line = log.Lines().back().text;
    EXPECT_NE(line.find("Data/Test line 2 record 2"), std::string::npos) << line;
    EXPECT_NE(line.find(c.problem), std::string::npos) << line;
    // Levels 1, 7 and 8 all load, so the damage does not reach the lines before or after it.
    ASSERT_EQ(levels.size(), 3u);
    const LevelData& level = levels[7];
    EXPECT_EQ(level.extraBulletNum, 2);
    EXPECT_TRUE(level.playerInfo);
    ASSERT_EQ(level.wallInfoList.size(), 1u);
    EXPECT_EQ(level.wallInfoList[0].name, "WallB");
    // A record that fails partway must leave nothing behind, such as an enemy without its flag or
    // a rope without its target.
    EXPECT_TRUE(level.enemyInfoList.empty());
    EXPECT_TRUE(level.triggerInfoList.empty());
    EXPECT_TRUE(level.ropeInfoList.empty());
    EXPECT_TRUE(level.moveItemInfoList.empty());
    EXPECT_TRUE(level.bombInfoList.empty());
  }
}

TEST(LevelReader, BadHeaderSkipsItsLine) {
  for (const char* header : {"", "12", "x_1", "3_", "_3", "1;2_0", "4_2#1", "1_0_"}) {
    SCOPED_TRACE(header);
    LogCapture log;
    std::string text = std::string("1_0\r\n\r\n") + header + "@WallA;0_0_0_0_0_0\r\n5_0@WallA;0_0_0_0_0_0";
    LevelTable levels = LevelDataReader::ParseLevelData(text, "Data/Test");
    // This header is valid, so it fails for another reason and needs its own check.
    if (std::string_view(header) == "1_0_") {
      // Numbers after the second are ignored, even an empty one; key 1 is then repeated.
      EXPECT_NE(log.Lines().at(0).text.find("level key 1 was already read on line 1"), std::string::npos);
      continue;
    }
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_NE(log.Lines()[0].text.find("Data/Test line 3: header"), std::string::npos) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find("is not two numbers"), std::string::npos);
    // Only levels 1 and 5, from the lines around the bad one, are left.
    EXPECT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels.count(5), 1u);
  }
}

TEST(LevelReader, RepeatedKeyKeepsTheFirstLevel) {
  LogCapture log;
  LevelTable levels =
      LevelDataReader::ParseLevelData("3001_1@WallA;0_0_0_0_0_0\n3002_0\n3001_5@WallA;0_0_0_0_0_0@WallB;0_0_0_0_0_0\n", "Data/Test");
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_NE(log.Lines()[0].text.find("Data/Test line 3: level key 3001 was already read on line 1"), std::string::npos);
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[3001].extraBulletNum, 1);
  EXPECT_EQ(levels[3001].wallInfoList.size(), 1u);
}

// Skipped records keep their numbers, and an '@' at the end of the line opens one more, empty
// record. That gives record 1 empty, 2 with too few values, 3 good and 4 empty.
TEST(LevelReader, SeveralBadRecordsInOneLineAreEachReported) {
  LogCapture log;
  LevelTable levels = LevelDataReader::ParseLevelData("1_0@@WallA;1@WallB;0_0_0_0_0_0@", "Data/Test");
  ASSERT_EQ(log.Count(LogLevel::Error), 3);
  EXPECT_NE(log.Lines()[0].text.find("record 1"), std::string::npos);
  EXPECT_NE(log.Lines()[1].text.find("record 2 (WallA)"), std::string::npos);
  EXPECT_NE(log.Lines()[2].text.find("record 4"), std::string::npos);
  EXPECT_EQ(levels[1].wallInfoList.size(), 1u);
}

// A missing file gives the same empty table as an empty one; only the logged error tells them
// apart.
TEST(LevelReader, MissingFileIsAnErrorAndNoLevels) {
  LogCapture log;
  EXPECT_TRUE(LevelDataReader::LoadLevelDataFile("/nonexistent/levels.txt").empty());
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("/nonexistent/levels.txt: level file not found"));
}

}  // namespace
}  // namespace ricochet
