/*
 * Turns parsed level records into JSON trees, from a whole table down to a single record. The
 * table writer calls the level writer for each entry, which in turn passes its record lists
 * through one template that writes each element by its real kind. Trigger and rope targets lead
 * back into the same record writer, so a target appears in full inside the record that refers to
 * it. The JSON type keeps insertion order, so the order of the assignments is the order of the
 * output.
 */
#include "level/level_json.h"

#include <string>

#include "config/json_glm.h"

namespace ricochet {
namespace {

using json = nlohmann::ordered_json;

json Base(const LevelItemInfo& info) { return {{"name", info.name}, {"pos", info.pos}, {"angle", info.angle}, {"scale", info.scale}}; }

// Recurses through LevelItemToJson, so a chain of targets must end: a record that reached itself
// again would never finish. An empty pointer becomes null, which keeps the field present.
json OrNull(const LevelItemInfoPtr& info) { return info ? LevelItemToJson(*info) : json(nullptr); }

template <typename Record>
json List(const std::vector<Record>& records) {
  // Starts as an explicit array so that an empty list comes out as [] and not as null.
  json list = json::array();
  for (const Record& record : records) list.push_back(LevelItemToJson(record));
  return list;
}

}  // namespace

json LevelItemToJson(const LevelItemInfo& info) {
  // The first matching cast below wins, so a kind derived from another listed kind must be tested
  // before its parent. A record that matches none, such as a wall, keeps just these four base
  // fields.
  json j = Base(info);
  // Most derived kinds first; each kind adds its own fields after the base fields.
  if (auto* bomb = dynamic_cast<const LevelItemBombInfo*>(&info)) {
    j["radius"] = JsonFloat(bomb->radius);
    j["force"] = JsonFloat(bomb->force);
    j["mass"] = JsonFloat(bomb->mass);
    j["id"] = bomb->id;
  } else if (auto* box = dynamic_cast<const LevelItemRigidbodyInfo*>(&info)) {
    j["mass"] = JsonFloat(box->mass);
    j["id"] = box->id;
  } else if (auto* glass = dynamic_cast<const LevelItemGlassInfo*>(&info)) {
    j["hp"] = glass->hp;
    j["mass"] = JsonFloat(glass->mass);
  } else if (auto* move = dynamic_cast<const LevelMoveItemInfo*>(&info)) {
    j["targetPos"] = move->targetPos;
    j["beginAngle"] = move->beginAngle;
    j["rotateBeginAngleY"] = JsonFloat(move->rotateBeginAngleY);
    j["rotateTargetAngleY"] = JsonFloat(move->rotateTargetAngleY);
    j["moveTime"] = JsonFloat(move->moveTime);
    j["wrapMode"] = static_cast<int>(move->wrapMode);
    j["moveType"] = static_cast<int>(move->moveType);
    j["id"] = move->id;
  } else if (auto* trigger = dynamic_cast<const LevelTriggerItemInfo*>(&info)) {
    json types = json::array();
    for (ObjType type : trigger->targetTypeList) types.push_back(static_cast<int>(type));
    json targets = json::array();
    // A null target still takes a slot, so entry i here goes with entry i of the type list.
    for (const LevelItemInfoPtr& target : trigger->targetInfoList) targets.push_back(OrNull(target));
    j["targetTypeList"] = std::move(types);
    j["targetInfoList"] = std::move(targets);
  } else if (auto* joint = dynamic_cast<const LevelJointItemInfo*>(&info)) {
    j["childPos"] = joint->childPos;
    j["childAngle"] = joint->childAngle;
    j["damper"] = JsonFloat(joint->damper);
    j["mass"] = JsonFloat(joint->mass);
    j["isUseGravity"] = joint->isUseGravity;
  } else if (auto* belt = dynamic_cast<const LevelBeltItemInfo*>(&info)) {
    j["speed"] = JsonFloat(belt->speed);
    j["force"] = JsonFloat(belt->force);
    j["uvRate"] = JsonFloat(belt->uvRate);
  } else if (auto* rope = dynamic_cast<const LevelRopeItemInfo*>(&info)) {
    j["targetType1"] = static_cast<int>(rope->targetType1);
    j["targetInfo1"] = OrNull(rope->targetInfo1);
    j["targetType2"] = static_cast<int>(rope->targetType2);
    j["targetInfo2"] = OrNull(rope->targetInfo2);
  } else if (auto* trolley = dynamic_cast<const LevelTrolleyItemInfo*>(&info)) {
    j["mass"] = JsonFloat(trolley->mass);
    j["dFriction"] = JsonFloat(trolley->dFriction);
    j["id"] = trolley->id;
  } else if (auto* enemy = dynamic_cast<const LevelEnemyItemInfo*>(&info)) {
    j["carryKey"] = enemy->carryKey;
  }
  return j;
}

json LevelToJson(const LevelData& level) {
  return {
      {"extraBulletNum", level.extraBulletNum},
      {"playerInfo", level.playerInfo ? Base(*level.playerInfo) : json(nullptr)},
      {"enemyInfoList", List(level.enemyInfoList)},
      {"wallInfoList", List(level.wallInfoList)},
      {"surroundingsInfoList", List(level.surroundingsInfoList)},
      {"bombInfoList", List(level.bombInfoList)},
      {"glassInfoList", List(level.glassInfoList)},
      {"solidBoxInfoList", List(level.solidBoxInfoList)},
      {"moveItemInfoList", List(level.moveItemInfoList)},
      {"triggerInfoList", List(level.triggerInfoList)},
      {"jointInfoList", List(level.jointInfoList)},
      {"beltInfoList", List(level.beltInfoList)},
      {"ropeInfoList", List(level.ropeInfoList)},
      {"trolleyInfoList", List(level.trolleyInfoList)},
      {"toyInfoList", List(level.toyInfoList)},
      {"cameraInfo", level.cameraInfo ? Base(*level.cameraInfo) : json(nullptr)},
  };
}

json LevelTableToJson(const LevelTable& levels) {
  json table = json::object();
  // The map yields keys in ascending numeric order and the object keeps it: levels 2 and 10 come
  // out as "2", "10", where sorting by text would put "10" first.
  for (const auto& [key, level] : levels) table[std::to_string(key)] = LevelToJson(level);
  return table;
}

}  // namespace ricochet
