// Screenshots of what the desktop host puts over the game: the banner strip under a
// level, a rewarded video's sponsor card and an interstitial card. Offscreen, like the
// level screenshots.
//   desktop_host_shots [OUT_DIR]     (default docs/screenshots)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/window_play.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "game/game_bootstrap.h"
#include "platform/desktop_host.h"
#include "platform/platform.h"

using namespace ricochet;

namespace {

// Runs `frames` in a hidden window after `before`, and writes the last one to `file`.
bool Shoot(GameBootstrap& game, const std::filesystem::path& file, const std::function<void()>& before, int frames) {
  WindowPlayOptions window;
  window.screenshot = file.string();
  WindowPlayRun run;
  run.drive = [&] {
    before();
    game.RunFrames(frames);
  };
  if (RunWindowPlay(game.engine(), window, run) != 0) return false;
  std::printf("%s\n", file.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path out = argc > 1 ? argv[1] : "docs/screenshots";
  std::filesystem::create_directories(out);
  engine::Resources::SetAssetRoot(engine::Resources::FindAssetRoot(argv[0]));
  // A fresh save store: the shots show a new player.
  std::string dataTemplate = (std::filesystem::temp_directory_path() / "ricochet-shots-XXXXXX").string();
  if (mkdtemp(dataTemplate.data()) == nullptr) return 1;
  const std::filesystem::path dataDir = dataTemplate;

  GameBootstrap::Options options;
  options.startup.dataDir = dataDir;
  options.startup.host.kind = HostKind::Desktop;
  GameBootstrap game(options);
  if (!game.Start()) return 1;

  bool good = Shoot(game, out / "desktop-banner.png", [&] { game.EnterLevel(GAME_TYPE::CLASSIC, 3); }, 30);
  good = good && Shoot(game, out / "desktop-sponsor-card.png", [&] {
    game.RunUntil([] { return Platform::isVideoAdsReady(); }, 600);
    Platform::showVideoAds(nullptr, nullptr);
  }, 75);
  good = good && Shoot(game, out / "desktop-interstitial.png", [&] {
    if (DesktopHost* host = DesktopHost::Current()) host->CloseCard();
    game.RunFrames(2);
    Platform::showInterstitial();
  }, 30);
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
  return good ? 0 : 1;
}
