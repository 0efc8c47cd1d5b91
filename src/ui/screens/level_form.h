#pragma once
// The level select of one mode: themed rows of level buttons on a recycling list, opened
// at the level to play (or the one entered last when every level is done). A level is
// chosen once per visit.
#include <vector>

#include "config/level_select_info.h"
#include "ui/form_names.h"
#include "ui/hardware_closable.h"
#include "ui/menu_form.h"

namespace engine {
class Button;
class GameObject;
class RecyclingList;
class ScrollRect;
class Text;
}  // namespace engine

namespace ricochet {

class LevelForm final : public MenuForm, public IHardwareClosable {
 public:
  // The lower half of a tall CLASSIC row comes into view for its levels past the 16th.
  static constexpr float kClassicLowerHalfOffset = 733.0f;

  engine::Button* backBtn = nullptr;
  engine::Text* title = nullptr;
  engine::Text* starNumLabel = nullptr;
  engine::Text* passLevelLabel = nullptr;
  engine::GameObject* hint = nullptr;
  engine::ScrollRect* scroll = nullptr;
  engine::RecyclingList* list = nullptr;

  void Init(const std::string& uiFormAssetName) override;
  // userData: LevelParams.
  void OnOpen(const std::any& userData, bool immediately) override;
  void OnClickBackBtn() override;
  void NameTargets(ScreenTargets& targets) const override;
  void Fields(engine::FieldVisitor& v) override;

  void Reset(GAME_TYPE gameType);
  void OnClickLevelItem(int level);
  void OnFillItem(int index, engine::GameObject* row);
  float OnHeightItem(int index) const;
  // The list's offset that shows `level`'s row (its lower half for CLASSIC's later levels).
  float ScrollPositionOf(int level) const;

  GAME_TYPE curGameType() const { return curGameType_; }
  int curLevel() const { return curLevel_; }
  int levelCountPerTheme() const { return levelCountPerTheme_; }

 private:
  void ParkHint();

  GAME_TYPE curGameType_ = GAME_TYPE::CLASSIC;
  std::vector<LevelLineInfo> curLineInfoList;
  int curActiveLine = 0;
  int curLevel_ = 1;
  int previousLevel = 0;
  int allSc = 0;
  int levelCountPerTheme_ = 32;
  float classicHeight = 1292.0f;
  float normalHeight = 751.0f;
  bool isChangeState = false;
};

}  // namespace ricochet
