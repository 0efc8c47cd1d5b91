#pragma once
// The key chest: nine closed chests, one key spent per chest opened. An opened chest shows
// its reward rising out of it, and gold flies as coins into the gold counter. With the keys
// spent the player may watch a video for three more or leave ("no thanks" shows three
// seconds later); with all nine open only the next button remains. Leaving hands back to
// the game flow, which shows the finish screen. The rewards are decided and paid by the
// chest logic; the screen draws them.
//
// The chests are 3D models on a stage of their own, drawn by one camera into a picture
// behind the grid of chest buttons; each model stands under its button's cell.
#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "config/key_reward_data.h"
#include "engine/core/delayed_calls.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "ui/menu_form.h"

namespace engine {
class Button;
class Camera;
class CanvasGroup;
class GameObject;
class Image;
class RawImage;
class RectTransform;
class Text;
}  // namespace engine

namespace ricochet {

class GUIChestItem;

class KeyRewardForm final : public MenuForm {
 public:
  static constexpr int kChests = 9;
  static constexpr float delayBetweenCoinFly = 0.02f;
  static constexpr float chestAnimationDelay = 1.0f;
  static constexpr float kCountWaitSeconds = 1.6f;
  static constexpr float kNoThanksDelay = 3.0f;
  static constexpr float kKeyRowFadeSeconds = 0.5f;
  static constexpr int kGoldPerCoin = 8;
  // The chest stage: its own layer, far from any level, one world unit per 100 canvas units.
  static constexpr int kStageLayer = 18;
  static constexpr float kCanvasUnitsPerMetre = 100.0f;
  static constexpr int kStagePixels = 1024;

  // Set in the template.
  engine::Text* goldLabel = nullptr;
  engine::RectTransform* goldIconTarget = nullptr;
  engine::GameObject* goldFlyOff = nullptr;
  engine::RawImage* skinIcon = nullptr;
  engine::Image* goldIcon = nullptr;
  GUIChestItem* chestTemplate = nullptr;
  engine::GameObject* gridLayoutGroup = nullptr;
  engine::RawImage* chestPicture = nullptr;
  engine::CanvasGroup* keys = nullptr;
  std::vector<engine::Image*> keyImages;
  engine::Button* freeKeyADButton = nullptr;
  engine::GameObject* waitAD = nullptr;
  engine::Button* noThanksButton = nullptr;
  engine::Button* nextButton = nullptr;

  void Init(const std::string& uiFormAssetName) override;
  // `userData` is a KeyRewardData.
  void OnOpen(const std::any& userData, bool immediately) override;
  void OnClose(const std::any& userData, bool immediately) override;
  void NameTargets(ScreenTargets& targets) const override;
  void Fields(engine::FieldVisitor& v) override;
  void Update() override;
  void OnDestroy() override;

  // Connected to the chest logic by the game flow when the form opens.
  void OnKeyValueChangeListener(int keyCount, int chestOpenCount);
  void GiveRewardListener(int chestIndex, const std::optional<SkinRewardData>& skin, int currentGold, int goldAmount);
  void OnFreeKeyButtonClick();
  // The no-thanks and next buttons: leave the chest.
  void OnClickBackBtn();

  const std::vector<GUIChestItem*>& chestLists() const { return chestLists_; }
  bool IsCountingCoins() const { return IsCountingCoins_; }
  // Coins in the air.
  int flyingCoins() const { return flyingCoins_; }
  engine::Camera* stageCamera() const;

 private:
  void BuildChests(const KeyRewardData& data);
  void PlaceChestModels();
  void ShowKeyImages(int count);
  void FadeKeyRow(float to);
  void RefreshVideoButton();
  void OnVideoComplete();
  void OnVideoSkip();
  void FlyCoins(const GUIChestItem& chest, int goldAmount);
  void ShakeGold();
  void StartCounting(int64_t from, int64_t to, float duration);

  std::vector<GUIChestItem*> chestLists_;
  engine::Ref<engine::GameObject> stage_;
  engine::Ref<engine::Camera> stageCamera_;
  uint32_t stageTarget_ = 0;
  std::function<void()> onCloseListener;
  engine::CallHandle noThankHandle;
  int videoReadyListener_ = 0;
  bool videoRequested_ = false;  // our video is up: its end is ours to reward
  int flyingCoins_ = 0;
  int64_t currentGold = 0;
  int64_t targetGold = 0;
  int64_t initialGold = 0;
  float countInitialTime = 0.0f;
  float countTime = 0.0f;
  bool IsCountingCoins_ = false;
};

}  // namespace ricochet
