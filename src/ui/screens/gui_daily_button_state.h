#pragma once
// One day of the daily bonus calendar: taken, to take today, or later, each with its colours.
#include "config/daily_button_color_config.h"
#include "engine/core/component.h"

namespace engine {
class Button;
class FieldVisitor;
class Image;
class Text;
}  // namespace engine

namespace ricochet {

enum class DailyButtonState { Active = 0, Deactive = 1, Claimed = 2 };

class GUIDailyButtonState final : public engine::Component {
 public:
  // The colours of one state, read from the form's template.
  struct Colors : DailyButtonColorConfig {
    void Fields(engine::FieldVisitor& v);
  };

  engine::Image* img_Background = nullptr;
  engine::Image* img_Bottom = nullptr;
  engine::Image* img_Shadow = nullptr;
  engine::Image* img_RewardIcon = nullptr;
  engine::Image* img_CheckMark = nullptr;
  engine::Text* text_RewardAmount = nullptr;
  engine::Text* text_Day = nullptr;
  Colors activeColorConfig;
  Colors deactiveColorConfig;
  Colors claimedColorConfig;
  engine::Button* button = nullptr;

  // A reward above this is an amount of gold; at or below it the day is special.
  static constexpr int kGoldAbove = 5;

  // `rewardAmount` above kGoldAbove is written as the day's gold.
  void SetState(DailyButtonState currentState, int rewardAmount);
  void UpdateColorConfig(const DailyButtonColorConfig& config);
  DailyButtonState state() const { return state_; }
  void Fields(engine::FieldVisitor& v) override;

 private:
  DailyButtonState state_ = DailyButtonState::Deactive;
};

}  // namespace ricochet
