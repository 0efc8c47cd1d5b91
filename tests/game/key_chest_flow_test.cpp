// The key chest in the finish flow of a running game: a won level that brought the third
// key opens the chest before the finish screen, which shows once the chest is left; any
// other end of a level goes to the finish screen at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/ui/button.h"
#include "menu_forms_fixture.h"
#include "progress/key_reward_controller.h"
#include "ui/form_names.h"
#include "ui/screens/finish_view.h"
#include "ui/screens/gui_chest_item.h"
#include "ui/screens/key_reward_form.h"
#include "ui/ui_manger.h"

namespace {

using namespace ricochet;

const std::string kHead = "@PShooterA;0_0_-400_0_0_0@MCameraA;0_950_-1050_4200_0_0@SGroundA;0_0_0_0_0_0_100_100_100";
// CLASSIC 1: a key carrier and an enemy in one line; CLASSIC 2: a plain enemy there;
// CLASSIC 3: a key carrier with a hostage behind it.
std::string Levels() {
  return "1_0" + kHead + "@EnemyKeyA;0_0_400_0_18000_0_100_100_100_1@EnemyA;0_0_700_0_18000_0_100_100_100_0\n" +
         "2_0" + kHead + "@EnemyA;0_0_400_0_18000_0_100_100_100_0\n" +
         "3_0" + kHead + "@EnemyKeyA;0_0_400_0_18000_0_100_100_100_1@EHostageA;0_0_700_0_18000_0_100_100_100_0\n";
}

class KeyChestFlow : public testing_support::MenuFormsTest {
 protected:
  // A fresh player holding `keys`, in CLASSIC `level`, which one shot decides.
  void PlayOneShot(int keys, int level) {
    game.reset();
    std::filesystem::remove_all(dir.Path() / "save");
    manager = StartGame(Levels());
    ASSERT_NE(manager, nullptr);
    ui = UIComponent::Install(*manager);
    game->Frame();
    ASSERT_TRUE(game->RunUntil([] { return UIManger::Instance() != nullptr; }, 60));
    player().SetKey(keys);
    ASSERT_TRUE(game->EnterLevel(GAME_TYPE::CLASSIC, level));
    Settle();
    RunSeconds(0.5f);
    ShootAt(0.0f, 6.0f);
    RunSeconds(3.0f);
    ASSERT_TRUE(manager->finishLevelFlag());
  }
  KeyRewardForm* chest() const { return ui->GetUIForm<KeyRewardForm>(UIFormName::KeyRewardForm); }
  FinishView* finish() const { return UIManger::Instance()->finishView; }

  GameManager* manager = nullptr;
  UIComponent* ui = nullptr;
};

TEST_F(KeyChestFlow, TheChestComesBeforeTheFinishScreenOnlyWhenThisWinBroughtTheThirdKey) {
  struct Case {
    const char* name;
    int keys;
    int level;
    bool chest;
  };
  const Case cases[] = {
      {"the third key picked up in a won level", 2, 1, true},
      {"three keys held, none picked up here", 3, 2, false},
      {"a key picked up, two held, the level lost", 2, 3, false},
      {"a key picked up, one held", 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayOneShot(c.keys, c.level);
    EXPECT_EQ(chest() != nullptr, c.chest);
    EXPECT_EQ(finish()->IsShowing(), !c.chest);
    if (!c.chest) continue;
    EXPECT_EQ(player().key(), 3);
    // The back key does nothing here: the chest stays, the level stays decided.
    PressBack();
    Settle();
    EXPECT_NE(chest(), nullptr);
    EXPECT_EQ(manager->curState(), GAME_STATE::GAME);
    // Three keys open three chests; then no thanks leads on to the finish screen.
    for (int slot : {0, 1, 2}) Tap(chest()->chestLists()[static_cast<size_t>(slot)]);
    EXPECT_EQ(manager->keyRewardController()->chestOpenCount(), 3);
    EXPECT_EQ(player().key(), 0);
    EXPECT_FALSE(finish()->IsShowing()) << "the finish screen waits for the chest";
    RunSeconds(3.2f);
    KeyRewardForm* form = chest();
    ASSERT_NE(form, nullptr);
    Tap(form->noThanksButton);
    EXPECT_EQ(chest(), nullptr);
    RunSeconds(0.5f);
    EXPECT_TRUE(finish()->IsShowing());
    EXPECT_NE(finish()->stage(), FinishView::kLoseStage) << "it shows the won level";
  }
}

}  // namespace
