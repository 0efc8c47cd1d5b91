#pragma once
// The game started as the window starts it, with the menu form manager on top of it, and
// a finger that presses menu elements through the same input route as a player's.
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "game_flow_fixture.h"
#include "progress/player_data.h"
#include "ui/ui_component.h"
#include "ui/ui_form_logic.h"

namespace testing_support {

class MenuFormsTest : public GameFlowTest {
 protected:
  // Starts the game and its menus; the first form opens at the first frame.
  ricochet::UIComponent* StartMenus() {
    ricochet::GameManager* manager = StartGame();
    if (manager == nullptr) return nullptr;
    ricochet::UIComponent* ui = ricochet::UIComponent::Install(*manager);
    game->Frame();
    return ui;
  }

  ricochet::PlayerData& player() { return *game->gameManager()->playerData(); }

  // A finger down and up at the centre of `element`, a frame apart.
  void Tap(engine::GameObject* element) {
    ASSERT_NE(element, nullptr);
    auto* rect = element->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    const std::optional<engine::Vector2> bottomUp = rect->LocalToScreen(rect->rect().center());
    ASSERT_TRUE(bottomUp);
    // Input takes window pixels with y from the top.
    const engine::Vector2 screen{bottomUp->x, static_cast<float>(engine::Screen::height()) - bottomUp->y};
    engine::Input::Get()->QueuePointer(engine::TouchPhase::Began, screen);
    game->Frame();
    engine::Input::Get()->QueuePointer(engine::TouchPhase::Ended, screen);
    game->Frame();
  }
  template <typename T>
  void Tap(T* component) {
    ASSERT_NE(component, nullptr);
    Tap(component->gameObject());
  }

  void PressBack() {
    engine::Input::Get()->QueueKey(engine::KeyCode::Escape, true);
    game->Frame();
    engine::Input::Get()->QueueKey(engine::KeyCode::Escape, false);
    game->Frame();
  }

  // Reopens `name` without its animation, as the menus do on coming back to it.
  void Reopen(ricochet::UIComponent* ui, std::string_view name) {
    ui->CloseUIForm(name, {}, true);
    ui->OpenUIForm(name, {}, true);
    game->Frame();
  }
};

}  // namespace testing_support
