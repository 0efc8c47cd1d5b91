#include "level/level_data_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>
#include <memory>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace ricochet {
namespace {

// Up to N pieces of `text` split at `separator`; `count` counts every piece, even those
// past N, which are not kept (no kind reads that many).
template <std::size_t N>
struct Pieces {
  std::array<std::string_view, N> items{};
  std::size_t count = 0;
  std::span<const std::string_view> Kept() const { return {items.data(), std::min(count, N)}; }
};

template <std::size_t N>
Pieces<N> Split(std::string_view text, char separator) {
  Pieces<N> pieces;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(separator, start);
    std::string_view piece = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (pieces.count < N) pieces.items[pieces.count] = piece;
    ++pieces.count;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return pieces;
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A decimal integer, optionally signed; blanks around it are allowed.
bool ParseInt(std::string_view text, int& out) {
  text = TrimBlanks(text);
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

float Hundredths(int value) { return static_cast<float>(value) / 100.0f; }
float Thousandths(int value) { return static_cast<float>(value) / 1000.0f; }
glm::vec3 HundredthsVec(const int* values) { return {Hundredths(values[0]), Hundredths(values[1]), Hundredths(values[2])}; }

// The numbers of one '_'-separated group. Only the first kMax are kept; the rest are
// checked but no kind reads them.
struct NumberGroup {
  static constexpr std::size_t kMax = 16;
  std::array<int, kMax> values{};
  std::size_t count = 0;
  int operator[](std::size_t i) const { return values[i]; }
};

// The numbers of the '_'-separated group in field `index`, called "<name> group (field
// <index>)" in errors.
bool ParseGroup(std::span<const std::string_view> fields, std::size_t index, std::string_view name, NumberGroup& group,
                std::string& error) {
  const std::string_view field = fields[index];
  group.count = 0;
  std::size_t start = 0;
  while (true) {
    std::size_t end = field.find('_', start);
    std::string_view piece = field.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    int value = 0;
    if (!ParseInt(piece, value)) {
      error = fmt::format("{} group (field {}): value \"{}\" is not a number", name, index, piece);
      return false;
    }
    if (group.count < NumberGroup::kMax) group.values[group.count] = value;
    ++group.count;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

bool ParseNumber(std::span<const std::string_view> fields, std::size_t index, std::string_view what, int& out, std::string& error) {
  if (!ParseInt(fields[index], out)) {
    error = fmt::format("{} (field {}): \"{}\" is not a number", what, index, fields[index]);
    return false;
  }
  return true;
}

bool NeedFields(std::span<const std::string_view> fields, std::size_t needed, std::string& error) {
  if (fields.size() >= needed) return true;
  error = fmt::format("has {} fields, needs {}", fields.size(), needed);
  return false;
}

bool NeedValues(const NumberGroup& group, std::string_view name, std::size_t index, std::size_t needed, std::string& error) {
  if (group.count >= needed) return true;
  error = fmt::format("{} group (field {}) has {} values, needs {}", name, index, group.count, needed);
  return false;
}

// What a kind reads after its transform starts at field 2.
constexpr std::size_t kOwnFields = 2;

// A kind's own '_'-group (field 2) with at least `needed` values.
bool ReadGroup(std::span<const std::string_view> fields, std::string_view name, std::size_t needed, NumberGroup& group,
               std::string& error) {
  return NeedFields(fields, kOwnFields + 1, error) && ParseGroup(fields, kOwnFields, name, group, error) &&
         NeedValues(group, name, kOwnFields, needed, error);
}

struct NumberField {
  std::string_view name;
  int* out;
};

// A kind's own whole-number fields, from field 2 on in this order.
bool ReadNumbers(std::span<const std::string_view> fields, std::initializer_list<NumberField> numbers, std::string& error) {
  if (!NeedFields(fields, kOwnFields + numbers.size(), error)) return false;
  std::size_t index = kOwnFields;
  for (const NumberField& number : numbers) {
    if (!ParseNumber(fields, index++, number.name, *number.out, error)) return false;
  }
  return true;
}

// How many transform values a kind takes.
enum class TransformRule {
  SixOrNine,     // the scale may be left out
  Nine,          // the scale is required
  NineAndKeyFlag // enemies: the scale, then the carries-key flag
};

// Name (field 0) and transform group (field 1). `group` keeps the transform values for
// kinds that read more from it.
bool ReadBase(std::span<const std::string_view> fields, TransformRule rule, LevelItemInfo& info, NumberGroup& group, std::string& error) {
  if (!NeedFields(fields, 2, error)) return false;
  if (fields[0].empty()) {
    error = "has no name";
    return false;
  }
  info.name.assign(fields[0]);
  if (!ParseGroup(fields, 1, "transform", group, error)) return false;
  switch (rule) {
    case TransformRule::SixOrNine:
      if (group.count != 6 && group.count < 9) {
        error = fmt::format("transform group (field 1) has {} values, needs 6 or 9", group.count);
        return false;
      }
      break;
    case TransformRule::Nine:
      if (!NeedValues(group, "transform", 1, 9, error)) return false;
      break;
    case TransformRule::NineAndKeyFlag:
      if (!NeedValues(group, "transform", 1, 10, error)) return false;
      break;
  }
  info.pos = HundredthsVec(&group.values[0]);
  info.angle = HundredthsVec(&group.values[3]);
  info.scale = group.count >= 9 ? HundredthsVec(&group.values[6]) : glm::vec3(1.0f);
  return true;
}

// The steps every record reader takes: the name and the transform by `rule`, then the
// kind's own fields through `readOwn(info, transform)`. None when a step finds damage.
template <typename Info, typename ReadOwn>
std::optional<Info> ReadItem(std::span<const std::string_view> fields, TransformRule rule, std::string& error, ReadOwn&& readOwn) {
  Info info;
  NumberGroup transform;
  if (!ReadBase(fields, rule, info, transform, error) || !readOwn(info, transform)) return std::nullopt;
  return info;
}

bool NothingMore(const LevelItemInfo&, const NumberGroup&) { return true; }

template <typename Enum>
bool ReadEnum(int value, int count, std::string_view what, Enum& out, std::string& error) {
  if (value < 0 || value >= count) {
    error = fmt::format("{} {} is not between 0 and {}", what, value, count - 1);
    return false;
  }
  out = static_cast<Enum>(value);
  return true;
}

// Reads a trigger or rope target of a given kind from its fields after the kind number.
using TargetReader = LevelItemInfoPtr (*)(ObjType kind, std::span<const std::string_view> fields, std::string& error);

template <typename Record>
LevelItemInfoPtr Share(std::optional<Record>&& record) {
  if (!record) return nullptr;
  return std::make_shared<const Record>(std::move(*record));
}

LevelItemInfoPtr ReadTriggerTarget(ObjType kind, std::span<const std::string_view> fields, std::string& error) {
  switch (kind) {
    case ObjType::Bomb: return Share(LevelDataReader::GetLevelItemBombInfo(fields, error));
    case ObjType::MoveItem: return Share(LevelDataReader::GetLevelMoveItemInfo(fields, error));
    case ObjType::Toy: return Share(LevelDataReader::GetLevelItemInfo(fields, error));
    case ObjType::Belt: return Share(LevelDataReader::GetLevelBeltInfo(fields, error));
    default:
      error = fmt::format("kind {} cannot be set off by a trigger (kinds 6, 9, 14 and 15 can)", static_cast<int>(kind));
      return nullptr;
  }
}

// Kinds a rope can hold; any other kind keeps its number and no record.
LevelItemInfoPtr ReadRopeTarget(ObjType kind, std::span<const std::string_view> fields, std::string& error) {
  switch (kind) {
    case ObjType::Bomb: return Share(LevelDataReader::GetLevelItemBombInfo(fields, error));
    case ObjType::Glass: return Share(LevelDataReader::GetLevelItemGlassInfo(fields, error));
    case ObjType::SolidBox: return Share(LevelDataReader::GetLevelRigidbodyItemInfo(fields, error));
    case ObjType::MoveItem: return Share(LevelDataReader::GetLevelMoveItemInfo(fields, error));
    case ObjType::Joint: return Share(LevelDataReader::GetLevelJointInfo(fields, error));
    case ObjType::Trolley: return Share(LevelDataReader::GetLevelTrolleyInfo(fields, error));
    default: return nullptr;
  }
}

// Reads one '#'-part target into kind and record. False (with `error`) when damaged.
bool ReadTarget(std::string_view part, std::size_t partIndex, TargetReader reader, ObjType& kind, LevelItemInfoPtr& record,
                std::string& error) {
  Pieces<16> fields = Split<16>(part, ';');
  std::span<const std::string_view> kept = fields.Kept();
  int kindNumber = 0;
  if (part.empty()) {
    error = fmt::format("target {} is empty", partIndex);
    return false;
  }
  if (!ParseInt(kept[0], kindNumber)) {
    error = fmt::format("target {}: kind \"{}\" is not a number", partIndex, kept[0]);
    return false;
  }
  kind = static_cast<ObjType>(kindNumber);
  std::string targetError;
  record = reader(kind, kept.subspan(1), targetError);
  if (!targetError.empty()) {
    error = fmt::format("target {}: {}", partIndex, targetError);
    return false;
  }
  return true;
}

}  // namespace

std::optional<LevelItemInfo> LevelDataReader::GetLevelItemInfo(std::span<const std::string_view> fields, std::string& error) {
  return ReadItem<LevelItemInfo>(fields, TransformRule::SixOrNine, error, NothingMore);
}

std::optional<LevelItemRigidbodyInfo> LevelDataReader::GetLevelRigidbodyItemInfo(std::span<const std::string_view> fields, std::string& error) {
  return ReadItem<LevelItemRigidbodyInfo>(fields, TransformRule::SixOrNine, error, [&](LevelItemRigidbodyInfo& info, const NumberGroup&) {
    int mass = 0;
    if (!ReadNumbers(fields, {{"mass", &mass}, {"id", &info.id}}, error)) return false;
    info.mass = Thousandths(mass);
    return true;
  });
}

std::optional<LevelItemBombInfo> LevelDataReader::GetLevelItemBombInfo(std::span<const std::string_view> fields, std::string& error) {
  return ReadItem<LevelItemBombInfo>(fields, TransformRule::SixOrNine, error, [&](LevelItemBombInfo& info, const NumberGroup&) {
    int radius = 0, force = 0, mass = 0;
    if (!ReadNumbers(fields, {{"radius", &radius}, {"force", &force}, {"mass", &mass}, {"id", &info.id}}, error)) return false;
    info.radius = Hundredths(radius);
    info.force = Hundredths(force);
    info.mass = Hundredths(mass);
    return true;
  });
}

std::optional<LevelItemGlassInfo> LevelDataReader::GetLevelItemGlassInfo(std::span<const std::string_view> fields, std::string& error) {
  return ReadItem<LevelItemGlassInfo>(fields, TransformRule::SixOrNine, error, [&](LevelItemGlassInfo& info, const NumberGroup&) {
    int mass = 0;
    if (!ReadNumbers(fields, {{"hp", &info.hp}, {"mass", &mass}}, error)) return false;
    info.mass = Hundredths(mass);
    return true;
  });
}

std::optional<LevelMoveItemInfo> LevelDataReader::GetLevelMoveItemInfo(std::span<const std::string_view> fields, std::string& error) {
  return ReadItem<LevelMoveItemInfo>(fields, TransformRule::SixOrNine, error, [&](LevelMoveItemInfo& info, const NumberGroup&) {
    NumberGroup move;
    if (!ReadGroup(fields, "move", 0, move, error)) return false;
    if (move.count != 7 && move.count < 12) {
      error = fmt::format("move group (field 2) has {} values, needs 7 or 12", move.count);
      return false;
    }
    info.targetPos = HundredthsVec(&move.values[0]);
    info.moveTime = Hundredths(move[3]);
    if (!ReadEnum(move[4], 3, "wrap mode", info.wrapMode, error) || !ReadEnum(move[5], 4, "move type", info.moveType, error))
      return false;
    info.id = move[6];
    if (move.count > 7) {
      info.beginAngle = HundredthsVec(&move.values[7]);
      info.rotateBeginAngleY = Hundredths(move[10]);
      info.rotateTargetAngleY = Hundredths(move[11]);
    }
    return true;
  });
}

std::optional<LevelTriggerItemInfo> LevelDataReader::GetLevelTriggerItemInfo(std::string_view record, std::string& error) {
  std::size_t partEnd = record.find('#');
  Pieces<4> head = Split<4>(record.substr(0, partEnd), ';');
  return ReadItem<LevelTriggerItemInfo>(head.Kept(), TransformRule::Nine, error, [&](LevelTriggerItemInfo& info, const NumberGroup&) {
    std::size_t partIndex = 1;
    const auto targets = static_cast<std::size_t>(std::count(record.begin(), record.end(), '#'));
    info.targetTypeList.reserve(targets);
    info.targetInfoList.reserve(targets);
    while (partEnd != std::string_view::npos) {
      std::size_t start = partEnd + 1;
      partEnd = record.find('#', start);
      std::string_view part = record.substr(start, partEnd == std::string_view::npos ? std::string_view::npos : partEnd - start);
      ObjType kind{};
      LevelItemInfoPtr target;
      if (!ReadTarget(part, partIndex, ReadTriggerTarget, kind, target, error)) return false;
      info.targetTypeList.push_back(kind);
      info.targetInfoList.push_back(std::move(target));
      ++partIndex;
    }
    return true;
  });
}

std::optional<LevelJointItemInfo> LevelDataReader::GetLevelJointInfo(std::span<const std::string_view> fields, std::string& error) {
  return ReadItem<LevelJointItemInfo>(fields, TransformRule::Nine, error, [&](LevelJointItemInfo& info, const NumberGroup&) {
    NumberGroup joint;
    if (!ReadGroup(fields, "joint", 8, joint, error)) return false;
    info.mass = Hundredths(joint[0]);
    info.isUseGravity = joint[1] == 1;
    info.childPos = HundredthsVec(&joint.values[2]);
    info.childAngle = HundredthsVec(&joint.values[5]);
    return true;
  });
}

std::optional<LevelBeltItemInfo> LevelDataReader::GetLevelBeltInfo(std::span<const std::string_view> fields, std::string& error) {
  return ReadItem<LevelBeltItemInfo>(fields, TransformRule::Nine, error, [&](LevelBeltItemInfo& info, const NumberGroup&) {
    NumberGroup belt;
    if (!ReadGroup(fields, "belt", 3, belt, error)) return false;
    info.speed = Hundredths(belt[0]);
    info.force = Hundredths(belt[1]);
    info.uvRate = Hundredths(belt[2]);
    return true;
  });
}

std::optional<LevelRopeItemInfo> LevelDataReader::GetLevelRopeItemInfo(std::string_view record, std::string& error) {
  Pieces<3> parts = Split<3>(record, '#');  // parts after the first end are not read
  Pieces<4> head = Split<4>(parts.items[0], ';');
  return ReadItem<LevelRopeItemInfo>(head.Kept(), TransformRule::Nine, error, [&](LevelRopeItemInfo& info, const NumberGroup&) {
    if (parts.count < 2) {
      error = "has no object at its second end (target 1)";
      return false;
    }
    return ReadTarget(parts.items[1], 1, ReadRopeTarget, info.targetType2, info.targetInfo2, error) &&
           (parts.count < 3 || ReadTarget(parts.items[2], 2, ReadRopeTarget, info.targetType1, info.targetInfo1, error));
  });
}

std::optional<LevelTrolleyItemInfo> LevelDataReader::GetLevelTrolleyInfo(std::span<const std::string_view> fields, std::string& error) {
  return ReadItem<LevelTrolleyItemInfo>(fields, TransformRule::Nine, error, [&](LevelTrolleyItemInfo& info, const NumberGroup&) {
    NumberGroup trolley;
    if (!ReadGroup(fields, "trolley", 3, trolley, error)) return false;
    info.mass = Hundredths(trolley[0]);
    info.dFriction = Hundredths(trolley[1]);
    info.id = trolley[2];
    return true;
  });
}

std::optional<LevelEnemyItemInfo> LevelDataReader::GetLevelEnemyItemInfo(std::span<const std::string_view> fields, std::string& error) {
  return ReadItem<LevelEnemyItemInfo>(fields, TransformRule::NineAndKeyFlag, error, [](LevelEnemyItemInfo& info, const NumberGroup& transform) {
    info.carryKey = transform[9] == 1;
    return true;
  });
}

namespace {

// Reads one object record into `level`. False (with `error`) when damaged.
bool ReadRecord(std::string_view record, LevelData& level, std::string& error) {
  if (record.empty()) {
    error = "empty record";
    return false;
  }
  Pieces<8> fields = Split<8>(record, ';');
  std::span<const std::string_view> kept = fields.Kept();
  if (kept[0].empty()) {
    error = "has no name";
    return false;
  }
  auto append = [&](auto&& read, auto& list) {
    auto info = read(kept, error);
    if (!info) return false;
    list.push_back(std::move(*info));
    return true;
  };
  switch (kept[0].front()) {
    case 'A': return append(LevelDataReader::GetLevelMoveItemInfo, level.moveItemInfoList);
    case 'B': return append(LevelDataReader::GetLevelItemBombInfo, level.bombInfoList);
    case 'C': return append(LevelDataReader::GetLevelBeltInfo, level.beltInfoList);
    case 'D': {
      auto info = LevelDataReader::GetLevelRopeItemInfo(record, error);
      if (!info) return false;
      level.ropeInfoList.push_back(std::move(*info));
      return true;
    }
    case 'E': return append(LevelDataReader::GetLevelEnemyItemInfo, level.enemyInfoList);
    case 'F': return append(LevelDataReader::GetLevelTrolleyInfo, level.trolleyInfoList);
    case 'G': return append(LevelDataReader::GetLevelItemGlassInfo, level.glassInfoList);
    case 'H': return append(LevelDataReader::GetLevelItemInfo, level.toyInfoList);
    case 'J': return append(LevelDataReader::GetLevelJointInfo, level.jointInfoList);
    case 'M': {
      auto info = LevelDataReader::GetLevelItemInfo(kept, error);
      if (!info) return false;
      level.cameraInfo = std::move(*info);
      return true;
    }
    case 'P': {
      auto info = LevelDataReader::GetLevelItemInfo(kept, error);
      if (!info) return false;
      level.playerInfo = std::move(*info);
      return true;
    }
    case 'R': return append(LevelDataReader::GetLevelRigidbodyItemInfo, level.solidBoxInfoList);
    case 'S': return append(LevelDataReader::GetLevelItemInfo, level.surroundingsInfoList);
    case 'T': {
      auto info = LevelDataReader::GetLevelTriggerItemInfo(record, error);
      if (!info) return false;
      level.triggerInfoList.push_back(std::move(*info));
      return true;
    }
    case 'W': return append(LevelDataReader::GetLevelItemInfo, level.wallInfoList);
    default: return true;  // not a kind of the game (lower-case letters included): skipped
  }
}

// Makes room in each of the level's lists for the records of its kind on the line (the
// text after the header), so that reading them allocates each list once.
void ReserveLists(std::string_view records, LevelData& level) {
  std::array<std::size_t, 26> kinds{};
  for (std::size_t at = records.find('@'); at != std::string_view::npos; at = records.find('@', at + 1)) {
    if (at + 1 < records.size() && records[at + 1] >= 'A' && records[at + 1] <= 'Z') ++kinds[static_cast<std::size_t>(records[at + 1] - 'A')];
  }
  auto of = [&kinds](char kind) { return kinds[static_cast<std::size_t>(kind - 'A')]; };
  level.moveItemInfoList.reserve(of('A'));
  level.bombInfoList.reserve(of('B'));
  level.beltInfoList.reserve(of('C'));
  level.ropeInfoList.reserve(of('D'));
  level.enemyInfoList.reserve(of('E'));
  level.trolleyInfoList.reserve(of('F'));
  level.glassInfoList.reserve(of('G'));
  level.toyInfoList.reserve(of('H'));
  level.jointInfoList.reserve(of('J'));
  level.solidBoxInfoList.reserve(of('R'));
  level.surroundingsInfoList.reserve(of('S'));
  level.triggerInfoList.reserve(of('T'));
  level.wallInfoList.reserve(of('W'));
}

// The header, "key_extra"; numbers after the second are ignored.
bool ReadHeader(std::string_view header, int& key, int& extra, std::string& error) {
  Pieces<2> numbers = Split<2>(header, '_');
  if (numbers.count < 2) {
    error = fmt::format("header \"{}\" is not two numbers (key_extra)", header);
    return false;
  }
  if (!ParseInt(numbers.items[0], key) || !ParseInt(numbers.items[1], extra)) {
    error = fmt::format("header \"{}\" is not two numbers (key_extra)", header);
    return false;
  }
  return true;
}

}  // namespace

LevelTable LevelDataReader::ParseLevelData(std::string_view text, std::string_view sourceName) {
  LevelTable levels;
  std::unordered_map<int, int> keyLines;  // key -> line it was read from, for repeated keys
  keyLines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  std::string error;
  std::size_t at = 0;
  int lineNumber = 1;
  while (true) {
    // Control bytes before a line are skipped; they include the line breaks.
    while (at < text.size() && static_cast<unsigned char>(text[at]) < 32) {
      if (text[at] == '\n' || (text[at] == '\r' && (at + 1 >= text.size() || text[at + 1] != '\n'))) ++lineNumber;
      ++at;
    }
    if (at >= text.size()) break;
    std::size_t lineEnd = at;
    while (lineEnd < text.size() && text[lineEnd] != '\n' && text[lineEnd] != '\r') ++lineEnd;
    std::string_view line = text.substr(at, lineEnd - at);
    at = lineEnd;

    std::size_t partEnd = line.find('@');
    int key = 0, extra = 0;
    error.clear();
    if (!ReadHeader(line.substr(0, partEnd), key, extra, error)) {
      engine::Log::Error("{} line {}: {}; the line is skipped", sourceName, lineNumber, error);
      continue;
    }
    auto [keyLine, isNew] = keyLines.emplace(key, lineNumber);
    if (!isNew) {
      engine::Log::Error("{} line {}: level key {} was already read on line {}; the line is skipped", sourceName, lineNumber, key,
                         keyLine->second);
      continue;
    }
    LevelData& level = levels.try_emplace(levels.end(), key)->second;
    level.extraBulletNum = extra;
    if (partEnd != std::string_view::npos) ReserveLists(line.substr(partEnd), level);
    int recordIndex = 1;
    while (partEnd != std::string_view::npos) {
      std::size_t start = partEnd + 1;
      partEnd = line.find('@', start);
      std::string_view record = line.substr(start, partEnd == std::string_view::npos ? std::string_view::npos : partEnd - start);
      error.clear();
      if (!ReadRecord(record, level, error)) {
        std::string_view name = record.substr(0, std::min(record.find_first_of(";#"), record.size()));
        engine::Log::Error("{} line {} record {} ({}): {}; the record is skipped", sourceName, lineNumber, recordIndex,
                           name.empty() ? std::string_view("no name") : name, error);
      }
      ++recordIndex;
    }
  }
  return levels;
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
