/*
 * Exercises the static bridge between the game and its host in both directions. Outgoing calls are
 * checked through a fixture host that records method names and arguments and gives prepared
 * answers. Incoming messages are queued by the host and delivered on the next engine frame, so a
 * test that sends one first makes a platform object and then runs a frame. Bonus, advert and focus
 * behaviour is read back from the bridge's static members, the stored preferences and the list of
 * sent analytics events.
 */
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/core/log.h"
#include "progress/player_data.h"
#include "progress_fixture.h"

namespace {

using engine::PlayerPrefs;
using ricochet::Platform;
using EventList = std::vector<std::pair<int, std::string>>;

class PlatformTest : public testing_support::ProgressTest {
 protected:
  // The object starts out as "Bridge", so a later check that it is called "Platform" shows that
  // the component renames it.
  Platform* MakePlatformObject() { return engine::GameObject::Create("Bridge")->AddComponent<Platform>(); }
  // Queued host messages, queued focus changes and the removal of a duplicate object take effect
  // in this step.
  void NextFrame() { gameEngine.Frame(1.0f / 60.0f); }
};

// With a null host, init leaves currentActivity null and the questions fall back to constants,
// such as 2 for the test type and 20 for the API level.
TEST_F(PlatformTest, WithoutAHostEveryCallIsSkippedAndQuestionsGetFixedAnswers) {
  Platform::InstallHost(nullptr);
  std::vector<int> looked;
  // The lookup is wrapped to note which event ids are asked for, because there is no host to
  // record anything here.
  Platform::SetFlurryLookup([&](int id) {
    looked.push_back(id);
    return analytics.Find(id);
  });
  Platform::init();
  EXPECT_EQ(Platform::currentActivity, nullptr);
  EXPECT_TRUE(Platform::isVideoAdsReady());
  EXPECT_EQ(Platform::GetABTestType(), 2);
  EXPECT_EQ(Platform::GetAPILevel(), 20);
  EXPECT_FALSE(Platform::isBannerVisible());
  EXPECT_FALSE(Platform::hasInterstitialAdsReady());
  EXPECT_EQ(Platform::getServerTimeLong(), -1);
  EXPECT_FALSE(Platform::purchase(3));
  EXPECT_TRUE(Platform::EnableInput(false));

  // Both callbacks set the same flag, so either of them running would fail the test.
  bool ran = false;
  Platform::showVideoAds([&] { ran = true; }, [&] { ran = true; });
  // The list holds one id, so init and the questions above looked up no event of their own.
  EXPECT_EQ(looked, std::vector<int>{601}) << "the request is still counted";
  NextFrame();
  EXPECT_FALSE(ran) << "no video ever reports back without a host";
}

TEST_F(PlatformTest, AHostThatReportsItselfUnconnectedIsNotUsed) {
  host->boolAnswers["IsVexalAndroidConnectSuccess"] = false;
  // The host offers 30 so that the 20 expected below can come from nowhere but the fallback.
  host->intAnswers["getAPILevel"] = 30;
  Platform::init();
  EXPECT_EQ(Platform::currentActivity, nullptr);
  EXPECT_EQ(Platform::GetAPILevel(), 20);
  Platform::ShowAdsBanner();
  Platform::vibrate(true);
  // The banner and vibration calls leave no trace, since init dropped the host after its negative
  // answer.
  EXPECT_EQ(host->Calls().size(), 1u) << "only the connection question was asked";
}

TEST_F(PlatformTest, InitRunsOnceAndLoadsTheBonusCounters) {
  PlayerPrefs::SetInt("BonusDay", 3);
  // The stored time is a day number, here yesterday's, and init must copy it into the static
  // counter unchanged.
  PlayerPrefs::SetInt("BonusTime", Today() - 1);
  Platform::init();
  Platform::init();
  EXPECT_EQ(host->CountOf("IsVexalAndroidConnectSuccess"), 1);
  EXPECT_EQ(host->CountOf("clearNotification"), 1);
  EXPECT_EQ(Platform::bonusDay, 3);
  EXPECT_EQ(Platform::bonusTime, Today() - 1);
}

TEST_F(PlatformTest, CallsReachTheHostByNameWithTheirArguments) {
  ConnectHost();
  // Connecting makes calls of its own, and the indexes below count from zero after it.
  host->ClearCalls();
  Platform::vibrate(true);
  Platform::showBanner(Platform::BANNER_POS::TOP, false);
  Platform::internalSetNotification(4, 3600, "Come back", "Levels wait");
  EXPECT_TRUE(Platform::purchase(12));
  // Ids 13 and -1 are refused before the host hears of them: three calls above plus the purchase
  // of 12 make the four expected.
  EXPECT_FALSE(Platform::purchase(13));
  EXPECT_FALSE(Platform::purchase(-1));
  ASSERT_EQ(host->Calls().size(), 4u);
  EXPECT_EQ(host->Calls()[0].args, std::vector<ricochet::HostArg>{true});
  EXPECT_EQ(host->Calls()[1].args, (std::vector<ricochet::HostArg>{1, false}));
  // The delay is expected as a 64-bit integer while the id stays a plain int.
  EXPECT_EQ(host->Calls()[2].args, (std::vector<ricochet::HostArg>{4, int64_t{3600}, std::string("Come back"), std::string("Levels wait")}));
  EXPECT_EQ(host->Calls()[3].method, "purchase");
  EXPECT_EQ(Platform::GOODS_DIC().at("gold_1"), 8);
  EXPECT_EQ(Platform::GOODS_DIC().at("coin_6"), 19);
  EXPECT_EQ(Platform::GOODS_DIC().at("sale_1"), 20);
}

// getBonusDayCount gives the number of the day that can be taken now, or -1 when today's is taken
// or all seven are used up.
TEST_F(PlatformTest, BonusDayIsTakenOncePerDayAndSevenTimesInAll) {
  ConnectHost();
  for (int day = 1; day <= 7; ++day) {
    SCOPED_TRACE(day);
    EXPECT_EQ(Platform::getBonusDayCount(), day);
    Platform::setBonusDay();
    EXPECT_EQ(Platform::getBonusDayCount(), -1) << "taken today";
    Advance(ricochet::TimeTools::HOUR * 11);  // still the same day
    EXPECT_EQ(Platform::getBonusDayCount(), -1);
    // 11 and 13 hours make one full day, so the next pass of the loop finds the next bonus open.
    Advance(ricochet::TimeTools::HOUR * 13);
  }
  EXPECT_EQ(Platform::getBonusDayCount(), -1) << "all seven days are taken";
  NextDay(5);
  EXPECT_EQ(Platform::getBonusDayCount(), -1);
  EXPECT_EQ(Platform::getAlreadyBonusDay(), 7);
  // The seventh bonus was taken one day before the loop ended, and five more days have passed,
  // which puts the stored day six back.
  EXPECT_EQ(PlayerPrefs::GetInt("BonusTime"), Today() - 6);
}

// Two days back, the stored day lies in the future. The difference is then negative, and that must
// still count as taken.
TEST_F(PlatformTest, ClockMovedBackKeepsTodaysBonusTaken) {
  ConnectHost();
  Platform::setBonusDay();
  Advance(-ricochet::TimeTools::DAY * 2);
  EXPECT_EQ(Platform::getBonusDayCount(), -1);
}

TEST_F(PlatformTest, TestModeIgnoresTheDay) {
  ConnectHost();
  Platform::isTestMode = [] { return true; };
  Platform::setBonusDay();
  EXPECT_EQ(Platform::getBonusDayCount(), 2);
  // One bonus is already taken, so eight more make nine and the next is day 10, beyond the limit
  // of seven that holds outside test mode.
  for (int i = 0; i < 8; ++i) Platform::setBonusDay();
  EXPECT_EQ(Platform::getBonusDayCount(), 10);
}

// A skipped video reports twice, first as skipped and then as closed. The second callback belongs
// to closing, so it runs even after a skip.
TEST_F(PlatformTest, VideoSkippedThenClosedRunsBothCallbacks) {
  ConnectHost();
  MakePlatformObject();
  host->ClearCalls();
  std::vector<std::string> ran;
  Platform::showVideoAds([&] { ran.push_back("complete"); }, [&] { ran.push_back("skip"); });
  EXPECT_EQ(host->CountOf("internalShowVideoAds"), 1);
  // A new request clears the flag, and the skip message sets it again further down.
  EXPECT_FALSE(Platform::isVideoAdsSkiped);

  host->SendCallback("onVideoAdsSkipped", "rewarded");
  host->SendCallback("onVideoAdsClosed", "rewarded");
  EXPECT_TRUE(ran.empty()) << "messages wait for the next frame";
  NextFrame();
  EXPECT_EQ(ran, (std::vector<std::string>{"skip", "complete"}));
  EXPECT_TRUE(Platform::isVideoAdsSkiped);
  EXPECT_EQ(SentEvents(), (EventList{{601, "{0}"}, {602, "{0}"}}));

  // The callbacks stay until the next request.
  host->SendCallback("onVideoAdsClosed");
  NextFrame();
  EXPECT_EQ(ran.back(), "complete");
  // A second close message with no new request ran the completion callback once more.
  EXPECT_EQ(ran.size(), 3u);
}

// The pages are asked in order, HUD first. The finish page always says it is visible, yet hears
// the news only while the HUD is hidden.
TEST_F(PlatformTest, VideoNewsGoesToTheVisiblePageThenTheListeners) {
  ConnectHost();
  Platform* platform = MakePlatformObject();
  std::vector<std::string> heard;
  bool hudShowing = true;
  Platform::gameView = {[&] { return hudShowing; }, [&] { heard.push_back("hud ready"); }, [&] { heard.push_back("hud closed"); }};
  Platform::finishView = {[] { return true; }, [&] { heard.push_back("finish ready"); }, [&] { heard.push_back("finish closed"); }};
  int listener = Platform::onVideoAdsReadyEvent.Add([&] { heard.push_back("listener"); });

  // The handlers are called directly here, so no frame is needed before looking at the result.
  platform->onVideoAdsReady("");
  hudShowing = false;
  platform->onVideoAdsReady("");
  platform->onVideoAdsClosed("");
  Platform::onVideoAdsReadyEvent.Remove(listener);
  platform->onVideoAdsReady("");
  // Ready news reaches the page before the listener, closed news does not reach this listener, and
  // after Remove the page alone is told.
  EXPECT_EQ(heard, (std::vector<std::string>{"hud ready", "listener", "finish ready", "listener", "finish closed", "finish ready"}));
}

TEST_F(PlatformTest, ASecondPlatformObjectRemovesItselfAndMessagesReachTheFirst) {
  ConnectHost();
  Platform* first = MakePlatformObject();
  EXPECT_EQ(first->gameObject()->name(), "Platform");
  EXPECT_TRUE(first->gameObject()->SurvivesLoad());
  Platform* second = MakePlatformObject();
  // The reference turns false once its object is destroyed, which a raw pointer could not show.
  engine::Ref<engine::GameObject> secondObject(second->gameObject());
  NextFrame();
  EXPECT_FALSE(secondObject) << "the copy's object is gone";
  EXPECT_EQ(Platform::instance, first);

  int skipped = 0;
  Platform::showVideoAds(nullptr, [&] { ++skipped; });
  host->SendCallback("onVideoAdsSkipped");
  NextFrame();
  // Exactly one run shows that the message reached the surviving object and was not handled twice.
  EXPECT_EQ(skipped, 1);
}

// Five messages are queued and delivered in one frame. The unknown name must end up in the log
// without stopping the others from working.
TEST_F(PlatformTest, OtherHostMessages) {
  ConnectHost();
  Platform* platform = MakePlatformObject();
  host->ClearCalls();
  engine::LogCapture log;
  host->SendCallback("Handle", "onResume");
  host->SendCallback("Handle", "onPause");
  host->SendCallback("onInterstitialAdClosed");
  host->SendCallback("onAndroidCreate", "created");
  host->SendCallback("noSuchMethod", "x");
  NextFrame();
  EXPECT_EQ(host->CountOf("clearNotification"), 1);
  EXPECT_EQ(host->CountOf("creatBilling"), 1);
  EXPECT_EQ(SentEvents(), (EventList{{604, "{0}"}}));
  EXPECT_TRUE(log.Contains("noSuchMethod"));
  EXPECT_TRUE(platform->IsInstance());
}

TEST_F(PlatformTest, LosingFocusSchedulesTheAlarmAndSavesTheStore) {
  ConnectHost();
  Platform* platform = MakePlatformObject();
  PlayerPrefs::SetInt("Gold", 10);
  // The store keeps fresh writes in a "-wal" file beside it. Its size falling to zero shows that
  // they were moved into the main file.
  const std::filesystem::path wal = PlayerPrefs::Store().File().string() + "-wal";
  ASSERT_GT(std::filesystem::file_size(wal), 0u) << "the write sits in the log";
  host->ClearCalls();

  // Gaining focus is ignored unless a loss was noted in islostfocus before.
  platform->OnApplicationFocus(true);
  EXPECT_TRUE(host->Calls().empty()) << "no loss yet, nothing to undo";
  platform->OnApplicationFocus(false);
  EXPECT_EQ(host->CountOf("setNotificationAlarm"), 1);
  EXPECT_TRUE(platform->islostfocus);
  EXPECT_EQ(std::filesystem::file_size(wal), 0u) << "saved into the store file";
  platform->OnApplicationFocus(true);
  EXPECT_EQ(host->CountOf("clearNotification"), 1);
}

// Covers the route from the input module to the component, where the test above calls the
// component directly.
TEST_F(PlatformTest, TheWindowsFocusReachesThePlatformObject) {
  ConnectHost();
  auto* input = gameEngine.AddModule(std::make_unique<engine::Input>());
  Platform* platform = MakePlatformObject();
  input->QueueFocus(false);  // as the window does when the game goes to the background
  NextFrame();
  EXPECT_TRUE(platform->islostfocus);
  EXPECT_EQ(host->CountOf("setNotificationAlarm"), 1);
}

TEST_F(PlatformTest, QuitMarksThePlayerNoLongerNew) {
  ConnectHost();
  Platform* platform = MakePlatformObject();
  ricochet::ConfigItemData config;
  std::vector<ricochet::GunData> guns = {{"g1", "", ""}};
  std::vector<ricochet::GunUnlockData> steps = {{1, 5, "-1"}};
  ricochet::PlayerData data(config, guns, steps);
  data.Init();
  platform->OnApplicationQuit();
  // Without the hook, quitting still sets the alarm but cannot mark the player. The second quit
  // does both, hence two alarms at the end.
  EXPECT_FALSE(PlayerPrefs::HasKey("IsNewPlayer")) << "no player data known to the bridge yet";
  Platform::onApplicationQuit = [&data] { data.FirstTimeDevicePause(); };
  platform->OnApplicationQuit();
  EXPECT_EQ(PlayerPrefs::GetInt("IsNewPlayer"), 1);
  EXPECT_EQ(host->CountOf("setNotificationAlarm"), 2);
}

TEST_F(PlatformTest, RatingIsRememberedOnce) {
  ConnectHost();
  EXPECT_FALSE(PlayerPrefs::HasKey("Rate::Click"));
  Platform::rating();
  Platform::rating();
  // The stored value is 0, so the fallback of -1 is needed to tell it from a missing key. The host
  // is asked on both calls.
  EXPECT_EQ(PlayerPrefs::GetInt("Rate::Click", -1), 0);
  EXPECT_EQ(host->CountOf("internalRating"), 2);
}

TEST_F(PlatformTest, InterstitialResetsTheAdvertCount) {
  ConnectHost();
  Platform::adsCount = 4;
  Platform::showInterstitial();
  EXPECT_EQ(Platform::adsCount, 0);
  EXPECT_EQ(host->CountOf("internalShowAdsInterstitial"), 1);
  EXPECT_EQ(SentEvents(), (EventList{{603, "{0}"}}));
}

}  // namespace
