// Screenshots of the keys: the key counter of a level with a key flying into its slot, and
// the key chest midway through a visit (two chests open, one opening, its coins in the
// air). Offscreen, like the level screenshots.
//   key_chest_shots [OUT_DIR]     (default docs/screenshots)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/game_bootstrap.h"
#include "tools/game_window_shot.h"
#include "game/game_manager.h"
#include "objects/enemy_ctl.h"
#include "progress/key_collector.h"
#include "progress/player_data.h"
#include "ui/screens/gui_chest_item.h"
#include "ui/screens/key_reward_form.h"
#include "ui/ui_component.h"
#include "ui/ui_manger.h"

using namespace ricochet;

int main(int argc, char** argv) {
  const tools::ShotSession session(argc, argv);
  if (!session.ok()) return 1;
  const std::filesystem::path& out = session.out();
  GameBootstrap game(session.GameOptions());
  if (!game.Start()) return 1;
  GameManager* manager = game.gameManager();
  UIComponent* ui = UIComponent::Install(*manager);
  game.RunFrames(2);
  manager->playerData()->SetKey(1);

  // Classic 3 with one key held: its carrier falls and the key flies to the second slot.
  bool good = tools::ShootGame(game, out / "key_counter_flying.png", [&] {
    game.EnterLevel(GAME_TYPE::CLASSIC, 3);
    game.RunFrames(40);
    // The carrier breaks as a bullet would break it.
    for (EnemyCtl* enemy : manager->enemyPool().EnableList()) {
      if (enemy->currentLevelCarryKey) enemy->EnableCrash(enemy->transform()->position() + engine::Vector3(0.0f, 1.0f, 0.0f), 50.0f);
    }
  }, 16);

  // The chest as the finish flow opens it (the HUD closed) with three keys: one chest open,
  // the second opening with its coins in the air, one key left.
  manager->playerData()->SetKey(3);
  manager->playerData()->SetGold(250);
  good = good && tools::ShootGame(game, out / "key_chest_midway.png", [&] {
    if (UIManger* pages = UIManger::Instance()) pages->CloseGameView();
    manager->OpenKeyChest([] {});
    game.RunFrames(2);
    auto* form = ui->GetUIForm<KeyRewardForm>(UIFormName::KeyRewardForm);
    if (form == nullptr) return;
    form->chestLists()[0]->OnChestClick();
    game.RunFrames(40);
    form->chestLists()[4]->OnChestClick();
  }, 80);
  return good ? 0 : 1;
}
