/*
 * Builds a page's content from a UI package, moves it between the page's own object and the show
 * root, and plays optional transitions at either end. SetComponent has to build the content before
 * Show has anything to display. A page with a close transition goes from ActionPage::Close through
 * the transition's callback to CloseActionEnd and then PageBase::Close; without one the base close
 * runs directly. closing_ marks the time in between.
 */
#include "ui/page_base.h"

#include "config/my_ui_config.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_package.h"
#include "engine/ui/ui_widget.h"
#include "game/game_manager.h"

namespace ricochet {

engine::UiWidget* PageBase::Self() const {
  engine::GameObject* self = self_.Get();
  return self != nullptr ? self->GetComponent<engine::UiWidget>() : nullptr;
}

// The content is created only when there is none yet. If the package does not load or has no such
// component, the page logs its name and returns before InitItems, so element lookups never run
// without content.
void PageBase::SetComponent(std::string_view pageName, std::string_view package) {
  name = std::string(pageName);
  packageName = package.empty() ? std::string(MyUIConfig::packageName) : std::string(package);
  if (self_.Get() == nullptr && !name.empty()) {
    const std::string path = std::string(MyUIConfig::packageFolder) + packageName;
    if (const engine::UiPackage* ui = engine::UiPackage::Load(path)) self_ = ui->Create(name, gameObject());
  }
  engine::GameObject* self = self_.Get();
  if (self == nullptr) {
    engine::Log::Error("init page error: {}", name);
    return;
  }
  // The content waits, hidden, under the page's own object until it is shown.
  UIMangerRoot = self;
  self->transform()->SetParent(gameObject()->transform(), false);
  if (auto* rect = self->GetComponent<engine::RectTransform>()) rect->Stretch();
  self->SetActive(false);
  InitItems();
}

// A parent with a UiWidget is asked through the widget, and that answer is final even when null.
// Otherwise the direct children are compared by name and the first match wins.
engine::GameObject* PageBase::FindObject(std::string_view childName, engine::GameObject* parent) const {
  if (parent == nullptr) parent = self_.Get();
  if (parent == nullptr) return nullptr;
  if (auto* widget = parent->GetComponent<engine::UiWidget>()) return widget->GetChild(childName);
  engine::Transform* t = parent->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    if (t->GetChild(i)->gameObject()->name() == childName) return t->GetChild(i)->gameObject();
  }
  return nullptr;
}

// gameManager, playerData and config are filled in on the first show, not when the page is built,
// so InitItems cannot count on them. OnShow runs with the content already active and IsShowing()
// true.
void PageBase::Show() {
  if (!firstShowDone_) {
    firstShowDone_ = true;
    gameManager = GameManager::Instance();
    if (gameManager != nullptr) {
      playerData = gameManager->playerData();
      config = &gameManager->settings();
    }
  }
  isShowing_ = true;
  if (engine::GameObject* self = self_.Get()) {
    // Last under the root draws on top of what it holds.
    if (engine::GameObject* root = showRoot_.Get()) self->transform()->SetParent(root->transform(), false);
    self->SetActive(true);
  }
  OnShow();
  SetEnabled(true);
}

// The page is disabled, marked hidden and put away before OnClose runs the callback, so a callback
// that opens another page finds this one already closed. An override of OnClose must call the base
// version or the callback is not run.
void PageBase::Close(DelegateDefine::NoParamFunc onClose) {
  SetEnabled(false);
  isShowing_ = false;
  if (engine::GameObject* content = UIMangerRoot.Get()) {
    content->SetActive(false);
    content->transform()->SetParent(gameObject()->transform(), false);
  }
  onCloseFunc = std::move(onClose);
  OnClose();
}

void PageBase::OnClose() {
  if (onCloseFunc) {
    // The callback may show or close pages; it runs once.
    DelegateDefine::NoParamFunc callback = std::move(onCloseFunc);
    // A moved-from function may still hold a target, so it is emptied by hand, and before the
    // call, so that a callback stored by a nested Close is not wiped afterwards.
    onCloseFunc = nullptr;
    callback();
  }
}

void PageBase::DisableChildrenTouch() {
  if (engine::UiWidget* self = Self()) self->SetChildrenTouchable(false);
}

void PageBase::EnableChildrenTouch() {
  if (engine::UiWidget* self = Self()) self->SetChildrenTouchable(true);
}

// The timer restarts from zero and drops the overshoot: with a delay of 1 s and frames of 0.3 s,
// the slow update runs at 1.2 s, not at 1.0 s.
void PageBase::LateUpdate() {
  time_ += engine::Time::deltaTime();
  if (time_ < SecondUpdateDelay) return;
  time_ = 0.0f;
  SecondUpdate();
  if (isShowing_) SecondUpdateByShowing();
}

// ---- View and Dialog ----

void ActionPage::InitItems() {
  PageBase::InitItems();
  if (engine::UiWidget* self = Self()) {
    hasShowAction_ = self->GetTransition(MyUIConfig::ShowActionName) != nullptr;
    hasCloseAction_ = self->GetTransition(MyUIConfig::CloseActionName) != nullptr;
  }
}

void ActionPage::Show() {
  PageBase::Show();
  if (!hasShowAction_) return;
  engine::Ref<ActionPage> self = this;
  Self()->PlayTransition(MyUIConfig::ShowActionName, [self] {
    if (ActionPage* page = self.Get(); page != nullptr && page->IsShowing()) page->ShowActionEnd();
  });
}

void ActionPage::Close(DelegateDefine::NoParamFunc onClose) {
  if (!hasCloseAction_) {
    PageBase::Close(std::move(onClose));
    return;
  }
  // The page stays visible, and showing, while its close transition plays.
  onCloseFunc = std::move(onClose);
  closing_ = true;
  engine::UiWidget* self = Self();
  self->StopTransition(MyUIConfig::ShowActionName);
  engine::Ref<ActionPage> page = this;
  self->PlayTransition(MyUIConfig::CloseActionName, [page] {
    // CloseActionEnd clears closing_ first, so whether the transition or FinishClosing gets there
    // first, the close is completed once. The Ref covers a page destroyed while the transition
    // plays.
    if (ActionPage* closing = page.Get(); closing != nullptr && closing->closing_) closing->CloseActionEnd();
  });
}

void ActionPage::CloseActionEnd() {
  closing_ = false;
  // The stored callback passes through the base's parameter back into onCloseFunc, where OnClose
  // picks it up.
  PageBase::Close(std::move(onCloseFunc));
}

void ActionPage::FinishClosing() {
  if (!closing_) return;
  if (engine::UiWidget* self = Self()) self->StopTransition(MyUIConfig::CloseActionName);
  CloseActionEnd();
}

}  // namespace ricochet
