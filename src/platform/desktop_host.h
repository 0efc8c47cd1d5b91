#pragma once
// The host a desktop player gets: it answers like a connected phone, so every advert-gated
// reward of the game can be reached on a computer. Rewarded videos are ready after a short
// load; showing one puts a sponsor card over the game that reports back through the same
// messages, in the same order, as a phone's video: "onVideoAdsSkipped" then
// "onVideoAdsClosed" when the card is closed early, only "onVideoAdsClosed" when it ran to
// the end. Interstitials show a shorter card and report "onInterstitialAdClosed". The
// banner is a strip of 50 density-independent pixels on the bottom of the safe area.
// The rating page, the store and notifications have nothing to open on a desktop and
// are written to the log; vibration shakes a game controller when one is connected.
//
// Time is the frame clock's real seconds (the bridge passes them in each frame), so a
// headless run plays the cards the same way every time. While a card shows the game
// stands still (Engine::SetGamePaused), as a phone's game does under its advert.
#include <functional>
#include <optional>

#include "engine/core/object.h"
#include "engine/ui/ui_geometry.h"
#include "platform/host_activity.h"
#include "platform/sponsor_card.h"

namespace engine {
class GameObject;
}

namespace ricochet {

class DesktopHostView;

class DesktopHost final : public HostActivity {
 public:
  static constexpr int kApiLevel = 30;
  static constexpr int kABTestType = 2;
  static constexpr float kBannerHeightDp = 50.0f;
  // The ads type the messages carry.
  static constexpr const char* kRewardedType = "rewarded";

  struct Options {
    float videoLoadSeconds = 3.0f;     // until a video is ready, at start and after each one
    float videoSeconds = 5.0f;         // a sponsor card's countdown
    float interstitialSeconds = 3.0f;  // an interstitial card's countdown
    std::function<void(bool isBig)> vibrate;  // none: vibration does nothing
    bool onScreen = true;  // puts the cards and the banner on a canvas (DesktopHostView)
  };

  // Where the banner sits; the numbers are the host's "showBanner" position argument.
  enum class BannerPosition : int { Bottom = 0, Top = 1 };

  DesktopHost() : DesktopHost(Options{}) {}
  explicit DesktopHost(Options options);
  ~DesktopHost() override;
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // The desktop host of this run, for the window's overlay; none without one.
  static DesktopHost* Current();

  using HostActivity::Call;
  using HostActivity::CallBool;
  using HostActivity::CallInt;
  using HostActivity::CallLong;
  void Call(std::string_view method, std::span<const HostArg> args) override;
  bool CallBool(std::string_view method, std::span<const HostArg> args) override;
  int CallInt(std::string_view method, std::span<const HostArg> args) override;
  int64_t CallLong(std::string_view method, std::span<const HostArg> args) override;
  void Update(float realSeconds) override;
  bool IsDesktop() const override { return true; }

  // What the host shows on the screen; made at the host's first frame in a scene.
  DesktopHostView* view() const;

  // The card on screen, if any.
  const SponsorCard* card() const { return card_ ? &*card_ : nullptr; }
  // The card's close button.
  void CloseCard();
  bool videoReady() const { return videoReady_; }

  bool bannerVisible() const { return bannerVisible_; }
  BannerPosition bannerPosition() const { return bannerPosition_; }
  // The banner strip on the current screen, in screen pixels with y from the bottom (as
  // the UI's safe area); none while the banner is hidden.
  std::optional<engine::UiRect> BannerRect() const;
  // The strip for a safe area and density: the safe area's width, 50 dp high, on its
  // bottom edge (or its top edge).
  static engine::UiRect BannerRectFor(const engine::UiRect& safeArea, float dpi, BannerPosition position);

 private:
  void ShowCard(SponsorCard::Kind kind, float seconds);
  // Reports a card that has ended and takes it off the screen.
  void ReportEndedCard();

  Options options_;
  std::optional<SponsorCard> card_;
  bool videoReady_ = false;
  float loadLeft_ = 0.0f;
  int cardsShown_ = 0;
  engine::Ref<engine::GameObject> viewObject_;
  bool bannerVisible_ = false;
  BannerPosition bannerPosition_ = BannerPosition::Bottom;
};

}  // namespace ricochet
