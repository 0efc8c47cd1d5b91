/*
 * Deals nine reward indexes over the chests and pays one out per key. The constructor expands the
 * gold table into two lists of single amounts. Actuate must come before the first TryOpenChest of
 * a visit, as it shuffles the indexes and fixes the skin on offer, which also decides the list
 * GoldOf reads. Skins and gold are credited through PlayerData.
 */
#include "progress/key_reward_controller.h"

#include <algorithm>
#include <numeric>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "progress/player_data.h"

namespace ricochet {

namespace {
constexpr const char* kPreviousSkinKey = "PreviouSkinID";
}

KeyRewardController::KeyRewardController(PlayerData& playerData, std::span<const BaseRewardData> goldTable,
                                         std::span<const SkinRewardData> skinTable)
    : playerData_(playerData), skinTable_(skinTable.begin(), skinTable.end()) {
  std::iota(rewardIndexs_.begin(), rewardIndexs_.end(), 0);
  for (const BaseRewardData& row : goldTable) {
    std::vector<int>& list = row.group_type == BaseRewardData::GroupType::Gold ? goldRewardForBestGold_ : goldRewardForBestSkin_;
    for (int i = 0; i < row.reward_amount; ++i) list.push_back(row.gold_amount);
  }
  // Ascending order puts the largest amount last, at index 8 when the list holds nine; GoldOf
  // relies on it.
  std::sort(goldRewardForBestGold_.begin(), goldRewardForBestGold_.end());
  bestGoldReward_ = goldRewardForBestGold_.empty() ? 0 : goldRewardForBestGold_.back();
}

void KeyRewardController::Actuate(int keyCount) {
  currentKeyCount_ = keyCount;
  Shuffle(rewardIndexs_);
  // Belongs once in a visit: each success stores the row offered, so a second call would start its
  // search after that row.
  bestSkinReward_ = GetAvailableSkinReward();
  chestOpenCount_ = 0;
}

void KeyRewardController::Shuffle(std::span<int> array) {
  if (array.size() < 2) return;
  for (size_t i = 0; i + 1 < array.size(); ++i) {
    std::uniform_int_distribution<size_t> pick(i, array.size() - 1);
    std::swap(array[i], array[pick(random)]);
  }
}

std::optional<SkinRewardData> KeyRewardController::GetAvailableSkinReward() {
  const int n = static_cast<int>(skinTable_.size());
  if (n == 0) return std::nullopt;
  const int previous = engine::PlayerPrefs::GetInt(kPreviousSkinKey, -1);
  // A stored row below -1 (a damaged value) starts at row 0.
  const int start = std::max((previous + 1) % n, 0);
  for (int i = 0; i < n; ++i) {
    // With 4 rows and row 2 offered last, the search runs 3, 0, 1, 2, so the same skin comes again
    // only when no other is left.
    const int r = (start + i) % n;
    const SkinRewardData& row = skinTable_[static_cast<size_t>(r)];
    if (std::find(playerData_.remainSkinList.begin(), playerData_.remainSkinList.end(), row.skin_id) !=
        playerData_.remainSkinList.end()) {
      engine::PlayerPrefs::SetInt(kPreviousSkinKey, r);
      return row;
    }
  }
  return std::nullopt;
}

int KeyRewardController::GoldOf(int r) const {
  // bestSkinReward_ stays set after the skin is won, so the remaining chests keep to the same
  // list. With a skin, indexes 0 to 7 need eight entries; without one, nine are needed.
  const std::vector<int>& list = bestSkinReward_ ? goldRewardForBestSkin_ : goldRewardForBestGold_;
  if (r < 0 || r >= static_cast<int>(list.size())) {
    engine::Log::Error("No Data :: BaseRewardData :: {} ({} chest amounts)", r, list.size());
    return 0;
  }
  return list[static_cast<size_t>(r)];
}

bool KeyRewardController::TryOpenChest(int index) {
  if (playerData_.key() <= 0 || index < 0 || index >= REWARD_COUNT) return false;
  chestOpenCount_ += 1;
  playerData_.SetKey(playerData_.key() - 1);
  if (onKeyValueChangeEvent) onKeyValueChangeEvent(playerData_.key(), chestOpenCount_);
  const int r = rewardIndexs_[static_cast<size_t>(index)];
  const int goldBefore = playerData_.gold();
  if (r == kBestRewardIndex && bestSkinReward_) {
    playerData_.SetSkinData(bestSkinReward_->skin_id);
    playerData_.SetUseSkin(bestSkinReward_->skin_id);
    playerData_.SetShowNewSkinHint(true);
    if (onGiveRewardEvent) onGiveRewardEvent(index, bestSkinReward_, goldBefore, 0);
    return true;
  }
  const int gold = GoldOf(r);
  playerData_.SetGold(goldBefore + gold);
  if (onGiveRewardEvent) onGiveRewardEvent(index, std::nullopt, goldBefore, gold);
  return true;
}

}  // namespace ricochet
