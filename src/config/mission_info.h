#pragma once
// A mission: a chain of levels from the other modes sharing one stock of bullets.
#include <nlohmann/json.hpp>

#include <vector>

namespace ricochet {

struct MissionInfo {
  int bulletNum = 0;          // not consulted: the stock comes from the levels
  std::vector<int> levelId;   // level keys (mode * 1000 + level) in play order
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(MissionInfo, bulletNum, levelId)

}  // namespace ricochet
