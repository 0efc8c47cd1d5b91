#pragma once
// The base of every menu form: a template loaded once by the menu form manager and kept,
// shown and hidden afterwards. Init runs once after the form is made; OnOpen and OnClose
// run at every opening and closing. The three kinds (MenuForm, DialogForm,
// OverlayDialogForm) add how the form enters and leaves the screen.
#include <any>
#include <string>

#include "engine/core/component.h"

namespace engine {
class RectTransform;
}

namespace ricochet {

class GameManager;
class ScreenTargets;
class PlayerData;
struct ConfigItemData;

class UIFormLogic : public engine::Component {
 public:
  const std::string& UIFormAssetName() const { return m_UIFormAssetName; }

  // Stores the name, takes the game flow, the settings and the player data, and stretches
  // the form over the parent its kind chooses.
  virtual void Init(const std::string& uiFormAssetName);
  virtual void OnClose(const std::any& userData, bool immediately);
  virtual void OnOpen(const std::any& userData, bool immediately);

  // Names the form's buttons for scripts and tools ("MainMenuForm.classicLevelBtn").
  virtual void NameTargets(ScreenTargets& targets) const {}

  // True while the open or close animation runs: every button of the form does nothing.
  bool locked() const { return mLockFlag; }

 protected:
  // The parent the form is placed under when it is made.
  virtual engine::Transform* FormParent() const;
  engine::RectTransform* cachedRectTransform() const { return cachedRectTransform_; }

  bool mLockFlag = false;
  GameManager* gameManager = nullptr;
  const ConfigItemData* config = nullptr;
  PlayerData* playerData = nullptr;

 private:
  std::string m_UIFormAssetName;
  engine::RectTransform* cachedRectTransform_ = nullptr;
};

}  // namespace ricochet
