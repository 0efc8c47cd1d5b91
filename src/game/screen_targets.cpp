/*
 * Keeps a map from screen name to a root element and named fields, and turns a target string into
 * an element or a point to press. Register has to come before a screen's fields are added; after
 * that Resolve finds the element, and CentreOnScreen builds on Resolve to get its position. Shown
 * and Top do not read that map: they ask the two callbacks afresh on each call, and an unset
 * callback counts as an empty list.
 */
#include "game/screen_targets.h"

#include <fmt/format.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace ricochet {
namespace {

// The direct child of `parent` called `name`, inactive ones included.
engine::GameObject* ChildNamed(engine::GameObject* parent, std::string_view name) {
  // Siblings may share a name; the first in child order wins.
  engine::Transform* t = parent->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    engine::GameObject* child = t->GetChild(i)->gameObject();
    if (child->name() == name) return child;
  }
  return nullptr;
}

// Shown on screen: active all the way up and inside a canvas.
bool IsShown(engine::GameObject* element) {
  if (!element->activeInHierarchy()) return false;
  auto* rect = element->GetComponent<engine::RectTransform>();
  return rect != nullptr && rect->canvas() != nullptr;
}

}  // namespace

ScreenTargets* ScreenTargets::Current() {
  if (!engine::Engine::HasCurrent()) return nullptr;
  engine::Engine& engine = engine::Engine::Current();
  if (ScreenTargets* found = engine.GetModule<ScreenTargets>()) return found;
  return engine.AddModule(std::make_unique<ScreenTargets>());
}

void ScreenTargets::Register(std::string screen, engine::GameObject* root) {
  Entry& entry = screens_[std::move(screen)];
  entry.root = root;
  // Registering a screen again drops its old fields, so they must be registered anew after this
  // call.
  entry.fields.clear();
}

void ScreenTargets::RegisterField(std::string_view screen, std::string field, engine::GameObject* element) {
  auto found = screens_.find(screen);
  // A field for an unregistered screen is dropped silently.
  if (found == screens_.end()) return;
  found->second.fields[std::move(field)] = element;
}

void ScreenTargets::RegisterFields(std::string_view screen, std::initializer_list<Field> fields) {
  for (const Field& field : fields) RegisterField(screen, std::string(field.name), field.element);
}

void ScreenTargets::Unregister(std::string_view screen) {
  if (auto found = screens_.find(screen); found != screens_.end()) screens_.erase(found);
}

std::vector<std::string> ScreenTargets::Shown() const {
  std::vector<std::string> shown;
  if (pageStack) shown = pageStack();
  if (openForms) {
    // The callback returns its list by value, so moving the strings out leaves the form manager's
    // own names alone.
    for (std::string& form : openForms()) shown.push_back(std::move(form));
  }
  return shown;
}

std::string ScreenTargets::Top(bool levelShowing) const {
  std::vector<std::string> pages = pageStack ? pageStack() : std::vector<std::string>{};
  std::vector<std::string> forms = openForms ? openForms() : std::vector<std::string>{};
  // The two lists run in opposite orders, hence back() here and front() for the forms. With pages
  // {A, B} and forms {C, D}, a showing level gives B and the menus give C.
  const std::string topPage = pages.empty() ? std::string() : pages.back();
  const std::string topForm = forms.empty() ? std::string() : forms.front();
  if (levelShowing) return topPage.empty() ? topForm : topPage;
  return topForm.empty() ? topPage : topForm;
}

// `error` is written only on failure and not cleared on success, so callers must test the returned
// pointer, not the text.
engine::GameObject* ScreenTargets::Resolve(std::string_view target, std::string& error) const {
  const size_t dot = target.find('.');
  const size_t slash = target.find('/');
  // Whichever separator comes first decides: "GameView/Retry.Btn" is a path whose element name
  // holds a dot. With neither, `cut` is npos, the whole target is the screen name and the root
  // itself is the answer.
  const bool byField = dot != std::string_view::npos && (slash == std::string_view::npos || dot < slash);
  const size_t cut = byField ? dot : slash;
  const std::string_view screenName = target.substr(0, cut);
  auto screen = screens_.find(screenName);
  if (screen == screens_.end() || screen->second.root.Get() == nullptr) {
    error = fmt::format("no screen \"{}\" for the target \"{}\"", screenName, target);
    return nullptr;
  }
  engine::GameObject* element = screen->second.root.Get();
  if (byField) {
    auto field = screen->second.fields.find(target.substr(dot + 1));
    element = field != screen->second.fields.end() ? field->second.Get() : nullptr;
  } else if (cut != std::string_view::npos) {
    std::string_view path = target.substr(cut + 1);
    // Goes down one level per name and stops at the first one missing. A trailing slash leaves an
    // empty rest, which ends the walk on the element reached so far.
    while (element != nullptr && !path.empty()) {
      const size_t next = path.find('/');
      element = ChildNamed(element, path.substr(0, next));
      path = next == std::string_view::npos ? std::string_view() : path.substr(next + 1);
    }
  }
  if (element == nullptr) {
    error = fmt::format("no element \"{}\" on the screen \"{}\"", target, screenName);
    return nullptr;
  }
  // Checked last, so a hidden element is reported as hidden rather than as missing.
  if (!IsShown(element)) {
    error = fmt::format("the target \"{}\" is hidden", target);
    return nullptr;
  }
  return element;
}

std::optional<engine::Vector2> ScreenTargets::CentreOnScreen(std::string_view target, std::string& error) const {
  engine::GameObject* element = Resolve(target, error);
  if (element == nullptr) return std::nullopt;
  // Needs no null check: Resolve has already refused elements without a RectTransform.
  auto* rect = element->GetComponent<engine::RectTransform>();
  std::optional<engine::Vector2> screen = rect->LocalToScreen(rect->rect().center());
  if (!screen) {
    error = fmt::format("the target \"{}\" is not on screen", target);
    return std::nullopt;
  }
  // Canvas points count y from the bottom; input events from the top.
  return engine::Vector2{screen->x, static_cast<float>(engine::Screen::height()) - screen->y};
}

}  // namespace ricochet
