// Building and removing a level: the pools, the placement of every record, and what the
// shooters draw from the pools while a level runs.
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/resources/prefab.h"
#include "game/game_manager.h"
#include "game/level_theme.h"
#include "objects/bomb.h"
#include "objects/enemy_ctl.h"
#include "objects/glass.h"
#include "objects/solid_box.h"
#include "objects/wall.h"
#include "shooting/bullet_ctl.h"
#include "shooting/moonie_ctl.h"
#include "shooting/player_boom_ctl.h"
#include "shooting/player_ctl.h"
#include "visuals/arena_look.h"

namespace ricochet {
namespace {

// The component T on a new object: a copy of the template when there is one (named like
// it), else the resource `path` named `name`. None, with an error, when neither works.
template <typename T>
T* MakePooled(const engine::GameObject* templateObject, const std::string& path, const std::string& name) {
  engine::GameObject* object = nullptr;
  if (templateObject != nullptr) {
    object = engine::Instantiate(templateObject);
    // The copy takes the template's exact name because the groups are recycled by object name: a
    // different name would not lead back to the group the object came from.
    if (object != nullptr) object->SetName(templateObject->name());
  } else {
    object = engine::Instantiate(path);
    if (object != nullptr) object->SetName(name);
  }
  if (object == nullptr) {
    engine::Log::Error("No Data :: {} :: {}", "Prefab", path);
    return nullptr;
  }
  T* component = nullptr;
  // The scenery pool holds plain game objects, which are not components, so the lookup is skipped
  // for them at compile time.
  if constexpr (std::is_same_v<T, engine::GameObject>) {
    component = object;
  } else {
    component = object->template GetComponent<T>();
  }
  if (component == nullptr) {
    engine::Log::Error("{}: the prefab lacks the component its pool needs", path);
    // The object is useless to the pool without its component, so it is removed at once instead of
    // being left in the scene with no owner. The caller gets null.
    engine::DestroyImmediate(object);
  }
  return component;
}

template <typename T>
engine::GameObject* ObjectOf(T* item) {
  // A null item gives a null object, which MakePooled reads as "no template yet, load from the
  // path".
  if (item == nullptr) return nullptr;
  if constexpr (std::is_same_v<T, engine::GameObject>) {
    return item;
  } else {
    return item->gameObject();
  }
}

template <typename T>
void DestroyPooled(T* item) {
  if (engine::GameObject* object = ObjectOf(item)) engine::Destroy(object);
}

// A group keyed by resource name: each key loads folder + key.
template <typename T>
void ResetNamedGroup(SimplePoolGroup<std::string, T*>& group, const std::string& folder, int capacity) {
  // The folder is captured by value since the pool keeps this function and calls it long after
  // ResetNamedGroup has returned. For example, folder "Item/" and key "Crate" load "Item/Crate"
  // and name the object "Crate".
  group.Reset(
      [folder](const std::string& name, T* templateItem) {
        return MakePooled<T>(ObjectOf(templateItem), folder + name, name);
      },
      [](T* item) { DestroyPooled(item); }, capacity);
}

// Hands every handed-out object of a list back, newest first. `recycle` removes the
// object from the list.
template <typename T, typename Recycle>
void RecycleNewestFirst(const std::vector<T*>& handedOut, Recycle recycle) {
  // The list is the pool's own, seen by reference, and it shrinks with each recycle. Taking the
  // last entry and testing again avoids iterators that the removal would invalidate.
  while (!handedOut.empty()) {
    const size_t before = handedOut.size();
    recycle(handedOut.back());
    if (handedOut.size() == before) break;  // not tracked: nothing more to hand back
  }
}

}  // namespace

// Fills the pools and the level table that ResetLevel draws from, so it has to run before the
// first level is built.
void GameManager::Init() {
  playerData_ = progress_.playerData();
  engine::Engine::Current().SetMultiTouchEnabled(false);

  bulletPool_.Reset(
      [](const std::string&, BulletCtl* templateBullet) {
        return MakePooled<BulletCtl>(ObjectOf(templateBullet), "Item/Bullet", "Bullet");
      },
      [](BulletCtl* bullet) { DestroyPooled(bullet); }, kBulletPoolCount);
  bulletEffectPool_.Reset(
      [](const MAT_TYPE& type, engine::ParticleSystem* templateEffect) {
        // SAND has its own effect; every other material shares the metal one. The pool is still
        // keyed by the material itself.
        const bool sand = type == MAT_TYPE::SAND;
        return MakePooled<engine::ParticleSystem>(ObjectOf(templateEffect),
                                                  sand ? "Effect/BulletEffectSand" : "Effect/BulletEffectMetal",
                                                  sand ? "BulletEffectSand" : "BulletEffectMetal");
      },
      [](engine::ParticleSystem* effect) { DestroyPooled(effect); }, kBulletEffectPoolCount);

  InitPropPools();

  const std::filesystem::path& levelFile = startupOptions().levelFile;
  // A level file named in the startup options replaces the built-in level data as a whole; the two
  // are not merged.
  levelDataDic_ = levelFile.empty() ? LevelDataReader::LoadLevelData() : LevelDataReader::LoadLevelDataFile(levelFile);

  ResetNamedGroup(enemyPool_, "Person/", kEnemyPoolCount);
  // Several groups load from the same folder. They stay apart because each has its own pool and
  // asks the prefab for its own component type.
  ResetNamedGroup(wallPool_, "Item/", kWallPoolCount);
  ResetNamedGroup(surroundingPool_, "Environment/", kItemPoolCount);
  ResetNamedGroup(bombPool_, "Item/", kItemPoolCount);
  ResetNamedGroup(glassPool_, "Item/", kItemPoolCount);
  ResetNamedGroup(solidBoxPool_, "Item/", kItemPoolCount);
  InitPlacedPropPools();
}

void GameManager::ResetLevelItemInfo(engine::Transform* transform, const LevelItemInfo& info) {
  if (transform == nullptr) return;
  transform->gameObject()->SetActive(true);
  transform->SetPosition(info.pos);
  transform->SetEulerAngles(info.angle);
  transform->SetLocalScale(info.scale);
}

// Builds a level from its record in a fixed order: player, camera, arena, enemies, scenery, walls,
// loose objects, then the props that may link to them. It draws from the pools without emptying
// them, so the objects of the level before should have gone back through ExitLevel.
void GameManager::ResetLevel(int level, GAME_TYPE type) {
  // Undoes whatever time scale was left behind, so the new level starts at normal speed.
  engine::Time::SetTimeScale(1.0f);
  // ExitLevel reads this mode to decide which of the two players to recycle, so it must stay
  // unchanged until the level is removed.
  curGameType_ = type;
  auto found = levelDataDic_.find(LevelKey(type, level));
  if (found == levelDataDic_.end()) {
    engine::Log::Error("No Data :: LevelData :: {}", LevelKey(type, level));
    // With no level to build, no arena is drawn again, so the one left standing is switched off
    // here.
    PutAwayStandingArena(nullptr);
    return;
  }
  passLevelFlag_ = false;
  failLevelFlag_ = false;
  finishLevelFlag_ = false;
  // Points into levelDataDic_, so reloading that table leaves this pointer dangling until the next
  // level is set.
  curLevelData_ = &found->second;
  const LevelData& data = *curLevelData_;

  // The shooter and the thrower are made once and kept for the whole run; BOOM levels
  // stand the thrower in the shooter's place.
  if (type == GAME_TYPE::BOOM) {
    if (playerBoom_ == nullptr) playerBoom_ = MakePooled<PlayerBoomCtl>(nullptr, "Person/PlayerBoom", "PlayerBoom");
    if (playerBoom_ != nullptr && data.playerInfo) playerBoom_->Reset(*data.playerInfo);
    if (player_ != nullptr) player_->gameObject()->SetActive(false);
  } else {
    if (playerBoom_ != nullptr) playerBoom_->gameObject()->SetActive(false);
    if (player_ == nullptr) player_ = MakePooled<PlayerCtl>(nullptr, "Person/Player", "Player");
  }
  // The player can still be null here when its prefab could not be made; the level is then built
  // without it.
  if (player_ != nullptr && type != GAME_TYPE::BOOM) {
    if (data.playerInfo) {
      player_->Reset(*data.playerInfo);
    } else {
      engine::Log::Error("No Data :: PlayerInfo :: {}", LevelKey(type, level));
    }
  }

  if (mainCam_ != nullptr && data.cameraInfo) ResetLevelItemInfo(mainCam_->transform(), *data.cameraInfo);

  // The arena of the level's theme: its scenery, and the dressed prefabs of the records.
  const ArenaLook* arena = nullptr;
  const engine::GameObject* arenaObject = nullptr;
  const std::string& arenaName = LevelArenaName(settings(), type, level);
  // An empty name means the level has no themed arena: the records then keep their own prefab
  // names.
  if (!arenaName.empty()) {
    if (engine::GameObject* scenery = surroundingPool_.Get(arenaName, false, arenaName)) {
      scenery->SetActive(true);
      arena = scenery->GetComponent<ArenaLook>();
      arenaObject = scenery;
    }
  }
  // Runs after the new arena is drawn, because the pool may hand out the very object left
  // standing. That one then stays on, and only a different one is switched off.
  PutAwayStandingArena(arenaObject);
  auto dressed = [arena](std::string_view folder, const std::string& name) -> const std::string& {
    return arena != nullptr ? arena->DressedName(folder, name) : name;
  };

  // Counts the hostages actually placed: a record whose prefab could not be made is skipped and
  // does not raise the number to rescue.
  rescuePersonNum_ = 0;
  for (const LevelEnemyItemInfo& record : data.enemyInfoList) {
    const std::string& name = dressed("Person/", record.name);
    EnemyCtl* enemy = enemyPool_.Get(name, false, name);
    if (enemy == nullptr) continue;
    enemy->Reset(record);
    if (enemy->isHostage) rescuePersonNum_ += 1;
  }
  // Cleared after the enemies are placed, so the count starts from zero whatever their Reset calls
  // did.
  activeEnemyNum_ = 0;
  for (const LevelItemInfo& record : data.surroundingsInfoList) {
    const std::string& name = dressed("Environment/", record.name);
    engine::GameObject* scenery = surroundingPool_.Get(name, false, name);
    if (scenery != nullptr) ResetLevelItemInfo(scenery->transform(), record);
  }
  for (const LevelItemInfo& record : data.wallInfoList) {
    const std::string& name = dressed("Item/", record.name);
    if (Wall* wall = wallPool_.Get(name, false, name)) wall->Reset(record);
  }
  // Bombs, glass and boxes use the name in the record as it is; the arena dresses only enemies,
  // surroundings and walls.
  for (const LevelItemBombInfo& record : data.bombInfoList) {
    if (Bomb* bomb = bombPool_.Get(record.name, false, record.name)) bomb->Reset(record);
  }
  for (const LevelItemGlassInfo& record : data.glassInfoList) {
    if (Glass* glass = glassPool_.Get(record.name, false, record.name)) glass->Reset(record);
  }
  for (const LevelItemRigidbodyInfo& record : data.solidBoxInfoList) {
    if (SolidBox* box = solidBoxPool_.Get(record.name, false, record.name)) box->Reset(record);
  }
  // Must follow the bombs and boxes: triggers and ropes look for their linked objects among those
  // already handed out, and would place a second one if they came first.
  ResetPropItems(data);

  const std::vector<glm::vec4>& ambient = settings().ambientColorList;
  if (!ambient.empty()) {
    // The colours repeat through the levels: with 4 in the list, level 6 takes index 2. The empty
    // check above also prevents a modulo by zero.
    engine::RenderSettings::SetAmbientLight(ambient[static_cast<size_t>(level) % ambient.size()]);
  }
  LightArena(arena, mainCam_.Get());
}

template <typename T>
void GameManager::RecyclePoolGroupItem(SimplePoolGroup<std::string, T*>& group) {
  // The item resets itself before the pool takes it back. The object's name is the group key, so
  // it must not be changed while the item is in play.
  RecycleNewestFirst(group.EnableList(), [&group](T* item) {
    item->Recycle();
    group.Recycle(item, item->gameObject()->name());
  });
}

// Counterpart of ResetLevel: hands back everything the level drew, while the player itself is kept
// for the next one. The arena may stay visible although its pool already counts it as free.
void GameManager::ExitLevel() {
  if (player_ != nullptr && curGameType_ != GAME_TYPE::BOOM) player_->Recycle();
  if (playerBoom_ != nullptr && curGameType_ == GAME_TYPE::BOOM) playerBoom_->Recycle();
  RecycleNewestFirst(surroundingPool_.EnableList(), [this](engine::GameObject* scenery) {
    if (keepingPlacedObjects_ && KeepsStanding(*scenery)) {
      // Left active on purpose, so that a next level with the same arena need not switch it off
      // and on. The next ResetLevel calls PutAwayStandingArena to settle it.
      standingArena_ = scenery;
    } else {
      scenery->SetActive(false);
    }
    surroundingPool_.Recycle(scenery, scenery->name());
  });
  // Bullets and moonies are only switched off here, whereas the placed objects below also run
  // their own Recycle.
  RecycleNewestFirst(bulletPool_.EnableObjList(), [this](BulletCtl* bullet) {
    bullet->gameObject()->SetActive(false);
    bulletPool_.Recycle(bullet);
  });
  RecycleNewestFirst(mooniePool_.EnableObjList(), [this](MoonieCtl* moonie) {
    moonie->gameObject()->SetActive(false);
    mooniePool_.Recycle(moonie);
  });
  RecyclePoolGroupItem(enemyPool_);
  RecyclePoolGroupItem(wallPool_);
  RecyclePoolGroupItem(bombPool_);
  RecyclePoolGroupItem(glassPool_);
  RecyclePoolGroupItem(solidBoxPool_);
  RecyclePropItems();
}

// Tells whether an arena is mere decoration, which can stay on between levels. It walks the whole
// tree and refuses at the first component that is not a transform, mesh filter, mesh renderer or
// ArenaLook, since anything else might act while no level runs.
bool GameManager::KeepsStanding(engine::GameObject& scenery) {
  if (scenery.GetComponent<ArenaLook>() == nullptr) return false;
  // Only the last arena that passed is remembered; one that failed is walked again each time.
  if (decorationArena_.Get() == &scenery) return true;
  // Read once per arena: its tree is a prefab's and nothing adds to it in play.
  std::vector<engine::Transform*> stack{scenery.transform()};
  while (!stack.empty()) {
    const engine::GameObject* object = stack.back()->gameObject();
    stack.pop_back();
    for (const auto& component : object->components()) {
      const engine::Component* c = component.get();
      if (dynamic_cast<const engine::Transform*>(c) == nullptr && dynamic_cast<const engine::MeshFilter*>(c) == nullptr &&
          dynamic_cast<const engine::MeshRenderer*>(c) == nullptr && dynamic_cast<const ArenaLook*>(c) == nullptr) {
        return false;
      }
    }
    // Children are pushed on an explicit stack, so the depth of the tree costs no recursion. Their
    // order does not matter to the answer.
    stack.insert(stack.end(), object->transform()->children().begin(), object->transform()->children().end());
  }
  decorationArena_ = &scenery;
  return true;
}

void GameManager::PutAwayStandingArena(const engine::GameObject* drawn) {
  engine::GameObject* standing = standingArena_.Get();
  // The reference is cleared in either case: an arena that was drawn again now belongs to the
  // running level and is handled by ExitLevel.
  standingArena_ = {};
  if (standing != nullptr && standing != drawn) standing->SetActive(false);
}

// Switches the groups of placed objects together with the flag that ExitLevel checks for the
// arena. The bullet, bullet effect and moonie pools are left out, and a new group of placed
// objects has to be added here.
void GameManager::KeepPlacedObjects(bool keep) {
  keepingPlacedObjects_ = keep;
  enemyPool_.KeepAll(keep);
  wallPool_.KeepAll(keep);
  surroundingPool_.KeepAll(keep);
  bombPool_.KeepAll(keep);
  glassPool_.KeepAll(keep);
  solidBoxPool_.KeepAll(keep);
  moveItemPool_.KeepAll(keep);
  triggerPool_.KeepAll(keep);
  jointItemPool_.KeepAll(keep);
  beltItemPool_.KeepAll(keep);
  ropeItemPool_.KeepAll(keep);
  trolleyPool_.KeepAll(keep);
  toyPool_.KeepAll(keep);
}

void GameManager::SetEditorPlayer(PlayerCtl* placed) {
  // Once set, ResetLevel finds a player present and uses it instead of making one from the prefab.
  // Outside the editor the call does nothing.
  if (IsEditorMode_) player_ = placed;
}

void GameManager::SetEditorPlayerBoom(PlayerBoomCtl* placed) {
  if (IsEditorMode_) playerBoom_ = placed;
}

BulletCtl* GameManager::GetBullet() { return bulletPool_.Get(true, std::string()); }

engine::ParticleSystem* GameManager::GetBulletEffect(MAT_TYPE type) {
  engine::ParticleSystem* effect = bulletEffectPool_.Get(type, true, type);
  if (effect != nullptr) {
    // A reused effect may still hold particles from its last shot, so it is stopped and emptied.
    // Starting it is left to the caller.
    effect->Stop();
    effect->Clear();
  }
  return effect;
}

// Shots are hidden but stay on the handed-out lists until ExitLevel recycles them. Recycling them
// inside these loops would change the lists being walked.
void GameManager::DeactivateShotsInFlight() {
  for (BulletCtl* bullet : bulletPool_.EnableObjList()) bullet->gameObject()->SetActive(false);
  for (MoonieCtl* moonie : mooniePool_.EnableObjList()) moonie->gameObject()->SetActive(false);
}

}  // namespace ricochet
