/*
 * Checks how gold earned and spent in one day turns into analytics events at fixed marks. Each
 * change goes through the listener as an old and a new balance; gains and losses feed separate
 * counts kept in the player prefs, and the events sent are compared in order. A mark goes out as
 * soon as gold passes the one before it, so a first gain of 50 already reports 300.
 */
#include "progress/daily_game_duration_recoder.h"

#include <gtest/gtest.h>

#include "progress_fixture.h"

namespace {

using ricochet::DailyGameDurationRecoder;
using EventList = std::vector<std::pair<int, std::string>>;

class DailyGold : public testing_support::ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    ConnectHost();
    ClearEvents();
  }
  // The gold changes by `delta` from the running balance.
  void Change(int delta) {
    recorder.OnGoldChangeListener(balance, balance + delta);
    balance += delta;
  }
  static EventList Marks(int eventId, int step, int last) {
    EventList marks;
    for (int mark = step; mark <= last; mark += step) marks.emplace_back(eventId, std::to_string(mark));
    return marks;
  }

  DailyGameDurationRecoder recorder;
  // High enough that the 40001 spent across both cap cases still leaves a balance of 9999.
  int balance = 50000;
};

TEST_F(DailyGold, EachMarkIsReportedAsSoonAsGoldBeyondThePreviousOneArrives) {
  Change(50);
  EXPECT_EQ(SentEvents(), (EventList{{501, "300"}}));
  Change(200);
  EXPECT_EQ(SentEvents().size(), 1u) << "250 of the day is still under the reported 300";
  // 50 + 200 + 100 makes 350, past the reported 300, so 600 goes out.
  Change(100);
  EXPECT_EQ(SentEvents(), (EventList{{501, "300"}, {501, "600"}}));
  Change(0);
  EXPECT_EQ(SentEvents().size(), 2u);
}

TEST_F(DailyGold, ALargeGainReportsEveryMarkThenTheCapOnce) {
  Change(10000);
  EventList expected = Marks(501, 300, 9000);
  ASSERT_EQ(expected.size(), 30u);
  expected.emplace_back(502, "{0}");
  EXPECT_EQ(SentEvents(), expected);
  Change(5000);
  EXPECT_EQ(SentEvents().size(), 31u) << "nothing more that day";
}

TEST_F(DailyGold, SpendingTheCapExactlyReportsTheMarksButNotTheCap) {
  struct Case {
    int spent;
    bool capReported;
  };
  for (Case c : {Case{20000, false}, Case{20001, true}}) {
    SCOPED_TRACE(c.spent);
    // A store of its own gives each case zero counts; the recorder and the running balance carry
    // over.
    engine::PlayerPrefs::Open(dir.Path() / std::to_string(c.spent));
    ClearEvents();
    Change(-c.spent);
    EventList expected = Marks(503, 5000, 20000);
    if (c.capReported) expected.emplace_back(504, "{0}");
    EXPECT_EQ(SentEvents(), expected);
  }
}

TEST_F(DailyGold, EarnedAndSpentCountSeparately) {
  Change(100);
  Change(-100);
  // Earned gold is now 350; had the 100 spent been taken off, 250 would not pass 300.
  Change(250);
  EXPECT_EQ(SentEvents(), (EventList{{501, "300"}, {503, "5000"}, {501, "600"}}));
}

TEST_F(DailyGold, TheFirstChangeOfANewDayStartsBothCountsAgain) {
  Change(10000);
  Change(-6000);
  ClearEvents();
  NextDay();
  Change(10);
  EXPECT_EQ(SentEvents(), (EventList{{501, "300"}}));
  Change(-10);
  EXPECT_EQ(SentEvents(), (EventList{{501, "300"}, {503, "5000"}}));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("DailyGameDutaion::LastDay"), Today());
}

TEST_F(DailyGold, IsNewDayOnlyOncePerDay) {
  EXPECT_TRUE(recorder.IsNewDay());
  EXPECT_FALSE(recorder.IsNewDay());
  Advance(ricochet::TimeTools::HOUR * 11);  // 23:00 the same day
  EXPECT_FALSE(recorder.IsNewDay());
  Advance(ricochet::TimeTools::HOUR);  // midnight
  EXPECT_TRUE(recorder.IsNewDay());
}

TEST_F(DailyGold, CountsSurviveInTheStore) {
  Change(50);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("DailyGold::ProduceGold"), 300);
  // The remainder is the gold beyond the last reported mark: 50 - 300 = -250. The later 260 lifts
  // it to 10, above zero, so 600 is due.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("DailyGold::ProduceRemain"), -250);
  DailyGameDurationRecoder later;  // another run, the same day
  later.OnGoldChangeListener(0, 260);
  EXPECT_EQ(SentEvents(), (EventList{{501, "300"}, {501, "600"}}));
}

}  // namespace
