#pragma once
// The seven-day calendar of the daily bonus: one day to take per calendar day, gold on most
// days, a mode announced on days 2 and 7 and a skin on day 4; taking it leads on to the
// main menu while the gold counts up.
#include <vector>

#include "ui/hardware_closable.h"
#include "ui/menu_form.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace ricochet {

class GUIDailyButtonState;
enum class DailyButtonState;

class DailyForm final : public MenuForm, public IHardwareClosable {
 public:
  static constexpr int kDays = 7;
  static constexpr float kCountUpSeconds = 1.0f;

  engine::Button* backBtn = nullptr;
  engine::Text* goldLabel = nullptr;
  std::vector<GUIDailyButtonState*> dailyButtons;  // day 1 to day 7

  void Init(const std::string& uiFormAssetName) override;
  void OnOpen(const std::any& userData, bool immediately) override;
  void OnClickBackBtn() override;
  void NameTargets(ScreenTargets& targets) const override;
  void Fields(engine::FieldVisitor& v) override;
  void Update() override;

  void Reset();
  void OnClickDay();
  int curDay() const { return curDay_; }
  bool countingGold() const { return addGoldFlag; }

 private:
  int Reward(int day) const;

  int curDay_ = 0;
  bool addGoldFlag = false;
  float timeCount = 0.0f;
  int curGold = 0;
};

}  // namespace ricochet
