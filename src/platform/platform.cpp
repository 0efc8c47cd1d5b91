/*
 * Passes game requests to the current host by method name and brings the host's messages back to
 * the game on the main thread. Requests go out at once through currentActivity, which is borrowed
 * from installedHost_ and may be null. Messages come back through a locked queue that Update
 * empties, and a handler table turns each name into a member call. A host must be installed before
 * init, which adopts it and drops it again if it reports no connection. Analytics events share one
 * path: find the row, format its value, send it.
 */
#include "platform/platform.h"

#include "engine/input/input.h"

#include "config/data_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "util/time_tools.h"

namespace ricochet {

bool Platform::isDevelopmentBuild = false;
std::function<bool()> Platform::isTestMode;
bool Platform::dayFirstOpen = false;
std::function<void()> Platform::onApplicationQuit;
Platform::VideoPage Platform::gameView;
Platform::VideoPage Platform::finishView;

HostActivity* Platform::currentActivity = nullptr;
bool Platform::isVideoAdsSkiped = false;
bool Platform::isInit = false;
int Platform::adsCount = 0;
int Platform::bonusDay = 0;
int Platform::bonusTime = 0;
std::function<void()> Platform::onVideoComplete;
std::function<void()> Platform::onVideoSkip;
ListenerList<> Platform::onVideoAdsReadyEvent;
Platform* Platform::instance = nullptr;

std::unique_ptr<HostActivity> Platform::installedHost_;
Platform::FlurryLookup Platform::flurryLookup_;
std::mutex Platform::messagesMutex_;
std::vector<Platform::Message> Platform::messages_;

const std::map<std::string, int>& Platform::GOODS_DIC() {
  static const std::map<std::string, int> goods = [] {
    std::map<std::string, int> products;
    // The loop gives gold_1 to gold_6 the values 8 to 13 and coin_1 to coin_6 the values 14 to 19;
    // sale_1 follows with 20.
    for (int i = 1; i <= 6; ++i) {
      products["gold_" + std::to_string(i)] = 7 + i;
      products["coin_" + std::to_string(i)] = 13 + i;
    }
    products["sale_1"] = 20;
    return products;
  }();
  return goods;
}

void Platform::InstallHost(std::unique_ptr<HostActivity> host) {
  // The borrowed pointer must be cleared before the next line destroys the old host, or it would
  // dangle. The new host is not in use yet: init or onAndroidCreate adopts it.
  if (currentActivity == installedHost_.get()) currentActivity = nullptr;
  installedHost_ = std::move(host);
  if (installedHost_) installedHost_->SetMessageSink([](std::string method, std::string argument) { PostHostMessage(std::move(method), std::move(argument)); });
}

void Platform::SetFlurryLookup(FlurryLookup lookup) { flurryLookup_ = std::move(lookup); }

void Platform::ResetForTests() {
  // The host goes first, so a message it posts while being destroyed is still cleared with the
  // queue at the end.
  InstallHost(nullptr);
  currentActivity = nullptr;
  isDevelopmentBuild = false;
  flurryLookup_ = nullptr;
  isTestMode = nullptr;
  onApplicationQuit = nullptr;
  gameView = {};
  finishView = {};
  isVideoAdsSkiped = false;
  isInit = false;
  adsCount = 0;
  bonusDay = 0;
  bonusTime = 0;
  onVideoComplete = nullptr;
  onVideoSkip = nullptr;
  onVideoAdsReadyEvent.Clear();
  std::lock_guard lock(messagesMutex_);
  messages_.clear();
}

int Platform::Today() { return TimeTools::GetCurDay(); }

void Platform::init() {
  if (isInit) return;
  isInit = true;
  // An activity already set, for instance by onAndroidCreate, is kept.
  if (!isDevelopmentBuild && currentActivity == nullptr) currentActivity = installedHost_.get();
  bonusDay = engine::PlayerPrefs::GetInt("BonusDay", 0);
  bonusTime = engine::PlayerPrefs::GetInt("BonusTime", 0);
  // A host that answers false is put out of use but stays owned by installedHost_, so a later
  // onAndroidCreate can adopt it again. This must come before the notification call, which then
  // skips the refused host.
  if (HasHost() && !currentActivity->CallBool("IsVexalAndroidConnectSuccess")) currentActivity = nullptr;
  internalCancelNotification();
  adsCount = 0;
}

void Platform::ShowAdsBanner() {
  if (HasHost()) currentActivity->Call("internalShowAdsBanner");
}

void Platform::showBanner(BANNER_POS position, bool visible) {
  if (HasHost()) currentActivity->Call("showBanner", {static_cast<int>(position), visible});
}

bool Platform::isBannerVisible() { return HasHost() && currentActivity->CallBool("isBannerVisible"); }

bool Platform::hasInterstitialAdsReady() { return HasHost() && currentActivity->CallBool("hasInterstitialAdsReady"); }

void Platform::showInterstitial() {
  // The count restarts with each request, even when no host is there to show anything.
  adsCount = 0;
  if (HasHost()) currentActivity->Call("internalShowAdsInterstitial");
  flurryLogEventMap(603);
}

void Platform::showVideoAds(std::function<void()> onComplete, std::function<void()> onSkip) {
  // Both callbacks and the flag are set before the host is called, so its answer finds the state
  // of this request and not of the previous one.
  onVideoComplete = std::move(onComplete);
  onVideoSkip = std::move(onSkip);
  isVideoAdsSkiped = false;
  if (HasHost()) currentActivity->Call("internalShowVideoAds");
  flurryLogEventMap(601);
}

bool Platform::isVideoAdsReady() { return HasHost() ? currentActivity->CallBool("internalIsVideoAdsReady") : kNoHostVideoReady; }

void Platform::rating() {
  // The key is created only when absent, so a value stored earlier is not overwritten.
  if (!engine::PlayerPrefs::HasKey("Rate::Click")) engine::PlayerPrefs::SetInt("Rate::Click", 0);
  if (HasHost()) currentActivity->Call("internalRating");
}

void Platform::vibrate(bool isBig) {
  if (HasHost()) currentActivity->Call("vibrate", {isBig});
}

void Platform::SetNotification() {
  if (HasHost()) currentActivity->Call("setNotificationAlarm");
}

void Platform::internalCancelNotification() {
  if (HasHost()) currentActivity->Call("clearNotification");
}

void Platform::internalSetNotification(int id, int64_t delay, const std::string& title, const std::string& message) {
  if (HasHost()) currentActivity->Call("internalSetNotification", {id, delay, title, message});
}

// True means that the request was handed to the host, not that anything was bought. Indexes 0 to
// 12 are accepted.
bool Platform::purchase(int productIndex) {
  if (productIndex < 0 || productIndex >= GOODS_COUNT || !HasHost()) return false;
  currentActivity->Call("purchase", {productIndex});
  return true;
}

int64_t Platform::getServerTimeLong() { return HasHost() ? currentActivity->CallLong("getServerTimeLong") : -1; }

int64_t Platform::featchServerTime() { return HasHost() ? currentActivity->CallLong("featchServerTime") : -1; }

void Platform::internalShowVexalAds() {
  if (HasHost()) currentActivity->Call("internalShowVexalAds");
}

bool Platform::EnableInput(bool enable) {
  if (HasHost()) currentActivity->Call("EnableInput", {enable});
  // The result does not depend on the host: it is true with or without one.
  return true;
}

int Platform::getTestVer() { return HasHost() ? currentActivity->CallInt("getTestVer") : 0; }

void Platform::createBilling() {
  if (HasHost()) currentActivity->Call("creatBilling");
}

void Platform::HideFakeLoading() {
  if (HasHost()) currentActivity->Call("internalHideFakeLoading");
}

int Platform::GetABTestType() { return HasHost() ? currentActivity->CallInt("internalGetABTestType") : kNoHostABTestType; }

int Platform::GetAPILevel() { return HasHost() ? currentActivity->CallInt("getAPILevel") : kNoHostApiLevel; }

// ---- analytics ----

const FlurryData* Platform::FindFlurry(int flurryId) {
  return flurryLookup_ ? flurryLookup_(flurryId) : DataManager::GetFlurryDataById(flurryId);
}

void Platform::Send(const FlurryData& row, const std::string& value) {
  if (HasHost()) currentActivity->Call("flurryLogEventMap", {row.KEY, row.PARAM, value});
}

// Scans once from left to right, and inserted text is not scanned again. With the value 12, "level
// {0} of {{5}}" becomes "level 12 of {5}". A single brace that belongs to neither pattern is
// copied as it is.
std::string Platform::FormatValue(std::string_view format, std::string_view value) {
  std::string result;
  result.reserve(format.size() + value.size());
  for (size_t i = 0; i < format.size(); ++i) {
    // Near the end of the text compare uses the shorter remainder, which cannot equal "{0}", so no
    // separate bounds check is needed.
    if (format.compare(i, 3, "{0}") == 0) {
      result += value;
      i += 2;
    } else if ((format[i] == '{' || format[i] == '}') && i + 1 < format.size() && format[i + 1] == format[i]) {
      result += format[i];
      ++i;
    } else {
      result += format[i];
    }
  }
  return result;
}

void Platform::flurryLogEventMap(int flurryId) {
  // Without a parameter the value goes out unformatted, so "{0}" and doubled braces stay as
  // written in the row. An unknown id sends nothing.
  if (const FlurryData* row = FindFlurry(flurryId)) Send(*row, row->VALUE);
}

void Platform::flurryLogEventMap(int flurryId, std::string_view param) {
  if (const FlurryData* row = FindFlurry(flurryId)) Send(*row, FormatValue(row->VALUE, param));
}

void Platform::flurryLogEventMapOnlyOnce(int flurryId, std::string_view param) {
  const FlurryData* row = FindFlurry(flurryId);
  // No marker is written for an unknown id, so the event can still be sent once its row exists.
  if (row == nullptr) return;
  const std::string value = FormatValue(row->VALUE, param);
  // The marker holds the formatted value, so each parameter counts separately: key A, parameter B
  // and value "L{0}" with 3 give "A - B - L3". Only the key's presence matters, not the 0 stored
  // under it.
  const std::string marker = row->KEY + " - " + row->PARAM + " - " + value;
  if (engine::PlayerPrefs::HasKey(marker)) return;
  // Written even without a host: an event counted once is never sent later.
  engine::PlayerPrefs::SetInt(marker, 0);
  engine::Log::Info("{}", marker);
  Send(*row, value);
}

// ---- daily bonus ----

int Platform::getBonusDayCount() {
  // Test mode skips both checks below, so the result can pass 7: with bonusDay at 7 it is 8.
  if (isTestMode && isTestMode()) return bonusDay + 1;
  // Comparing with >= also refuses the bonus when the clock has been set back. If it was taken on
  // day 100, days 99 and 100 give -1 and day 101 goes on.
  if (bonusTime >= Today()) return -1;
  // With bonusDay at 6 the seventh day is still offered; at 7 the sum is 8 and the bonus is over.
  if (bonusDay + 1 > kDaysOfBonus) return -1;
  return bonusDay + 1;
}

// Makes no check of its own, so callers ask getBonusDayCount first; a second call on one day would
// advance the count again. Memory and preferences are updated together.
void Platform::setBonusDay() {
  bonusTime = Today();
  engine::PlayerPrefs::SetInt("BonusTime", bonusTime);
  bonusDay += 1;
  engine::PlayerPrefs::SetInt("BonusDay", bonusDay);
}

int Platform::getAlreadyBonusDay() { return engine::PlayerPrefs::GetInt("BonusDay", bonusDay); }

// ---- the "Platform" object ----

void Platform::Awake() {
  if (instance != nullptr && instance != this) {
    engine::Destroy(gameObject());
    // Leaving here keeps a duplicate from registering a focus listener or replacing the instance.
    return;
  }
  instance = this;
  gameObject()->SetName("Platform");
  if (gameObject()->transform()->parent() == nullptr) gameObject()->DontDestroyOnLoad();
  GOODS_DIC();
  // The window tells when the game goes to the background and comes back.
  if (engine::Input* input = engine::Input::Get()) {
    // The listener captures this, so OnDestroy has to remove it before the object goes away.
    focusListener_ = input->AddFocusListener([this](bool hasFocus) { OnApplicationFocus(hasFocus); });
  }
}

void Platform::OnDestroy() {
  if (focusListener_ != 0) {
    if (engine::Input* input = engine::Input::Get()) input->RemoveFocusListener(focusListener_);
    focusListener_ = 0;
  }
  // A duplicate being destroyed must not clear the pointer to the real instance.
  if (instance == this) instance = nullptr;
}

void Platform::Update() {
  // A duplicate waiting for its destruction would otherwise give the host a second update in the
  // same frame.
  if (!IsInstance()) return;
  // The host runs before delivery, so messages it posts from within its Update are handled in this
  // same frame.
  if (HasHost()) currentActivity->Update(engine::Time::unscaledDeltaTime());
  DeliverHostMessages();
}

void Platform::onAndroidCreate(const std::string& message) {
  if (!isDevelopmentBuild) currentActivity = installedHost_.get();
  createBilling();
}

void Platform::onVideoAdsReady(const std::string& adsType) {
  // The HUD is asked first, and the finish screen hears of the video only if the HUD is not
  // showing. Each callback is tested because calling an empty std::function throws.
  if (gameView.isShowing && gameView.isShowing()) {
    if (gameView.onVideoAdsReady) gameView.onVideoAdsReady();
  } else if (finishView.isShowing && finishView.isShowing()) {
    if (finishView.onVideoAdsReady) finishView.onVideoAdsReady();
  }
  onVideoAdsReadyEvent.Invoke();
}

void Platform::onVideoAdsClosed(const std::string& adsType) {
  if (gameView.isShowing && gameView.isShowing()) {
    if (gameView.onVideoAdsClosed) gameView.onVideoAdsClosed();
  } else if (finishView.isShowing && finishView.isShowing()) {
    if (finishView.onVideoAdsClosed) finishView.onVideoAdsClosed();
  }
  // Kept after use: the callbacks stay until the next request.
  if (onVideoComplete) {
    // Runs a copy, because the callback may call showVideoAds, which replaces onVideoComplete
    // while it is still executing.
    auto complete = onVideoComplete;
    complete();
  }
  flurryLogEventMap(602);
}

void Platform::onVideoAdsSkipped(const std::string& adsType) {
  // The flag stays set until the next showVideoAds clears it.
  isVideoAdsSkiped = true;
  if (onVideoSkip) {
    auto skip = onVideoSkip;
    skip();
  }
}

void Platform::onInterstitialAdClosed(const std::string& unused) { flurryLogEventMap(604); }

void Platform::onPurcaseSuccess(const std::string& productId) {}

void Platform::Handle(const std::string& message) {
  if (message == "onResume") internalCancelNotification();
}

void Platform::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) {
    SetNotification();
    islostfocus = true;
    // A phone may end a background app without notice, so preferences are written out now.
    engine::PlayerPrefs::Save();
  } else if (islostfocus) {
    internalCancelNotification();
  }
}

void Platform::ApplicationQuit() {
  SetNotification();
  if (onApplicationQuit) onApplicationQuit();
}

bool Platform::HandleHostMessage(const std::string& method, const std::string& argument) {
  using Handler = void (Platform::*)(const std::string&);
  // Built once, on the first message. A new host message needs an entry here as well as its
  // method, or it is logged as unknown.
  static const std::map<std::string, Handler, std::less<>> handlers = {
      {"onAndroidCreate", &Platform::onAndroidCreate},     {"onVideoAdsReady", &Platform::onVideoAdsReady},
      {"onVideoAdsClosed", &Platform::onVideoAdsClosed},   {"onVideoAdsSkipped", &Platform::onVideoAdsSkipped},
      {"onInterstitialAdClosed", &Platform::onInterstitialAdClosed}, {"onPurcaseSuccess", &Platform::onPurcaseSuccess},
      {"Handle", &Platform::Handle},
  };
  auto found = handlers.find(method);
  if (found == handlers.end()) {
    engine::Log::Warning("Platform: the host sent an unknown message \"{}\"; ignored", method);
    return false;
  }
  (this->*found->second)(argument);
  return true;
}

void Platform::PostHostMessage(std::string method, std::string argument) {
  std::lock_guard lock(messagesMutex_);
  messages_.push_back({std::move(method), std::move(argument)});
}

void Platform::DeliverHostMessages() {
  // The queue is swapped out under the lock and handled after its release. A handler can therefore
  // post a message without locking the same mutex twice; that message waits for the next delivery.
  std::vector<Message> pending;
  {
    std::lock_guard lock(messagesMutex_);
    pending.swap(messages_);
  }
  for (const Message& message : pending) {
    // Tested for each message, since a handler may change the instance. Messages that find none
    // are dropped, not kept for later.
    if (instance != nullptr) {
      instance->HandleHostMessage(message.method, message.argument);
    } else {
      engine::Log::Warning("Platform: no \"Platform\" object to receive \"{}\"", message.method);
    }
  }
}

REGISTER_COMPONENT(Platform);

}  // namespace ricochet
