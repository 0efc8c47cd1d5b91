#pragma once
// One in-game page: a component of the UI package, built once when the page manager
// starts and then only shown (put under the pages' canvas, on top) and hidden (put back
// under the page's own object). While hidden the component is disabled, so its per-frame
// work stops. The slow update runs SecondUpdate every SecondUpdateDelay seconds.
#include <string>
#include <string_view>

#include "defs/game_types.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "ui/ui_info.h"

namespace engine {
class GameObject;
class UiWidget;
}  // namespace engine

namespace ricochet {

class ConfigItemData;
class GameManager;
class PlayerData;
class ScreenTargets;

class PageBase : public engine::Component {
 public:
  std::string name;         // the page name, also its component in the package
  std::string packageName;  // "" until set
  float SecondUpdateDelay = 1.0f;

  // The page's root component of the UI toolkit; null when it could not be built.
  engine::UiWidget* Self() const;
  engine::GameObject* SelfObject() const { return self_.Get(); }
  bool IsShowing() const { return isShowing_; }

  // Sets the name and package (the default one when empty) and builds the page.
  virtual void SetComponent(std::string_view pageName, std::string_view package);
  // Looks up the page's elements and subscribes its handlers; runs once, when built.
  virtual void InitItems() {}
  virtual void OnShow() {}
  virtual void Show();
  virtual void Close(DelegateDefine::NoParamFunc onClose);
  virtual void OnClose();
  virtual UITYPE GetPageType() const { return UITYPE::INVALID; }
  virtual void DisableChildrenTouch();
  virtual void EnableChildrenTouch();
  void LateUpdate() override;
  virtual void SecondUpdate() {}
  virtual void SecondUpdateByShowing() {}
  // Names the page's elements that scripts and tests press, under the page's name; the
  // page manager calls it once the page is built and registered.
  virtual void NameTargets(ScreenTargets& targets) const { (void)targets; }

  // The direct child `childName` of `parent` (of Self when null), or null.
  engine::GameObject* FindObject(std::string_view childName, engine::GameObject* parent = nullptr) const;

  // Where shown pages go; set by the page manager before the pages are built.
  void SetShowRoot(engine::GameObject* root) { showRoot_ = root; }

 protected:
  DelegateDefine::NoParamFunc onCloseFunc;
  GameManager* gameManager = nullptr;
  PlayerData* playerData = nullptr;
  const ConfigItemData* config = nullptr;

 private:
  engine::Ref<engine::GameObject> self_;
  engine::Ref<engine::GameObject> UIMangerRoot;  // carries Self's drawn content
  engine::Ref<engine::GameObject> showRoot_;
  bool isShowing_ = false;
  bool firstShowDone_ = false;
  float time_ = 0.0f;
};

// The shared step of View and Dialog: the "ShowAction" and "CloseAction" transitions of
// the page's component, either of which may be missing.
class ActionPage : public PageBase {
 public:
  void InitItems() override;
  void Show() override;
  void Close(DelegateDefine::NoParamFunc onClose) override;
  // The end of the show and close transitions; pages that act then run the base step.
  virtual void ShowActionEnd() {}
  virtual void CloseActionEnd();

  bool HasShowAction() const { return hasShowAction_; }
  bool HasCloseAction() const { return hasCloseAction_; }
  bool IsClosing() const { return closing_; }
  // Ends a close transition under way at once, with its callback.
  void FinishClosing();

 private:
  bool hasShowAction_ = false;
  bool hasCloseAction_ = false;
  bool closing_ = false;
};

// A view takes over the screen: showing it closes everything shown before it.
class View : public ActionPage {
 public:
  UITYPE GetPageType() const override { return UITYPE::VIEW; }
};

// A dialog opens on top of what shows.
class Dialog : public ActionPage {
 public:
  UITYPE GetPageType() const override { return UITYPE::DIALOG; }
};

}  // namespace ricochet
