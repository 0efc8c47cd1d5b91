// The flash of a shot: a light that jumps on and fades, at the shooter's muzzle when it
// fires and on what the bullet strikes.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "game/game_flow_fixture.h"
#include "shooting/player_ctl.h"
#include "visuals/flash_effect.h"

namespace {

using ricochet::FlashEffect;

// The light is switched off by hand before the component exists, so whatever lights it afterwards
// is the work of Flash().
TEST(FlashEffectTest, LightsAtFullStrengthFadesAndGoesOutAndFlashesAgain) {
  engine::Engine engine;
  engine::GameObject* object = engine::GameObject::Create("Flash");
  auto* light = object->AddComponent<engine::Light>();
  light->type = engine::LightType::Point;
  light->SetEnabled(false);
  auto* flash = object->AddComponent<FlashEffect>();
  flash->flashLight = engine::Ref<engine::Light>(light);
  flash->duration = 0.1f;
  flash->intensity = 3.0f;
  engine.Frame(1.0f / 60);

  flash->Flash();
  EXPECT_TRUE(light->enabled());
  EXPECT_FLOAT_EQ(light->intensity, 3.0f);
  // Two frames are 0.033 s, a third of the 0.1 s duration. A straight-line fade from 3.0 would
  // stand at about 2.0 here, so the bound below asks for a faster drop at the start.
  engine.Frame(1.0f / 60);
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(light->enabled());
  EXPECT_GT(light->intensity, 0.0f);
  EXPECT_LT(light->intensity, 2.0f) << "it fades from the start";
  // With the two frames above this makes seven, 0.117 s. Six would end right on 0.1 s, where
  // rounding could decide the result.
  for (int i = 0; i < 5; ++i) engine.Frame(1.0f / 60);
  EXPECT_FALSE(light->enabled()) << "gone after its duration";
  EXPECT_FALSE(flash->isFlashing());

  flash->Flash();
  EXPECT_TRUE(light->enabled());
  EXPECT_FLOAT_EQ(light->intensity, 3.0f);
  // Deactivation comes in the same frame as the second flash, with the light at full strength, so
  // a light left on would show after reactivation.
  object->SetActive(false);
  EXPECT_FALSE(flash->isFlashing());
  object->SetActive(true);
  EXPECT_FALSE(light->enabled()) << "a flash cut off by deactivation does not come back";
}

class ShotFlashTest : public testing_support::GameFlowTest {};

TEST_F(ShotFlashTest, TheMuzzleFlashesOnFiringAndTheWallWhereTheBulletBounces) {
  ricochet::GameManager* gm = StartGame();
  ASSERT_TRUE(game->EnterLevel(ricochet::GAME_TYPE::CLASSIC, 3));
  RunSeconds(0.5f);
  FlashEffect* muzzle = gm->player()->muzzleFlash.Get();
  ASSERT_NE(muzzle, nullptr);
  ASSERT_NE(muzzle->flashLight.Get(), nullptr);
  EXPECT_FALSE(muzzle->flashLight->enabled()) << "dark until the shot";

  ShootAt(4.0f, 1.0f);  // off the right wall (x = 4.8) round the cover
  EXPECT_TRUE(muzzle->isFlashing());
  EXPECT_TRUE(muzzle->flashLight->enabled());
  ASSERT_NE(muzzle->burst.Get(), nullptr);
  EXPECT_TRUE(muzzle->burst->isPlaying());

  // Within half a second the bullet strikes the side wall: a flash there.
  bool struck = false;
  // The loop ends at the first effect found flashing. Pooled effects without a FlashEffect, or
  // whose flash is over, are passed over.
  for (int frame = 0; frame < 30 && !struck; ++frame) {
    game->Frame();
    for (engine::ParticleSystem* effect : gm->bulletEffectPool().EnableList()) {
      auto* flash = effect->gameObject()->GetComponent<FlashEffect>();
      if (flash == nullptr || !flash->isFlashing()) continue;
      EXPECT_TRUE(flash->flashLight->enabled());
      // The range 4.4 to 5.0 takes in the wall at 4.8 and leaves room for the bullet's own size.
      EXPECT_NEAR(flash->transform()->position().x, 4.7f, 0.3f) << "at the wall it hit";
      struck = true;
    }
  }
  EXPECT_TRUE(struck);
  EXPECT_FALSE(muzzle->isFlashing()) << "the muzzle flash is a blink";
  RunSeconds(1.0f);
  EXPECT_FALSE(muzzle->flashLight->enabled());
}

}  // namespace
