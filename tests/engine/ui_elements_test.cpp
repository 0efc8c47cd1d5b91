/*
 * Drives the UI controls through a running engine and checks what comes out: clicks, looks, toggle
 * changes, scroll offsets, live rows and animated transforms. The fixture sets the screen,
 * installs UI input and makes one canvas; the tests then build small trees of elements under it.
 * Most input goes in as touches at screen points, and time moves on through Frame and RunFor, so
 * the order of touch, frame and check is part of what is tested. The expected numbers are worked
 * out by hand from the 720 x 1280 screen, with y growing upwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_animator.h"
#include "ui_test_scene.h"

using namespace engine;
using namespace ui_test;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// An empty target means the object that carries the animator; otherwise it is the name of a child,
// such as "Lid".
UiTrack MakeTrack(std::string target, std::string property, std::vector<UiKey> keys) {
  UiTrack track;
  track.target = std::move(target);
  track.property = std::move(property);
  track.keys = std::move(keys);
  return track;
}

// GoogleTest builds a new fixture for each test, so no canvas, listener or scroll offset carries
// over from one test to the next.
class UiElementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests depend on this size: an element placed at {0, 0} from the centre lies under the
    // touch point {360, 640}. Changing it means reworking the touch points and the grid's expected
    // corners.
    Screen::Set(720, 1280, 160);
    UiInput::Install(engine);
    canvas = MakeCanvas("Canvas");
  }
  // The position is measured from the parent's centre. At {0, 0} on the full canvas the button
  // covers x 260 to 460 and y 590 to 690. The looks of the Button show in the sprite and stateTint
  // of the Image on the same object.
  Button* MakeButton(const std::string& name, Component* parent, Vector2 position) {
    RectTransform* rt = MakeElement(name, parent, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, position});
    rt->gameObject()->AddComponent<Image>();
    return rt->gameObject()->AddComponent<Button>();
  }
  // A vertical scroll view of 400 x 600 at the centre of the screen, content as tall as asked.
  ScrollRect* MakeScrollView(float contentHeight) {
    RectTransform* view = MakeTarget("Scroll", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 600}, {0, 0}});
    view->gameObject()->AddComponent<RectMask>();
    // The content hangs from the top edge of the view and takes its width, so added height grows
    // downwards. On screen the view covers y 340 to 940.
    RectTransform* content = MakeElement("Content", view, {{0, 1}, {1, 1}, {0.5f, 1}, {0, contentHeight}, {0, 0}});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    return scroll;
  }
  // The moves are evenly spaced and the last one lands on the end point, so the release adds no
  // travel. With from equal to to, this is a press that stays in place but still sends a move.
  void Drag(Vector2 from, Vector2 to, int steps) {
    Touch(engine, TouchPhase::Began, from);
    // The cast keeps the division from being done in integers, which would give 0 for every step
    // but the last. A drag of 120 in 6 steps moves 20 at a time.
    for (int i = 1; i <= steps; ++i) Touch(engine, TouchPhase::Moved, from + (to - from) * (float(i) / steps));
    Touch(engine, TouchPhase::Ended, to);
  }

  Engine engine;
  Canvas* canvas = nullptr;
};

TEST_F(UiElementsTest, ButtonsClickOnlyWhenPressedAndReleasedOverThemWhileInteractable) {
  struct Case {
    const char* what;
    bool interactable;
    bool groupInteractable;
    Vector2 releaseAt;
    int clicks;
  };
  // The release point {360, 900} is above the button's top edge at 690, so that case fails to
  // click by position alone; the two after it release over the button and fail by state.
  const Case cases[] = {
      {"press and release", true, true, {360, 640}, 1},
      {"released beside it", true, true, {360, 900}, 0},
      {"not interactable", false, true, {360, 640}, 0},
      {"in a group that is not", true, false, {360, 640}, 0},
  };
  RectTransform* holder = MakeElement("Holder", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  auto* group = holder->gameObject()->AddComponent<CanvasGroup>();
  Button* button = MakeButton("Button", holder, {0, 0});
  int clicks = 0;
  for (const Case& c : cases) {
    clicks = 0;
    // Set rather than Add, since the same button serves all the cases and listeners would
    // otherwise pile up and count a press more than once.
    button->onClick.Set([&clicks] { ++clicks; });
    button->SetInteractable(c.interactable);
    group->interactable = c.groupInteractable;
    Touch(engine, TouchPhase::Began, {360, 640});
    Touch(engine, TouchPhase::Ended, c.releaseAt);
    EXPECT_EQ(clicks, c.clicks) << c.what;
  }
  // Replacing the listeners drops the old ones.
  button->SetInteractable(true);
  // The last case left the group not interactable, which would still hold for the checks below.
  group->interactable = true;
  int other = 0;
  // Now two listeners count into clicks, the one set in the loop and this one; the Set that
  // follows must drop both.
  button->onClick.Add([&clicks] { ++clicks; });
  button->onClick.Set([&other] { ++other; });
  clicks = 0;
  button->Click();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(other, 1);
}

// A canvas group that comes, goes or changes above a button after it was first drawn
// is seen at once: by its look each frame and by a press.
TEST_F(UiElementsTest, ButtonFollowsCanvasGroupsThatComeAndGo) {
  // Outer and Inner both stretch over the whole canvas, so the button's centre stays at {360, 640}
  // under whichever parent it is moved to.
  RectTransform* outer = MakeElement("Outer", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  RectTransform* inner = MakeElement("Inner", outer, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  Button* button = MakeButton("Button", inner, {0, 0});
  int clicks = 0;
  button->onClick.Set([&clicks] { ++clicks; });
  // The changes below capture this by reference: it is null until the second case fills it in, and
  // later cases use the value they find when they run.
  CanvasGroup* group = nullptr;
  struct Case {
    const char* what;
    std::function<void()> change;
    ButtonLook look;
  };
  // The cases build on one another, each change starting from the tree the last one left, so they
  // can't be reordered or run singly.
  const Case cases[] = {
      {"no group", [] {}, ButtonLook::Normal},
      {"a group added above that is not interactable",
       [&] {
         group = outer->gameObject()->AddComponent<CanvasGroup>();
         group->interactable = false;
       },
       ButtonLook::Disabled},
      {"the group made interactable", [&] { group->interactable = true; }, ButtonLook::Normal},
      {"a nearer group that ignores the one above",
       [&] {
         // With the outer group off again the button would be disabled, were it not for the nearer
         // group cutting off the search upwards. Switching that nearer group off in the next case
         // lets the outer one count again.
         group->interactable = false;
         inner->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
       },
       ButtonLook::Normal},
      {"the nearer group switched off", [&] { inner->gameObject()->GetComponent<CanvasGroup>()->SetEnabled(false); },
       ButtonLook::Disabled},
      {"the button moved out from under the groups", [&] { button->transform()->SetParent(canvas->transform(), false); },
       ButtonLook::Normal},
      {"moved back, and the outer group destroyed",
       [&] {
         button->transform()->SetParent(inner->transform(), false);
         // Inner's group is still switched off, so the outer group is what would disable the
         // button here, and removing it brings the normal look back. The pointer is not to be used
         // after this, which is why the case stands last.
         World::Current().DestroyImmediate(group);
       },
       ButtonLook::Normal},
  };
  for (const Case& c : cases) {
    c.change();
    // The look is read after a frame has passed, while the press that follows checks that clicking
    // agrees with it.
    engine.Frame(kFrame);
    EXPECT_EQ(button->look(), c.look) << c.what;
    clicks = 0;
    Touch(engine, TouchPhase::Began, {360, 640});
    Touch(engine, TouchPhase::Ended, {360, 640});
    EXPECT_EQ(clicks, c.look == ButtonLook::Normal ? 1 : 0) << c.what;
  }
}

TEST_F(UiElementsTest, ButtonShowsPressedAndDisabledLooks) {
  Button* button = MakeButton("Button", canvas, {0, 0});
  auto* image = button->gameObject()->GetComponent<Image>();
  image->sprite = "button_green";
  button->pressedSprite = "button_green_down";
  button->disabledSprite = "button_grey";
  engine.Frame(kFrame);
  EXPECT_EQ(button->look(), ButtonLook::Normal);
  Touch(engine, TouchPhase::Began, {360, 640});
  EXPECT_EQ(button->look(), ButtonLook::Pressed);
  EXPECT_EQ(image->sprite, "button_green_down");
  // The pressed colour goes into stateTint, apart from the image's own color, which is checked at
  // the end to be still white.
  EXPECT_EQ(image->stateTint, button->pressedColor);
  Touch(engine, TouchPhase::Ended, {360, 640});
  EXPECT_EQ(image->sprite, "button_green");
  EXPECT_EQ(image->stateTint, button->normalColor);
  // The screen changes the picture; the disabled look comes and goes without losing it.
  image->sprite = "button_blue";
  // The button has to remember the sprite in place when it becomes disabled, not the one it first
  // had: button_blue must come back, not button_green.
  button->SetInteractable(false);
  EXPECT_EQ(image->sprite, "button_grey");
  button->SetInteractable(true);
  EXPECT_EQ(image->sprite, "button_blue");
  EXPECT_EQ(image->color, Color(1, 1, 1, 1));  // the designer's colour is never touched
}

TEST_F(UiElementsTest, TogglesOfAGroupActAsTabs) {
  RectTransform* bar = MakeElement("Tabs", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  auto* group = bar->gameObject()->AddComponent<ToggleGroup>();
  std::vector<Toggle*> tabs;
  std::vector<std::string> changes;
  for (int i = 0; i < 2; ++i) {
    // The tabs are centred at x 210 and 510, each 200 wide, so the touch at 360 + 150 falls on the
    // second one and clear of the first.
    RectTransform* rt = MakeTarget("Tab" + std::to_string(i), bar, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {i * 300.0f - 150, 0}});
    auto* toggle = rt->gameObject()->AddComponent<Toggle>();
    toggle->group = group;
    toggle->graphic = MakeElement("On", rt, {})->gameObject();
    // The index is captured by value because the listener runs after the loop has ended; the list
    // of changes is shared by reference.
    toggle->onValueChanged.Add([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? " on" : " off")); });
    group->Register(toggle);
    tabs.push_back(toggle);
  }
  // The second argument keeps the listeners quiet, which is why no "0 on" appears in the changes
  // compared below.
  tabs[0]->SetIsOn(true, false);
  engine.Frame(kFrame);
  EXPECT_TRUE(tabs[0]->graphic->activeSelf());
  EXPECT_FALSE(tabs[1]->graphic->activeSelf());
  Touch(engine, TouchPhase::Began, {360 + 150, 640});
  Touch(engine, TouchPhase::Ended, {360 + 150, 640});
  // The order matters too: the tab that goes off reports before the one that comes on.
  EXPECT_EQ(changes, (std::vector<std::string>{"0 off", "1 on"}));
  EXPECT_EQ(group->ActiveToggle(), tabs[1]);
  EXPECT_FALSE(tabs[0]->graphic->activeSelf());
  // The tab that is on stays on when pressed again.
  tabs[1]->Click();
  EXPECT_TRUE(tabs[1]->isOn());
  group->allowSwitchOff = true;
  tabs[1]->Click();
  EXPECT_FALSE(tabs[1]->isOn());
}

TEST_F(UiElementsTest, CanvasGroupOpacityMultipliesDownTheTree) {
  RectTransform* outer = MakeElement("Outer", canvas, {});
  RectTransform* inner = MakeElement("Inner", outer, {});
  RectTransform* leaf = MakeElement("Leaf", inner, {});
  outer->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
  innerGroup->alpha = 0.4f;
  // 0.5 from the outer group times 0.4 from the inner one gives 0.2. Once the inner group ignores
  // its parents, its own 0.4 is left, and the canvas, with no group above it, gives 1.
  EXPECT_NEAR(CanvasGroup::AlphaOf(leaf->gameObject()), 0.2f, 1e-6f);
  innerGroup->ignoreParentGroups = true;
  EXPECT_NEAR(CanvasGroup::AlphaOf(leaf->gameObject()), 0.4f, 1e-6f);
  EXPECT_NEAR(CanvasGroup::AlphaOf(canvas->gameObject()), 1.0f, 1e-6f);
}

TEST_F(UiElementsTest, GridPlacesCellsInRowsOfItsColumns) {
  RectTransform* gridRt = MakeElement("Grid", canvas, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 800}, {0, 0}});
  auto* grid = gridRt->gameObject()->AddComponent<GridLayoutGroup>();
  grid->columns = 3;
  grid->cellSize = {200, 200};
  grid->spacing = {17, 17};
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 7; ++i) cells.push_back(MakeElement("Cell" + std::to_string(i), gridRt, {}));
  cells[4]->gameObject()->SetActive(false);  // inactive cells leave no gap
  canvas->UpdateLayout();
  // Three columns of 200 with 17 between, centred in 720: the first starts at 43.
  struct Case {
    int cell;
    Vector2 topLeft;
  };
  // Columns are 200 + 17 = 217 apart, so column 2 starts at 43 + 434 = 477, and the second row's
  // top is 1280 - 217 = 1063. With cell 4 inactive, cell 5 is the fifth one placed and takes the
  // middle of the second row, at 43 + 217 = 260.
  for (Case c : {Case{0, {43, 1280}}, Case{2, {477, 1280}}, Case{3, {43, 1063}}, Case{5, {260, 1063}}, Case{6, {477, 1063}}}) {
    const UiRect r = CanvasRectOf(cells[static_cast<size_t>(c.cell)]);
    EXPECT_NEAR(r.min.x, c.topLeft.x, 0.01f) << c.cell;
    EXPECT_NEAR(r.max.y, c.topLeft.y, 0.01f) << c.cell;
    EXPECT_NEAR(r.width(), 200, 0.01f);
  }
  // The height is worked out for the count passed in, not for the seven children: 5 rows of 200
  // and 4 gaps of 17 make 1068.
  EXPECT_NEAR(grid->PreferredHeight(13), 5 * 200 + 4 * 17, 0.01f);  // 13 skins make 5 rows
}

TEST_F(UiElementsTest, ScrollViewDragsGlidesSpringsBackAndFollowsTheWheel) {
  ScrollRect* scroll = MakeScrollView(2000);
  // The furthest offset is the content's height less the view's: 2000 - 600.
  EXPECT_NEAR(scroll->maxOffset(), 1400, 0.01f);
  // A slow drag up by 300 moves the content by as much.
  Touch(engine, TouchPhase::Began, {360, 500});
  for (int i = 1; i <= 30; ++i) Touch(engine, TouchPhase::Moved, {360, 500 + i * 10.0f});
  EXPECT_NEAR(scroll->offset(), 300, 0.01f);
  Touch(engine, TouchPhase::Ended, {360, 800});
  // Let go while moving: it glides on, slower and slower, and stops.
  const float released = scroll->offset();
  engine.RunFor(0.2f, kFrame);
  const float glided = scroll->offset();
  EXPECT_GT(glided, released + 50);
  engine.RunFor(4.0f, kFrame);
  // An exact zero: the glide must come to a real stop, not just fade towards one.
  EXPECT_EQ(scroll->velocity(), 0.0f);
  EXPECT_GT(scroll->offset(), glided);
  EXPECT_LE(scroll->offset(), scroll->maxOffset() + 0.01f);
  // Pulled past the top, it springs back to it.
  scroll->SetOffset(0);
  Touch(engine, TouchPhase::Began, {360, 700});
  // The finger goes down by 200, which pulls the content below its top position and makes the
  // offset negative.
  for (int i = 1; i <= 10; ++i) Touch(engine, TouchPhase::Moved, {360, 700 - i * 20.0f});
  EXPECT_LT(scroll->offset(), -50);  // resisted: less than the 200 the finger went
  EXPECT_GT(scroll->offset(), -200);
  Touch(engine, TouchPhase::Ended, {360, 500});
  engine.RunFor(1.0f, kFrame);
  EXPECT_EQ(scroll->offset(), 0.0f);
  // Two notches of the wheel towards the player scroll down.
  engine.GetModule<Input>()->QueueScroll(WindowPoint({360, 640}), -2.0f);
  // The queued wheel movement is taken up by the next frame. The offset was 0 before it, so the
  // whole of it comes from the two notches.
  engine.Frame(kFrame);
  EXPECT_NEAR(scroll->offset(), 2 * scroll->scrollSensitivity, 0.01f);
}

TEST_F(UiElementsTest, DraggingAListDoesNotClickTheButtonUnderTheFinger) {
  ScrollRect* scroll = MakeScrollView(2000);
  Button* row = MakeButton("Row", scroll->content, {0, 900});  // 100 below the top of the view
  int clicks = 0;
  row->onClick.Add([&clicks] { ++clicks; });
  // This point is worked out once, with the list at offset 0, and matches the row only while the
  // list is there.
  const Vector2 onRow = *row->gameObject()->GetComponent<RectTransform>()->LocalToScreen({0, 0});
  Drag(onRow, onRow + Vector2(0, 120), 6);
  EXPECT_EQ(clicks, 0);
  EXPECT_GT(scroll->offset(), 100);
  EXPECT_EQ(row->look(), ButtonLook::Normal);
  // Brings the row back under onRow, so that the same touch sequence without travel can show that
  // the click still works.
  scroll->SetOffset(0);
  Drag(onRow, onRow, 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiElementsTest, RecyclingListOfAThousandRowsKeepsOnlyTheRowsInView) {
  // The content starts with no height; the list sets it from the sum of its row heights.
  ScrollRect* scroll = MakeScrollView(0);
  auto* list = scroll->gameObject()->AddComponent<RecyclingList>();
  RectTransform* rowTemplate = MakeElement("RowTemplate", scroll->content, {});
  rowTemplate->gameObject()->SetActive(false);
  list->rowTemplate = rowTemplate->gameObject();
  std::vector<int> asked;
  list->rowHeight = [&asked](int i) {
    asked.push_back(i);
    return i % 2 == 0 ? 100.0f : 150.0f;  // two rows take 250
  };
  std::vector<int> filled;
  list->fillRow = [&filled](int i, GameObject* row) {
    filled.push_back(i);
    row->SetName("Row" + std::to_string(i));
  };
  // Both callbacks must be in place by now: this call asks for the heights, once per row, and
  // fills the first rows without waiting for a frame.
  list->SetRowCount(1000);
  EXPECT_EQ(asked.size(), 1000u);
  EXPECT_NEAR(scroll->content->rect().height(), 500 * 250, 0.01f);

  // In view, rows whose rectangles overlap the 600 units of the view port, each where its index puts it.
  auto expectVisible = [&](int first, int last) {
    std::vector<int> live;
    for (const auto& r : list->liveRows()) {
      live.push_back(r.index);
      EXPECT_EQ(r.object->name(), "Row" + std::to_string(r.index));
      // Rows hang from the top of the content, so their y runs negative downwards and is turned
      // round to compare with RowTop.
      const float top = -r.object->GetComponent<RectTransform>()->anchoredPosition().y;
      EXPECT_NEAR(top, list->RowTop(r.index), 0.01f);
    }
    // The live rows are compared by which indices they hold, not by the order the list keeps them
    // in.
    std::sort(live.begin(), live.end());
    std::vector<int> want;
    for (int i = first; i <= last; ++i) want.push_back(i);
    EXPECT_EQ(live, want) << "offset " << scroll->offset();
  };
  // Row 5 starts at exactly 600 and only touches the edge of the view, so it does not count as
  // visible.
  expectVisible(0, 4);  // 0..600: rows 0 (0-100), 1 (100-250), 2, 3 (350-500), 4 (500-600)
  EXPECT_EQ(filled, (std::vector<int>{0, 1, 2, 3, 4}));

  // Scrolling a long way refills the rows by their new indices, from the same few objects.
  filled.clear();
  scroll->SetOffset(250 * 400 + 120);  // row 800 starts at 100000
  engine.Frame(kFrame);
  expectVisible(801, 805);  // 100120..100720: row 800 ends at 100100, row 805 spans 100600..100750
  EXPECT_EQ(filled.size(), 5u);
  // Drag back up a little: only the row coming into view is filled.
  filled.clear();
  // The view now spans 100000 to 100600: row 800 comes in, row 805 starts at the lower edge and
  // drops out, and rows 801 to 804 must stay as they are without being filled again.
  scroll->SetOffset(scroll->offset() - 120);
  engine.Frame(kFrame);
  EXPECT_EQ(filled, (std::vector<int>{800}));
  EXPECT_LE(list->createdRows(), 7);
  EXPECT_LE(scroll->content->transform()->childCount(), 8);  // the template and the rows made
}

TEST_F(UiElementsTest, AnimatorTriggersPlayTheirClipsAndGoOn) {
  RectTransform* chest = MakeElement("Chest", canvas, {});
  MakeElement("Lid", chest, {});
  auto* animator = chest->gameObject()->AddComponent<UiAnimator>();
  UiTimeline shake;
  shake.name = "Shake";
  // Rotation reads the single number after the key's time; the position and scale tracks below
  // leave it at 0 and use the pair that follows.
  shake.tracks.push_back(MakeTrack("", "rotation", {{0.0f, 0.0f}, {0.1f, 12.0f}, {0.2f, 0.0f}}));
  UiTimeline open;
  open.name = "Open";
  // When Open ends, the animator goes on to the clip of this name; Shake names none and does not
  // loop, so it simply stops.
  open.next = "Stand";
  open.tracks.push_back(MakeTrack("Lid", "position", {{0.0f, 0, {0, 0}}, {0.5f, 0, {0, 80}, "OutQuad"}}));
  UiTimeline stand;
  stand.name = "Stand";
  stand.loop = true;
  stand.tracks.push_back(MakeTrack("", "scale", {{0.0f, 0, {1, 1}}, {0.5f, 0, {1.1f, 1.1f}}, {1.0f, 0, {1, 1}}}));
  animator->clips = {shake, open, stand};

  EXPECT_FALSE(animator->SetTrigger("Dance"));
  EXPECT_TRUE(animator->SetTrigger("Shake"));
  // Two steps of 0.05 land on the key at 0.1, where the rotation peaks at 12. The further 0.2 runs
  // past the clip's end at 0.2.
  engine.RunFor(0.1f, 0.05f);
  EXPECT_NEAR(chest->transform()->localEulerAngles().z, 12.0f, 0.5f);
  engine.RunFor(0.2f, 0.05f);
  EXPECT_NEAR(chest->transform()->localEulerAngles().z, 0.0f, 0.01f);
  EXPECT_FALSE(animator->IsPlaying());

  animator->SetTrigger("Open");
  // Just past Open's last key at 0.5, so Stand has taken over. It has no track for the lid, which
  // therefore stays at 80.
  engine.RunFor(0.55f, 0.05f);
  Transform* lid = chest->transform()->Find("Lid");
  EXPECT_NEAR(lid->localPosition().y, 80.0f, 0.01f);
  EXPECT_EQ(animator->currentClip(), "Stand");
  // Stand is now around 0.3 into its loop, on the way up to the 1.1 it reaches at 0.5, so the
  // scale must be above 1.
  engine.RunFor(0.25f, 0.05f);
  EXPECT_GT(chest->transform()->localScale().x, 1.0f);
  EXPECT_TRUE(animator->IsPlaying());
}

}  // namespace
