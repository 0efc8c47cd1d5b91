// The skin shop played through the menus as a player plays it: buying with gold, the
// daily-bonus and locked-gun refusals, the grid's rows and its opening scroll, the gun tab,
// the free-gold video through the desktop host, and a bought skin worn in the next level
// and still owned after a restart.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "app/progress_command.h"
#include "audio/sound_manager.h"
#include "config/config_item.h"
#include "config/data_manager.h"
#include "engine/core/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "menu_forms_fixture.h"
#include "platform/desktop_host.h"
#include "shooting/player_ctl.h"
#include "ui/screens/gui_gun_skin_button.h"
#include "ui/screens/gui_skin_button.h"
#include "ui/screens/main_menu_form.h"
#include "ui/screens/more_coins_view.h"
#include "ui/screens/skin_display_info.h"
#include "ui/screens/skin_form.h"
#include "ui/ui_manger.h"
#include "visuals/banner_bg_adaptor.h"

namespace {

using namespace ricochet;

class SkinShop : public testing_support::MenuFormsTest {
 protected:
  // The shop opened from the main menu's skin button, its slide finished.
  SkinForm* OpenShop(UIComponent* ui) {
    auto* menu = ui->GetUIForm<MainMenuForm>(UIFormName::MainMenuForm);
    if (menu == nullptr) {
      // A later launch opens on the daily bonus: the player leaves it for the main menu.
      ui->CloseAllLoadedUIForms({}, true);
      menu = dynamic_cast<MainMenuForm*>(ui->OpenUIForm(UIFormName::MainMenuForm));
    }
    // A function that returns a value cannot use ASSERT_NE, so the failure is recorded here and
    // the null is passed to the caller, which asserts on it.
    EXPECT_NE(menu, nullptr);
    if (menu == nullptr) return nullptr;
    // The page's opening slide has to end before the tap, or the button would not yet be at its
    // final place.
    RunSeconds(0.8f);
    Tap(menu->skinBtn);
    RunSeconds(0.8f);
    return ui->GetUIForm<SkinForm>(UIFormName::SkinForm);
  }

  // A finger scrolls the grid to the item's row, then taps it.
  template <typename Item>
  void TapInGrid(SkinForm* shop, Item* item, int index) {
    // Left-over scrolling would move the grid away again after the offset is set.
    shop->scrollRect->StopMovement();
    // Whole-number division gives the row: with three columns, index 7 lies in row 2, counted from
    // 0.
    shop->scrollRect->SetOffset(static_cast<float>(index / SkinForm::kColumns) * SkinForm::kRowPitch);
    // A frame lets the grid take its new position before the tap looks up where the item is.
    game->Frame();
    Tap(item);
  }

  // The gold toast's text while it shows; "" when it does not.
  static std::string Toast() {
    UIManger* pages = UIManger::Instance();
    if (pages == nullptr || pages->moreCoinsView == nullptr || !pages->moreCoinsView->IsShowing()) return "";
    return std::string(pages->moreCoinsView->titleLabel()->text());
  }

  static bool SoundPlaying(int id) {
    for (const auto& channel : SoundManager::Instance()->sfxChannels())
      if (channel.m_audioID == id) return true;
    return false;
  }
};

TEST_F(SkinShop, GoldBuysASkinOnlyWhenItCoversThePriceAndAnOwnedSkinClosesTheToast) {
  struct Case {
    int gold;
    bool bought;
  };
  // The two amounts sit on either side of the condition: 500 is exactly the price and must be
  // enough, 499 is one short.
  for (const Case c : {Case{500, true}, Case{499, false}}) {
    SCOPED_TRACE(c.gold);
    game.reset();
    std::filesystem::remove_all(dir.Path() / "save");  // a new player each time
    UIComponent* ui = StartMenus();
    ASSERT_NE(ui, nullptr);
    const int skin = 2;
    ASSERT_EQ(game->gameManager()->settings().skinValueList[skin], 500);
    // Set before the shop opens, so the label checked below shows this amount from the start.
    player().SetGold(c.gold);
    SkinForm* shop = OpenShop(ui);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->goldLabel->text(), std::to_string(c.gold));
    GUISkinButton* button = shop->itemRoleSkinList.at(skin);
    EXPECT_TRUE(button->priceSign->activeSelf());
    EXPECT_EQ(button->goldLabel->text(), "500");

    TapInGrid(shop, button, skin);
    EXPECT_EQ(shop->curId, skin) << "the preview shows the skin, bought or not";
    EXPECT_EQ(player().skinData[skin], c.bought);
    EXPECT_EQ(player().useSkin, c.bought ? skin : 0);
    // A purchase takes the whole price, 500 - 500 = 0; a refusal leaves the 499 untouched.
    EXPECT_EQ(player().gold(), c.bought ? 0 : 499);
    EXPECT_EQ(shop->goldLabel->text(), c.bought ? "0" : "499");
    EXPECT_EQ(button->usedSign->activeSelf(), c.bought);
    EXPECT_EQ(SoundPlaying(203), c.bought) << "the purchase sound";
    EXPECT_EQ(Toast(), c.bought ? "" : "We need more gold coins!");
    // The rest needs the toast of a refused purchase on screen, which the bought case does not
    // have.
    if (c.bought) continue;

    // Skin 0 is owned (and in use): pressing it closes the toast.
    TapInGrid(shop, shop->itemRoleSkinList.at(0), 0);
    EXPECT_EQ(Toast(), "");
    EXPECT_EQ(shop->curId, 0);
  }
}

TEST_F(SkinShop, ADailyBonusSkinShowsItsDayAndIsOnlyPreviewed) {
  UIComponent* ui = StartMenus();
  ASSERT_NE(ui, nullptr);
  const ConfigItemData& settings = game->gameManager()->settings();
  ASSERT_FALSE(settings.skinDailyLockIdList.empty());
  const int daily = settings.skinDailyLockIdList[0];
  // Far more than any price asked in these tests, so a skin that stays unowned was not refused for
  // lack of gold.
  player().SetGold(100000);
  SkinForm* shop = OpenShop(ui);
  ASSERT_NE(shop, nullptr);
  GUISkinButton* button = shop->itemRoleSkinList.at(static_cast<size_t>(daily));
  EXPECT_TRUE(button->lockSign->activeSelf());
  EXPECT_FALSE(button->priceSign->activeSelf());
  // For a daily skin the value list holds the day it is given on, not a price in gold.
  EXPECT_EQ(button->dailyLabel->text(), "DAY" + std::to_string(settings.skinValueList[static_cast<size_t>(daily)]));

  TapInGrid(shop, button, daily);
  EXPECT_EQ(shop->curId, daily);
  EXPECT_FALSE(player().skinData[static_cast<size_t>(daily)]);
  EXPECT_EQ(player().useSkin, 0);
  EXPECT_EQ(player().gold(), 100000);
  // The press previews the skin without a message, unlike a purchase that fails for lack of gold.
  EXPECT_EQ(Toast(), "");
}

TEST_F(SkinShop, TheGunTabRefusesLockedGunsAndPutsAnOwnedOneInUseAndInThePreview) {
  UIComponent* ui = StartMenus();
  ASSERT_NE(ui, nullptr);
  const auto& guns = DataManager::gunDataList;
  ASSERT_GE(guns.size(), 3u);
  // Gun 1 is made the player's before the shop builds its buttons, while gun 2 stays locked. That
  // gives the test one of each besides gun 0, which is in use.
  player().SetGunSkinData(guns[1].id);
  SkinForm* shop = OpenShop(ui);
  ASSERT_NE(shop, nullptr);
  Tap(shop->gunToggle);
  EXPECT_TRUE(shop->gunContent->gameObject()->activeSelf());
  EXPECT_FALSE(shop->roleTabShown());
  EXPECT_FALSE(shop->freeCoinADsButton->gameObject()->activeSelf()) << "the video is on the character tab only";
  EXPECT_FALSE(shop->skinDisplayInfo->container->gameObject()->activeSelf()) << "the gun is shown alone";
  // The form's two numbers are compared with positions in the gun list, while the player's
  // usedGunSkin is compared with the id stored in the gun's data.
  EXPECT_EQ(shop->usedGunID, 0);
  EXPECT_EQ(shop->curGunID, 0);

  GuiGunSkinButton* locked = shop->itemGunSkinList.at(2);
  EXPECT_TRUE(locked->lockSign->activeSelf());
  EXPECT_EQ(locked->skinIcon->sprite, guns[2].icon_bg_name) << "a locked gun shows its silhouette";
  TapInGrid(shop, locked, 2);
  EXPECT_EQ(Toast(), "Unlock as you play");
  // A locked gun differs here from an unaffordable skin, which does reach the preview when
  // pressed.
  EXPECT_EQ(shop->curGunID, 0) << "the preview keeps the gun in use";
  EXPECT_EQ(player().usedGunSkin, guns[0].id);

  GuiGunSkinButton* owned = shop->itemGunSkinList.at(1);
  EXPECT_EQ(owned->skinIcon->sprite, guns[1].icon_name);
  TapInGrid(shop, owned, 1);
  // The toast from the locked gun was still up; pressing an owned gun closes it.
  EXPECT_EQ(Toast(), "");
  EXPECT_EQ(player().usedGunSkin, guns[1].id);
  EXPECT_EQ(shop->usedGunID, 1);
  EXPECT_EQ(shop->curGunID, 1);
  EXPECT_TRUE(owned->usedSign->activeSelf());
  // Two different signs are involved: usedSign marks the gun in use, useSign one that is owned and
  // could be put on. Gun 0 has just changed from the first to the second.
  EXPECT_TRUE(shop->itemGunSkinList.at(0)->useSign->activeSelf());
  ASSERT_NE(shop->gunObj.Get(), nullptr);
  EXPECT_EQ(shop->gunObj.Get()->transform()->parent(), shop->skinDisplayInfo->gunRootPos);
}

TEST_F(SkinShop, ThirteenSkinsMakeFiveRowsAndTheGridOpensOnTheRowOfTheSkinInUse) {
  // The shipped assets with a scene whose settings list a thirteenth skin.
  const std::filesystem::path shipped = RICOCHET_SOURCE_DIR "/assets";
  const std::filesystem::path assets = dir.Path() / "assets";
  std::filesystem::create_directories(assets / "Scenes");
  // Everything but the scenes is linked rather than copied, so the changed scene is written to the
  // temporary folder and the shipped files stay as they are.
  for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
    if (entry.path().filename() != "Scenes") std::filesystem::create_directory_symlink(entry.path(), assets / entry.path().filename());
  }
  nlohmann::json scene = nlohmann::json::parse(std::ifstream(shipped / "Scenes/Game.json"));
  for (auto& object : scene["objects"]) {
    if (object["name"] != "ConfigItem") continue;
    auto& settings = object["components"][0];
    // The price, scale and icon lists are read by the same skin index, so each has to grow by one
    // entry for the thirteenth skin.
    settings["skinValueList"].push_back(4000);
    settings["skinScList"].push_back(1.0);
    settings["skinButtonConfig"]["skinIcons"].push_back("SkinIcon_00");
  }
  std::ofstream(assets / "Scenes/Game.json") << scene.dump();
  // The root has to change before the menus start the game, since the scene is loaded from it
  // then.
  engine::Resources::SetAssetRoot(assets);

  UIComponent* ui = StartMenus();
  ASSERT_NE(ui, nullptr);
  ASSERT_EQ(game->gameManager()->settings().skinValueList.size(), 13u);
  // Ownership and use are set before the shop opens, because the opening scroll depends on the
  // skin in use at that moment.
  player().SetSkinData(7);
  player().SetUseSkin(7);
  SkinForm* shop = OpenShop(ui);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->itemRoleSkinList.size(), 13u);
  // Thirteen skins in rows of three fill four rows and start a fifth: 5 x 200 for the rows plus 4
  // x 17 for the gaps between them is 1068.
  EXPECT_FLOAT_EQ(shop->roleContent->sizeDelta.y, 5 * 200.0f + 4 * 17.0f) << "five rows";
  // Skin 7 is in row 7 / 3 = 2, and two rows with their gaps are 2 x (200 + 17) = 434 units down.
  EXPECT_FLOAT_EQ(shop->scrollRect->offset(), 434.0f) << "row 2 at the top";
  EXPECT_TRUE(shop->itemRoleSkinList.at(7)->usedSign->activeSelf());
}

TEST_F(SkinShop, AWatchedVideoFliesTwentyFiveCoinsAndTheCounterReachesItsTotalOnTime) {
  for (bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "closed early");
    HostOptions desktopHost;
    desktopHost.kind = HostKind::Desktop;
    GameManager* manager = StartGame("", 720, 1280, desktopHost);
    ASSERT_NE(manager, nullptr);
    // The game was started directly in order to choose the host, so the menus are installed here
    // by hand.
    UIComponent* ui = UIComponent::Install(*manager);
    game->Frame();
    player().SetGold(50);
    SkinForm* shop = OpenShop(ui);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->adsWait->activeSelf()) << "no video is ready yet";
    // The desktop host needs some time to get a video ready; the wait is limited to 600 frames, so
    // a video that does not arrive fails the test instead of hanging it.
    ASSERT_TRUE(game->RunUntil([] { return Platform::isVideoAdsReady(); }, 10 * 60));
    // The form takes up the new state in its own update, one frame later.
    game->Frame();
    EXPECT_FALSE(shop->adsWait->activeSelf()) << "the ready video shows on the button";

    Tap(shop->freeCoinADsButton);
    DesktopHost* desktop = DesktopHost::Current();
    ASSERT_NE(desktop->card(), nullptr);
    if (!watched) {
      // The card is closed before the video has run to its end, which must not count as watched.
      desktop->CloseCard();
      game->RunFrames(3);
      EXPECT_EQ(player().gold(), 50) << "a video closed early pays nothing";
      EXPECT_EQ(shop->flyingCoins(), 0);
      continue;
    }
    // Here nobody closes the card: it goes away by itself when the video is over.
    ASSERT_TRUE(game->RunUntil([desktop] { return desktop->card() == nullptr; }, 10 * 60));
    game->Frame();
    // The reward is 200 on top of the 50 set above, and it is credited in full at once, before the
    // coins land.
    EXPECT_EQ(player().gold(), 250);
    EXPECT_EQ(shop->flyingCoins(), 25);
    // The counter counts for 0.02 s x 24 + 0.6 s = 1.08 s after the reward.
    RunSeconds(0.95f);
    EXPECT_TRUE(shop->IsCountingCoins);
    EXPECT_LT(std::stoi(std::string(shop->goldLabel->text())), 250);
    RunSeconds(0.2f);
    EXPECT_FALSE(shop->IsCountingCoins);
    EXPECT_EQ(shop->goldLabel->text(), "250");
    EXPECT_EQ(shop->flyingCoins(), 0) << "every coin landed";
  }
}

TEST_F(SkinShop, TheBannersBackdropReachesFiftyDpAboveTheScreensBottom) {
  UIComponent* ui = StartMenus();
  ASSERT_NE(ui, nullptr);
  SkinForm* shop = OpenShop(ui);
  ASSERT_NE(shop, nullptr);
  auto* adaptor = shop->gameObject()->GetComponentInChildren<BannerBGAdaptor>();
  ASSERT_NE(adaptor, nullptr);
  // The canvas is 720 x 1280 units on a 720 x 1280 screen: a pixel is a unit.
  const float runDpi = engine::Screen::dpi();
  // A dp is a pixel at 160 dpi, so 50 dp are 50 x 320 / 160 = 100 pixels and 50 x 480 / 160 = 150
  // pixels.
  for (const auto& [dpi, pixels] : {std::pair{320.0f, 100.0f}, std::pair{480.0f, 150.0f}}) {
    SCOPED_TRACE(dpi);
    engine::Screen::Set(720, 1280, dpi);
    // The density changed after the form had opened, so the adjustment is asked for again.
    adaptor->Adapt();
    EXPECT_NEAR(adaptor->bannerBG->sizeDelta.y, pixels, 0.5f);
  }
  // The screen is shared state that outlasts this test. The checks in the loop do not end the test
  // when they fail, so the old density is restored then too.
  engine::Screen::Set(720, 1280, runDpi);
}

TEST_F(SkinShop, ABoughtSkinIsWornInTheNextLevelAndIsStillOwnedAfterARestart) {
  UIComponent* ui = StartMenus();
  ASSERT_NE(ui, nullptr);
  player().SetGold(800);
  SkinForm* shop = OpenShop(ui);
  ASSERT_NE(shop, nullptr);
  // The price equals all the gold the player has, which is why the progress report at the end
  // shows 0.
  TapInGrid(shop, shop->itemRoleSkinList.at(4), 4);  // 800 gold
  ASSERT_EQ(player().useSkin, 4);
  Tap(shop->backBtn);
  RunSeconds(0.8f);
  auto* menu = ui->GetUIForm<MainMenuForm>(UIFormName::MainMenuForm);
  ASSERT_NE(menu, nullptr);
  // The shop must be gone from the open forms, not just hidden behind the menu.
  EXPECT_EQ(ui->GetUIForm(UIFormName::SkinForm), nullptr);
  EXPECT_TRUE(ui->background->activeSelf()) << "the menu's backdrop is back";
  EXPECT_FALSE(shop->skinDisplayInfo->gameObject()->activeSelf()) << "the stage is put away";
  Tap(menu->classicLevelBtn);
  GameManager* manager = game->gameManager();
  // The level counts as entered when the state is GAME and the change to it has finished; the
  // player is looked at after that.
  ASSERT_TRUE(game->RunUntil([manager] { return manager->curState() == GAME_STATE::GAME && !manager->IsChangingState(); }, 600));
  EXPECT_EQ(manager->player()->curSkinId, 4);

  // The game is shut down first, so the command below reads what reached the save folder and not
  // what was still in memory.
  game.reset();
  CommonOptions common;
  common.dataDir = (dir.Path() / "save").string();
  // The command prints its report, so standard output is captured and parsed as JSON.
  testing::internal::CaptureStdout();
  // The command starts without a running game, so the callback tells it where the assets are.
  ASSERT_EQ(RunProgress(ProgressOptions{true}, common, [] { engine::Resources::SetAssetRoot(RICOCHET_SOURCE_DIR "/assets"); }), 0);
  const nlohmann::json progress = nlohmann::json::parse(testing::internal::GetCapturedStdout());
  // Skin 0 is in the list although it was not bought here, because a new player starts with it.
  EXPECT_EQ(progress["skins"], nlohmann::json({{"owned", {0, 4}}, {"inUse", 4}}));
  EXPECT_EQ(progress["gold"], 0);
}

}  // namespace
