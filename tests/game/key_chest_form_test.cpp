// The key chest screen in a running game with its menus: chests pressed through the input
// route as a player presses them, the rewards of the chest logic drawn (lid, reward, coins,
// counter), the key row, the video for three more keys through the desktop host, and the
// ways out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "menu_forms_fixture.h"
#include "platform/desktop_host.h"
#include "progress/key_reward_controller.h"
#include "ui/form_names.h"
#include "ui/screens/gui_chest_item.h"
#include "ui/screens/gui_key_collector.h"
#include "ui/screens/key_reward_form.h"

namespace {

using ricochet::GUIChestItem;
using ricochet::KeyRewardForm;
using ricochet::UIComponent;
namespace UIFormName = ricochet::UIFormName;

// The chest tests call OpenChest and then act on the form it returns; the key counter test starts
// a level of its own instead and only shares the fields.
class KeyChestScreen : public testing_support::MenuFormsTest {
 protected:
  // The chest opened for a player holding three keys; `skinLeft`: a chest skin still to win.
  KeyRewardForm* OpenChest(bool skinLeft, ricochet::HostOptions host = {}) {
    ricochet::GameManager* manager = StartGame("", 720, 1280, host);
    ui = UIComponent::Install(*manager);
    game->Frame();
    player().SetKey(3);
    player().SetGold(1000);
    // An empty list of skins still to win leaves nothing to offer, so the best reward becomes
    // gold. It is emptied before the chest opens because the visit settles its offer from this
    // list.
    if (!skinLeft) player().remainSkinList.clear();
    closed = 0;
    // The callback counts how often the game flow is told that the chest was left. It captures the
    // fixture, and the count is zeroed just above so that a test can expect exactly 1.
    EXPECT_TRUE(manager->OpenKeyChest([this] { ++closed; }));
    game->Frame();
    return ui->GetUIForm<KeyRewardForm>(UIFormName::KeyRewardForm);
  }
  ricochet::KeyRewardController& rewards() { return *game->gameManager()->keyRewardController(); }
  // Inverts the deal: rewardIndexs() holds the reward index at each chest slot, so the position of
  // a reward is its slot. With reward 8 at position 2 the result is 2. Tests need this because the
  // deal is shuffled; a reward index outside 0 to 8 would give 9, one past the last chest.
  int SlotOf(int rewardIndex) {
    const auto& indexes = rewards().rewardIndexs();
    return static_cast<int>(std::find(indexes.begin(), indexes.end(), rewardIndex) - indexes.begin());
  }
  // Asks for activity in the hierarchy, so a widget that is itself active but sits under a hidden
  // parent counts as not shown. A null component counts as not shown too.
  static bool Shown(const engine::Component* c) { return c != nullptr && c->gameObject()->activeInHierarchy(); }
  static int KeysShown(const KeyRewardForm& form) {
    return static_cast<int>(std::count_if(form.keyImages.begin(), form.keyImages.end(), [](auto* k) { return Shown(k); }));
  }

  // The scale of the first coin in the air (coins are the form's last children).
  static float FirstCoinScale(const KeyRewardForm& form) {
    // Coins are told apart from the other children by carrying the same name as goldFlyOff, which
    // is itself skipped as it is not in flight. Inactive children are passed over, so a coin
    // already put away is not measured.
    engine::Transform* root = form.transform();
    for (int i = 0; i < root->childCount(); ++i) {
      engine::Transform* child = root->GetChild(i);
      if (child->gameObject() != form.goldFlyOff && child->gameObject()->name() == form.goldFlyOff->name() &&
          child->gameObject()->activeSelf()) {
        return child->localScale().x;
      }
    }
    // No coin in the air gives -1, which cannot be mistaken for the scale 0 of a coin still
    // waiting to grow.
    return -1.0f;
  }

  UIComponent* ui = nullptr;
  int closed = 0;
};

// Spends the three keys one chest at a time, then follows the form through the offer of the video,
// the delayed no-thanks button, presses that must change nothing, and leaving.
TEST_F(KeyChestScreen, ThreeKeysOpenThreeChestsThenTheVideoIsOfferedAndNoThanksFollows) {
  KeyRewardForm* form = OpenChest(true);
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->chestLists().size(), 9u);
  EXPECT_EQ(ui->OpenFormNames().front(), "KeyRewardForm");
  EXPECT_EQ(KeysShown(*form), 3);
  EXPECT_TRUE(Shown(form->skinIcon)) << "the skin on offer is the prize shown";
  EXPECT_FALSE(Shown(form->goldIcon));
  for (GUIChestItem* chest : form->chestLists()) {
    EXPECT_TRUE(chest->chestObj()->activeSelf());
    EXPECT_FALSE(chest->lidOpen());
  }
  for (engine::Button* b : {form->freeKeyADButton, form->noThanksButton, form->nextButton}) EXPECT_FALSE(Shown(b));

  for (int slot : {0, 4, 8}) {
    GUIChestItem* chest = form->chestLists()[static_cast<size_t>(slot)];
    // Taken before the press, since the lid's swing is measured against it. The difference is
    // compared without its sign, so the lid may turn either way.
    const engine::Vector3 lidBefore = chest->chestPart01()->localEulerAngles();
    Tap(chest);
    RunSeconds(0.7f);
    EXPECT_TRUE(chest->clicked());
    EXPECT_GT(std::abs(chest->chestPart01()->localEulerAngles().x - lidBefore.x), 60.0f) << "the lid swings open";
    RunSeconds(0.5f);
    EXPECT_TRUE(chest->rewardItem->activeSelf());
    EXPECT_NEAR(chest->rewardItem->transform()->localScale().x, 1.0f, 1e-3f) << "the reward has risen out";
  }
  EXPECT_EQ(player().key(), 0);
  EXPECT_EQ(rewards().chestOpenCount(), 3);
  EXPECT_EQ(KeysShown(*form), 0);
  EXPECT_NEAR(form->keys->alpha, 0.0f, 1e-3f) << "the key row has faded";
  EXPECT_TRUE(Shown(form->freeKeyADButton)) << "the video is offered as the last key goes";
  EXPECT_FALSE(Shown(form->nextButton));
  // No thanks three seconds after the last key (1.2 s of it gone above).
  RunSeconds(1.6f);
  // About 1.2 + 1.6 = 2.8 s after the last key, just short of the three seconds; the next 0.4 s
  // carries it to about 3.2 s. Changing the waits in the loop above shifts both checks.
  EXPECT_FALSE(Shown(form->noThanksButton));
  RunSeconds(0.4f);
  EXPECT_TRUE(Shown(form->noThanksButton));

  // Without keys a closed chest stays shut; an open one does nothing again.
  const int gold = player().gold();
  // Slot 1 is still closed but no key is left; slot 0 was opened in the loop. Both presses must
  // leave the open count at 3 and the gold as it was.
  Tap(form->chestLists()[1]);
  Tap(form->chestLists()[0]);
  EXPECT_FALSE(form->chestLists()[1]->clicked());
  EXPECT_EQ(rewards().chestOpenCount(), 3);
  EXPECT_EQ(player().gold(), gold);
  // The back key does nothing here.
  PressBack();
  EXPECT_EQ(ui->OpenFormNames().front(), "KeyRewardForm");
  EXPECT_EQ(closed, 0);

  // No thanks leaves: the game flow hears it, the chests are reset and put away.
  Tap(form->noThanksButton);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(ui->GetUIForm(UIFormName::KeyRewardForm), nullptr);
  // The form is no longer found by name, yet its chests are still read through the old pointer:
  // this check relies on closing to put the form away without destroying it.
  for (GUIChestItem* chest : form->chestLists()) {
    EXPECT_FALSE(chest->chestObj()->activeSelf());
    EXPECT_FALSE(chest->lidOpen());
  }
}

// Follows one payment along two paths: the player's gold changes with the press, while the label
// on screen keeps the old total until the coins arrive.
TEST_F(KeyChestScreen, AGoldChestSendsItsCoinsAndTheCounterReachesTheTotalAfterItsWait) {
  KeyRewardForm* form = OpenChest(false);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(Shown(form->goldIcon)) << "with no skin left the prize is gold";
  EXPECT_FALSE(Shown(form->skinIcon));
  const int slot = SlotOf(4);  // 100 gold
  // Pins the amount that the checks below are built on: the total of 1100, the 12 coins and the
  // label on the chest.
  ASSERT_EQ(rewards().goldRewardForBestGold()[4], 100);
  GUIChestItem* chest = form->chestLists()[static_cast<size_t>(slot)];
  Tap(chest);
  EXPECT_EQ(player().gold(), 1100) << "paid at once";
  EXPECT_EQ(form->goldLabel->text(), "1000") << "shown when the coins land";
  // 100 / 8 is 12.5, and the fraction is dropped.
  EXPECT_EQ(form->flyingCoins(), 12) << "one coin per 8 gold";
  EXPECT_EQ(chest->goldAmount->text(), "100");
  EXPECT_TRUE(Shown(chest->goldIcon));
  EXPECT_FALSE(Shown(chest->skinIcon));
  // The coins grow out of the chest from 1 s after the press and fly for 0.3 s after
  // growing for 0.3 s; the counter waits 1.6 s, by when the first coin lands.
  RunSeconds(0.95f);
  // The waits add up from the press: 0.95 s here, then 1.1 s with the coins growing, 1.5 s with
  // all of them still flying, 1.7 s with the counter changed and 2.2 s with the air empty. Each
  // check sits close to one side of a change, so altering one wait moves all the later ones.
  EXPECT_EQ(FirstCoinScale(*form), 0.0f) << "the coins wait for the chest to open";
  RunSeconds(0.15f);
  EXPECT_GT(FirstCoinScale(*form), 0.0f);
  RunSeconds(0.4f);
  EXPECT_EQ(form->flyingCoins(), 12);
  EXPECT_EQ(form->goldLabel->text(), "1000") << "the counter waits 1.6 s";
  RunSeconds(0.2f);
  // The first coin lands at 1 + 0.3 + 0.3 = 1.6 s. At 1.7 s others may still be flying, so only
  // fewer than 12 is asked for.
  EXPECT_LT(form->flyingCoins(), 12) << "the coins land in the counter";
  EXPECT_EQ(form->goldLabel->text(), "1100");
  EXPECT_FALSE(form->IsCountingCoins());
  RunSeconds(0.5f);
  EXPECT_EQ(form->flyingCoins(), 0);

  // The best chest is the largest gold.
  Tap(form->chestLists()[static_cast<size_t>(SlotOf(8))]);
  // 1100 + 500: with no skin to win, reward index 8 pays the largest gold of the table.
  EXPECT_EQ(player().gold(), 1600);
}

// With a skin on offer, reward index 8 gives the skin in place of gold: it is put on at once and
// the 1000 gold stays untouched.
TEST_F(KeyChestScreen, ASkinChestShowsTheSkinAndSendsNoCoins) {
  KeyRewardForm* form = OpenChest(true);
  ASSERT_NE(form, nullptr);
  // The offer is optional, so its presence is asserted before its id is read.
  ASSERT_TRUE(rewards().bestSkinReward());
  const int skin = rewards().bestSkinReward()->skin_id;
  GUIChestItem* chest = form->chestLists()[static_cast<size_t>(SlotOf(8))];
  Tap(chest);
  EXPECT_EQ(form->flyingCoins(), 0);
  EXPECT_FALSE(form->IsCountingCoins());
  EXPECT_TRUE(Shown(chest->skinIcon));
  EXPECT_FALSE(Shown(chest->goldIcon));
  // Only the common part of the texture name is checked, not which skin it belongs to; the id is
  // compared through useSkin below.
  EXPECT_NE(chest->skinIcon->texture.find("SkinIcon_"), std::string::npos);
  EXPECT_EQ(player().useSkin, skin);
  EXPECT_EQ(player().gold(), 1000);
}

// Goes through all nine chests in three rounds of three keys, with a video watched in full between
// the rounds and one broken off early. The Desktop host is needed because the videos are its
// cards.
TEST_F(KeyChestScreen, TheVideoBringsThreeMoreKeysAndAfterTheNinthChestOnlyNextRemains) {
  ricochet::HostOptions desktop;
  desktop.kind = ricochet::HostKind::Desktop;
  KeyRewardForm* form = OpenChest(false, desktop);
  ASSERT_NE(form, nullptr);
  ricochet::DesktopHost* host = ricochet::DesktopHost::Current();
  ASSERT_NE(host, nullptr);
  // Each call uses up the three keys held. Starting at 0, 3 and 6 the calls cover the nine slots
  // without touching one twice.
  auto openThree = [&](int first) {
    for (int slot = first; slot < first + 3; ++slot) Tap(form->chestLists()[static_cast<size_t>(slot)]);
  };
  openThree(0);
  ASSERT_TRUE(Shown(form->freeKeyADButton));
  ASSERT_TRUE(game->RunUntil([] { return ricochet::Platform::isVideoAdsReady(); }, 10 * 60));
  game->Frame();
  EXPECT_TRUE(form->freeKeyADButton->interactable()) << "the video is ready";
  EXPECT_FALSE(form->waitAD->activeSelf());

  // A video closed early brings nothing.
  Tap(form->freeKeyADButton);
  // The card is closed after one second, whereas the full viewing below is given 5.5 s. The key
  // count must still be 0, and the offer must remain so that the player can try again.
  ASSERT_NE(host->card(), nullptr);
  RunSeconds(1.0f);
  host->CloseCard();
  RunSeconds(0.5f);
  EXPECT_EQ(player().key(), 0);
  EXPECT_TRUE(Shown(form->freeKeyADButton));

  // Watched to its end: three keys, the row back, the offers gone.
  ASSERT_TRUE(game->RunUntil([] { return ricochet::Platform::isVideoAdsReady(); }, 10 * 60));
  // The closed video used up the ready one, so readiness is awaited again before this press.
  Tap(form->freeKeyADButton);
  RunSeconds(5.5f);
  EXPECT_EQ(host->card(), nullptr);
  EXPECT_EQ(player().key(), 3);
  EXPECT_EQ(KeysShown(*form), 3);
  EXPECT_NEAR(form->keys->alpha, 1.0f, 1e-3f);
  EXPECT_FALSE(Shown(form->freeKeyADButton));
  EXPECT_FALSE(Shown(form->noThanksButton));
  RunSeconds(3.0f);
  EXPECT_FALSE(Shown(form->noThanksButton)) << "the pending no-thanks was called off";

  openThree(3);
  EXPECT_EQ(rewards().chestOpenCount(), 6);
  ASSERT_TRUE(game->RunUntil([] { return ricochet::Platform::isVideoAdsReady(); }, 10 * 60));
  Tap(form->freeKeyADButton);
  RunSeconds(5.5f);
  openThree(6);
  EXPECT_EQ(rewards().chestOpenCount(), 9);
  // Comes to 2200. Each slot was opened once and no skin was on offer, so every entry of the gold
  // table is paid exactly once, whatever order the chests were dealt in.
  EXPECT_EQ(player().gold(), 1000 + 50 * 4 + 100 * 3 + 200 + 500) << "every reward of the visit paid once";
  EXPECT_TRUE(Shown(form->nextButton));
  EXPECT_FALSE(Shown(form->freeKeyADButton));
  RunSeconds(3.5f);
  // 3.5 s is past the delay of the no-thanks button, so its absence means that it was not
  // scheduled after the ninth chest, rather than that it is still to come.
  EXPECT_FALSE(Shown(form->noThanksButton));
  Tap(form->nextButton);
  EXPECT_EQ(closed, 1);
}

TEST_F(KeyChestScreen, TheLevelsKeyCounterShowsTheKeysHeldAndAPickedUpKeyFliesIntoTheNextSlot) {
  const std::string head = "@PShooterA;0_0_-400_0_0_0@MCameraA;0_950_-1050_4200_0_0@SGroundA;0_0_0_0_0_0_100_100_100";
  ricochet::GameManager* manager =
      StartGame("1_0" + head + "@EnemyKeyA;0_0_400_0_18000_0_100_100_100_1@EnemyA;0_0_700_0_18000_0_100_100_100_0\n");
  ui = UIComponent::Install(*manager);
  game->Frame();
  // Set before the level is entered, so the counter starts with one slot lit and the key picked up
  // belongs in the second.
  player().SetKey(1);
  ASSERT_TRUE(game->EnterLevel(ricochet::GAME_TYPE::CLASSIC, 1));
  RunSeconds(0.5f);
  auto* counter = dynamic_cast<ricochet::GUIKeyCollector*>(ui->KeyCounterWidget());
  ASSERT_NE(counter, nullptr);
  EXPECT_TRUE(counter->gameObject()->activeInHierarchy());
  // Reads each slot's own active flag, which does not depend on whether the counter around it is
  // visible.
  auto lit = [counter] {
    std::vector<bool> out;
    for (engine::Image* slot : counter->keyImgs) out.push_back(slot->gameObject()->activeSelf());
    return out;
  };
  EXPECT_EQ(lit(), (std::vector<bool>{true, false, false}));
  ShootAt(0.0f, 6.0f);
  // Stops as soon as the key takes off, while the slot must still be dark. If no key ever flies
  // the wait runs out and the next check reports it.
  game->RunUntil([counter] { return counter->flyingKeys() > 0; }, 60);
  EXPECT_EQ(counter->flyingKeys(), 1) << "the key model is in the air";
  EXPECT_EQ(lit(), (std::vector<bool>{true, false, false})) << "its slot lights when it lands";
  RunSeconds(0.6f);
  EXPECT_EQ(counter->flyingKeys(), 0);
  EXPECT_EQ(lit(), (std::vector<bool>{true, true, false}));
  RunSeconds(2.0f);
  // The shot also reaches the enemy behind the carrier, so the level is won and the key is
  // credited: 1 + 1 = 2.
  ASSERT_TRUE(manager->finishLevelFlag());
  EXPECT_FALSE(counter->gameObject()->activeInHierarchy()) << "the counter goes with the level";
  EXPECT_EQ(player().key(), 2);
}

}  // namespace
