#pragma once
// The game's only contact with the phone's host activity: static calls into the host by
// method name (adverts, analytics, notifications, rating, vibration, a few questions),
// the host's messages back to the "Platform" object, the daily-bonus counters, and what
// happens when the game loses focus or quits. Without a host every call is skipped and
// the questions get fixed answers, so the game runs the same.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "config/flurry_data.h"
#include "engine/core/component.h"
#include "platform/host_activity.h"
#include "util/listener_list.h"

namespace ricochet {

class Platform : public engine::Component {
 public:
  enum class BANNER_POS : int { BOTTOM = 0, TOP = 1 };
  static constexpr int GOODS_COUNT = 13;
  static constexpr int kDaysOfBonus = 7;

  // Answers when no host is in use.
  static constexpr bool kNoHostVideoReady = true;
  static constexpr int kNoHostABTestType = 2;
  static constexpr int kNoHostApiLevel = 20;

  // ---- wiring (set up before init by the game's start-up, or by tests) ----
  // The host that init reads as the current activity; none leaves the game without one.
  static void InstallHost(std::unique_ptr<HostActivity> host);
  static HostActivity* InstalledHost() { return installedHost_.get(); }
  // The host in use runs on a computer (the desktop host): the device class comes from
  // the machine rather than from a phone's answers.
  static bool IsDesktopHost() { return currentActivity != nullptr && currentActivity->IsDesktop(); }
  // A development build never talks to a host.
  static bool isDevelopmentBuild;
  // Finds an analytics row by id; the loaded analytics table (DataManager) unless replaced.
  using FlurryLookup = std::function<const FlurryData*(int id)>;
  static void SetFlurryLookup(FlurryLookup lookup);
  // Test mode of the game flow: the daily bonus ignores the day.
  static std::function<bool()> isTestMode;
  // The player's side of quitting (the player data marks the player as no longer new);
  // filled by the start-up, which owns the player data. The bridge sits below the player
  // data and only calls it.
  static std::function<void()> onApplicationQuit;
  // The in-game pages that want to hear of videos; each answers whether it is showing.
  struct VideoPage {
    std::function<bool()> isShowing;
    std::function<void()> onVideoAdsReady;
    std::function<void()> onVideoAdsClosed;
  };
  static VideoPage gameView;    // the HUD
  static VideoPage finishView;  // the finish screen
  // Forgets all state and wiring: a fresh process, for tests.
  static void ResetForTests();

  // ---- static state ----
  static HostActivity* currentActivity;
  static bool isVideoAdsSkiped;
  static bool isInit;
  static int adsCount;
  static int bonusDay;
  static int bonusTime;
  static std::function<void()> onVideoComplete;
  static std::function<void()> onVideoSkip;
  static ListenerList<> onVideoAdsReadyEvent;
  static Platform* instance;
  static const std::map<std::string, int>& GOODS_DIC();

  // ---- calls from the game ----
  static void init();
  static void ShowAdsBanner();
  static void showBanner(BANNER_POS position, bool visible);
  static bool isBannerVisible();
  static bool hasInterstitialAdsReady();
  static void showInterstitial();
  static void showVideoAds(std::function<void()> onComplete, std::function<void()> onSkip);
  static bool isVideoAdsReady();
  static void rating();
  static void vibrate(bool isBig);
  static void SetNotification();
  static void internalCancelNotification();
  static void internalSetNotification(int id, int64_t delay, const std::string& title, const std::string& message);
  static bool purchase(int productIndex);
  static int64_t getServerTimeLong();
  static int64_t featchServerTime();
  static void internalShowVexalAds();
  static bool EnableInput(bool enable);
  static int getTestVer();
  static void createBilling();
  static void HideFakeLoading();
  static int GetABTestType();
  static int GetAPILevel();

  // Analytics: the row's event, parameter and value; "{0}" in the value becomes `param`.
  static void flurryLogEventMap(int flurryId);
  static void flurryLogEventMap(int flurryId, std::string_view param);
  // At most once per installation for each distinct event text.
  static void flurryLogEventMapOnlyOnce(int flurryId, std::string_view param);
  // "{0}" replaced by the value, "{{" and "}}" as single braces.
  static std::string FormatValue(std::string_view format, std::string_view value);

  // Daily bonus: the day (1 to 7) to take now, or -1 when today's is taken or all are.
  static int getBonusDayCount();
  static void setBonusDay();
  static int getAlreadyBonusDay();
  // True when the day's first opening showed the daily bonus (the menus set it at launch).
  static bool dayFirstOpen;

  // ---- the "Platform" scene object ----
  // The first Platform becomes the instance, names its object "Platform" (the name the
  // host addresses) and survives scene loads; a later one removes its own object.
  void Awake() override;
  void OnDestroy() override;
  // Gives the host in use its frame (real seconds) and hands the host's messages of the
  // last frame to the instance.
  void Update() override;
  bool IsInstance() const { return instance == this; }

  // Host messages, by method name.
  void onAndroidCreate(const std::string& message);
  void onVideoAdsReady(const std::string& adsType);
  void onVideoAdsClosed(const std::string& adsType);
  void onVideoAdsSkipped(const std::string& adsType);
  void onInterstitialAdClosed(const std::string& unused);
  void onPurcaseSuccess(const std::string& productId);
  void Handle(const std::string& message);

  // The application's focus and quit.
  void OnApplicationFocus(bool hasFocus);
  void OnApplicationQuit() { ApplicationQuit(); }
  bool islostfocus = false;
  // What a quit does, also when no "Platform" object exists (headless runs).
  static void ApplicationQuit();

  // Runs the host messages that arrived since the last frame, in arrival order; called
  // once per frame on the main thread. Messages for an unknown method are logged.
  static void DeliverHostMessages();
  // The host's side: queue a message for the next frame (safe from any thread).
  static void PostHostMessage(std::string method, std::string argument);
  bool HandleHostMessage(const std::string& method, const std::string& argument);

 private:
  int focusListener_ = 0;  // the input module's focus listener, 0 when none
  static bool HasHost() { return currentActivity != nullptr; }
  static const FlurryData* FindFlurry(int flurryId);
  static void Send(const FlurryData& row, const std::string& value);
  static int Today();

  static std::unique_ptr<HostActivity> installedHost_;
  static FlurryLookup flurryLookup_;
  struct Message {
    std::string method;
    std::string argument;
  };
  static std::mutex messagesMutex_;
  static std::vector<Message> messages_;
};

}  // namespace ricochet
