#pragma once
// Placement records of a level: where an object stands and the settings of its kind.
// Filled once by the level reader and never changed; objects keep a reference to the
// record they were placed from.
#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

#include "defs/game_types.h"

namespace ricochet {

// Name and pose; the base of every placement record. Walls, scenery, toys, the
// shooter and the camera use it as it is.
struct LevelItemInfo {
  LevelItemInfo() = default;
  LevelItemInfo(const LevelItemInfo&) = default;
  LevelItemInfo(LevelItemInfo&&) = default;
  LevelItemInfo& operator=(const LevelItemInfo&) = default;
  LevelItemInfo& operator=(LevelItemInfo&&) = default;
  virtual ~LevelItemInfo() = default;

  std::string name;                   // resource name and pool key; starts with the kind letter
  glm::vec3 pos{0.0f};                // world position
  glm::vec3 angle{0.0f};              // Euler angles in degrees
  glm::vec3 scale{1.0f, 1.0f, 1.0f};  // per-axis scale
};

// Trigger and rope targets are complete records of their own kind, shared so that
// level records stay cheap to copy.
using LevelItemInfoPtr = std::shared_ptr<const LevelItemInfo>;

struct LevelItemBombInfo : LevelItemInfo {
  float radius = 0.0f;  // explosion radius
  float force = 0.0f;   // explosion force
  float mass = 0.0f;
  int id = 0;           // link id; 0 or less is not linked
};

// A loose box.
struct LevelItemRigidbodyInfo : LevelItemInfo {
  float mass = 0.0f;
  int id = 0;
};

struct LevelItemGlassInfo : LevelItemInfo {
  int hp = 0;  // hits before the pane shatters
  float mass = 0.0f;
};

struct LevelMoveItemInfo : LevelItemInfo {
  glm::vec3 targetPos{0.0f};   // end position; pos is the start
  glm::vec3 beginAngle{0.0f};  // start orientation of the rotating part
  float rotateBeginAngleY = 0.0f;
  float rotateTargetAngleY = 0.0f;
  float moveTime = 0.0f;  // seconds from start to end
  WRAP_MODE wrapMode = WRAP_MODE::LOOP;
  MOVE_ITEM_TYPE moveType = MOVE_ITEM_TYPE::LINE;
  int id = 0;
};

// Sets off its targets; the two lists stay index-aligned.
struct LevelTriggerItemInfo : LevelItemInfo {
  std::vector<ObjType> targetTypeList;
  std::vector<LevelItemInfoPtr> targetInfoList;
};

struct LevelJointItemInfo : LevelItemInfo {
  glm::vec3 childPos{0.0f};    // local position of the hinged part
  glm::vec3 childAngle{0.0f};  // local Euler angles of the hinged part
  float damper = 0.0f;         // not stored in level files
  float mass = 0.0f;
  bool isUseGravity = false;
};

struct LevelBeltItemInfo : LevelItemInfo {
  float speed = 0.0f;   // surface speed along the belt's forward direction
  float force = 0.0f;   // push on bodies lying on it
  float uvRate = 0.0f;  // texture scroll speed
};

// A rope between two objects. Without a first-end object the rope holds that end itself.
struct LevelRopeItemInfo : LevelItemInfo {
  ObjType targetType1 = ObjType::Camera;
  LevelItemInfoPtr targetInfo1;
  ObjType targetType2 = ObjType::Camera;
  LevelItemInfoPtr targetInfo2;
};

struct LevelTrolleyItemInfo : LevelItemInfo {
  float mass = 0.0f;
  float dFriction = 0.0f;  // dynamic friction of its surface
  int id = 0;
};

// An enemy or a hostage.
struct LevelEnemyItemInfo : LevelItemInfo {
  bool carryKey = false;  // may carry a collectable key
};

}  // namespace ricochet
