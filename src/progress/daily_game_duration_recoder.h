#pragma once
// Reports through analytics how much gold the player earns and spends per day: a mark
// every 300 earned (up to 9000) and every 5000 spent (up to 20000), then a cap event.
// Listens to the player data's gold changes; its counters live in the preference store.
#include "engine/core/component.h"

namespace ricochet {

// A component on the game flow's object; the game flow initialises it in its delayed
// start-up and adds OnGoldChangeListener to PlayerData::OnGoldChangeEvent.
class DailyGameDurationRecoder : public engine::Component {
 public:
  static constexpr int kProduceInterval = 300;
  static constexpr int kProduceIntervalEvent = 501;
  static constexpr int kProduceLimit = 9000;
  static constexpr int kProduceLimitEvent = 502;
  static constexpr int kConsumeInterval = 5000;
  static constexpr int kConsumeIntervalEvent = 503;
  static constexpr int kConsumeLimit = 20000;
  static constexpr int kConsumeLimitEvent = 504;

  void Initialize();
  bool IsInitialized() const { return isInitialized; }
  // Whether the day changed since the last call; remembers today.
  bool IsNewDay();
  void OnGoldChangeListener(int previousGold, int currentGold);
  // The step counter both directions share: reports each mark as soon as any gold
  // beyond the previous one arrives, then the cap once, and keeps the carry.
  static void ProcessGoldFlurry(int diff, int& baseCount, int& remainCount, int interval, int intervalFlurryID, int limit, int limitID);

 private:
  bool isInitialized = false;
};

}  // namespace ricochet
