/*
 * Builds a screen from a sample UI package under a test canvas and checks how its live elements
 * behave. The fixture loads the package and creates a new screen before each test, so page,
 * transition and list changes do not carry over. The tests then drive the screen through its
 * widget: controllers switch pages, transitions advance with simulated engine time, and lists move
 * items in and out of a pool. Copies made with Instantiate are changed separately to show that
 * they share no state with the original. The last test covers names and text that build nothing.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_list.h"
#include "engine/ui/ui_package.h"
#include "engine/ui/ui_widget.h"
#include "ui_canvas_fixture.h"

using namespace engine;
using namespace ui_test;

namespace {

class UiPackageTest : public UiCanvasTest {
 protected:
  // The base SetUp has to run first, since the screen is built under its canvas. A fatal assertion
  // here makes gtest skip the test body, so the tests can use package and screen without checking
  // them.
  void SetUp() override {
    UiCanvasTest::SetUp();
    package = UiPackage::Load("UI/Sample");
    ASSERT_NE(package, nullptr);
    GameObject* built = package->Create("SampleScreen", canvas->gameObject());
    ASSERT_NE(built, nullptr);
    screen = built->GetComponent<UiWidget>();
    ASSERT_NE(screen, nullptr);
  }
  // Takes a slash-separated path down from the screen's root, which reaches nested elements that
  // GetChild does not.
  Transform* Find(const char* path) { return screen->transform()->Find(path); }

  const UiPackage* package = nullptr;
  UiWidget* screen = nullptr;
};

TEST_F(UiPackageTest, ControllerPagesSwitchLooksTextsAndVisibility) {
  ASSERT_NE(screen->GetChild("Panel"), nullptr);
  EXPECT_EQ(screen->GetChild("PlayBtn"), nullptr);  // children by name are direct children
  UiController* c1 = screen->GetController("c1");
  ASSERT_NE(c1, nullptr);
  int changes = 0;
  c1->onChanged.Add([&changes](int) { ++changes; });
  auto* play = Find("Panel/PlayBtn")->gameObject()->GetComponent<Image>();
  auto* title = screen->GetChild<Text>("Title");
  GameObject* lock = Find("Panel/LockIcon")->gameObject();
  struct Page {
    int index;
    const char* sprite;
    const char* title;
    bool locked;
  };
  // Page 1 comes first, so returning to page 0 shows that the unlocked look is restored. The two
  // real switches give the two changes counted below.
  for (Page p : {Page{1, "ButtonGrey", "LOCKED", true}, Page{0, "ButtonGreen", "RICOCHET", false}}) {
    c1->SetSelectedIndex(p.index);
    EXPECT_EQ(c1->selectedIndex(), p.index);
    EXPECT_EQ(play->sprite, p.sprite);
    EXPECT_EQ(title->text(), p.title);
    EXPECT_EQ(lock->activeSelf(), p.locked);
  }
  EXPECT_EQ(changes, 2);
  c1->SetSelectedIndex(2);  // no such page: nothing changes
  EXPECT_EQ(c1->selectedIndex(), 0);
  c1->SetSelectedPage("locked");
  EXPECT_EQ(c1->selectedIndex(), 1);

  // A copy has its own controller, working on the copy's elements.
  GameObject* copy = Instantiate(screen->gameObject(), canvas->gameObject());
  auto* copyWidget = copy->GetComponent<UiWidget>();
  // The copy starts on the page the original had when it was copied, not on the first one.
  EXPECT_EQ(copyWidget->GetController("c1")->selectedIndex(), 1);
  copyWidget->GetController("c1")->SetSelectedIndex(0);
  EXPECT_EQ(copy->transform()->Find("Title")->gameObject()->GetComponent<Text>()->text(), "RICOCHET");
  EXPECT_EQ(title->text(), "LOCKED");
}

TEST_F(UiPackageTest, TransitionCompletesOnceAfterItsLastKey) {
  Transform* panel = Find("Panel");
  int done = 0;
  ASSERT_TRUE(screen->PlayTransition("ShowAction", [&done] { ++done; }));
  EXPECT_NEAR(panel->localScale().x, 0.5f, 1e-5f);  // the first key at once
  engine.RunFor(0.25f, 0.05f);
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(screen->IsPlaying("ShowAction"));
  engine.RunFor(0.1f, 0.05f);  // past the last key at 0.3 s
  EXPECT_EQ(done, 1);
  // Compared exactly, unlike the first key: the transition has to land on its end value and not
  // just close to it.
  EXPECT_EQ(panel->localScale().x, 1.0f);
  EXPECT_FALSE(screen->IsPlaying("ShowAction"));
  engine.RunFor(1.0f, 0.05f);
  EXPECT_EQ(done, 1);

  // Played twice over it ends after both rounds; a replay drops the earlier callback.
  int first = 0, second = 0;
  screen->PlayTransition("ShowAction", [&first] { ++first; });
  engine.RunFor(0.1f, 0.05f);
  // Two rounds of 0.3 s end at 0.6 s: after 0.5 s the callback is still due, after 0.65 s it has
  // run. The first play was replaced 0.1 s in, so its callback stays at zero.
  screen->PlayTransition("ShowAction", [&second] { ++second; }, 2);
  engine.RunFor(0.5f, 0.05f);
  EXPECT_EQ(second, 0);
  engine.RunFor(0.15f, 0.05f);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // A callback may start the next transition at once.
  int chained = 0;
  // The 0.7 s that follow have to cover t0 and the whole 0.3 s of ShowAction started from its
  // callback.
  screen->PlayTransition("t0", [&] { screen->PlayTransition("ShowAction", [&chained] { ++chained; }); });
  engine.RunFor(0.7f, 0.05f);
  EXPECT_EQ(chained, 1);
  EXPECT_FALSE(screen->PlayTransition("NoSuchAction"));
}

TEST_F(UiPackageTest, ListsTakeItemsFromTheirPoolFirst) {
  auto* bullets = screen->GetChild<UiList>("BulletList");
  ASSERT_NE(bullets, nullptr);
  bullets->SetNumItems(5);
  ASSERT_EQ(bullets->numItems(), 5);
  for (int i = 0; i < 5; ++i) {
    auto* icon = bullets->GetChildAt(i)->GetComponent<UiWidget>();
    ASSERT_NE(icon, nullptr);
    // Items 0 to 2 get page 0, items 3 and 4 page 2, which is why the item at index 4 shows the
    // extra bullet.
    icon->GetController("c1")->SetSelectedIndex(i < 3 ? 0 : 2);
  }
  EXPECT_EQ(bullets->GetChildAt(4)->transform()->Find("Icon")->gameObject()->GetComponent<Image>()->sprite, "BulletExtra");
  GameObject* third = bullets->GetChildAt(2);
  bullets->SetNumItems(2);
  EXPECT_EQ(bullets->pooledCount(), 3);
  EXPECT_FALSE(third->activeSelf());
  // Going from 2 to 4 takes two of the three pooled items and leaves one. Pooled items stay
  // children of the list, inactive, so the child count remains 4 + 1 = 5.
  bullets->SetNumItems(4);
  EXPECT_EQ(bullets->pooledCount(), 1);
  EXPECT_EQ(bullets->transform()->childCount(), 5);  // nothing new was built
  EXPECT_TRUE(third->activeSelf());
  // A copy of the screen has its own list, holding the copies of the items and pool.
  GameObject* copy = Instantiate(screen->gameObject(), canvas->gameObject());
  auto* copied = copy->GetComponent<UiWidget>()->GetChild<UiList>("BulletList");
  ASSERT_EQ(copied->numItems(), 4);
  EXPECT_EQ(copied->GetChildAt(2)->transform()->parent(), copied->transform());
  EXPECT_EQ(copied->pooledCount(), 1);
  // The fifth item comes from the copy's own pool, so its child count stays at 5 and the original
  // still has 4 items.
  copied->SetNumItems(5);
  EXPECT_EQ(copied->transform()->childCount(), 5);
  EXPECT_EQ(bullets->numItems(), 4);
  // Laid out in a row from the left, 40 wide with 8 between.
  canvas->UpdateLayout();
  const float x0 = CanvasRectOf(bullets->GetChildAt(0)->GetComponent<RectTransform>()).min.x;
  const float x3 = CanvasRectOf(bullets->GetChildAt(3)->GetComponent<RectTransform>()).min.x;
  // Three steps of 40 + 8 = 48 units put the fourth item 144 to the right of the first.
  EXPECT_NEAR(x3 - x0, 3 * 48, 0.01f);
}

TEST_F(UiPackageTest, MissingPackagesAndComponentsBuildNothing) {
  EXPECT_EQ(package->Create("NoSuchComponent"), nullptr);
  EXPECT_EQ(UiPackage::Load("UI/NoSuchPackage"), nullptr);
  EXPECT_EQ(UiPackage::Load("../etc/passwd"), nullptr);
  // Broken text, a number past what a double holds among it, builds nothing.
  for (const char* text : {R"({"components": {"A": {"name": "A", "position": [1e400, 0, 0]}}})", R"({"components": )"}) {
    // A new capture for each text, so the message logged for the first cannot satisfy the check
    // for the second.
    LogCapture log;
    EXPECT_EQ(UiPackage::Parse(text, "UI/Broken"), nullptr) << text;
    EXPECT_TRUE(log.Contains("UI/Broken")) << text;
  }
  EXPECT_TRUE(package->Has("ListRow"));
  // References inside a component point into the copy just built.
  auto* scroll = Find("Panel/ScrollView")->gameObject()->GetComponent<ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  // Compares pointers: a reference still aimed at the package's template or at another copy would
  // fail here.
  EXPECT_EQ(scroll->content, Find("Panel/ScrollView/Viewport/Content")->gameObject()->GetComponent<RectTransform>());
}

}  // namespace
