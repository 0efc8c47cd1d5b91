#pragma once
// The HUD of a level: bullets left, the mission bar, the mode and level, back, retry,
// tutorial and skip-by-video buttons, and the full-screen touch surface that is the
// shooters' aim input. The surface's begin, move, end and click go to the touch strip's
// four lists (BottomInputCtl), which the shooter and the thrower subscribe to; in BOOM it
// also draws the drag markers of the throw.
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/ui_touch_events.h"
#include "ui/page_base.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class UiController;
class UiList;
}  // namespace engine

namespace ricochet {

class GameView final : public View {
 public:
  // Bullet icon looks and mission marker looks (the "c1" controller of each item).
  static constexpr int kBulletForStars = 0;
  static constexpr int kBulletSpent = 1;
  static constexpr int kBulletExtra = 2;
  static constexpr int kMarkerToPlay = 0;
  static constexpr int kMarkerPassed = 1;
  static constexpr float kMissionStepWidth = 60.0f;
  static constexpr float kArrowShowDistance = 60.0f;
  static constexpr float kArrowOffset = 40.0f;

  bool isCurLevelPassedBefore = false;
  engine::Vector2 clickPos{0.0f, 0.0f};  // start of the BOOM drag, in root coordinates

  void InitItems() override;
  void Show() override;
  void OnClose() override;
  void Update() override;

  void UpdateBulletNum(int num);
  void UpdateMissionLevel(int level);
  void PlayMissionAnima();
  void OnVideoAdsReady();
  void OnViedoAdsClosed();
  void ShowClickPoint(const engine::Vector2& pos);
  void HideClickPoint();

  // The elements scripts may press, by field name.
  void NameTargets(ScreenTargets& targets) const override;

  // For tests and tools: what the HUD shows.
  engine::UiList* bulletList() const { return gList; }
  engine::UiList* missionMarkers() const { return missionItemList; }
  engine::UiController* layout() const { return viewCtl; }
  engine::UiController* missionLayout() const { return missionCtl; }
  engine::RectTransform* passLine() const;
  engine::GameObject* arrow() const { return clickArrow.Get(); }
  engine::GameObject* dragTop() const { return clickTop.Get(); }
  engine::GameObject* dragStart() const { return clickBtm.Get(); }
  std::string titleText() const;
  std::string modeLevelText() const;
  // The look (controller page) of list item `index`; -1 when there is none.
  static int ItemLook(engine::UiList* list, int index);

 private:
  void OnTouchBegin(const engine::UiTouchEvent& e);
  void OnTouchMove(const engine::UiTouchEvent& e);
  void OnTouchEnd(const engine::UiTouchEvent& e);
  void OnTouchClick(const engine::UiTouchEvent& e);
  void OnBackBtn();
  void OnRetryBtn();
  void OnTipsBtn();
  void OnSkipBtn();
  bool InBoom() const;
  void ShowModeAndLevel();
  // The touch in the page root's coordinates (centre origin, canvas units).
  engine::Vector2 RootPoint(const engine::Vector2& screen) const;
  void SetMarkerPosition(engine::GameObject* marker, const engine::Vector2& p) const;
  static void SetItemLook(engine::GameObject* item, int look);
  static void SetNumItems(engine::UiList* list, int count);

  engine::Ref<engine::GameObject> bottomCtlPic;
  engine::Ref<engine::GameObject> tipsBtn;
  engine::Ref<engine::GameObject> skipBtn;
  engine::Ref<engine::GameObject> skipDisable;
  engine::Ref<engine::GameObject> backBtn;
  engine::Ref<engine::GameObject> retryBtn;
  engine::UiList* gList = nullptr;
  engine::UiController* viewCtl = nullptr;
  engine::UiController* missionCtl = nullptr;
  engine::UiList* missionItemList = nullptr;
  engine::Ref<engine::GameObject> linePic;
  engine::Text* title = nullptr;
  engine::Text* modeLevel = nullptr;
  engine::Ref<engine::GameObject> clickBtm;
  engine::Ref<engine::GameObject> clickTop;
  engine::Ref<engine::GameObject> clickArrow;
};

}  // namespace ricochet
