// The game flow's share of keys and the key chest: tracking the keys of a level, settling
// them at its end, and opening the chest when a won level brought the third key.
#include "config/data_manager.h"
#include "engine/core/log.h"
#include "game/game_manager.h"
#include "game/game_menus.h"
#include "progress/key_collector.h"
#include "progress/key_reward_controller.h"
#include "progress/player_data.h"

namespace ricochet {

// Answers false until StartKeyTracking has made the collector. The lookup itself is static and
// goes by mode, level and key id.
bool GameManager::IsKeyAlreadyCollected(int keyID) const {
  if (keyCollector_ == nullptr) return false;
  return KeyCollector::IsKeyAlreadyCollected(gameType_, curLevel_, keyID);
}

void GameManager::StartKeyTracking() {
  if (keyCollector_ == nullptr) {
    // The counter is looked up through menus_ at each call and not stored, because the menus can
    // be taken back (null) while the collector lives on.
    keyCollector_ = std::make_unique<KeyCollector>(playerData_, [this]() -> KeyCounter* {
      return menus_ != nullptr ? menus_->KeyCounterWidget() : nullptr;
    });
  }
  keyCollector_->Actuate(playerData_ != nullptr ? playerData_->key() : 0);
}

void GameManager::SettleKeys(bool isWin) {
  if (keyCollector_ != nullptr) keyCollector_->Teardown(isWin);
}

bool GameManager::IsKeyChestDue(bool isWin) const {
  // All conditions must hold together: a full stock of keys opens nothing when collectedKey_ is
  // not set, and missions never lead to the chest.
  return gameType_ != GAME_TYPE::MISSION && isWin && collectedKey_ && playerData_ != nullptr &&
         playerData_->key() >= KeyCollector::kMaxKeys;
}

bool GameManager::OpenKeyChest(std::function<void()> onClosed) {
  if (menus_ == nullptr || playerData_ == nullptr) return false;
  if (keyRewardController_ == nullptr) {
    keyRewardController_ =
        std::make_unique<KeyRewardController>(*playerData_, DataManager::baseRewardDataList, DataManager::skinRewardDataList);
  }
  keyRewardController_->Actuate(playerData_->key());
  // The raw pointer holds because the controller is made once and owned by the manager, next to
  // the data that carries this callback.
  keyRewardData_.tryOpenChest = [controller = keyRewardController_.get()](int index) { return controller->TryOpenChest(index); };
  keyRewardData_.onCloseEvent = std::move(onClosed);
  keyRewardData_.bestSkinReward = keyRewardController_->bestSkinReward();
  keyRewardData_.bestGoldReward = keyRewardController_->bestGoldReward();
  if (!menus_->OpenKeyChest(keyRewardData_, *keyRewardController_)) {
    engine::Log::Error("init page error: KeyRewardForm");
    // The callback is dropped uncalled when no chest opened, so on false the caller has to
    // continue the flow itself.
    keyRewardData_.onCloseEvent = nullptr;
    return false;
  }
  return true;
}

}  // namespace ricochet
