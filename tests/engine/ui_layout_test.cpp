#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/ui_layout_group.h"
#include "ui_test_scene.h"

using namespace engine;
using namespace ui_test;

namespace {

void ExpectRect(const UiRect& got, const UiRect& want, const std::string& what) {
  EXPECT_NEAR(got.min.x, want.min.x, 0.01f) << what;
  EXPECT_NEAR(got.min.y, want.min.y, 0.01f) << what;
  EXPECT_NEAR(got.max.x, want.max.x, 0.01f) << what;
  EXPECT_NEAR(got.max.y, want.max.y, 0.01f) << what;
}

// Nested rectangles under one canvas at two window sizes: the design width is matched,
// so a taller phone gets a taller canvas and everything anchored to the top moves up
// while the centred and bottom-anchored parts stay where they were.
TEST(UiLayoutTest, NestedRectanglesFollowTheirAnchorsAtTwoWindowSizes) {
  struct Screen_ {
    int w, h;
    float scale;
    Vector2 canvas;
  };
  for (Screen_ s : {Screen_{720, 1280, 1.0f, {720, 1280}}, Screen_{1080, 2400, 1.5f, {720, 1600}}}) {
    Engine engine;
    Screen::Set(s.w, s.h, 320);
    Canvas* canvas = MakeCanvas("Canvas");
    const float H = s.canvas.y;
    EXPECT_NEAR(canvas->scaleFactor(), s.scale, 1e-4f);
    EXPECT_NEAR(canvas->size().x, s.canvas.x, 0.01f);
    EXPECT_NEAR(canvas->size().y, s.canvas.y, 0.01f);

    RectTransform* centred = MakeElement("Centred", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}});
    RectTransform* topBar = MakeElement("TopBar", canvas, {{0, 1}, {1, 1}, {0.5f, 1}, {-40, 200}, {0, -20}});
    RectTransform* leftHalf = MakeElement("LeftHalf", topBar, {{0, 0}, {0.5f, 1}, {0, 0}, {-20, -20}, {10, 10}});
    RectTransform* icon = MakeElement("Icon", leftHalf, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}});
    icon->transform()->SetLocalScale({0.5f, 0.5f, 1});
    RectTransform* corner = MakeElement("Corner", canvas, {{1, 0}, {1, 0}, {1, 0}, {120, 80}, {-10, 10}});
    RectTransform* turned = MakeElement("Turned", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, -300}});
    turned->transform()->SetLocalEulerAngles({0, 0, 90});

    struct Case {
      RectTransform* element;
      UiRect canvasRect;
    };
    const float barBottom = H - 220;
    const Case cases[] = {
        {centred, {{260, H / 2 - 50}, {460, H / 2 + 50}}},
        {topBar, {{20, barBottom}, {700, H - 20}}},
        {leftHalf, {{30, barBottom + 10}, {350, barBottom + 190}}},
        {icon, {{165, barBottom + 75}, {215, barBottom + 125}}},
        {corner, {{590, 10}, {710, 90}}},
        {turned, {{310, H / 2 - 400}, {410, H / 2 - 200}}},  // a quarter turn swaps width and height
    };
    for (const Case& c : cases) {
      const std::string what = c.element->gameObject()->name() + " at " + std::to_string(s.w) + "x" + std::to_string(s.h);
      ExpectRect(CanvasRectOf(c.element), c.canvasRect, what);
      // The UI camera maps the element's centre to the screen and back.
      const Vector2 local = c.element->rect().center();
      const Vector2 screen = *c.element->LocalToScreen(local);
      EXPECT_NEAR(screen.x, c.canvasRect.center().x * s.scale, 0.05f) << what;
      EXPECT_NEAR(screen.y, c.canvasRect.center().y * s.scale, 0.05f) << what;
      const Vector2 back = *c.element->ScreenToLocal(screen);
      EXPECT_NEAR(glm::length(back - local), 0.0f, 0.01f) << what;
    }
    // The sizes the screens read off rectangles.
    EXPECT_NEAR(leftHalf->rect().width(), 320, 0.01f);
    EXPECT_NEAR(leftHalf->rect().height(), 180, 0.01f);
    leftHalf->SetSize({100, 50});
    EXPECT_NEAR(leftHalf->rect().width(), 100, 0.01f);
    EXPECT_NEAR(leftHalf->rect().height(), 50, 0.01f);
  }
}

TEST(UiLayoutTest, CanvasScalerMatchesWidthHeightOrBetween) {
  Engine engine;
  Screen::Set(1080, 2400, 320);
  struct Case {
    float match;
    float scale;
  };
  for (Case c : {Case{0.0f, 1.5f}, Case{1.0f, 1.875f}, Case{0.5f, std::sqrt(1.5f * 1.875f)}}) {
    Canvas* canvas = MakeCanvas("Canvas", 0, c.match);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.match;
    EXPECT_NEAR(canvas->size().y * c.scale, 2400.0f, 0.05f);
  }
}

TEST(UiLayoutTest, SafeAreaKeepsContentClearOfTheNotch) {
  Engine engine;
  Screen::Set(1080, 2400, 320);
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* safe = MakeElement("Safe", canvas, {});
  safe->gameObject()->AddComponent<SafeArea>();
  RectTransform* header = MakeElement("Header", safe, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 100}, {0, 0}});
  Canvas::SetSafeArea({{0, 60}, {1080, 2280}});  // 120 px notch at the top, 60 px bar at the bottom
  canvas->UpdateLayout();
  ExpectRect(CanvasRectOf(safe), {{0, 40}, {720, 1520}}, "safe area in canvas units");
  ExpectRect(CanvasRectOf(header), {{0, 1420}, {720, 1520}}, "header under the notch");
  Canvas::ClearSafeArea();
  canvas->UpdateLayout();
  ExpectRect(CanvasRectOf(header), {{0, 1500}, {720, 1600}}, "header without a notch");
}

// A layout group that writes its name down when it arranges, and may run a change of
// the tree from inside its arrange, once.
class LoggingGroup final : public Component, public UiLayoutGroup {
 public:
  void ArrangeChildren(RectTransform&) override {
    log->push_back(gameObject()->name());
    if (auto change = std::exchange(onNextArrange, nullptr)) change();
  }
  std::vector<std::string>* log = nullptr;
  std::function<void()> onNextArrange;
};

// The pass keeps the groups it found while no tree changes; a group that changes the tree
// while it arranges, and changes between frames, are followed as the whole walk follows
// them: from the top down, parents before children, siblings in order.
TEST(UiLayoutTest, LayoutGroupsArrangeInTreeOrderWhileTheTreesChange) {
  Engine engine;
  Screen::Set(720, 1280, 320);
  Canvas* canvas = MakeCanvas("Canvas");
  std::vector<std::string> log;
  auto element = [&](const char* name, Component* parent) {
    RectTransform* rt = MakeElement(name, parent, {});
    rt->gameObject()->AddComponent<LoggingGroup>()->log = &log;
    return rt;
  };
  RectTransform* a = element("a", canvas);
  RectTransform* a1 = element("a1", a);
  RectTransform* a2 = element("a2", a);
  RectTransform* b = element("b", canvas);
  RectTransform* c = element("c", canvas);
  element("c1", c);
  RectTransform* d = element("d", canvas);
  a2->gameObject()->SetActive(false);
  c->gameObject()->SetActive(false);
  auto groupOf = [](RectTransform* rt) { return rt->gameObject()->GetComponent<LoggingGroup>(); };

  struct Case {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {"as built", [] {}, {"a", "a1", "b", "d"}},
      {"nothing changed", [] {}, {"a", "a1", "b", "d"}},
      {"a group switches on a later sibling of its own",
       [&] { groupOf(a1)->onNextArrange = [&] { c->gameObject()->SetActive(true); }; },
       {"a", "a1", "b", "c", "c1", "d"}},
      {"a group switches on a child of its element",
       [&] { groupOf(a)->onNextArrange = [&] { a2->gameObject()->SetActive(true); }; },
       {"a", "a1", "a2", "b", "c", "c1", "d"}},
      {"a group switches off an element still to come",
       [&] { groupOf(a2)->onNextArrange = [&] { c->gameObject()->SetActive(false); }; },
       {"a", "a1", "a2", "b", "d"}},
      {"unchanged after those", [] {}, {"a", "a1", "a2", "b", "d"}},
      {"switched off between frames", [&] { b->gameObject()->SetActive(false); }, {"a", "a1", "a2", "d"}},
      {"moved under another element", [&] { d->transform()->SetParent(a1->transform(), false); }, {"a", "a1", "d", "a2"}},
      {"moved to the front", [&] { a2->transform()->SetAsFirstSibling(); }, {"a", "a2", "a1", "d"}},
      {"a group switched off", [&] { groupOf(a1)->SetEnabled(false); }, {"a", "a2", "d"}},
      {"switched on again, and a second group on one element",
       [&] {
         b->gameObject()->SetActive(true);
         a2->gameObject()->AddComponent<LoggingGroup>()->log = &log;
       },
       {"a", "a2", "a2", "d", "b"}},
  };
  for (const Case& k : cases) {
    k.change();
    log.clear();
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(log, k.order) << k.what;
  }
}

// Whether a canvas is a root (drawn and touched on its own) follows the trees.
TEST(UiLayoutTest, ACanvasUnderAnotherIsNoRoot) {
  Engine engine;
  Screen::Set(720, 1280, 320);
  Canvas* outer = MakeCanvas("Outer");
  Canvas* inner = MakeCanvas("Inner");
  std::vector<Canvas*> roots;
  EXPECT_TRUE(inner->isRootCanvas());
  inner->transform()->SetParent(outer->transform(), false);
  EXPECT_FALSE(inner->isRootCanvas());
  Canvas::RootCanvasesTopFirst(roots);
  EXPECT_EQ(roots, std::vector<Canvas*>{outer});
  inner->transform()->SetParent(nullptr, false);
  EXPECT_TRUE(inner->isRootCanvas());
  // A canvas that comes onto an object above it, and goes again.
  GameObject* holder = GameObject::Create("Holder");
  inner->transform()->SetParent(holder->transform(), false);
  EXPECT_TRUE(inner->isRootCanvas());
  auto* added = holder->AddComponent<Canvas>();
  EXPECT_FALSE(inner->isRootCanvas());
  World::Current().DestroyImmediate(added);
  EXPECT_TRUE(inner->isRootCanvas());
}

}  // namespace
