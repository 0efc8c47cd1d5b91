#pragma once
// The keys of the level in play: the keys held when it started plus those picked up since,
// shown by the key counter. Keys picked up count only when the level is won: then each
// adds one to the player's keys (at most kMaxKeys held) and is marked collected, so its
// carrier shows no key in that level again. A lost or abandoned level drops them.
#include <functional>
#include <string>
#include <vector>

#include "defs/game_types.h"

namespace engine {
class Transform;
}

namespace ricochet {

class KeyCounter;
class PlayerData;

class KeyCollector {
 public:
  static constexpr int kMaxKeys = 3;

  // `counter` finds the counter widget (made on first use by the menus; null when there
  // are none, as in pure-logic runs).
  KeyCollector(PlayerData* playerData, std::function<KeyCounter*()> counter);

  // Starts tracking a level with the keys the player holds; does nothing while a level is
  // tracked already.
  void Actuate(int initKeyCount);
  // A key was picked up at `keyOriginLocation` (may be null).
  void AddKey(GAME_TYPE gameType, int curLevel, int keyID, engine::Transform* keyOriginLocation);
  // Ends the level: on success the keys picked up are credited and marked collected.
  void Teardown(bool isSuccess);
  static bool IsKeyAlreadyCollected(GAME_TYPE gameType, int curLevel, int keyID);
  // "CLASSIC-12-0": the store's marker of a collected key.
  static std::string KeyPrefName(GAME_TYPE gameType, int curLevel, int keyID);

  void ShowKeyCollector(int initKeyCount);
  void HideKeyCollector();

  int currentKeyCount() const { return currentKeyCount_; }
  const std::vector<std::string>& currentLevelCollectKeys() const { return currentLevelCollectKeys_; }
  bool isActuated() const { return isActuated_; }

 private:
  PlayerData* playerData_;
  std::function<KeyCounter*()> counter_;
  int currentKeyCount_ = 0;
  std::vector<std::string> currentLevelCollectKeys_;
  bool isActuated_ = false;
};

}  // namespace ricochet
