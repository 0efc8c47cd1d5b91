#pragma once
// The skin shop: two tabs over one scrolling grid of three columns — character skins,
// bought with gold or won by the daily bonus, and gun skins, earned by play — above which
// the chosen character stands in the menu scene holding the chosen gun. A rewarded video
// on the character tab pays 200 gold, which flies to the gold counter as coins while the
// counter counts up.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"
#include "ui/hardware_closable.h"
#include "ui/menu_form.h"

namespace engine {
class Button;
class GameObject;
class GridLayoutGroup;
class RectTransform;
class ScrollRect;
class Text;
class Toggle;
class UiAnimator;
}  // namespace engine

namespace ricochet {

class GUISkinButton;
class GuiGunSkinButton;
class SkinDisplayInfo;

class SkinForm final : public MenuForm, public IHardwareClosable {
 public:
  static constexpr int kColumns = 3;
  static constexpr float kRowPitch = 217.0f;  // a grid row with its spacing
  static constexpr int kVideoGold = 200;
  static constexpr int kGoldPerCoin = 8;
  static constexpr float delayBetweenCoinFly = 0.02f;
  static constexpr float kCountWait = 0.6f;
  // The view port leaves room for the video button on the character tab only.
  static constexpr float kRoleViewPortOffset = -135.0f;
  static constexpr float kGunViewPortOffset = -20.0f;

  // Set in the template.
  engine::Text* goldLabel = nullptr;
  engine::RectTransform* goldIconTarget = nullptr;
  engine::UiAnimator* goldAnimator = nullptr;
  engine::RectTransform* goldFlyOff = nullptr;
  engine::Button* backBtn = nullptr;
  engine::Button* freeCoinADsButton = nullptr;
  engine::GameObject* adsWait = nullptr;
  engine::Toggle* roleToggle = nullptr;
  engine::Toggle* gunToggle = nullptr;
  engine::GameObject* roleActiveObj = nullptr;
  engine::GameObject* gunActiveObj = nullptr;
  engine::RectTransform* roleContent = nullptr;
  engine::RectTransform* gunContent = nullptr;
  engine::ScrollRect* scrollRect = nullptr;
  engine::RectTransform* scrollRectViewPort = nullptr;
  engine::GridLayoutGroup* roleSkinGridGroup = nullptr;
  engine::GridLayoutGroup* gunSkinGridGroup = nullptr;
  std::vector<GUISkinButton*> itemRoleSkinList;
  std::vector<GuiGunSkinButton*> itemGunSkinList;

  SkinDisplayInfo* skinDisplayInfo = nullptr;
  engine::Ref<engine::GameObject> skinObj, bodyObj, gunObj;
  int curId = -1;
  int curGunID = -1;
  int usedGunID = -1;
  bool isInit = false;

  int64_t currentGold = 0, targetGold = 0, initialGold = 0;
  float countInitialTime = 0.0f, countTime = 0.0f;
  bool IsCountingCoins = false;

  void OnOpen(const std::any& userData, bool immediately) override;
  void OnClose(const std::any& userData, bool immediately) override;
  void OnClickBackBtn() override;
  void NameTargets(ScreenTargets& targets) const override;
  void Fields(engine::FieldVisitor& v) override;
  void OnDestroy() override;

  // Every opening: the tab, the stage, the gold, every button's state and the grids'
  // scroll to the row of what is in use.
  void Reset();
  void OnClickSkinBtn(int id);
  void OnClickGunSkinBtn(int index);
  void OnFreeCoinADsButtonClick();
  void OnRoleToggleValueChange(bool state);
  void OnGunToggleValueChange(bool state);
  // Coins for `goldAmount` fly from the video button to the counter, which counts up
  // from `currentGold`.
  void GiveRewardListener(int currentGold, int goldAmount);
  void UpdateSkin(int target);
  void UpdateGun(int target);
  void UpdateADsButton();

  // The coins in flight (children of the form made from `goldFlyOff`).
  int flyingCoins() const;
  bool roleTabShown() const;

 private:
  void InitItem();
  void CountGold(int64_t from, int64_t to, float duration);
  void OnVideoSuccess();
  void ShowToast(std::string_view text);
  void CloseToast();
  void SetSkinLight(bool on) const;
  static void PlaySound(int id);
  engine::Vector3 FormPoint(const engine::RectTransform* element) const;

  engine::Ref<engine::GameObject> stage_;  // the object of skinDisplayInfo
  engine::Tween counter_;
  int readyListener_ = 0;
  bool videoAsked_ = false;
};

}  // namespace ricochet
