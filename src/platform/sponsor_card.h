#pragma once
// The full-screen card the desktop host shows in place of a phone's advert: a rewarded
// video or an interstitial. It counts down a few seconds of real time; its close button
// ends it at once. A rewarded video closed before the countdown ran out counts as
// skipped, one that ran out as watched. This is the card's whole logic, without drawing,
// so headless runs and tests play it the same as the window.
#include <string>

namespace ricochet {

class SponsorCard {
 public:
  enum class Kind { RewardedVideo, Interstitial };
  enum class State { Showing, Watched, Skipped, Closed };

  // What the card advertises: the game's own modes, as house adverts.
  struct Content {
    std::string headline;
    std::string line;
  };

  SponsorCard(Kind kind, float seconds, Content content);

  // Counts the countdown down by `realSeconds`; at zero a video is watched and an
  // interstitial closed.
  void Tick(float realSeconds);
  // The close button: a video still counting down is skipped.
  void Close();

  Kind kind() const { return kind_; }
  State state() const { return state_; }
  bool showing() const { return state_ == State::Showing; }
  const Content& content() const { return content_; }
  float seconds() const { return seconds_; }
  float secondsLeft() const { return secondsLeft_; }
  // Whole seconds as the countdown shows them (3, 2, 1), 0 once it ran out.
  int countdown() const;
  // 0 at the start, 1 at the end: the progress bar.
  float progress() const;

 private:
  Kind kind_;
  State state_ = State::Showing;
  float seconds_;
  float secondsLeft_;
  Content content_;
};

}  // namespace ricochet
