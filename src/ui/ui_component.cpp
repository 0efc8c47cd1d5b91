/*
 * Runs the menu forms as a stack over a pool. Opening looks a form up by name, makes it from its
 * template when there is none to reuse, puts it at the front of the open list and hands it the
 * data; closing takes it off that list, while the pool keeps it for the next opening. The front
 * living entry is the current form, and it is the one the back key goes to. Awake hooks up the
 * canvas, the overlay and the scripts' targets, Start picks the first form, and OnDestroy undoes
 * the hooks.
 */
#include "ui/ui_component.h"

#include <algorithm>

#include "config/game_mode_info.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/game_manager.h"
#include "game/screen_targets.h"
#include "engine/core/engine.h"
#include "engine/resources/prefab.h"
#include "platform/platform.h"
#include "progress/key_reward_controller.h"
#include "ui/hardware_closable.h"
#include "ui/resources_manager.h"
#include "ui/screens/gui_key_collector.h"
#include "ui/screens/key_reward_form.h"
#include "ui/ui_form_logic.h"
#include "ui/ui_manger.h"

namespace ricochet {

REGISTER_COMPONENT(UIComponent);

UIComponent* UIComponent::instance = nullptr;

UIComponent* UIComponent::Install(GameManager& manager) {
  engine::GameObject* root = ResourcesManager::LoadAndInstantiate("UI_New/UIComponent");
  UIComponent* ui = root != nullptr ? root->GetComponent<UIComponent>() : nullptr;
  if (ui == nullptr) {
    engine::Log::Error("UI_New/UIComponent: no menu form manager in the template");
    return nullptr;
  }
  // OnDestroy takes this registration back, but only while the manager still points to this
  // object.
  manager.SetMenus(ui);
  return ui;
}

void UIComponent::Fields(engine::FieldVisitor& v) {
  v.Field("background", background);
  v.Field("skinLocation", skinLocation);
}

// Falls back to the middle of the screen both when the template sets no location and when the
// conversion gives no point: on a 1080 by 1920 screen that is (540, 960).
engine::Vector2 UIComponent::GetSkinScreenPos() const {
  const engine::Vector2 centre{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
  if (skinLocation == nullptr) return centre;
  return skinLocation->LocalToScreen(skinLocation->rect().center()).value_or(centre);
}

void UIComponent::Awake() {
  instance = this;
  // The overlay is a root canvas of its own, so its popups draw and take touches above
  // every other form.
  engine::GameObject* overlay = engine::GameObject::Create("OverlayCanvas");
  overlay->AddComponent<engine::RectTransform>();
  overlay->AddComponent<engine::Canvas>()->sortingOrder = kOverlaySortingOrder;
  overlayCanvas_ = overlay;
  if (auto* canvas = gameObject()->GetComponent<engine::Canvas>()) {
    backListener_ = canvas->AddBackListener([this] { return OnBackKey(); });
  }
  // The callback captures `this`, so OnDestroy has to clear it before the object goes.
  if (ScreenTargets* targets = ScreenTargets::Current()) targets->openForms = [this] { return OpenFormNames(); };
}

void UIComponent::Start() {
  // The first form: the daily bonus when the game ran before and a day waits, else the
  // main menu (also when the bonus form cannot be made).
  GameManager* manager = GameManager::Instance();
  const bool bonusDue = manager != nullptr && manager->launchedBefore() && Platform::getBonusDayCount() > 0;
  // The flag turns true only when the bonus form was really made, which lets the next line open
  // the main menu in every other case. It is written after OpenUIForm returns, so the form's own
  // OnOpen still sees the earlier value.
  Platform::dayFirstOpen = bonusDue && OpenUIForm(UIFormName::DailyForm) != nullptr;
  if (!Platform::dayFirstOpen) OpenUIForm(UIFormName::MainMenuForm);
  Platform::ShowAdsBanner();
  StartCoroutine(HideLoadingAfterTwoFrames());
}

engine::Routine UIComponent::HideLoadingAfterTwoFrames() {
  co_await engine::WaitFrames{2};
  Platform::HideFakeLoading();
}

void UIComponent::OnDestroy() {
  if (GameManager* manager = GameManager::Instance(); manager != nullptr && manager->menus() == this) {
    manager->SetMenus(nullptr);
  }
  if (ScreenTargets* targets = ScreenTargets::Current()) {
    targets->openForms = nullptr;
    // Targets are registered when a form is made, not when it opens, so the names come from the
    // pool and include forms that are closed now.
    for (const auto& [name, form] : m_InstancePool) targets->Unregister(name);
  }
  if (auto* canvas = gameObject()->GetComponent<engine::Canvas>()) canvas->RemoveBackListener(backListener_);
  if (engine::GameObject* overlay = overlayCanvas_.Get()) engine::Destroy(overlay);
  if (instance == this) instance = nullptr;
}

engine::Canvas* UIComponent::OverlayCanvas() const {
  engine::GameObject* overlay = overlayCanvas_.Get();
  return overlay != nullptr ? overlay->GetComponent<engine::Canvas>() : nullptr;
}

// Makes a form, pools it and registers it for scripts, but does not open it. Init runs before
// NameTargets, so the form already has its asset name by then. An object without a form component
// is destroyed again and never reaches the pool.
UIFormLogic* UIComponent::CreateForm(std::string_view uiFormAssetName) {
  const std::string path = "UI_New/" + std::string(uiFormAssetName);
  engine::GameObject* made = ResourcesManager::LoadAndInstantiate(path, gameObject());
  if (made == nullptr) return nullptr;
  UIFormLogic* form = made->GetComponent<UIFormLogic>();
  if (form == nullptr) {
    engine::Log::Error("{}: the template has no form component", path);
    engine::Destroy(made);
    return nullptr;
  }
  form->Init(std::string(uiFormAssetName));
  m_InstancePool.emplace(std::string(uiFormAssetName), engine::Ref<UIFormLogic>(form));
  if (ScreenTargets* targets = ScreenTargets::Current()) {
    targets->Register(std::string(uiFormAssetName), made);
    form->NameTargets(*targets);
  }
  return form;
}

UIFormLogic* UIComponent::OpenUIForm(std::string_view uiFormAssetName, const std::any& userData, bool immediately) {
  UIFormLogic* form = nullptr;
  if (auto found = m_InstancePool.find(uiFormAssetName); found != m_InstancePool.end()) form = found->second.Get();
  if (form == nullptr) form = CreateForm(uiFormAssetName);
  if (form == nullptr) return nullptr;
  // The list runs from newest to oldest. The entry goes in before OnOpen, so the form already
  // counts as current there, and a form opened from within OnOpen lands in front of it.
  m_UIFormInfos.insert(m_UIFormInfos.begin(), engine::Ref<UIFormLogic>(form));
  form->OnOpen(userData, immediately);
  return form;
}

void UIComponent::CloseUIForm(std::string_view uiFormAssetName, const std::any& userData, bool immediately) {
  UIFormLogic* form = GetUIForm(uiFormAssetName);
  if (form == nullptr) {
    engine::Log::Error("UI form is invalid.");
    return;
  }
  CloseUIForm(form, userData, immediately);
}

void UIComponent::CloseUIForm(UIFormLogic* form, const std::any& userData, bool immediately) {
  auto entry = std::find_if(m_UIFormInfos.begin(), m_UIFormInfos.end(),
                            [form](const engine::Ref<UIFormLogic>& open) { return open.Get() == form; });
  // The null test is needed besides the search: a null `form` would match an entry whose form has
  // been destroyed.
  if (form == nullptr || entry == m_UIFormInfos.end()) {
    engine::Log::Error("UI form is invalid.");
    return;
  }
  // Erasing comes first because OnClose may open or close other forms, which would invalidate
  // `entry`; it also means the form no longer counts as open while it closes.
  m_UIFormInfos.erase(entry);
  form->OnClose(userData, immediately);
}

void UIComponent::CloseAllLoadedUIForms(const std::any& userData, bool immediately) {
  // Walks a copy of the list, since each CloseUIForm erases from the original. The newest form
  // closes first.
  for (UIFormLogic* form : GetAllUIForms()) CloseUIForm(form, userData, immediately);
}

// Searches open forms only; a form that is closed but still pooled gives null.
UIFormLogic* UIComponent::GetUIForm(std::string_view uiFormAssetName) const {
  for (const auto& open : m_UIFormInfos) {
    UIFormLogic* form = open.Get();
    if (form != nullptr && form->UIFormAssetName() == uiFormAssetName) return form;
  }
  return nullptr;
}

std::vector<UIFormLogic*> UIComponent::GetAllUIForms() const {
  std::vector<UIFormLogic*> forms;
  for (const auto& open : m_UIFormInfos) {
    if (UIFormLogic* form = open.Get()) forms.push_back(form);
  }
  return forms;
}

// Skips entries whose form has been destroyed, so the answer may lie behind the front of the list.
UIFormLogic* UIComponent::CurrentUIForm() const {
  for (const auto& open : m_UIFormInfos) {
    if (UIFormLogic* form = open.Get()) return form;
  }
  return nullptr;
}

std::vector<std::string> UIComponent::OpenFormNames() const {
  std::vector<std::string> names;
  for (UIFormLogic* form : GetAllUIForms()) names.push_back(form->UIFormAssetName());
  return names;
}

// Brings the menu up on one page. The background and this object are switched on before the form
// opens, and a page without a case of its own leads to the main menu.
void UIComponent::Reset(MENU_PAGE page, GAME_TYPE type) {
  if (background != nullptr) background->SetActive(true);
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  switch (page) {
    case MENU_PAGE::SKIN:
      OpenUIForm(UIFormName::SkinForm);
      break;
    case MENU_PAGE::LEVEL:
      // Set before the call, because the parameters are copied into the std::any that the form
      // receives.
      levelParams.gameType = type;
      OpenUIForm(UIFormName::LevelForm, levelParams);
      break;
    default:
      OpenUIForm(UIFormName::MainMenuForm);
      break;
  }
}

// Hides the background and closes the forms at once, but leaves this object active.
void UIComponent::Close() {
  if (background != nullptr) background->SetActive(false);
  CloseAllLoadedUIForms({}, true);
}

void UIComponent::OpenModeUnlockDialog(GAME_TYPE mode) {
  OpenUIForm(UIFormName::GameModeUnlockDialog, ModeUnlockParams{mode});
}

// Makes the counter on first use and hands out the same one afterwards. A failed attempt stores
// nothing, so the next call tries again.
KeyCounter* UIComponent::KeyCounterWidget() {
  if (keyCounter_ == nullptr) {
    engine::GameObject* widget = engine::Instantiate("UI_New/GUIKeyCollector", gameObject());
    auto* counter = widget != nullptr ? widget->GetComponent<GUIKeyCollector>() : nullptr;
    if (counter == nullptr) {
      engine::Log::Error("init page error: UI_New/GUIKeyCollector");
      if (widget != nullptr) engine::Destroy(widget);
      return nullptr;
    }
    // Its place on the screen is the template's.
    widget->transform()->SetLocalScale(engine::Vector3(1.0f));
    keyCounter_ = counter;
  }
  return keyCounter_.Get();
}

bool UIComponent::OpenKeyChest(const KeyRewardData& data, KeyRewardController& controller) {
  // The cast gives null both when the form could not be opened and when it is of another type; the
  // controller's callbacks then stay as they were.
  auto* form = dynamic_cast<KeyRewardForm*>(OpenUIForm(UIFormName::KeyRewardForm, data, true));
  if (form == nullptr) return false;
  // The callbacks are set after OnOpen has run, so events raised during the opening do not reach
  // this form through them.
  controller.onGiveRewardEvent = [form](int slot, const std::optional<SkinRewardData>& skin, int before, int gold) {
    form->GiveRewardListener(slot, skin, before, gold);
  };
  controller.onKeyValueChangeEvent = [form](int keys, int opened) { form->OnKeyValueChangeListener(keys, opened); };
  return true;
}

// Returns true when the key has been dealt with here and false when it was left alone.
bool UIComponent::OnBackKey() {
  UIFormLogic* top = CurrentUIForm();
  GameManager* manager = GameManager::Instance();
  if (top == nullptr && manager != nullptr && manager->curState() == GAME_STATE::GAME) {
    // In a level no form shows. The in-game pages watch the key themselves (the HUD leads
    // back to the level list, a tutorial card over it closes first); without them the key
    // leads back to the mode's level list from here.
    if (UIManger::Instance() != nullptr) return false;
    // The key counts as used while a state change is running, so a second press does not start
    // another change.
    if (manager->IsChangingState()) return true;
    manager->ChangeGameState(GAME_STATE::MENU, static_cast<int>(MENU_PAGE::LEVEL));
    return true;
  }
  // With no form open the cast of null gives null, so that case ends in false just like a form
  // that does not take the back key.
  auto* closable = dynamic_cast<IHardwareClosable*>(top);
  if (closable == nullptr) return false;
  closable->OnClickBackBtn();
  return true;
}

}  // namespace ricochet
