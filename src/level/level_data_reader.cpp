#include "level/level_data_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace ricochet {
namespace {

// The reader walks each line's bytes once, front to back: every separator is met where it
// stands, and numbers are converted as they are passed. Which bytes separate depends on
// where the walk is, so each place has its own table of byte classes.
enum ByteClass : std::uint8_t {
  kText = 0,    // part of a name or a number
  kPiece = 1,   // '_' ends a number of a group
  kField = 2,   // ';' ends a field
  kPart = 3,    // '#' ends a part of a trigger or a rope (elsewhere it is text)
  kRecord = 4,  // '@' ends the header or a record
  kLine = 5,    // '\n' or '\r' ends the line, and so does the end of the text
};

using ByteClasses = std::array<std::uint8_t, 256>;

constexpr ByteClasses MakeByteClasses(bool fields, bool parts) {
  ByteClasses classes{};
  classes['_'] = kPiece;
  if (fields) classes[';'] = kField;
  if (parts) classes['#'] = kPart;
  classes['@'] = kRecord;
  classes['\n'] = kLine;
  classes['\r'] = kLine;
  return classes;
}

constexpr ByteClasses kHeaderBytes = MakeByteClasses(false, false);
constexpr ByteClasses kRecordBytes = MakeByteClasses(true, false);
constexpr ByteClasses kPartedRecordBytes = MakeByteClasses(true, true);

// Where the walk stands in the text, reading the bytes by the classes of one place. The
// classes are part of the type, so the hot loops look them up at a fixed address.
template <const ByteClasses& kClasses>
struct Cursor {
  const char* at;
  const char* end;

  std::uint8_t Class() const { return at < end ? kClasses[static_cast<unsigned char>(*at)] : std::uint8_t{kLine}; }
  // Moves to the next byte of class `atLeast` or above (the end of the text counts as one).
  void SkipTo(std::uint8_t atLeast) {
    while (at < end && kClasses[static_cast<unsigned char>(*at)] < atLeast) ++at;
  }
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// One number of a group at the cursor: a decimal integer, optionally signed, with blanks
// around it. True with `value` set, and the cursor on the separator after it, when the
// piece is exactly that; false leaves the cursor inside the piece.
template <const ByteClasses& kClasses>
bool ReadNumberPiece(Cursor<kClasses>& c, int& value) {
  // Nearly every piece is an optional '-' and at most nine digits, right before its
  // separator. Nine digits cannot overflow, so this loop needs none of the checks
  // std::from_chars makes per digit (that call was a sixth of the reading).
  const char* p = c.at;
  const bool negative = p < c.end && *p == '-';
  const char* digits = p + (negative ? 1 : 0);
  const char* q = digits;
  std::uint32_t magnitude = 0;
  while (q < c.end && q - digits < 9) {
    const unsigned digit = static_cast<unsigned char>(*q) - unsigned{'0'};
    if (digit > 9) break;
    magnitude = magnitude * 10 + digit;
    ++q;
  }
  if (q != digits && (q >= c.end || kClasses[static_cast<unsigned char>(*q)] != kText)) {
    value = negative ? -static_cast<int>(magnitude) : static_cast<int>(magnitude);
    c.at = q;
    return true;
  }
  // The rest (blanks, a '+', ten digits or more, damage) as std::from_chars reads them.
  while (p < c.end && IsBlank(*p)) ++p;
  if (p < c.end && *p == '+' && !(p + 1 < c.end && p[1] == '-')) ++p;  // "+5" is 5; "+-5" is not a number
  auto [next, ec] = std::from_chars(p, c.end, value);  // stops at the first byte that is not a digit
  if (ec != std::errc()) return false;                 // no digits, or past the range of int
  while (next < c.end && IsBlank(*next)) ++next;
  c.at = next;
  return c.Class() != kText;
}

// One ';'-field of a record or part as the walk passed it: its text and, for a field of
// numbers, its '_'-separated values.
struct FieldToken {
  static constexpr std::size_t kMaxValues = 16;  // no kind reads more; the rest are checked and counted

  std::string_view text;
  std::string_view badValue;  // the first piece that is not a number
  bool hasBadValue = false;
  std::size_t count = 0;  // pieces read before a bad one (all of them when none is bad)
  std::array<int, kMaxValues> values{};

  int operator[](std::size_t i) const { return values[i]; }
  bool IsOneNumber() const { return !hasBadValue && count == 1; }
};

using Fields = std::span<const FieldToken>;

// The fields of one record or part, reused from one to the next.
struct FieldList {
  static constexpr std::size_t kMax = 16;
  std::array<FieldToken, kMax> items;
  std::size_t kept = 0;
  Fields Kept() const { return {items.data(), kept}; }
};

// Reads the numbers of the field at the cursor; stops at the field's end.
template <const ByteClasses& kClasses>
void ReadNumberGroup(Cursor<kClasses>& c, FieldToken& field) {
  field.count = 0;
  field.hasBadValue = false;
  while (true) {
    const char* pieceStart = c.at;
    int value = 0;
    if (!ReadNumberPiece(c, value)) {
      c.SkipTo(kPiece);
      field.badValue = {pieceStart, static_cast<std::size_t>(c.at - pieceStart)};
      field.hasBadValue = true;
      c.SkipTo(kField);
      return;
    }
    if (field.count < FieldToken::kMaxValues) field.values[field.count] = value;
    ++field.count;
    if (c.Class() != kPiece) return;
    ++c.at;
  }
}

// Reads ';'-fields from `at` to the end of the record or part (a byte of class kPart or
// above) and returns where it stopped. Keeps the first `limit`; fields past them are not
// read, as no kind has that many. The field at `nameIndex` is text; the others are groups
// of numbers.
template <const ByteClasses& kClasses>
const char* ReadFields(const char* at, const char* end, std::size_t limit, std::size_t nameIndex, FieldList& fields) {
  Cursor<kClasses> c{at, end};
  fields.kept = 0;
  while (true) {
    if (fields.kept == limit) {
      c.SkipTo(kPart);
      return c.at;
    }
    FieldToken& field = fields.items[fields.kept];
    const char* start = c.at;
    if (fields.kept == nameIndex) {
      c.SkipTo(kField);
    } else {
      ReadNumberGroup(c, field);
    }
    field.text = {start, static_cast<std::size_t>(c.at - start)};
    ++fields.kept;
    if (c.Class() != kField) return c.at;
    ++c.at;
  }
}

float Hundredths(int value) { return static_cast<float>(value) / 100.0f; }
float Thousandths(int value) { return static_cast<float>(value) / 1000.0f; }
glm::vec3 HundredthsVec(const FieldToken& group, std::size_t first) {
  return {Hundredths(group[first]), Hundredths(group[first + 1]), Hundredths(group[first + 2])};
}

bool NeedFields(Fields fields, std::size_t needed, std::string& error) {
  if (fields.size() >= needed) return true;
  error = fmt::format("has {} fields, needs {}", fields.size(), needed);
  return false;
}

// The '_'-group in field `index`, called "<name> group (field <index>)" in errors.
bool GroupIsNumbers(Fields fields, std::size_t index, std::string_view name, std::string& error) {
  if (!fields[index].hasBadValue) return true;
  error = fmt::format("{} group (field {}): value \"{}\" is not a number", name, index, fields[index].badValue);
  return false;
}

bool NeedValues(const FieldToken& group, std::string_view name, std::size_t index, std::size_t needed, std::string& error) {
  if (group.count >= needed) return true;
  error = fmt::format("{} group (field {}) has {} values, needs {}", name, index, group.count, needed);
  return false;
}

// What a kind reads after its transform starts at field 2.
constexpr std::size_t kOwnFields = 2;

// A kind's own '_'-group (field 2) with at least `needed` values.
bool ReadOwnGroup(Fields fields, std::string_view name, std::size_t needed, std::string& error) {
  return NeedFields(fields, kOwnFields + 1, error) && GroupIsNumbers(fields, kOwnFields, name, error) &&
         NeedValues(fields[kOwnFields], name, kOwnFields, needed, error);
}

struct NumberField {
  std::string_view name;
  int* out;
};

// A kind's own whole-number fields, from field 2 on in this order.
bool ReadNumbers(Fields fields, std::initializer_list<NumberField> numbers, std::string& error) {
  if (!NeedFields(fields, kOwnFields + numbers.size(), error)) return false;
  std::size_t index = kOwnFields;
  for (const NumberField& number : numbers) {
    const FieldToken& field = fields[index];
    if (!field.IsOneNumber()) {
      error = fmt::format("{} (field {}): \"{}\" is not a number", number.name, index, field.text);
      return false;
    }
    *number.out = field[0];
    ++index;
  }
  return true;
}

// How many transform values a kind takes.
enum class TransformRule {
  SixOrNine,     // the scale may be left out
  Nine,          // the scale is required
  NineAndKeyFlag // enemies: the scale, then the carries-key flag
};

// Name (field 0) and transform group (field 1).
bool ReadBase(Fields fields, TransformRule rule, LevelItemInfo& info, std::string& error) {
  if (!NeedFields(fields, 2, error)) return false;
  if (fields[0].text.empty()) {
    error = "has no name";
    return false;
  }
  info.name.assign(fields[0].text);
  if (!GroupIsNumbers(fields, 1, "transform", error)) return false;
  const FieldToken& transform = fields[1];
  switch (rule) {
    case TransformRule::SixOrNine:
      if (transform.count != 6 && transform.count < 9) {
        error = fmt::format("transform group (field 1) has {} values, needs 6 or 9", transform.count);
        return false;
      }
      break;
    case TransformRule::Nine:
      if (!NeedValues(transform, "transform", 1, 9, error)) return false;
      break;
    case TransformRule::NineAndKeyFlag:
      if (!NeedValues(transform, "transform", 1, 10, error)) return false;
      break;
  }
  // All twelve at once, so that the divisions run side by side; each is exact, as alone.
  std::array<float, 12> pose;
  for (std::size_t i = 0; i < pose.size(); ++i) pose[i] = Hundredths(transform[i]);
  info.pos = {pose[0], pose[1], pose[2]};
  info.angle = {pose[3], pose[4], pose[5]};
  info.scale = transform.count >= 9 ? glm::vec3(pose[6], pose[7], pose[8]) : glm::vec3(1.0f);
  return true;
}

template <typename Enum>
bool ReadEnum(int value, int count, std::string_view what, Enum& out, std::string& error) {
  if (value < 0 || value >= count) {
    error = fmt::format("{} {} is not between 0 and {}", what, value, count - 1);
    return false;
  }
  out = static_cast<Enum>(value);
  return true;
}

// Record readers: each fills `info` from the ';'-fields of one record (field 0 its name),
// or returns false with `error` set to what is wrong.

// Walls, scenery, toys, the shooter and the camera: a name and a pose.
bool ReadPlacement(Fields fields, LevelItemInfo& info, std::string& error) {
  return ReadBase(fields, TransformRule::SixOrNine, info, error);
}

bool ReadLooseBox(Fields fields, LevelItemRigidbodyInfo& info, std::string& error) {
  int mass = 0;
  if (!ReadBase(fields, TransformRule::SixOrNine, info, error) || !ReadNumbers(fields, {{"mass", &mass}, {"id", &info.id}}, error))
    return false;
  info.mass = Thousandths(mass);
  return true;
}

bool ReadBomb(Fields fields, LevelItemBombInfo& info, std::string& error) {
  int radius = 0, force = 0, mass = 0;
  if (!ReadBase(fields, TransformRule::SixOrNine, info, error) ||
      !ReadNumbers(fields, {{"radius", &radius}, {"force", &force}, {"mass", &mass}, {"id", &info.id}}, error))
    return false;
  info.radius = Hundredths(radius);
  info.force = Hundredths(force);
  info.mass = Hundredths(mass);
  return true;
}

bool ReadGlass(Fields fields, LevelItemGlassInfo& info, std::string& error) {
  int mass = 0;
  if (!ReadBase(fields, TransformRule::SixOrNine, info, error) || !ReadNumbers(fields, {{"hp", &info.hp}, {"mass", &mass}}, error))
    return false;
  info.mass = Hundredths(mass);
  return true;
}

bool ReadMoveItem(Fields fields, LevelMoveItemInfo& info, std::string& error) {
  if (!ReadBase(fields, TransformRule::SixOrNine, info, error) || !ReadOwnGroup(fields, "move", 0, error)) return false;
  const FieldToken& move = fields[kOwnFields];
  if (move.count != 7 && move.count < 12) {
    error = fmt::format("move group (field 2) has {} values, needs 7 or 12", move.count);
    return false;
  }
  info.targetPos = HundredthsVec(move, 0);
  info.moveTime = Hundredths(move[3]);
  if (!ReadEnum(move[4], 3, "wrap mode", info.wrapMode, error) || !ReadEnum(move[5], 4, "move type", info.moveType, error))
    return false;
  info.id = move[6];
  if (move.count > 7) {
    info.beginAngle = HundredthsVec(move, 7);
    info.rotateBeginAngleY = Hundredths(move[10]);
    info.rotateTargetAngleY = Hundredths(move[11]);
  }
  return true;
}

bool ReadJoint(Fields fields, LevelJointItemInfo& info, std::string& error) {
  if (!ReadBase(fields, TransformRule::Nine, info, error) || !ReadOwnGroup(fields, "joint", 8, error)) return false;
  const FieldToken& joint = fields[kOwnFields];
  info.mass = Hundredths(joint[0]);
  info.isUseGravity = joint[1] == 1;
  info.childPos = HundredthsVec(joint, 2);
  info.childAngle = HundredthsVec(joint, 5);
  return true;
}

bool ReadBelt(Fields fields, LevelBeltItemInfo& info, std::string& error) {
  if (!ReadBase(fields, TransformRule::Nine, info, error) || !ReadOwnGroup(fields, "belt", 3, error)) return false;
  const FieldToken& belt = fields[kOwnFields];
  info.speed = Hundredths(belt[0]);
  info.force = Hundredths(belt[1]);
  info.uvRate = Hundredths(belt[2]);
  return true;
}

bool ReadTrolley(Fields fields, LevelTrolleyItemInfo& info, std::string& error) {
  if (!ReadBase(fields, TransformRule::Nine, info, error) || !ReadOwnGroup(fields, "trolley", 3, error)) return false;
  const FieldToken& trolley = fields[kOwnFields];
  info.mass = Hundredths(trolley[0]);
  info.dFriction = Hundredths(trolley[1]);
  info.id = trolley[2];
  return true;
}

bool ReadEnemy(Fields fields, LevelEnemyItemInfo& info, std::string& error) {
  if (!ReadBase(fields, TransformRule::NineAndKeyFlag, info, error)) return false;
  info.carryKey = fields[1][9] == 1;
  return true;
}

// Reads a trigger or rope target of a given kind from its fields after the kind number;
// no record (and no error) for a kind it keeps without one.
using TargetReader = LevelItemInfoPtr (*)(ObjType kind, Fields fields, std::string& error);

template <typename Record, bool (*Read)(Fields, Record&, std::string&)>
LevelItemInfoPtr Share(Fields fields, std::string& error) {
  auto record = std::make_shared<Record>();
  if (!Read(fields, *record, error)) return nullptr;
  return record;
}

LevelItemInfoPtr ReadTriggerTarget(ObjType kind, Fields fields, std::string& error) {
  switch (kind) {
    case ObjType::Bomb: return Share<LevelItemBombInfo, ReadBomb>(fields, error);
    case ObjType::MoveItem: return Share<LevelMoveItemInfo, ReadMoveItem>(fields, error);
    case ObjType::Toy: return Share<LevelItemInfo, ReadPlacement>(fields, error);
    case ObjType::Belt: return Share<LevelBeltItemInfo, ReadBelt>(fields, error);
    default:
      error = fmt::format("kind {} cannot be set off by a trigger (kinds 6, 9, 14 and 15 can)", static_cast<int>(kind));
      return nullptr;
  }
}

// Kinds a rope can hold; any other kind keeps its number and no record.
LevelItemInfoPtr ReadRopeTarget(ObjType kind, Fields fields, std::string& error) {
  switch (kind) {
    case ObjType::Bomb: return Share<LevelItemBombInfo, ReadBomb>(fields, error);
    case ObjType::Glass: return Share<LevelItemGlassInfo, ReadGlass>(fields, error);
    case ObjType::SolidBox: return Share<LevelItemRigidbodyInfo, ReadLooseBox>(fields, error);
    case ObjType::MoveItem: return Share<LevelMoveItemInfo, ReadMoveItem>(fields, error);
    case ObjType::Joint: return Share<LevelJointItemInfo, ReadJoint>(fields, error);
    case ObjType::Trolley: return Share<LevelTrolleyItemInfo, ReadTrolley>(fields, error);
    default: return nullptr;
  }
}

// The records of one line by kind, gathered while the line is walked and then moved into
// the level's lists, so each list is allocated once at its final size. The buffers keep
// their room from line to line.
struct LineRecords {
  std::vector<LevelMoveItemInfo> moveItems;
  std::vector<LevelItemBombInfo> bombs;
  std::vector<LevelBeltItemInfo> belts;
  std::vector<LevelRopeItemInfo> ropes;
  std::vector<LevelEnemyItemInfo> enemies;
  std::vector<LevelTrolleyItemInfo> trolleys;
  std::vector<LevelItemGlassInfo> glasses;
  std::vector<LevelItemInfo> toys;
  std::vector<LevelJointItemInfo> joints;
  std::vector<LevelItemRigidbodyInfo> solidBoxes;
  std::vector<LevelItemInfo> surroundings;
  std::vector<LevelTriggerItemInfo> triggers;
  std::vector<LevelItemInfo> walls;
  LevelItemInfo placement;  // the shooter or the camera being read
  // A trigger's targets while its parts are walked.
  std::vector<ObjType> targetKinds;
  std::vector<LevelItemInfoPtr> targetInfos;

  template <typename Record>
  static void MoveInto(std::vector<Record>& gathered, std::vector<Record>& list) {
    if (gathered.empty()) return;
    list.assign(std::make_move_iterator(gathered.begin()), std::make_move_iterator(gathered.end()));
    gathered.clear();
  }

  void MoveInto(LevelData& level) {
    MoveInto(moveItems, level.moveItemInfoList);
    MoveInto(bombs, level.bombInfoList);
    MoveInto(belts, level.beltInfoList);
    MoveInto(ropes, level.ropeInfoList);
    MoveInto(enemies, level.enemyInfoList);
    MoveInto(trolleys, level.trolleyInfoList);
    MoveInto(glasses, level.glassInfoList);
    MoveInto(toys, level.toyInfoList);
    MoveInto(joints, level.jointInfoList);
    MoveInto(solidBoxes, level.solidBoxInfoList);
    MoveInto(surroundings, level.surroundingsInfoList);
    MoveInto(triggers, level.triggerInfoList);
    MoveInto(walls, level.wallInfoList);
  }
};

// Walks a level file and builds its table.
class LevelFileWalker {
 public:
  LevelFileWalker(std::string_view text, std::string_view sourceName)
      : at_(text.data()), end_(text.data() + text.size()), sourceName_(sourceName), keyLines_(&keyLineArena_) {}

  LevelTable Walk() {
    while (true) {
      // Control bytes before a line are skipped; they include the line breaks.
      while (at_ < end_ && static_cast<unsigned char>(*at_) < 32) {
        if (*at_ == '\n' || (*at_ == '\r' && (at_ + 1 >= end_ || at_[1] != '\n'))) ++lineNumber_;
        ++at_;
      }
      if (at_ >= end_) break;
      ReadLine();
    }
    return std::move(levels_);
  }

 private:
  void ReadLine() {
    const char* lineStart = at_;
    int key = 0, extra = 0;
    if (!ReadHeader(key, extra)) {
      at_ = lineStart;
      SkipTo<kHeaderBytes>(kRecord);
      std::string_view header(lineStart, static_cast<std::size_t>(at_ - lineStart));
      engine::Log::Error("{} line {}: header \"{}\" is not two numbers (key_extra); the line is skipped", sourceName_, lineNumber_, header);
      SkipTo<kHeaderBytes>(kLine);
      return;
    }
    auto [keyLine, isNew] = keyLines_.emplace(key, lineNumber_);
    if (!isNew) {
      engine::Log::Error("{} line {}: level key {} was already read on line {}; the line is skipped", sourceName_, lineNumber_, key,
                         keyLine->second);
      SkipTo<kHeaderBytes>(kLine);
      return;
    }
    LevelData& level = levels_.try_emplace(levels_.end(), key)->second;
    level.extraBulletNum = extra;
    for (int recordIndex = 1; ClassAt<kRecordBytes>() == kRecord; ++recordIndex) {
      ++at_;
      const char* recordStart = at_;
      error_.clear();
      if (!ReadRecord(level)) {
        std::string_view record(recordStart, static_cast<std::size_t>(at_ - recordStart));
        std::string_view name = record.substr(0, std::min(record.find_first_of(";#"), record.size()));
        engine::Log::Error("{} line {} record {} ({}): {}; the record is skipped", sourceName_, lineNumber_, recordIndex,
                           name.empty() ? std::string_view("no name") : name, error_);
      }
    }
    records_.MoveInto(level);
  }

  // The header, "key_extra"; numbers after the second are ignored. Leaves the cursor on
  // the first record's '@' or the line's end.
  bool ReadHeader(int& key, int& extra) {
    Cursor<kHeaderBytes> c{at_, end_};
    if (!ReadNumberPiece(c, key) || c.Class() != kPiece) return false;
    ++c.at;
    if (!ReadNumberPiece(c, extra)) return false;
    c.SkipTo(kRecord);
    at_ = c.at;
    return true;
  }

  // Reads the record at the cursor into `level` (or the line's records); false with
  // `error_` set when it is damaged. Leaves the cursor at the record's end either way.
  bool ReadRecord(LevelData& level) {
    if (ClassAt<kRecordBytes>() >= kRecord) {
      error_ = "empty record";
      return false;
    }
    const char kind = *at_;
    if (kind == ';') {
      SkipTo<kRecordBytes>(kRecord);
      error_ = "has no name";
      return false;
    }
    switch (kind) {
      case 'A': return Append(ReadMoveItem, records_.moveItems);
      case 'B': return Append(ReadBomb, records_.bombs);
      case 'C': return Append(ReadBelt, records_.belts);
      case 'D': return ReadRope();
      case 'E': return Append(ReadEnemy, records_.enemies);
      case 'F': return Append(ReadTrolley, records_.trolleys);
      case 'G': return Append(ReadGlass, records_.glasses);
      case 'H': return Append(ReadPlacement, records_.toys);
      case 'J': return Append(ReadJoint, records_.joints);
      case 'M': return Replace(level.cameraInfo);
      case 'P': return Replace(level.playerInfo);
      case 'R': return Append(ReadLooseBox, records_.solidBoxes);
      case 'S': return Append(ReadPlacement, records_.surroundings);
      case 'T': return ReadTrigger();
      case 'W': return Append(ReadPlacement, records_.walls);
      default:  // not a kind of the game (lower-case letters included): skipped
        SkipTo<kRecordBytes>(kRecord);
        return true;
    }
  }

  template <typename Record>
  bool Append(bool (*read)(Fields, Record&, std::string&), std::vector<Record>& list) {
    at_ = ReadFields<kRecordBytes>(at_, end_, 8, 0, fields_);
    Record& info = list.emplace_back();
    if (read(fields_.Kept(), info, error_)) return true;
    list.pop_back();
    return false;
  }

  // The shooter and the camera: a later record replaces an earlier one.
  bool Replace(std::optional<LevelItemInfo>& slot) {
    at_ = ReadFields<kRecordBytes>(at_, end_, 8, 0, fields_);
    if (!ReadPlacement(fields_.Kept(), records_.placement, error_)) return false;
    slot = std::move(records_.placement);
    return true;
  }

  // A trigger: its own record, then '#'-parts, each the kind number and record of a target.
  bool ReadTrigger() {
    at_ = ReadFields<kPartedRecordBytes>(at_, end_, 4, 0, fields_);
    LevelTriggerItemInfo& info = records_.triggers.emplace_back();
    records_.targetKinds.clear();
    records_.targetInfos.clear();
    bool read = ReadBase(fields_.Kept(), TransformRule::Nine, info, error_);
    for (int partIndex = 1; read && ClassAt<kPartedRecordBytes>() == kPart; ++partIndex) {
      ++at_;
      ObjType kind{};
      LevelItemInfoPtr target;
      read = ReadTarget(partIndex, ReadTriggerTarget, kind, target);
      records_.targetKinds.push_back(kind);
      records_.targetInfos.push_back(std::move(target));
    }
    if (!read) {
      SkipTo<kPartedRecordBytes>(kRecord);
      records_.triggers.pop_back();
      return false;
    }
    info.targetTypeList.assign(records_.targetKinds.begin(), records_.targetKinds.end());
    info.targetInfoList.assign(std::make_move_iterator(records_.targetInfos.begin()), std::make_move_iterator(records_.targetInfos.end()));
    return true;
  }

  // A rope: its own record, the object at its second end, then the one at its first end
  // if there is one; parts after those are not read.
  bool ReadRope() {
    at_ = ReadFields<kPartedRecordBytes>(at_, end_, 4, 0, fields_);
    LevelRopeItemInfo& info = records_.ropes.emplace_back();
    bool read = ReadBase(fields_.Kept(), TransformRule::Nine, info, error_);
    if (read && ClassAt<kPartedRecordBytes>() != kPart) {
      error_ = "has no object at its second end (target 1)";
      read = false;
    }
    if (read) {
      ++at_;
      read = ReadTarget(1, ReadRopeTarget, info.targetType2, info.targetInfo2);
    }
    if (read && ClassAt<kPartedRecordBytes>() == kPart) {
      ++at_;
      read = ReadTarget(2, ReadRopeTarget, info.targetType1, info.targetInfo1);
    }
    SkipTo<kPartedRecordBytes>(kRecord);
    if (!read) records_.ropes.pop_back();
    return read;
  }

  // Reads the '#'-part at the cursor into kind and record; false (with `error_`) when
  // damaged. Leaves the cursor at the part's end.
  bool ReadTarget(int partIndex, TargetReader reader, ObjType& kind, LevelItemInfoPtr& record) {
    if (ClassAt<kPartedRecordBytes>() >= kPart) {
      error_ = fmt::format("target {} is empty", partIndex);
      return false;
    }
    at_ = ReadFields<kPartedRecordBytes>(at_, end_, FieldList::kMax, 1, fields_);
    const FieldToken& kindField = fields_.items[0];
    if (!kindField.IsOneNumber()) {
      error_ = fmt::format("target {}: kind \"{}\" is not a number", partIndex, kindField.text);
      return false;
    }
    kind = static_cast<ObjType>(kindField[0]);
    std::string targetError;
    record = reader(kind, fields_.Kept().subspan(1), targetError);
    if (!targetError.empty()) {
      error_ = fmt::format("target {}: {}", partIndex, targetError);
      return false;
    }
    return true;
  }

  template <const ByteClasses& kClasses>
  std::uint8_t ClassAt() const {
    return Cursor<kClasses>{at_, end_}.Class();
  }
  template <const ByteClasses& kClasses>
  void SkipTo(std::uint8_t atLeast) {
    Cursor<kClasses> c{at_, end_};
    c.SkipTo(atLeast);
    at_ = c.at;
  }

  const char* at_;  // where the walk stands
  const char* end_;
  std::string_view sourceName_;
  int lineNumber_ = 1;
  LevelTable levels_;
  // Key -> line it was read from, for repeated keys; its entries come from one arena.
  std::pmr::monotonic_buffer_resource keyLineArena_;
  std::pmr::unordered_map<int, int> keyLines_;
  std::string error_;
  FieldList fields_;
  LineRecords records_;
};

}  // namespace

LevelTable LevelDataReader::ParseLevelData(std::string_view text, std::string_view sourceName) {
  return LevelFileWalker(text, sourceName).Walk();
}

LevelTable LevelDataReader::LoadLevelData() {
  std::optional<std::string> text = engine::Resources::LoadText(kResourcePath);
  if (!text) {
    engine::Log::Error("{}: level file not found; no levels loaded", kResourcePath);
    return {};
  }
  return ParseLevelData(*text, kResourcePath);
}

LevelTable LevelDataReader::LoadLevelDataFile(const std::filesystem::path& file) {
  std::optional<std::string> text = engine::Resources::ReadFile(file);
  std::string name = file.string();
  if (!text) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
      engine::Log::Error("{}: a folder, not a level file; no levels loaded", name);
    } else {
      engine::Log::Error("{}: level file not found; no levels loaded", name);
    }
    return {};
  }
  return ParseLevelData(*text, name);
}

}  // namespace ricochet
