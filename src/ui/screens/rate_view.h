#pragma once
// The rating prompt: three panels (do you like the game; then please rate it; or sorry to
// hear it). Whoever opens it sets OnRateCloseAction first, which hears false when the
// player went to rate and true when the prompt was dismissed.
#include <functional>

#include "ui/page_base.h"

namespace engine {
class GameObject;
class UiController;
}  // namespace engine

namespace ricochet {

class RateView final : public Dialog {
 public:
  static constexpr int kAskPanel = 0;
  static constexpr int kRatePanel = 1;
  static constexpr int kSorryPanel = 2;

  // Kept after use; each opener sets it again.
  static std::function<void(bool)> OnRateCloseAction;

  void InitItems() override;
  void Show() override;
  void Reset(int ctlIndex);
  void OnLoveIteBtonClick();
  void OnNotBtnClick();
  void OnRateBtnClick();
  void OnCloseBtnClick();

  engine::UiController* viewController() const { return viewController_; }
  // The elements scripts may press, by field name.
  void NameTargets(ScreenTargets& targets) const override;

 private:
  void CloseWith(bool dismissed);
  engine::UiController* viewController_ = nullptr;
  engine::Ref<engine::GameObject> loveBtn_, notBtn_, askCloseBtn_, rateCloseBtn_, rateBtn_, sorryCloseBtn_, sorryOkBtn_;
};

}  // namespace ricochet
