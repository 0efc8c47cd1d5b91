// The skin the daily bonus gives, presented in its dialog with a live portrait, and the
// portrait itself: drawn on demand, turning only while on screen.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/core/camera.h"
#include "engine/core/render_texture.h"
#include "engine/core/transform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/light.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "menu_forms_fixture.h"
#include "ui/screens/daily_form.h"
#include "ui/screens/get_skin_dialog.h"
#include "ui/screens/gui_daily_button_state.h"
#include "ui/ui_manger.h"
#include "visuals/render_image.h"

namespace {

using namespace ricochet;

class SkinDialog : public testing_support::MenuFormsTest {
 protected:
  // A returning player whose fourth bonus day, the skin day, is due.
  UIComponent* StartOnSkinDay() {
    StartGame();
    // Three days are behind the player, so the button at index 3 is due. Both values are written
    // before the menus start, so that they are in place when the bonus page opens.
    engine::PlayerPrefs::SetInt("BonusDay", 3);
    // The last bonus was taken yesterday by the fixture's clock, which makes today's one due
    // whatever the real date is.
    engine::PlayerPrefs::SetInt("BonusTime", static_cast<int>(wallClock->DayNumber()) - 1);
    UIComponent* ui = StartMenus();
    RunSeconds(0.8f);
    return ui;
  }
  bool SkinLightOn() { return game->gameManager()->skinLight()->gameObject()->activeSelf(); }
  // The angle in degrees about the vertical axis, the one a portrait turns around.
  static float Yaw(const engine::Transform* t) { return engine::RotationToEuler(t->rotation()).y; }
};

TEST_F(SkinDialog, TheDailySkinShowsInAPortraitAndTheUseButtonPutsItOn) {
  for (bool use : {true, false}) {
    SCOPED_TRACE(use ? "use" : "close");
    // The running game ends before its save folder is deleted, so the second round starts without
    // the skin won in the first.
    game.reset();
    std::filesystem::remove_all(dir.Path() / "save");
    UIComponent* ui = StartOnSkinDay();
    auto* daily = ui->GetUIForm<DailyForm>(UIFormName::DailyForm);
    ASSERT_NE(daily, nullptr);
    const int skin = game->gameManager()->settings().skinDailyLockIdList[0];
    // Dark before the gift, so the light found on below was switched on by the dialog.
    EXPECT_FALSE(SkinLightOn());
    Tap(daily->dailyButtons[3]->button);

    GetSkinDialog* dialog = UIManger::Instance()->getSkinDialog;
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->IsShowing()) << "the gift presents itself";
    EXPECT_EQ(dialog->skId, skin);
    EXPECT_TRUE(SkinLightOn());
    RenderImage* portrait = dialog->renderImg;
    ASSERT_NE(portrait, nullptr);
    EXPECT_TRUE(portrait->onStage());
    ASSERT_NE(portrait->model(), nullptr);
    ASSERT_NE(portrait->modelBody(), nullptr);
    EXPECT_EQ(portrait->model()->name(), "Skin" + std::to_string(skin));
    EXPECT_EQ(portrait->model()->layer(), RenderImage::RENDER_LAYER);
    EXPECT_NE(portrait->image()->renderTarget, 0u) << "the picture shows the portrait's texture";
    // The image has to draw the same texture the portrait's camera renders into; a non-zero handle
    // alone could belong to something else.
    EXPECT_EQ(portrait->image()->renderTarget, portrait->camera()->targetTexture);
    RunSeconds(0.5f);

    // Both ways out are looked up under the same panel, so the two rounds differ in this one tap.
    Tap(use ? dialog->FindObject("UseBtn", dialog->FindObject("n20")) : dialog->FindObject("CloseBtn", dialog->FindObject("n20")));
    RunSeconds(0.5f);
    EXPECT_FALSE(dialog->IsShowing());
    EXPECT_FALSE(SkinLightOn());
    EXPECT_FALSE(portrait->onStage());
    // Closing leaves the new player's skin 0 on, although the gift itself is already recorded as
    // owned.
    EXPECT_EQ(player().useSkin, use ? skin : 0);
    EXPECT_TRUE(player().skinData[static_cast<size_t>(skin)]) << "given either way";
  }
}

TEST_F(SkinDialog, APortraitIsDrawnOnDemandAndTurnsOnlyWhileOnScreen) {
  StartGame();
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* holder = engine::GameObject::Create("MeshPic", canvas);
  // The texture takes its size from this rectangle: 300 by 400 here, read back below as w and h.
  holder->AddComponent<engine::RectTransform>()->sizeDelta = {300, 400};
  RenderImage* portrait = RenderImage::Create(holder);
  ASSERT_NE(portrait, nullptr);
  engine::Camera* camera = portrait->camera();
  portrait->LoadModel(3);
  const uint32_t texture = portrait->renderTexture();
  EXPECT_NE(texture, 0u);
  int w = 0, h = 0;
  ASSERT_TRUE(engine::RenderTexture::Size(texture, w, h));
  EXPECT_EQ(w, 300);
  EXPECT_EQ(h, 400);

  // Still: one drawing for the new model, then none (the renderer takes each request).
  game->Frame();
  // Taking a request also clears it. No renderer runs here, so the test plays its part; otherwise
  // the request would still be pending after the three frames that follow.
  EXPECT_TRUE(camera->TakeRenderRequest());
  game->RunFrames(3);
  EXPECT_FALSE(camera->TakeRenderRequest()) << "a still portrait keeps its picture";

  // Turning: two degrees and a drawing at every frame.
  portrait->StartRotate(2.0f);
  // The angle is measured from wherever the model stands after loading, not from zero.
  const float start = Yaw(portrait->modelRoot());
  for (int i = 1; i <= 5; ++i) {
    game->Frame();
    EXPECT_TRUE(camera->TakeRenderRequest());
    // The remainder removes whole turns. If the start were 358 degrees, frame 2 would read 2, and
    // 2 - 358 - 4 = -360 comes out as 0.
    EXPECT_NEAR(std::remainder(Yaw(portrait->modelRoot()) - start - 2.0f * i, 360.0f), 0.0f, 0.01f) << "frame " << i;
  }

  // Off screen it stops; its camera is off and its picture kept for the next showing.
  holder->SetActive(false);
  // Read after hiding, so the five frames that follow must add nothing to the angle.
  const float left = Yaw(portrait->modelRoot());
  game->RunFrames(5);
  EXPECT_FLOAT_EQ(Yaw(portrait->modelRoot()), left);
  EXPECT_FALSE(camera->gameObject()->activeSelf());
  EXPECT_EQ(portrait->model()->layer(), RenderImage::HIDDEN_LAYER);
  holder->SetActive(true);
  // The same handle as before: hiding neither released the texture nor made a second one.
  EXPECT_EQ(portrait->renderTexture(), texture);
  EXPECT_TRUE(camera->gameObject()->activeSelf());
  EXPECT_EQ(portrait->model()->layer(), RenderImage::RENDER_LAYER);
}

}  // namespace
