// Script taps and the back key reach screens through the same input route as a finger,
// and a run reports which screens show.
#include "game/screen_targets.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game_flow_fixture.h"
#include "game/play_script.h"

namespace {

using ricochet::GAME_TYPE;
using ricochet::HeadlessPlay;
using ricochet::PlayScript;
using ricochet::ScreenTargets;

// Adds a small screen to the started game whose button and back listener only count, so clicks and
// backs tell a test which input arrived. BuildProbe registers with ScreenTargets::Current(), and
// the tests that use it call StartGame first.
class ScreenTargetsTest : public testing_support::GameFlowTest {
 protected:
  // A screen "Probe" with a panel holding a button "Ok" (field okBtn) on a canvas of its own.
  void BuildProbe() {
    engine::GameObject* root = engine::GameObject::Create("Probe");
    root->AddComponent<engine::RectTransform>();
    canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 500;  // over the in-game pages
    engine::GameObject* panel = Element("Panel", root, {0.0f, 300.0f}, {400.0f, 300.0f});
    engine::GameObject* ok = Element("Ok", panel, {0.0f, 0.0f}, {200.0f, 120.0f});
    ok->AddComponent<engine::Image>();
    okButton = ok->AddComponent<engine::Button>();
    okButton->onClick.Add([this] { ++clicks; });
    canvas->AddBackListener([this] {
      ++backs;
      return true;
    });
    ScreenTargets* targets = ScreenTargets::Current();
    // The root serves path targets such as Probe/Panel/Ok, which walk down by object name. The
    // field registered next serves targets such as Probe.okBtn, which need no knowledge of the
    // hierarchy.
    targets->Register("Probe", root);
    targets->RegisterField("Probe", "okBtn", ok);
  }

  static engine::GameObject* Element(const char* name, engine::GameObject* parent, engine::Vector2 at, engine::Vector2 size) {
    engine::GameObject* o = engine::GameObject::Create(name);
    // The parent comes first, because the anchored position set below is measured against the
    // parent's rectangle.
    o->transform()->SetParent(parent->transform(), false);
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(at);
    return o;
  }

  std::optional<ricochet::PlayResult> Play(const char* text, std::string& error) {
    // A script that does not parse fails the test at once. The errors the cases below expect are
    // therefore ones found while the script runs, such as a target that is not there.
    std::optional<PlayScript> script = PlayScript::Parse(text, "probe.txt", error);
    EXPECT_TRUE(script) << error;
    return HeadlessPlay::Run(*game, GAME_TYPE::CLASSIC, 1, *script, error, 600);
  }

  engine::Canvas* canvas = nullptr;
  engine::Button* okButton = nullptr;
  int clicks = 0;
  int backs = 0;
};

TEST_F(ScreenTargetsTest, TapsByFieldAndByPathPressTheButtonAndEscapeIsTheBackKey) {
  StartGame();
  BuildProbe();
  std::string error;
  // Both taps aim at the same button, once by field and once by path, which makes two clicks; the
  // escape key adds the one back.
  std::optional<ricochet::PlayResult> result = Play("tap Probe.okBtn; wait 0.1; tap Probe/Panel/Ok; key escape", error);
  ASSERT_TRUE(result) << error;
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(backs, 1);
}

TEST_F(ScreenTargetsTest, AMissingOrHiddenTargetIsAScriptErrorNamingIt) {
  StartGame();
  BuildProbe();
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"wait 0.1\ntap Nowhere.okBtn", "script line 2: tap Nowhere.okBtn: no screen \"Nowhere\""},
      {"tap Probe.cancelBtn", "script line 1: tap Probe.cancelBtn: no element \"Probe.cancelBtn\""},
      {"tap Probe/Panel/Cancel", "script line 1: tap Probe/Panel/Cancel: no element"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Play(c.script, error)) << c.script;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test and the message may go on after the expected text.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.script << " gave: " << error;
  }
  // The button is still registered but no longer active, so the message has to say hidden and not
  // missing. Here the whole text is compared.
  okButton->gameObject()->SetActive(false);
  std::string error;
  EXPECT_FALSE(Play("tap Probe.okBtn", error));
  EXPECT_EQ(error, "script line 1: tap Probe.okBtn: the target \"Probe.okBtn\" is hidden");
  // Covers all the scripts of this test: none of the failed taps may have reached the button.
  EXPECT_EQ(clicks, 0);
}

TEST_F(ScreenTargetsTest, TheResultNamesTheTopScreenAndEveryShownOne) {
  // BuildProbe is not called here, so the screens reported are the game's own.
  StartGame();
  std::string error;
  std::optional<ricochet::PlayResult> result = Play("wait 0.1", error);
  ASSERT_TRUE(result) << error;
  // A level shows: the top page, here a new player's tutorial card over the HUD.
  EXPECT_EQ(result->screen, "TutorialView");
  // In play the top page stands last in this list, while the menu forms further down are listed
  // with the newest first.
  EXPECT_EQ(result->shown, (std::vector<std::string>{"GameView", "TutorialView"}));
  const std::string json = result->ToJson();
  EXPECT_NE(json.find("\"screen\":\"TutorialView\",\"shown\":[\"GameView\",\"TutorialView\"]"), std::string::npos) << json;
  ScreenTargets* targets = ScreenTargets::Current();
  std::vector<std::string> pages;
  std::vector<std::string> forms;
  // Both callbacks capture the local lists by reference, so filling pages and forms afterwards
  // changes what Top and Shown see.
  targets->pageStack = [&] { return pages; };
  targets->openForms = [&] { return forms; };
  // In the menus the newest form is on top; the page stack still comes first.
  pages = {"MoreCoins"};
  forms = {"SkinForm", "MainMenuForm"};
  // With both lists filled the argument decides: false gives the newest form, true gives the page.
  // Shown takes no argument and joins the two, pages first.
  EXPECT_EQ(targets->Top(false), "SkinForm");
  EXPECT_EQ(targets->Top(true), "MoreCoins");
  EXPECT_EQ(targets->Shown(), (std::vector<std::string>{"MoreCoins", "SkinForm", "MainMenuForm"}));
}

}  // namespace
