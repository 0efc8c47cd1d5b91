#pragma once
// The menu form manager: opens the first form at launch, opens and closes forms by name
// (each made from its template "UI_New/" + name on first use and kept in the pool), keeps
// the open forms newest first, and passes the back key to the form on top when it answers
// it. The game flow reaches it as its `GameMenus`: a menu page on entering the menu state,
// everything closed on leaving it.
#include <any>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "defs/game_types.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/game_menus.h"
#include "ui/form_names.h"

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
}  // namespace engine

namespace ricochet {

class GameManager;
class GUIKeyCollector;
class UIFormLogic;

class UIComponent final : public engine::Component, public GameMenus {
 public:
  static constexpr int kMenuSortingOrder = 10;
  // Above the in-game pages (100) too: the popups the finish screen opens (the gun, a mode
  // just unlocked) show over it.
  static constexpr int kOverlaySortingOrder = 110;

  static UIComponent* instance;

  // Builds the manager from its template ("UI_New/UIComponent") and hands it to the game
  // flow; it opens its first form at its first frame. Null when the template is missing.
  static UIComponent* Install(GameManager& manager);

  // Set in the template: the menus' backdrop, and the spot of the menu where the skin
  // shop's character stands.
  engine::GameObject* background = nullptr;
  engine::RectTransform* skinLocation = nullptr;

  // Where the skin spot is on the screen (pixels from the bottom left); the screen's
  // centre when the template has none.
  engine::Vector2 GetSkinScreenPos() const;

  UIFormLogic* OpenUIForm(std::string_view uiFormAssetName, const std::any& userData = {}, bool immediately = false);
  void CloseUIForm(std::string_view uiFormAssetName, const std::any& userData = {}, bool immediately = false);
  void CloseUIForm(UIFormLogic* form, const std::any& userData = {}, bool immediately = false);
  void CloseAllLoadedUIForms(const std::any& userData = {}, bool immediately = false);
  // The newest open form of that name; null when none is open.
  UIFormLogic* GetUIForm(std::string_view uiFormAssetName) const;
  template <typename T>
  T* GetUIForm(std::string_view uiFormAssetName) const {
    return dynamic_cast<T*>(GetUIForm(uiFormAssetName));
  }
  std::vector<UIFormLogic*> GetAllUIForms() const;
  UIFormLogic* CurrentUIForm() const;
  // The open forms' names, newest first.
  std::vector<std::string> OpenFormNames() const;

  // The menu page asked for on entering the menu state.
  void Reset(MENU_PAGE page, GAME_TYPE type);
  // Hides the background and closes every open form at once.
  void Close();
  engine::Canvas* OverlayCanvas() const;

  // GameMenus
  void OpenMenu(MENU_PAGE page, GAME_TYPE type) override { Reset(page, type); }
  void CloseMenu() override { Close(); }
  void OpenModeUnlockDialog(GAME_TYPE mode) override;
  KeyCounter* KeyCounterWidget() override;
  bool OpenKeyChest(const KeyRewardData& data, KeyRewardController& controller) override;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine HideLoadingAfterTwoFrames();
  bool OnBackKey();
  UIFormLogic* CreateForm(std::string_view uiFormAssetName);

  std::vector<engine::Ref<UIFormLogic>> m_UIFormInfos;  // newest first
  std::map<std::string, engine::Ref<UIFormLogic>, std::less<>> m_InstancePool;
  LevelParams levelParams;
  engine::Ref<engine::GameObject> overlayCanvas_;
  engine::Ref<GUIKeyCollector> keyCounter_;
  int backListener_ = 0;
};

}  // namespace ricochet
