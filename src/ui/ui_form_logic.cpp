/*
 * Sets a form up once: it fetches the game flow's data, then places the form under the parent that
 * the virtual FormParent picks and stretches it.
 */
#include "ui/ui_form_logic.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "game/game_manager.h"
#include "ui/ui_component.h"

namespace ricochet {

void UIFormLogic::Init(const std::string& uiFormAssetName) {
  m_UIFormAssetName = uiFormAssetName;
  gameManager = GameManager::Instance();
  // With no game flow, config and playerData become null, so forms must test them before use.
  config = gameManager != nullptr ? &gameManager->settings() : nullptr;
  playerData = gameManager != nullptr ? gameManager->playerData() : nullptr;
  mLockFlag = false;
  // With no manager alive FormParent gives null, and the form keeps the parent it has.
  if (engine::Transform* parent = FormParent()) transform()->SetParent(parent, false);
  transform()->SetLocalScale(engine::Vector3(1.0f));
  cachedRectTransform_ = gameObject()->GetComponent<engine::RectTransform>();
  // The stretch below needs a RectTransform, so a template without one gets it here.
  if (cachedRectTransform_ == nullptr) cachedRectTransform_ = gameObject()->AddComponent<engine::RectTransform>();
  cachedRectTransform_->Stretch();
  cachedRectTransform_->SetAnchoredPosition({0.0f, 0.0f});
}

void UIFormLogic::OnOpen(const std::any&, bool) {}
void UIFormLogic::OnClose(const std::any&, bool) {}

engine::Transform* UIFormLogic::FormParent() const {
  UIComponent* manager = UIComponent::instance;
  return manager != nullptr ? manager->transform() : nullptr;
}

}  // namespace ricochet
