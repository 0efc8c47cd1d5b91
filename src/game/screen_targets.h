#pragma once
// The screens a script, a test or a tool can press: each page and form registers its root
// element under its screen name, and the elements it knows by field name. A target is
// either "Screen.field" (a registered field: "GameView.skipBtn") or a path of element
// names from a screen's root ("GameView/RetryBtn"). The page manager and the menu form
// manager also say which of their screens show, so a run can report what is on screen.
//
// The registry is an engine module of the running engine, so a screen's entry goes with
// the engine that built it. It sits with the game flow because headless play presses
// through it; the UI above fills it.
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace ricochet {

class ScreenTargets final : public engine::EngineModule {
 public:
  // The registry of the current engine, added on first use; null without an engine.
  static ScreenTargets* Current();

  // Registers (or replaces) the screen `screen` with its root element.
  void Register(std::string screen, engine::GameObject* root);
  // Names an element of a registered screen by its field name.
  void RegisterField(std::string_view screen, std::string field, engine::GameObject* element);
  struct Field {
    std::string_view name;
    engine::GameObject* element;
  };
  void RegisterFields(std::string_view screen, std::initializer_list<Field> fields);
  void Unregister(std::string_view screen);
  bool Has(std::string_view screen) const { return screens_.contains(screen); }

  // Filled by the page manager: the page stack's names, bottom first.
  std::function<std::vector<std::string>()> pageStack;
  // Filled by the menu form manager: the open forms' names, newest first.
  std::function<std::vector<std::string>()> openForms;

  // The page stack, bottom first, then the open forms, newest first.
  std::vector<std::string> Shown() const;
  // The name on top: the top page while a level shows, the top form in the menus
  // (the other layer when that one shows nothing); "" when nothing shows.
  std::string Top(bool levelShowing) const;

  // The element `target` names; null, with `error` naming the target, when there is no
  // such element or it is hidden.
  engine::GameObject* Resolve(std::string_view target, std::string& error) const;
  // The centre of the element `target` names, in window pixels with y from the top (as
  // input events take them); none, with `error`, as for Resolve.
  std::optional<engine::Vector2> CentreOnScreen(std::string_view target, std::string& error) const;

 private:
  struct Entry {
    engine::Ref<engine::GameObject> root;
    std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> fields;
  };
  std::map<std::string, Entry, std::less<>> screens_;
};

}  // namespace ricochet
