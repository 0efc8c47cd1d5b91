#pragma once
// The nine chests of a key chest visit: which reward lies in which chest (dealt again
// for every visit), the one character skin on offer (the skin rows take turns, each visit
// starting after the row offered last), and opening a chest for one key. The gold amounts
// come from the chest gold table: the Skin rows beside a skin on offer, the Gold rows
// otherwise. Reward index 8 is the best one: the skin, or the largest gold amount.
#include <array>
#include <functional>
#include <optional>
#include <random>
#include <span>
#include <vector>

#include "config/base_reward_data.h"
#include "config/skin_reward_data.h"

namespace ricochet {

class PlayerData;

class KeyRewardController {
 public:
  static constexpr int REWARD_COUNT = 9;
  static constexpr int kBestRewardIndex = REWARD_COUNT - 1;

  KeyRewardController(PlayerData& playerData, std::span<const BaseRewardData> goldTable,
                      std::span<const SkinRewardData> skinTable);

  // Starts a visit: deals the rewards again and picks the skin on offer.
  void Actuate(int keyCount);
  // Opens the chest in `index` (0 to 8) for one key; false, changing nothing, when the
  // player holds no key or there is no such chest.
  bool TryOpenChest(int index);
  // The next skin row the player can still win, looking from the row after the one
  // offered last ("PreviouSkinID"), which it then records; none when every skin is won.
  std::optional<SkinRewardData> GetAvailableSkinReward();
  void Shuffle(std::span<int> array);

  // Told of each reward: (slot, skin or none, gold before, gold amount or 0).
  std::function<void(int, const std::optional<SkinRewardData>&, int, int)> onGiveRewardEvent;
  // Told of each key spent: (keys now held, chests opened this visit).
  std::function<void(int, int)> onKeyValueChangeEvent;

  const std::array<int, REWARD_COUNT>& rewardIndexs() const { return rewardIndexs_; }
  const std::vector<int>& goldRewardForBestSkin() const { return goldRewardForBestSkin_; }
  const std::vector<int>& goldRewardForBestGold() const { return goldRewardForBestGold_; }
  const std::optional<SkinRewardData>& bestSkinReward() const { return bestSkinReward_; }
  int bestGoldReward() const { return bestGoldReward_; }
  int chestOpenCount() const { return chestOpenCount_; }
  int currentKeyCount() const { return currentKeyCount_; }

  // Draws of the deal; seeded from the system unless a test sets it.
  std::mt19937 random{std::random_device{}()};

 private:
  // The gold of reward index r in this visit's list; 0 (logged) past its end.
  int GoldOf(int r) const;

  PlayerData& playerData_;
  std::vector<SkinRewardData> skinTable_;
  int currentKeyCount_ = 0;
  std::array<int, REWARD_COUNT> rewardIndexs_{};
  std::vector<int> goldRewardForBestSkin_;
  std::vector<int> goldRewardForBestGold_;
  std::optional<SkinRewardData> bestSkinReward_;
  int bestGoldReward_ = 0;
  int chestOpenCount_ = 0;
};

}  // namespace ricochet
