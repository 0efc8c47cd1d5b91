// The shipped effect looks load as prefabs and play as one effect from their root.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"

using namespace engine;

namespace {

TEST(EffectPrefabsTest, EveryEffectLoadsWaitsForPlayAndFinishes) {
  Resources::SetAssetRoot(std::filesystem::path(RICOCHET_SOURCE_DIR) / "assets");
  for (const char* path : {"Effect/Explosion", "Effect/SparksMetal", "Effect/DustSand", "Effect/WinBurst"}) {
    Engine engine;
    // Opened before Instantiate so that errors logged while the prefab loads are counted.
    LogCapture log;
    GameObject* effect = Instantiate(path);
    ASSERT_NE(effect, nullptr) << path;
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << path;
    std::vector<ParticleSystem*> systems;
    // Gathers the root's system together with those of its children; only the root is played
    // below, so the others must follow it.
    effect->GetComponentsInChildren<ParticleSystem>(systems);
    ASSERT_FALSE(systems.empty());
    auto* root = effect->GetComponent<ParticleSystem>();
    ASSERT_NE(root, nullptr) << path << ": the game plays the root's system";
    engine.RunFor(0.2f);
    for (auto* s : systems) EXPECT_EQ(s->particleCount(), 0) << path << " plays only when told";
    root->Play();
    engine.RunFor(0.2f);
    int alive = 0;
    // The total is tested, not each system, so one with nothing alive at this moment does not fail
    // the effect.
    for (auto* s : systems) alive += s->particleCount();
    EXPECT_GT(alive, 0) << path;
    // Sets the limit for shipped effects: every system must be done about 4.2 s after Play, which
    // a looping one would miss.
    engine.RunFor(4.0f);
    for (auto* s : systems) EXPECT_FALSE(s->isPlaying()) << path << " ends by itself";
  }
}

}  // namespace
