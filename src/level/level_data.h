#pragma once
// One level as read from the level file: extra bullets, the shooter's and the camera's
// pose, and one list of placement records per kind of object.
#include <optional>
#include <vector>

#include "level/level_item_info.h"

namespace ricochet {

struct LevelData {
  int extraBulletNum = 0;  // bullets on top of the basic 3
  std::optional<LevelItemInfo> playerInfo;  // none until a shooter record is read
  std::vector<LevelEnemyItemInfo> enemyInfoList;
  std::vector<LevelItemInfo> wallInfoList;
  std::vector<LevelItemInfo> surroundingsInfoList;
  std::vector<LevelItemBombInfo> bombInfoList;
  std::vector<LevelItemGlassInfo> glassInfoList;
  std::vector<LevelItemRigidbodyInfo> solidBoxInfoList;
  std::vector<LevelMoveItemInfo> moveItemInfoList;
  std::vector<LevelTriggerItemInfo> triggerInfoList;
  std::vector<LevelJointItemInfo> jointInfoList;
  std::vector<LevelBeltItemInfo> beltInfoList;
  std::vector<LevelRopeItemInfo> ropeInfoList;
  std::vector<LevelTrolleyItemInfo> trolleyInfoList;
  std::vector<LevelItemInfo> toyInfoList;
  std::optional<LevelItemInfo> cameraInfo;  // none until a camera record is read
};

}  // namespace ricochet
