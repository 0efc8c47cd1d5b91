// Screenshots of what the desktop host puts over the game: the banner strip under a
// level, a rewarded video's sponsor card and an interstitial card. Offscreen, like the
// level screenshots.
//   desktop_host_shots [OUT_DIR]     (default docs/screenshots)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/game_bootstrap.h"
#include "tools/game_window_shot.h"
#include "platform/desktop_host.h"
#include "platform/platform.h"

using namespace ricochet;

int main(int argc, char** argv) {
  const tools::ShotSession session(argc, argv);
  if (!session.ok()) return 1;
  const std::filesystem::path& out = session.out();
  GameBootstrap::Options options = session.GameOptions();
  options.startup.host.kind = HostKind::Desktop;
  GameBootstrap game(options);
  if (!game.Start()) return 1;

  // A player past the first tutorial card, so the level and its HUD show.
  engine::PlayerPrefs::SetInt("T0", 1);
  bool good = tools::ShootGame(game, out / "desktop-banner.png", [&] { game.EnterLevel(GAME_TYPE::CLASSIC, 3); }, 30);
  good = good && tools::ShootGame(game, out / "desktop-sponsor-card.png", [&] {
    game.RunUntil([] { return Platform::isVideoAdsReady(); }, 600);
    Platform::showVideoAds(nullptr, nullptr);
  }, 75);
  good = good && tools::ShootGame(game, out / "desktop-interstitial.png", [&] {
    if (DesktopHost* host = DesktopHost::Current()) host->CloseCard();
    game.RunFrames(2);
    Platform::showInterstitial();
  }, 30);
  return good ? 0 : 1;
}
