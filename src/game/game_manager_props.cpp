// Level assembly of the moving props, triggers, ropes, toys and the BOOM thrower: their
// pools, their steps of building and removing a level, and the projectiles the thrower
// draws while a level runs.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/resources/prefab.h"
#include "game/game_manager.h"
#include "objects/belt.h"
#include "objects/bomb.h"
#include "objects/glass.h"
#include "objects/joint_root.h"
#include "objects/move_item.h"
#include "objects/rope.h"
#include "objects/solid_box.h"
#include "objects/toy_root.h"
#include "objects/trigger_root.h"
#include "objects/trolley.h"
#include "shooting/moonie_ctl.h"
#include "shooting/player_boom_ctl.h"

namespace ricochet {
namespace {

// Makes an object for a prop pool: a copy of the template if there is one, else the prefab at the
// path. It returns null with a logged error when the prefab is missing or lacks T. The name is set
// in both cases because RecycleGroup uses it as the key.
template <typename T>
T* MakeProp(T* templateItem, const std::string& path, const std::string& name) {
  engine::GameObject* object = nullptr;
  if (templateItem != nullptr) {
    object = engine::Instantiate(templateItem->gameObject());
    if (object != nullptr) object->SetName(templateItem->gameObject()->name());
  } else {
    object = engine::Instantiate(path);
    if (object != nullptr) object->SetName(name);
  }
  if (object == nullptr) {
    engine::Log::Error("No Data :: {} :: {}", "Prefab", path);
    return nullptr;
  }
  T* component = object->GetComponent<T>();
  if (component == nullptr) {
    engine::Log::Error("{}: the prefab lacks the component its pool needs", path);
    engine::DestroyImmediate(object);
  }
  return component;
}

// Sets up one group whose key is the prefab name under "Item/": key "Rope" loads "Item/Rope". The
// template, when the pool passes one, takes precedence over the path.
template <typename T>
void ResetPropGroup(SimplePoolGroup<std::string, T*>& group, int capacity) {
  group.Reset([](const std::string& name, T* templateItem) { return MakeProp<T>(templateItem, "Item/" + name, name); },
              [](T* item) {
                if (item != nullptr) engine::Destroy(item->gameObject());
              },
              capacity);
}

// The placed object of the list whose link id is `id`, when the id links at all.
template <typename T>
T* LinkedItem(int id, const std::vector<T*>& handedOut) {
  // Zero and negative ids mean "not linked" and give null, so the caller places a new object. With
  // id 3 the list is searched, and null comes back only if nothing with that id has been placed.
  return id > 0 ? GameManager::GetItemById(id, handedOut) : nullptr;
}

template <typename R>
const R* RecordAs(const LevelItemInfoPtr& info) {
  // The cast checks that the record really has the type its ObjType promises. A mismatch gives
  // null, and the callers then skip the target or leave the rope end empty.
  return dynamic_cast<const R*>(info.get());
}

// Hands every handed-out object of a group back, newest first.
template <typename T>
void RecycleGroup(SimplePoolGroup<std::string, T*>& group) {
  while (!group.EnableList().empty()) {
    T* item = group.EnableList().back();
    const size_t before = group.EnableList().size();
    // Recycle comes before the pool takes the item back, and the name is read from the object to
    // find its group.
    item->Recycle();
    group.Recycle(item, item->gameObject()->name());
    // If the pool did not remove the item, the list would never get empty, so an unchanged size
    // ends the loop.
    if (group.EnableList().size() == before) break;
  }
}

}  // namespace

// The moonies have a single prefab and are drawn during play, so their pool is set up apart from
// the groups that depend on names in the level records.
void GameManager::InitPropPools() {
  mooniePool_.Reset(
      [](const std::string&, MoonieCtl* templateMoonie) { return MakeProp<MoonieCtl>(templateMoonie, "Item/Moonie", "Moonie"); },
      [](MoonieCtl* moonie) {
        if (moonie != nullptr) engine::Destroy(moonie->gameObject());
      },
      kMooniePoolCount);
}

void GameManager::InitPlacedPropPools() {
  ResetPropGroup(moveItemPool_, kItemPoolCount);
  ResetPropGroup(triggerPool_, kItemPoolCount);
  ResetPropGroup(jointItemPool_, kItemPoolCount);
  ResetPropGroup(beltItemPool_, kItemPoolCount);
  ResetPropGroup(ropeItemPool_, kItemPoolCount);
  ResetPropGroup(trolleyPool_, kItemPoolCount);
  ResetPropGroup(toyPool_, kItemPoolCount);
}

// Places the level's props. Movers go first because triggers and ropes may link to them by id,
// just as they link to the bombs and boxes that ResetLevel has placed by then.
void GameManager::ResetPropItems(const LevelData& data) {
  for (const LevelMoveItemInfo& record : data.moveItemInfoList) {
    // True here and false for a mover placed by a trigger: movers from the level's own list do not
    // wait for one.
    if (MoveItem* item = moveItemPool_.Get(record.name, false, record.name)) item->Reset(record, true);
  }
  for (const LevelTriggerItemInfo& record : data.triggerInfoList) GetTriggerItem(record);
  for (const LevelJointItemInfo& record : data.jointInfoList) {
    if (JointRoot* joint = jointItemPool_.Get(record.name, false, record.name)) joint->Reset(record);
  }
  for (const LevelRopeItemInfo& record : data.ropeInfoList) GetRopeItem(record);
  for (const LevelTrolleyItemInfo& record : data.trolleyInfoList) {
    if (Trolley* trolley = trolleyPool_.Get(record.name, false, record.name)) trolley->Reset(record);
  }
  for (const LevelItemInfo& record : data.toyInfoList) {
    if (ToyRoot* toy = toyPool_.Get(record.name, false, record.name)) toy->Reset(record);
  }
  for (const LevelBeltItemInfo& record : data.beltInfoList) {
    if (Belt* belt = beltItemPool_.Get(record.name, false, record.name)) belt->Reset(record, true);
  }
}

// Places a trigger with its targets. Each target is resolved to a live object first, reusing a
// linked one where the type supports it, and the trigger is reset last, when the list is complete.
TriggerRoot* GameManager::GetTriggerItem(const LevelTriggerItemInfo& info) {
  TriggerRoot* trigger = triggerPool_.Get(info.name, false, info.name);
  if (trigger == nullptr) return nullptr;
  std::vector<ObjRoot*> targets;
  targets.reserve(info.targetTypeList.size());
  // Types and records are parallel lists, and the loop stops at the shorter one: 3 types with 2
  // records give at most 2 targets.
  for (size_t i = 0; i < info.targetTypeList.size() && i < info.targetInfoList.size(); ++i) {
    const LevelItemInfoPtr& record = info.targetInfoList[i];
    if (record == nullptr) continue;
    switch (info.targetTypeList[i]) {
      case ObjType::Bomb: {
        const auto* bombInfo = RecordAs<LevelItemBombInfo>(record);
        if (bombInfo == nullptr) break;
        Bomb* bomb = LinkedItem(bombInfo->id, bombPool_.EnableList());
        // A new bomb is drawn only when the link found none, and only a new one is reset. A bomb
        // already standing in the level keeps its state and is shared with the trigger.
        if (bomb == nullptr && (bomb = bombPool_.Get(bombInfo->name, false, bombInfo->name)) != nullptr) bomb->Reset(*bombInfo);
        if (bomb != nullptr) targets.push_back(bomb);
        break;
      }
      case ObjType::MoveItem: {
        const auto* moveInfo = RecordAs<LevelMoveItemInfo>(record);
        if (moveInfo == nullptr) break;
        MoveItem* item = LinkedItem(moveInfo->id, moveItemPool_.EnableList());
        // A mover placed for the trigger waits for it.
        if (item == nullptr && (item = moveItemPool_.Get(moveInfo->name, false, moveInfo->name)) != nullptr) item->Reset(*moveInfo, false);
        if (item != nullptr) targets.push_back(item);
        break;
      }
      // Toys and belts are not looked up by id: each such target draws an object of its own from
      // the pool.
      case ObjType::Toy: {
        if (ToyRoot* toy = toyPool_.Get(record->name, false, record->name)) {
          toy->Reset(*record);
          targets.push_back(toy);
        }
        break;
      }
      case ObjType::Belt: {
        const auto* beltInfo = RecordAs<LevelBeltItemInfo>(record);
        if (beltInfo == nullptr) break;
        if (Belt* belt = beltItemPool_.Get(beltInfo->name, false, beltInfo->name)) {
          // False as for a mover placed here, while belts from the level's own list are reset with
          // true.
          belt->Reset(*beltInfo, false);
          targets.push_back(belt);
        }
        break;
      }
      default:
        break;
    }
  }
  // Targets that could not be resolved are left out, so positions in this list need not match
  // those in info.targetInfoList.
  trigger->Reset(info, targets);
  return trigger;
}

// Finds or places the object at one end of a rope. Bombs, boxes, movers and trolleys are first
// searched by id, so two ropes can hang on the same object; glass and joints are drawn anew. Null
// means this end has no object.
ObjRoot* GameManager::GetRopeEnd(ObjType type, const LevelItemInfoPtr& record) {
  if (record == nullptr) return nullptr;
  switch (type) {
    case ObjType::Bomb: {
      const auto* info = RecordAs<LevelItemBombInfo>(record);
      if (info == nullptr) return nullptr;
      Bomb* bomb = LinkedItem(info->id, bombPool_.EnableList());
      if (bomb == nullptr && (bomb = bombPool_.Get(info->name, false, info->name)) != nullptr) bomb->Reset(*info);
      return bomb;
    }
    case ObjType::SolidBox: {
      const auto* info = RecordAs<LevelItemRigidbodyInfo>(record);
      if (info == nullptr) return nullptr;
      SolidBox* box = LinkedItem(info->id, solidBoxPool_.EnableList());
      if (box == nullptr && (box = solidBoxPool_.Get(info->name, false, info->name)) != nullptr) box->Reset(*info);
      return box;
    }
    case ObjType::MoveItem: {
      const auto* info = RecordAs<LevelMoveItemInfo>(record);
      if (info == nullptr) return nullptr;
      MoveItem* item = LinkedItem(info->id, moveItemPool_.EnableList());
      // Unlike a trigger's target, a mover placed for a rope is reset with true, so it does not
      // wait.
      if (item == nullptr && (item = moveItemPool_.Get(info->name, false, info->name)) != nullptr) item->Reset(*info, true);
      return item;
    }
    case ObjType::Trolley: {
      const auto* info = RecordAs<LevelTrolleyItemInfo>(record);
      if (info == nullptr) return nullptr;
      Trolley* trolley = LinkedItem(info->id, trolleyPool_.EnableList());
      if (trolley == nullptr && (trolley = trolleyPool_.Get(info->name, false, info->name)) != nullptr) trolley->Reset(*info);
      return trolley;
    }
    case ObjType::Glass: {
      const auto* info = RecordAs<LevelItemGlassInfo>(record);
      // The null check covers a record of the wrong type, so info is dereferenced below only when
      // a glass was obtained through it.
      Glass* glass = info != nullptr ? glassPool_.Get(info->name, false, info->name) : nullptr;
      if (glass != nullptr) glass->Reset(*info);
      return glass;
    }
    case ObjType::Joint: {
      const auto* info = RecordAs<LevelJointItemInfo>(record);
      JointRoot* joint = info != nullptr ? jointItemPool_.Get(info->name, false, info->name) : nullptr;
      if (joint != nullptr) joint->Reset(*info);
      return joint;
    }
    default:
      return nullptr;
  }
}

Rope* GameManager::GetRopeItem(const LevelRopeItemInfo& info) {
  Rope* rope = ropeItemPool_.Get(info.name, false, info.name);
  if (rope == nullptr) return nullptr;
  // Both ends must exist before the rope is reset. The second end is resolved first, so if both
  // name the same new id, its record is the one that places the object.
  ObjRoot* item2 = GetRopeEnd(info.targetType2, info.targetInfo2);
  ObjRoot* item1 = GetRopeEnd(info.targetType1, info.targetInfo1);
  // Either end may be null here, and the rope is still reset and returned.
  rope->Reset(&info, item1, item2);
  return rope;
}

// Hands back every prop group that ResetPropItems fills, including the objects drawn as trigger
// targets or rope ends, since those come from the same pools. A new prop group needs a line here.
void GameManager::RecyclePropItems() {
  // In the order of the other groups' removal: after the loose boxes.
  RecycleGroup(moveItemPool_);
  RecycleGroup(triggerPool_);
  RecycleGroup(jointItemPool_);
  RecycleGroup(beltItemPool_);
  RecycleGroup(ropeItemPool_);
  RecycleGroup(trolleyPool_);
  RecycleGroup(toyPool_);
}

// Drawn by the thrower during play. ExitLevel switches the moonies off and hands them back.
MoonieCtl* GameManager::GetMoonie() { return mooniePool_.Get(true, std::string()); }

}  // namespace ricochet
