#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_touch_events.h"
#include "ui_test_scene.h"

using namespace engine;
using namespace ui_test;

namespace {

class UiInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::Set(720, 1280, 160);
    ui = UiInput::Install(engine);
    input = engine.GetModule<Input>();
    input->AddTouchListener([this](const TouchEvent& e) { gameTouches.push_back(e.phase); });
    input->AddKeyListener([this](KeyCode k) { gameKeys.push_back(k); });
  }
  std::string HitName(Vector2 p) {
    RectTransform* hit = ui->Raycast(p);
    return hit != nullptr ? hit->gameObject()->name() : "";
  }

  Engine engine;
  UiInput* ui = nullptr;
  Input* input = nullptr;
  std::vector<TouchPhase> gameTouches;
  std::vector<KeyCode> gameKeys;
};

// One screen: a lower canvas with a panel, a group that lets touches through, a
// clipped list and an element switched off for touches; an overlay canvas above.
TEST_F(UiInputTest, HitsGoThroughCanvasGroupsAndClippingToTheRightElement) {
  Canvas* page = MakeCanvas("Page", 0);
  MakeTarget("Panel", page, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 1000}, {0, 0}});
  RectTransform* ghostGroup = MakeElement("GhostGroup", page, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  ghostGroup->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  MakeTarget("Ghost", ghostGroup, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 300}});
  RectTransform* fadedGroup = MakeElement("FadedGroup", page, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  auto* faded = fadedGroup->gameObject()->AddComponent<CanvasGroup>();
  faded->alpha = 0.2f;
  faded->interactable = false;  // still blocks: not interactable is not see-through
  MakeTarget("Faded", fadedGroup, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {-200, 300}});
  // A 300 x 200 view port at the centre, its content 300 x 600 hanging out above and below.
  RectTransform* viewport = MakeTarget("Viewport", page, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 200}, {0, 0}});
  viewport->gameObject()->AddComponent<RectMask>();
  MakeTarget("Row", viewport, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 600}, {0, 0}});
  RectTransform* locked = MakeTarget("Locked", page, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {200, 300}});
  locked->touchable = false;
  MakeTarget("Deco", locked, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}});  // off with its parent

  Canvas* overlay = MakeCanvas("Overlay", 10);
  MakeTarget("Toast", overlay, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, -400}});

  struct Probe {
    Vector2 at;
    std::string hit;
  };
  const Probe probes[] = {
      {{360, 640}, "Row"},        // inside the view port: the row drawn over it
      {{360, 800}, "Panel"},      // the row goes on up, but the view port clips it there
      {{360, 940}, "Panel"},      // the see-through group's child
      {{160, 940}, "Faded"},      // a faded, not interactable group still takes touches
      {{560, 940}, "Panel"},      // an untouchable element and its child
      {{360, 240}, "Toast"},      // the overlay canvas is tried first
      {{20, 20}, ""},             // outside everything: the game's
  };
  for (const Probe& p : probes) EXPECT_EQ(HitName(p.at), p.hit) << p.at.x << "," << p.at.y;

  overlay->gameObject()->SetActive(false);
  EXPECT_EQ(HitName({360, 240}), "Panel");
  // Only the view port's own rectangle clips: moving the content moves what is hit.
  viewport->transform()->GetChild(0)->gameObject()->SetActive(false);
  EXPECT_EQ(HitName({360, 640}), "Viewport");

  // Touches the UI takes never reach the game; the rest does, begin to end.
  Touch(engine, TouchPhase::Began, {360, 640});
  Touch(engine, TouchPhase::Moved, {30, 30});
  Touch(engine, TouchPhase::Ended, {20, 20});
  EXPECT_TRUE(gameTouches.empty());
  Touch(engine, TouchPhase::Began, {20, 20});
  Touch(engine, TouchPhase::Moved, {360, 640});
  Touch(engine, TouchPhase::Ended, {360, 640});
  EXPECT_EQ(gameTouches, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
}

TEST_F(UiInputTest, ACapturedTouchFollowsItsElementWhereverTheFingerGoes) {
  Canvas* page = MakeCanvas("Page");
  RectTransform* stick = MakeTarget("Stick", page, {{0, 0}, {0, 0}, {0, 0}, {200, 200}, {0, 0}});
  RectTransform* other = MakeTarget("Other", page, {{1, 0}, {1, 0}, {1, 0}, {200, 200}, {0, 0}});
  std::vector<std::string> log;
  auto record = [&log](UiTouchEvents* events, const std::string& name, bool capture) {
    events->onTouchBegin.Add([&log, name, capture](const UiTouchEvent& e) {
      log.push_back(name + " begin");
      if (capture) e.CaptureTouch();
    });
    events->onTouchMove.Add([&log, name](const UiTouchEvent& e) { log.push_back(name + " move " + std::to_string(int(e.position.x))); });
    events->onTouchEnd.Add([&log, name](const UiTouchEvent&) { log.push_back(name + " end"); });
    events->onClick.Add([&log, name](const UiTouchEvent&) { log.push_back(name + " click"); });
  };
  auto* stickEvents = stick->gameObject()->AddComponent<UiTouchEvents>();
  record(stickEvents, "stick", true);
  record(other->gameObject()->AddComponent<UiTouchEvents>(), "other", false);

  Touch(engine, TouchPhase::Began, {100, 100});
  Touch(engine, TouchPhase::Moved, {400, 100});
  Touch(engine, TouchPhase::Moved, {650, 100});  // over the other element now
  Touch(engine, TouchPhase::Ended, {650, 100});
  EXPECT_EQ(log, (std::vector<std::string>{"stick begin", "stick move 400", "stick move 650", "stick end"}));
  EXPECT_TRUE(gameTouches.empty());

  // Without a capture the element hears no moves; released on it, it hears the click.
  log.clear();
  stickEvents->onTouchBegin.Set([&log](const UiTouchEvent&) { log.push_back("stick begin"); });
  Touch(engine, TouchPhase::Began, {100, 100});
  Touch(engine, TouchPhase::Moved, {110, 100});
  Touch(engine, TouchPhase::Ended, {110, 100});
  EXPECT_EQ(log, (std::vector<std::string>{"stick begin", "stick end", "stick click"}));
}

TEST_F(UiInputTest, EscapeReachesTheTopCanvasFirst) {
  Canvas* menu = MakeCanvas("Menu", 0);
  Canvas* overlay = MakeCanvas("Overlay", 5);
  std::vector<std::string> heard;
  bool overlayTakes = true;
  menu->AddBackListener([&] {
    heard.push_back("menu");
    return true;
  });
  overlay->AddBackListener([&] {
    heard.push_back("overlay");
    return overlayTakes;
  });
  auto escape = [&] {
    input->QueueKey(KeyCode::Escape, true);
    input->QueueKey(KeyCode::Escape, false);
    engine.Frame(1.0f / 60.0f);
  };

  escape();
  EXPECT_EQ(heard, (std::vector<std::string>{"overlay"}));
  // Code that polls the key still sees it, and that a canvas took it.
  EXPECT_TRUE(input->GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(input->GetKeyDownTaken(KeyCode::Escape));
  overlayTakes = false;  // the overlay lets it pass: the menu below takes it
  heard.clear();
  escape();
  EXPECT_EQ(heard, (std::vector<std::string>{"overlay", "menu"}));
  overlay->gameObject()->SetActive(false);
  heard.clear();
  escape();
  EXPECT_EQ(heard, (std::vector<std::string>{"menu"}));
  EXPECT_TRUE(gameKeys.empty());
  menu->gameObject()->SetActive(false);  // no UI wants it: the game hears the key
  escape();
  EXPECT_EQ(gameKeys, (std::vector<KeyCode>{KeyCode::Escape}));
  EXPECT_TRUE(input->GetKeyDown(KeyCode::Escape));
  EXPECT_FALSE(input->GetKeyDownTaken(KeyCode::Escape));
}

}  // namespace
