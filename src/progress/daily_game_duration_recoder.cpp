/*
 * Turns gold changes into daily analytics marks, with one pair of stored counters for gold gained
 * and one for gold spent. A change first clears all four if the day is new; then Count loads the
 * pair for its direction, lets ProcessGoldFlurry advance it and stores it again.
 */
#include "progress/daily_game_duration_recoder.h"

#include <string>

#include "engine/core/component_registry.h"
#include "engine/prefs/player_prefs.h"
#include "platform/platform.h"
#include "util/time_tools.h"

namespace ricochet {
namespace {

using engine::PlayerPrefs;

constexpr const char* kLastDay = "DailyGameDutaion::LastDay";
constexpr const char* kProduceGold = "DailyGold::ProduceGold";
constexpr const char* kProduceRemain = "DailyGold::ProduceRemain";
constexpr const char* kConsumeGold = "DailyGold::ConsumeGold";
constexpr const char* kConsumeRemain = "DailyGold::COnsumeRemain";

// Runs the counter on the two stored keys of one direction and writes them back.
void Count(int diff, const char* baseKey, const char* remainKey, int interval, int intervalId, int limit, int limitId) {
  int base = PlayerPrefs::GetInt(baseKey, 0);
  int remain = PlayerPrefs::GetInt(remainKey, 0);
  DailyGameDurationRecoder::ProcessGoldFlurry(diff, base, remain, interval, intervalId, limit, limitId);
  PlayerPrefs::SetInt(baseKey, base);
  PlayerPrefs::SetInt(remainKey, remain);
}

}  // namespace

void DailyGameDurationRecoder::Initialize() { isInitialized = true; }

bool DailyGameDurationRecoder::IsNewDay() {
  const int today = TimeTools::GetCurDay();
  // Storing the day uses up the answer: true comes once per day, so a call from elsewhere would
  // take the reset from OnGoldChangeListener. A clock set back gives no new day.
  if (PlayerPrefs::GetInt(kLastDay, 0) < today) {
    PlayerPrefs::SetInt(kLastDay, today);
    return true;
  }
  return false;
}

void DailyGameDurationRecoder::OnGoldChangeListener(int previousGold, int currentGold) {
  if (IsNewDay()) {
    for (const char* key : {kProduceGold, kProduceRemain, kConsumeGold, kConsumeRemain}) PlayerPrefs::SetInt(key, 0);
  }
  if (currentGold > previousGold) {
    Count(currentGold - previousGold, kProduceGold, kProduceRemain, kProduceInterval, kProduceIntervalEvent, kProduceLimit, kProduceLimitEvent);
  } else if (currentGold < previousGold) {
    Count(previousGold - currentGold, kConsumeGold, kConsumeRemain, kConsumeInterval, kConsumeIntervalEvent, kConsumeLimit, kConsumeLimitEvent);
  }
}

// baseCount is the mark last reported, remainCount minus the gold still missing to reach it. With
// steps of 300, a gain of 100 reports 300 and leaves -200; 150 more leaves -50 and reports
// nothing; another 100 gives 50, reports 600 and leaves -250.
void DailyGameDurationRecoder::ProcessGoldFlurry(int diff, int& baseCount, int& remainCount, int interval, int intervalFlurryID, int limit,
                                                 int limitID) {
  int d = diff + remainCount;
  if (d > 0 && baseCount != -1) {
    while (baseCount < limit) {
      baseCount += interval;
      if (baseCount <= limit) Platform::flurryLogEventMap(intervalFlurryID, std::to_string(baseCount));
      d -= interval;
      if (d <= 0) {
        remainCount = d;
        return;
      }
    }
    // Reached only by gold beyond the limit; a total of exactly 9000 earned returns from the loop.
    // The -1 then blocks further reports until the new day's reset.
    Platform::flurryLogEventMap(limitID);
    baseCount = -1;
  }
  remainCount = d;
}

REGISTER_COMPONENT(DailyGameDurationRecoder);

}  // namespace ricochet
