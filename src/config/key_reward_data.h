#pragma once
// What the key chest form is opened with.
#include <functional>
#include <optional>

#include "config/skin_reward_data.h"

namespace ricochet {

struct KeyRewardData {
  std::function<bool(int)> tryOpenChest;  // opens the chest in a slot; false when refused
  std::function<void()> onCloseEvent;
  std::optional<SkinRewardData> bestSkinReward;  // none when no skin is on offer
  int bestGoldReward = 0;
};

}  // namespace ricochet
