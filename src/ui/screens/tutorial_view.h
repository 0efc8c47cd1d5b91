#pragma once
// The tutorial card: a small picture of what to do, shown over the HUD the first time a
// level that teaches it starts, and again from the HUD's tips button. It does not hold up
// the level: only its OK button takes touches, and the first touch on the level puts it
// away while that touch aims as usual (the HUD tells it). The back key closes it while it
// is the last page shown; the game flow closes it when the level ends.
#include "engine/core/object.h"
#include "ui/page_base.h"

namespace engine {
class GameObject;
class UiController;
}  // namespace engine

namespace ricochet {

class TutorialView final : public Dialog {
 public:
  // The card to show; the game flow sets it as each level starts.
  int curTutorial = 0;

  void InitItems() override;
  void Show() override;
  void Update() override;
  void OnClickCloseBtn();

  engine::UiController* viewCtl() const { return viewCtl_; }
  // The elements scripts may press, by field name.
  void NameTargets(ScreenTargets& targets) const override;

 private:
  engine::Ref<engine::GameObject> gComponent;
  engine::Ref<engine::GameObject> okBtn_;
  engine::UiController* viewCtl_ = nullptr;
};

}  // namespace ricochet
