/*
 * Runs the countdown until Tick or Close moves the state away from Showing; that first outcome is
 * final, since both then return at once.
 */
#include "platform/sponsor_card.h"

#include <algorithm>
#include <cmath>

namespace ricochet {

SponsorCard::SponsorCard(Kind kind, float seconds, Content content)
    : kind_(kind), seconds_(std::max(seconds, 0.0f)), secondsLeft_(seconds_), content_(std::move(content)) {}

void SponsorCard::Tick(float realSeconds) {
  if (!showing()) return;
  secondsLeft_ = std::max(secondsLeft_ - std::max(realSeconds, 0.0f), 0.0f);
  if (secondsLeft_ > 0.0f) return;
  state_ = kind_ == Kind::RewardedVideo ? State::Watched : State::Closed;
}

void SponsorCard::Close() {
  if (!showing()) return;
  state_ = kind_ == Kind::RewardedVideo ? State::Skipped : State::Closed;
}

// Rounding up keeps 0 for the end: 2.1 shows 3, 0.2 shows 1.
int SponsorCard::countdown() const { return static_cast<int>(std::ceil(secondsLeft_)); }

// Zero length reads as complete, avoiding a division by zero.
float SponsorCard::progress() const { return seconds_ > 0.0f ? 1.0f - secondsLeft_ / seconds_ : 1.0f; }

}  // namespace ricochet
