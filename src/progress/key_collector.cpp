/*
 * Holds the keys of a level as pending marker names between Actuate and Teardown, and turns them
 * into player keys and stored markers only after a win. The counter widget is looked up again for
 * each use, and without one the bookkeeping goes on unchanged.
 */
#include "progress/key_collector.h"

#include <algorithm>
#include <utility>

#include "engine/prefs/player_prefs.h"
#include "progress/key_counter.h"
#include "progress/player_data.h"

namespace ricochet {

KeyCollector::KeyCollector(PlayerData* playerData, std::function<KeyCounter*()> counter)
    : playerData_(playerData), counter_(std::move(counter)) {}

std::string KeyCollector::KeyPrefName(GAME_TYPE gameType, int curLevel, int keyID) {
  return std::string(ModeTitle(gameType)) + "-" + std::to_string(curLevel) + "-" + std::to_string(keyID);
}

bool KeyCollector::IsKeyAlreadyCollected(GAME_TYPE gameType, int curLevel, int keyID) {
  return engine::PlayerPrefs::HasKey(KeyPrefName(gameType, curLevel, keyID));
}

void KeyCollector::Actuate(int initKeyCount) {
  if (isActuated_) return;
  currentKeyCount_ = initKeyCount;
  currentLevelCollectKeys_.clear();
  ShowKeyCollector(initKeyCount);
  isActuated_ = true;
}

void KeyCollector::AddKey(GAME_TYPE gameType, int curLevel, int keyID, engine::Transform* keyOriginLocation) {
  currentLevelCollectKeys_.push_back(KeyPrefName(gameType, curLevel, keyID));
  currentKeyCount_ += 1;
  if (KeyCounter* counter = counter_ ? counter_() : nullptr) counter->AddKey(currentKeyCount_, keyOriginLocation);
}

void KeyCollector::Teardown(bool isSuccess) {
  if (!isActuated_) return;
  if (isSuccess && playerData_ != nullptr) {
    // Each key is marked even when the cap stops its credit: with 2 held and 2 picked up, the
    // count goes to 3 and stays 3, yet both markers are written.
    for (const std::string& key : currentLevelCollectKeys_) {
      playerData_->SetKey(std::min(playerData_->key() + 1, kMaxKeys));
      // IsKeyAlreadyCollected tests only that the entry exists, so the stored 0 has no meaning.
      engine::PlayerPrefs::SetInt(key, 0);
    }
  }
  currentLevelCollectKeys_.clear();
  HideKeyCollector();
  isActuated_ = false;
}

void KeyCollector::ShowKeyCollector(int initKeyCount) {
  KeyCounter* counter = counter_ ? counter_() : nullptr;
  if (counter == nullptr) return;
  counter->SetShown(true);
  counter->RefreshKeyCollectState(initKeyCount);
}

void KeyCollector::HideKeyCollector() {
  if (KeyCounter* counter = counter_ ? counter_() : nullptr) counter->SetShown(false);
}

}  // namespace ricochet
