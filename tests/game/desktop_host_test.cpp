// The desktop host: its cards, its answers, and videos that reach the game through the
// bridge the way a phone's do.
#include "platform/desktop_host.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "platform/host_choice.h"
#include "platform/log_host.h"
#include "platform/platform.h"
#include "progress_fixture.h"

namespace {

using ricochet::DesktopHost;
using ricochet::Platform;
using ricochet::SponsorCard;
using Kind = SponsorCard::Kind;
using State = SponsorCard::State;

constexpr float kFrame = 1.0f / 60.0f;

// A rewarded video ends as Watched or Skipped, an interstitial as Closed either way. The first end
// reached stays: closing after the countdown does not turn Watched into Skipped.
TEST(SponsorCard, CountdownAndCloseDecideHowItEnds) {
  struct Case {
    const char* name;
    Kind kind;
    float runSeconds;   // ticked in frames before the close button, if any
    bool pressClose;
    State expected;
  };
  const Case cases[] = {
      {"video run to the end", Kind::RewardedVideo, 5.1f, false, State::Watched},
      {"video closed early", Kind::RewardedVideo, 2.0f, true, State::Skipped},
      {"video closed at once", Kind::RewardedVideo, 0.0f, true, State::Skipped},
      {"video closed after the end stays watched", Kind::RewardedVideo, 5.1f, true, State::Watched},
      {"video not yet at the end", Kind::RewardedVideo, 4.9f, false, State::Showing},
      {"interstitial run out", Kind::Interstitial, 5.1f, false, State::Closed},
      {"interstitial closed early", Kind::Interstitial, 1.0f, true, State::Closed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SponsorCard card(c.kind, 5.0f, {"BOOM", "line"});
    // The half-frame margin keeps rounding in the summed float from adding or losing a tick: 2.0 s
    // gives 120 ticks, and 0.0 s gives none, so that card is closed before any time passes.
    for (float t = 0.0f; t + kFrame / 2 < c.runSeconds; t += kFrame) card.Tick(kFrame);
    if (c.pressClose) card.Close();
    EXPECT_EQ(card.state(), c.expected);
  }
}

// The countdown rounds the time left up: after 0.5 s of 3, 2.5 s are left and 3 is shown; after
// 1.5 s, 1.5 s are left and 2 is shown. Overshooting stops at 0 with progress 1.
TEST(SponsorCard, CountdownShowsWholeSecondsLeft) {
  SponsorCard card(Kind::RewardedVideo, 3.0f, {});
  EXPECT_EQ(card.countdown(), 3);
  EXPECT_FLOAT_EQ(card.progress(), 0.0f);
  card.Tick(0.5f);
  EXPECT_EQ(card.countdown(), 3);
  card.Tick(1.0f);
  EXPECT_EQ(card.countdown(), 2);
  EXPECT_FLOAT_EQ(card.progress(), 0.5f);
  card.Tick(-4.0f);  // time never runs backwards on the card
  EXPECT_EQ(card.countdown(), 2);
  card.Tick(10.0f);
  EXPECT_EQ(card.countdown(), 0);
  EXPECT_FLOAT_EQ(card.progress(), 1.0f);
}

// The height in pixels is 50 * dpi / 160: 100 at 320 dpi, 150 at 480. The strip takes the safe
// area's width and starts from its edge, so under the notch it reaches from 1200 - 150 = 1050 up
// to 1200.
TEST(DesktopHostBanner, StripOf50DpOnTheSafeArea) {
  struct Case {
    const char* name;
    engine::UiRect safe;
    float dpi;
    DesktopHost::BannerPosition position;
    engine::UiRect expected;
  };
  const Case cases[] = {
      {"whole screen, 320 dpi", {{0, 0}, {720, 1280}}, 320.0f, DesktopHost::BannerPosition::Bottom, {{0, 0}, {720, 100}}},
      {"above a 60 px home bar", {{0, 60}, {720, 1280}}, 320.0f, DesktopHost::BannerPosition::Bottom, {{0, 60}, {720, 160}}},
      {"160 dpi, insets at the sides", {{30, 0}, {690, 1280}}, 160.0f, DesktopHost::BannerPosition::Bottom, {{30, 0}, {690, 50}}},
      {"at the top, under a notch", {{0, 0}, {720, 1200}}, 480.0f, DesktopHost::BannerPosition::Top, {{0, 1050}, {720, 1200}}},
  };
  for (const Case& c : cases) EXPECT_EQ(DesktopHost::BannerRectFor(c.safe, c.dpi, c.position), c.expected) << c.name;
}

// A run with the desktop host connected and the "Platform" object in the scene.
class DesktopHostTest : public testing_support::ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    // The host's view draws with the shipped font and atlas.
    engine::Resources::SetAssetRoot(std::filesystem::path(RICOCHET_SOURCE_DIR) / "assets");
    host = nullptr;  // the recording host goes
    DesktopHost::Options options;
    options.vibrate = [this](bool isBig) { shakes.push_back(isBig); };
    auto made = std::make_unique<DesktopHost>(options);
    // Taken before the move, which leaves `made` null; Platform owns the host from then on, and
    // this pointer only looks at it.
    desktop = made.get();
    Platform::InstallHost(std::move(made));
    // Notes each id looked up, then still hands back the entry found, so sending goes on as usual
    // and `events` keeps the ids in order.
    Platform::SetFlurryLookup([this](int id) {
      events.push_back(id);
      return analytics.Find(id);
    });
    Platform::init();
    engine::GameObject::Create("Bridge")->AddComponent<Platform>();
  }
  void RunSeconds(float seconds) {
    // Adding 0.5 rounds to the nearest whole frame, so kFrame seconds give one frame even if the
    // product falls just under 1.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) gameEngine.Frame(kFrame);
  }
  // Frames until the first video has loaded.
  void WaitForVideo() {
    // Gives up after 600 frames, ten seconds of game time, so a video that does not load fails the
    // assertion instead of hanging the test.
    for (int i = 0; i < 600 && !Platform::isVideoAdsReady(); ++i) gameEngine.Frame(kFrame);
    ASSERT_TRUE(Platform::isVideoAdsReady());
  }

  DesktopHost* desktop = nullptr;
  std::vector<int> events;
  std::vector<bool> shakes;
};

TEST_F(DesktopHostTest, AnswersLikeAConnectedPhone) {
  EXPECT_EQ(Platform::currentActivity, desktop);
  EXPECT_TRUE(Platform::IsDesktopHost());
  EXPECT_EQ(Platform::GetAPILevel(), DesktopHost::kApiLevel);
  EXPECT_EQ(Platform::GetABTestType(), 2);
  EXPECT_GT(Platform::getServerTimeLong(), 0);
  EXPECT_TRUE(Platform::hasInterstitialAdsReady());

  EXPECT_FALSE(Platform::isBannerVisible());
  EXPECT_FALSE(desktop->BannerRect());
  Platform::ShowAdsBanner();
  EXPECT_TRUE(Platform::isBannerVisible());
  engine::Screen::Set(720, 1280, 320.0f);
  ASSERT_TRUE(desktop->BannerRect());
  EXPECT_EQ(*desktop->BannerRect(), (engine::UiRect{{0, 0}, {720, 100}}));
  // The false hides the banner; the position given with it need not match the bottom edge where it
  // was showing.
  Platform::showBanner(Platform::BANNER_POS::TOP, false);
  EXPECT_FALSE(Platform::isBannerVisible());

  Platform::vibrate(true);
  Platform::vibrate(false);
  EXPECT_EQ(shakes, (std::vector<bool>{true, false}));

  engine::LogCapture log;
  Platform::rating();
  Platform::internalSetNotification(3, 7200, "Come back", "New levels");
  EXPECT_TRUE(Platform::purchase(2)) << "sent; the desktop writes it down and buys nothing";
  EXPECT_TRUE(log.Contains("rating page"));
  EXPECT_TRUE(log.Contains("\"Come back\" - \"New levels\""));
  EXPECT_TRUE(log.Contains("product 2"));
}

// Loading ends between 2.0 and 3.5 s after the start. The next load begins once the 5 s card is
// gone: at 5.5 s it is still under way, and 3.5 s later the ready event has fired a second time.
TEST_F(DesktopHostTest, AVideoIsReadyAfterAShortLoadAndAgainAfterEachOne) {
  int told = 0;
  Platform::onVideoAdsReadyEvent.Add([&] { ++told; });
  EXPECT_FALSE(Platform::isVideoAdsReady()) << "still loading";
  RunSeconds(2.0f);
  EXPECT_FALSE(Platform::isVideoAdsReady());
  RunSeconds(1.5f);
  EXPECT_TRUE(Platform::isVideoAdsReady());
  EXPECT_EQ(told, 1);

  Platform::showVideoAds(nullptr, nullptr);
  EXPECT_FALSE(Platform::isVideoAdsReady()) << "the card is up";
  RunSeconds(5.5f);
  EXPECT_EQ(desktop->card(), nullptr);
  EXPECT_FALSE(Platform::isVideoAdsReady()) << "the next one is loading";
  RunSeconds(3.5f);
  EXPECT_TRUE(Platform::isVideoAdsReady());
  EXPECT_EQ(told, 2);
}

// The completion callback comes in both cases, after the page has closed; what marks a skip is the
// callback before it and the isVideoAdsSkiped flag. Completion alone therefore does not prove that
// the video was watched.
TEST_F(DesktopHostTest, WatchedAndSkippedVideosArriveInThePhonesOrder) {
  struct Case {
    const char* name;
    float closeAfter;  // < 0: watched to the end
    std::vector<std::string> expected;
    bool skippedFlag;
  };
  const Case cases[] = {
      {"watched", -1.0f, {"page closed", "complete"}, false},
      {"closed after a second", 1.0f, {"skip", "page closed", "complete"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The second case needs the next video loaded first, because asking without one shows nothing.
    WaitForVideo();
    std::vector<std::string> heard;
    Platform::gameView = {[] { return true; }, nullptr, [&] { heard.push_back("page closed"); }};
    events.clear();
    Platform::showVideoAds([&] { heard.push_back("complete"); }, [&] { heard.push_back("skip"); });
    ASSERT_NE(desktop->card(), nullptr);
    EXPECT_EQ(desktop->card()->kind(), Kind::RewardedVideo);
    if (c.closeAfter < 0.0f) {
      RunSeconds(4.9f);
      EXPECT_TRUE(heard.empty()) << "the countdown is still running";
      // 4.9 + 0.2 = 5.1 s, just past the 5 s countdown.
      RunSeconds(0.2f);
    } else {
      RunSeconds(c.closeAfter);
      desktop->CloseCard();
      EXPECT_TRUE(heard.empty()) << "the game hears of it at its next frame";
      RunSeconds(kFrame);
    }
    EXPECT_EQ(desktop->card(), nullptr);
    EXPECT_EQ(heard, c.expected);
    EXPECT_EQ(Platform::isVideoAdsSkiped, c.skippedFlag);
    EXPECT_EQ(events, (std::vector<int>{601, 602}));
  }
}

// Ten seconds are enough for a video to load, so the silence shows that the early request is
// dropped, not kept until one is ready.
TEST_F(DesktopHostTest, AVideoAskedForBeforeItLoadedShowsNothing) {
  int heard = 0;
  Platform::showVideoAds([&] { ++heard; }, [&] { ++heard; });
  EXPECT_EQ(desktop->card(), nullptr);
  RunSeconds(10.0f);
  EXPECT_EQ(heard, 0) << "as a phone without a loaded video, nothing reports back";
}

TEST_F(DesktopHostTest, InterstitialShowsAShortCardAndReportsItsClose) {
  WaitForVideo();
  events.clear();
  Platform::showInterstitial();
  ASSERT_NE(desktop->card(), nullptr);
  EXPECT_EQ(desktop->card()->kind(), Kind::Interstitial);
  EXPECT_FALSE(Platform::isVideoAdsReady()) << "no video over the card";
  RunSeconds(3.1f);
  EXPECT_EQ(desktop->card(), nullptr);
  EXPECT_EQ(events, (std::vector<int>{603, 604}));

  // No wait is needed between interstitials, and an early close reports the same 603, 604 pair.
  // `events` was not cleared, so both pairs are listed.
  Platform::showInterstitial();
  desktop->CloseCard();
  RunSeconds(kFrame);
  EXPECT_EQ(events, (std::vector<int>{603, 604, 603, 604}));
}

TEST_F(DesktopHostTest, WithAHostLogTheCallsAreWrittenAndTheDesktopAnswers) {
  const std::filesystem::path file = dir.Path() / "calls.jsonl";
  // The reset drops the host and lookup from SetUp, so both are installed again. From here on
  // `desktop` no longer points at the connected host, which is why the card is reached through
  // DesktopHost::Current().
  Platform::ResetForTests();
  Platform::SetFlurryLookup([this](int id) { return analytics.Find(id); });
  ricochet::HostOptions options;
  options.kind = ricochet::HostKind::Desktop;
  options.logFile = file;
  Platform::InstallHost(ricochet::MakeHost(options));
  Platform::init();
  engine::GameObject::Create("Bridge")->AddComponent<Platform>();
  EXPECT_TRUE(Platform::IsDesktopHost());
  WaitForVideo();
  bool completed = false;
  Platform::showVideoAds([&] { completed = true; }, nullptr);
  ASSERT_NE(DesktopHost::Current(), nullptr);
  DesktopHost::Current()->CloseCard();
  RunSeconds(kFrame);
  EXPECT_TRUE(completed);
  EXPECT_TRUE(Platform::isVideoAdsSkiped);

  std::vector<std::string> analyticsSent;
  std::ifstream in(file);
  // The log holds one JSON object per line; for analytics calls the first argument is the event
  // id, written as a string.
  for (std::string line; std::getline(in, line);) {
    nlohmann::json call = nlohmann::json::parse(line);
    if (call["method"] == "flurryLogEventMap") analyticsSent.push_back(call["args"][0]);
  }
  EXPECT_EQ(analyticsSent, (std::vector<std::string>{"601", "602"}));
}

}  // namespace
