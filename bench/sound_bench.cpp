// Cost of sound requests on the main thread: an effect from the cache with every
// channel busy, and loading clips from the asset folder (a music track is decoded
// when a level starts).
#include <benchmark/benchmark.h>

#include "audio/sound_manager.h"
#include "config/data_manager.h"
#include "config/data_reader.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_module.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/resources/resources.h"

using namespace ricochet;

namespace {

void LoadShippedTable() {
  engine::Resources::SetAssetRoot(RICOCHET_SOURCE_DIR "/assets");
  DataReader::UseResourceTables();
  DataManager::Clear();
  DataManager::InitData();
}

// Impact sounds while all 30 effect channels play: the scan, the cut-off and the restart.
void BM_PlaySoundEffectAllChannelsBusy(benchmark::State& state) {
  LoadShippedTable();
  engine::Engine engine;
  engine.AddModule(engine::AudioModule::Create(engine::AudioOutput::Null));
  auto* sound = engine::GameObject::Create("GameManager")->AddComponent<SoundManager>();
  engine.Frame(1.0f / 60);
  const int ids[] = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111};
  for (int round = 0; round < 3; ++round) {
    for (int id : ids) sound->PlaySoundEffect(id);
  }
  size_t next = 0;
  for (auto _ : state) {
    sound->PlaySoundEffect(ids[next]);
    next = (next + 1) % std::size(ids);
  }
  DataManager::Clear();
}
BENCHMARK(BM_PlaySoundEffectAllChannelsBusy);

void BM_LoadClip(benchmark::State& state, const char* path) {
  engine::Resources::SetAssetRoot(RICOCHET_SOURCE_DIR "/assets");
  for (auto _ : state) benchmark::DoNotOptimize(engine::AudioClip::Load(path));
}
BENCHMARK_CAPTURE(BM_LoadClip, ShotWav, "Sound/Effect/shot")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadClip, ExplosionOgg, "Sound/Effect/explosion")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadClip, MusicTrackOgg, "Sound/Music/level_theme_1")->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
