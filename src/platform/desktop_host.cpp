/*
 * Plays the phone's part on a desktop: it takes the game's calls by method name, keeps the state
 * of one advert card, one video load and one banner, and sends the results back as messages. Call
 * starts a card and Update runs it on real seconds. When the card ends by itself or through
 * CloseCard, ReportEndedCard removes it, resumes the game and reports. The view draws nothing of
 * its own accord; it reads card() and BannerRect() through Current().
 */
#include "platform/desktop_host.h"

#include <array>
#include <chrono>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "platform/desktop_host_view.h"

namespace ricochet {
namespace {

// The host constructed last; Current() is null before the first one and after that one is
// destroyed.
DesktopHost* g_current = nullptr;

// The cards advertise the game's own modes.
const std::array<SponsorCard::Content, 4> kHouseAdverts = {{
    {"BOOM", "Lob bombs over the walls and watch them fly"},
    {"RESCUE", "Free the hostages without a scratch"},
    {"SURVIVAL", "Dodge the ricochets and stay standing"},
    {"MISSION", "One stock of bullets for a chain of levels"},
}};

// A phone's game stands still under a full-screen advert; the desktop's does the same
// under its card, while the card itself counts down on the frame's real seconds.
void PauseGame(bool paused) {
  if (engine::Engine::HasCurrent()) engine::Engine::Current().SetGamePaused(paused);
}

// The stored type must match T exactly: an int64_t where an int is asked for gives the fallback,
// just as a missing argument does.
template <typename T>
T Arg(std::span<const HostArg> args, size_t index, T fallback) {
  if (index >= args.size()) return fallback;
  if (const T* value = std::get_if<T>(&args[index])) return *value;
  return fallback;
}

}  // namespace

// loadLeft_ reads options_, not the moved-from parameter, so options_ must stay declared before
// loadLeft_ in the class.
DesktopHost::DesktopHost(Options options) : options_(std::move(options)), loadLeft_(options_.videoLoadSeconds) { g_current = this; }

DesktopHost::~DesktopHost() {
  // A card still up holds the game paused, and nobody would resume it once the host is gone.
  if (card_) PauseGame(false);
  // A newer host may have taken the place already, so only its own pointer is cleared.
  if (g_current == this) g_current = nullptr;
}

DesktopHost* DesktopHost::Current() { return g_current; }

void DesktopHost::ShowCard(SponsorCard::Kind kind, float seconds) {
  // Adverts go round in order for videos and interstitials alike: counts 0 to 3 show the four
  // entries and the fifth card is the first entry again.
  card_.emplace(kind, seconds, kHouseAdverts[static_cast<size_t>(cardsShown_) % kHouseAdverts.size()]);
  ++cardsShown_;
  PauseGame(true);
}

void DesktopHost::Call(std::string_view method, std::span<const HostArg> args) {
  if (method == "internalShowVideoAds") {
    if (card_) {
      engine::Log::Info("Desktop host: a card is already showing; the video request is dropped");
    } else if (!videoReady_) {
      // A phone with no video loaded shows nothing and never reports back.
      engine::Log::Info("Desktop host: no video loaded yet; nothing is shown");
    } else {
      // Showing a video uses it up and starts the next load. The load stands still under the card,
      // so with the default times a video watched to its end is followed by the next about 8
      // seconds after it was shown.
      videoReady_ = false;
      loadLeft_ = options_.videoLoadSeconds;
      ShowCard(SponsorCard::Kind::RewardedVideo, options_.videoSeconds);
    }
  } else if (method == "internalShowAdsInterstitial") {
    // A request made while a card is up is dropped without a message. An interstitial leaves a
    // loaded video ready.
    if (!card_) ShowCard(SponsorCard::Kind::Interstitial, options_.interstitialSeconds);
  } else if (method == "internalShowAdsBanner") {
    bannerVisible_ = true;
    bannerPosition_ = BannerPosition::Bottom;
  } else if (method == "showBanner") {
    // Any position other than 1, or none at all, means the bottom; without a second argument the
    // banner is shown.
    bannerPosition_ = Arg<int>(args, 0, 0) == static_cast<int>(BannerPosition::Top) ? BannerPosition::Top : BannerPosition::Bottom;
    bannerVisible_ = Arg<bool>(args, 1, true);
  } else if (method == "vibrate") {
    if (options_.vibrate) options_.vibrate(Arg<bool>(args, 0, false));
  } else if (method == "internalRating") {
    engine::Log::Info("Desktop host: the rating page was asked for; a desktop has no store page, nothing opened");
  } else if (method == "purchase") {
    engine::Log::Info("Desktop host: product {} was asked for; a desktop has no store, nothing is bought", Arg<int>(args, 0, -1));
  } else if (method == "setNotificationAlarm") {
    engine::Log::Info("Desktop host: the come-back notification would be scheduled now");
  } else if (method == "clearNotification") {
    engine::Log::Info("Desktop host: pending notifications cleared");
  } else if (method == "internalSetNotification") {
    engine::Log::Info("Desktop host: notification {} in {} s: \"{}\" - \"{}\"", Arg<int>(args, 0, 0), Arg<int64_t>(args, 1, 0),
                      Arg<std::string>(args, 2, ""), Arg<std::string>(args, 3, ""));
  } else if (method == "flurryLogEventMap" || method == "internalHideFakeLoading" || method == "creatBilling" || method == "EnableInput" ||
             method == "internalShowVexalAds") {
    // Analytics reach the log host when it is on; there is no loading screen, billing
    // or partner advert on a desktop.
  } else {
    engine::Log::Warning("Desktop host: unknown call \"{}\"; ignored", method);
  }
}

bool DesktopHost::CallBool(std::string_view method, std::span<const HostArg> args) {
  if (method == "IsVexalAndroidConnectSuccess" || method == "EnableInput") return true;
  // A video can stay loaded under an interstitial, but it cannot be shown until that card is gone.
  if (method == "internalIsVideoAdsReady") return videoReady_ && !card_;
  if (method == "hasInterstitialAdsReady") return !card_;
  if (method == "isBannerVisible") return bannerVisible_;
  engine::Log::Warning("Desktop host: unknown question \"{}\"; answered false", method);
  return false;
}

int DesktopHost::CallInt(std::string_view method, std::span<const HostArg> args) {
  if (method == "getAPILevel") return kApiLevel;
  if (method == "internalGetABTestType") return kABTestType;
  if (method == "getTestVer") return 0;
  engine::Log::Warning("Desktop host: unknown question \"{}\"; answered 0", method);
  return 0;
}

int64_t DesktopHost::CallLong(std::string_view method, std::span<const HostArg> args) {
  if (method == "getServerTimeLong" || method == "featchServerTime")
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  engine::Log::Warning("Desktop host: unknown question \"{}\"; answered 0", method);
  return 0;
}

// Null until Update has made the view object, and for as long as onScreen is off.
DesktopHostView* DesktopHost::view() const {
  engine::GameObject* object = viewObject_.Get();
  return object != nullptr ? object->GetComponent<DesktopHostView>() : nullptr;
}

void DesktopHost::Update(float realSeconds) {
  if (options_.onScreen && !viewObject_) {
    engine::GameObject* object = engine::GameObject::Create("DesktopHostView");
    object->DontDestroyOnLoad();
    object->AddComponent<DesktopHostView>();
    viewObject_ = object;
  }
  if (card_) {
    card_->Tick(realSeconds);
    // Tick may end the card in this frame, and the end is reported at once. The return below keeps
    // the video load from advancing, so it goes on from the next frame.
    if (!card_->showing()) ReportEndedCard();
    return;
  }
  // The next video loads while no card is up.
  if (videoReady_) return;
  loadLeft_ -= realSeconds;
  if (loadLeft_ > 0.0f) return;
  // Set before the message goes out, so a game that asks at once gets the same answer.
  videoReady_ = true;
  SendToGame("onVideoAdsReady", kRewardedType);
}

void DesktopHost::CloseCard() {
  if (!card_) return;
  card_->Close();
  // Reported here rather than at the next Update, so the game resumes as soon as the button is
  // pressed.
  ReportEndedCard();
}

void DesktopHost::ReportEndedCard() {
  // The state is saved because reset() destroys the card. Card and pause are cleared before a
  // message is sent, so a reply that asks for another card is not turned away and its new pause is
  // not undone.
  const SponsorCard::State state = card_->state();
  card_.reset();
  PauseGame(false);
  switch (state) {
    case SponsorCard::State::Skipped:
      SendToGame("onVideoAdsSkipped", kRewardedType);
      SendToGame("onVideoAdsClosed", kRewardedType);
      break;
    case SponsorCard::State::Watched:
      SendToGame("onVideoAdsClosed", kRewardedType);
      break;
    case SponsorCard::State::Closed:
      SendToGame("onInterstitialAdClosed", "");
      break;
    case SponsorCard::State::Showing:
      break;
  }
}

std::optional<engine::UiRect> DesktopHost::BannerRect() const {
  if (!bannerVisible_) return std::nullopt;
  return BannerRectFor(engine::Canvas::safeArea(), engine::Screen::dpi(), bannerPosition_);
}

engine::UiRect DesktopHost::BannerRectFor(const engine::UiRect& safeArea, float dpi, BannerPosition position) {
  // One density-independent pixel is one pixel at 160 dpi, so 320 dpi gives a strip 100 pixels
  // high. With y counted from the bottom and a safe area from 0 to 1080, the top strip covers 980
  // to 1080 and the bottom one 0 to 100.
  const float height = dpi / 160.0f * kBannerHeightDp;
  if (position == BannerPosition::Top) return {{safeArea.min.x, safeArea.max.y - height}, safeArea.max};
  return {safeArea.min, {safeArea.max.x, safeArea.min.y + height}};
}

}  // namespace ricochet
