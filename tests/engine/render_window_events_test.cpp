// SDL's mouse, finger and key events reach the stage as the game's touches and keys.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/stage_viewport.h"
#include "engine/render/window_events.h"

using namespace engine;

namespace {

// Positions are in window points with y running down from the top, not in drawable pixels. `which`
// tells a real mouse from the copies SDL makes of finger events, which carry SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// The event's button state stays 0, so the mapper has to remember the press before it to know that
// this motion is a drag.
SDL_Event MouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, so 0.25 down a stage 1280 high is
// 320.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode sym) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  return e;
}

// The engine owns the Input module and input_ is only a borrowed pointer. Tests feed events
// through a mapper, run one frame and then read from seen_ what the listener was given.
class WindowEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    input_ = engine_.AddModule(std::make_unique<Input>());
    input_->AddTouchListener([this](const TouchEvent& e) { seen_.push_back(e); });
  }
  Engine engine_;
  Input* input_ = nullptr;
  std::vector<TouchEvent> seen_;
};

// The stage is 9:16. At 1280x720 the height allows 720 * 9 / 16 = 405 across, and the 875 left
// over is halved and cut to 437. 1080x2400 is narrower than 9:16, so nothing is cut off it.
TEST(StageViewportTest, AWindowWiderThanThePortraitStageIsPillarboxedAndATallerOneIsWhole) {
  struct Case {
    int w, h;
    StageViewport stage;
  };
  const Case cases[] = {
      {720, 1280, {0, 0, 720, 1280}},     // the stage's own shape
      {1080, 2400, {0, 0, 1080, 2400}},   // a tall phone: more above and below
      {1280, 720, {437, 0, 405, 720}},    // a landscape window
      {1000, 1280, {140, 0, 720, 1280}},  // a little too wide
      {0, 0, {0, 0, 1, 1}},               // a window minimised to nothing
  };
  for (const Case& c : cases) {
    const StageViewport stage = FitPortraitStage(c.w, c.h);
    EXPECT_EQ(stage.x, c.stage.x) << c.w << "x" << c.h;
    EXPECT_EQ(stage.y, c.stage.y) << c.w << "x" << c.h;
    EXPECT_EQ(stage.width, c.stage.width) << c.w << "x" << c.h;
    EXPECT_EQ(stage.height, c.stage.height) << c.w << "x" << c.h;
  }
}

TEST_F(WindowEventsTest, MouseDragMapsToStageForThreeWindowSizes) {
  struct Case {
    int windowW, windowH, drawableW, drawableH;
    Vector2 press, drag;     // window points
    Vector2 pressStage, dragStage;
    StageViewport stage{};  // where the stage sits in the drawable (width 1: all of it)
  };
  const Case cases[] = {
      // A high-DPI portrait window: points are half the pixels.
      {360, 640, 720, 1280, {180, 320}, {360, 0}, {360, 640}, {720, 0}},
      // A plain window of another size: the stage scales with it.
      {540, 960, 540, 960, {270, 480}, {540, 960}, {360, 640}, {720, 1280}},
      // A wide window: the stage stands in the middle with bars at the sides.
      {1280, 720, 1280, 720, {640, 360}, {437, 0}, {360, 640}, {0, 0}, FitPortraitStage(1280, 720)},
  };
  for (const Case& c : cases) {
    // The fixture lives through all three cases, so touches of the case before would spoil the
    // count.
    seen_.clear();
    const bool whole = c.stage.width <= 1;
    // Screen takes the size of the stage, not of the window, when there are bars at the sides.
    Screen::Set(whole ? c.drawableW : c.stage.width, whole ? c.drawableH : c.stage.height, 160);
    WindowEventMapper mapper;
    mapper.SetSizes(c.windowW, c.windowH, c.drawableW, c.drawableH);
    // Turns the distance from the bottom edge into one from the top edge, the way window points
    // run.
    if (!whole) mapper.SetStage(c.stage.x, c.drawableH - c.stage.y - c.stage.height);
    mapper.Apply(MouseButton(SDL_MOUSEBUTTONDOWN, static_cast<int>(c.press.x), static_cast<int>(c.press.y)), *input_);
    mapper.Apply(MouseMotion(static_cast<int>(c.drag.x), static_cast<int>(c.drag.y)), *input_);
    mapper.Apply(MouseButton(SDL_MOUSEBUTTONUP, static_cast<int>(c.drag.x), static_cast<int>(c.drag.y)), *input_);
    mapper.Apply(MouseMotion(10, 10), *input_);  // moving without the button is no touch
    engine_.Frame(1.0f / 60);
    // Press, drag and release came within one frame and must still arrive as three touches. A
    // fourth would be the loose motion after the release.
    ASSERT_EQ(seen_.size(), 3u) << c.windowW;
    EXPECT_EQ(seen_[0].phase, TouchPhase::Began);
    EXPECT_EQ(seen_[1].phase, TouchPhase::Moved);
    EXPECT_EQ(seen_[2].phase, TouchPhase::Ended);
    // One unit of slack covers whole pixels: in the wide window (640 - 437) / 405 * 720 gives
    // 360.9, not 360.
    EXPECT_NEAR(seen_[0].stagePosition.x, c.pressStage.x, 1.0f);
    EXPECT_NEAR(seen_[0].stagePosition.y, c.pressStage.y, 1.0f);
    EXPECT_NEAR(seen_[1].stagePosition.x, c.dragStage.x, 1.0f);
    EXPECT_NEAR(seen_[1].stagePosition.y, c.dragStage.y, 1.0f);
  }
}

// Finger 7 comes first and holds the touch until it lifts; what finger 8 does meanwhile must
// neither move nor end it. Seven events therefore leave three touches.
TEST_F(WindowEventsTest, OneFingerAtATimeAndNoDoubledMouseCopies) {
  Screen::Set(720, 1280, 320);
  WindowEventMapper mapper;
  mapper.SetSizes(720, 1280, 720, 1280);
  mapper.Apply(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), *input_);
  mapper.Apply(MouseButton(SDL_MOUSEBUTTONDOWN, 360, 320, SDL_TOUCH_MOUSEID), *input_);  // SDL's copy
  mapper.Apply(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), *input_);  // second finger
  mapper.Apply(Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f), *input_);
  mapper.Apply(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), *input_);
  mapper.Apply(Finger(SDL_FINGERUP, 8, 0.2f, 0.2f), *input_);
  mapper.Apply(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f), *input_);
  engine_.Frame(1.0f / 60);
  ASSERT_EQ(seen_.size(), 3u);
  EXPECT_NEAR(seen_[0].stagePosition.y, 320.0f, 1e-3f);
  EXPECT_NEAR(seen_[1].stagePosition.y, 640.0f, 1e-3f);
  EXPECT_EQ(seen_[2].phase, TouchPhase::Ended);
  EXPECT_FALSE(mapper.touching());
}

// Keys meant for the game go to Input and return None, while F11 and F12 come back as requests for
// the caller to carry out. No sizes are set on the mapper, since none of these events has a
// position.
TEST_F(WindowEventsTest, KeysAndWindowRequests) {
  WindowEventMapper mapper;
  EXPECT_EQ(mapper.Apply(Key(SDL_KEYDOWN, SDLK_ESCAPE), *input_), WindowAction::None);
  EXPECT_EQ(mapper.Apply(Key(SDL_KEYDOWN, SDLK_SPACE), *input_), WindowAction::None);
  EXPECT_EQ(mapper.Apply(Key(SDL_KEYDOWN, SDLK_F12), *input_), WindowAction::Screenshot);
  EXPECT_EQ(mapper.Apply(Key(SDL_KEYDOWN, SDLK_F11), *input_), WindowAction::ToggleFullscreen);
  EXPECT_EQ(mapper.Apply(Key(SDL_KEYDOWN, SDLK_r), *input_), WindowAction::None);
  EXPECT_EQ(mapper.Apply(Key(SDL_KEYDOWN, SDLK_a), *input_), WindowAction::None);
  engine_.Frame(1.0f / 60);
  EXPECT_TRUE(input_->GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(input_->GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(input_->GetKeyDown(KeyCode::R));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(mapper.Apply(quit, *input_), WindowAction::Quit);
  // Window events share one type and differ in window.event, so the mapper has to look at both.
  SDL_Event resized{};
  resized.type = SDL_WINDOWEVENT;
  resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  EXPECT_EQ(mapper.Apply(resized, *input_), WindowAction::Resized);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  EXPECT_EQ(mapper.Apply(focus, *input_), WindowAction::FocusLost);
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  EXPECT_EQ(mapper.Apply(focus, *input_), WindowAction::FocusGained);
}

}  // namespace
