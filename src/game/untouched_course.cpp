#include "game/untouched_course.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "defs/game_define.h"
#include "game/game_manager.h"
#include "game/level_tally.h"
#include "objects/enemy_ctl.h"
#include "shooting/bullet_ctl.h"
#include "shooting/player_ctl.h"

namespace ricochet {
namespace {

// A body whose place on the course stays within this much of where it was first seen
// lies still on it: the forecast's rays meet it where it stands, and its graze margin
// (5 cm) covers what it creeps.
constexpr float kStillSlack = 0.01f;
// Every body that is no wall either moves on the course, and is kept clear of by its
// sweep, or creeps by less than kStillSlack on the whole of it: a bullet passing it this
// close does not meet it. The rays of the forecast are looked beside by this much.
constexpr float kStillGraze = 2.0f * kStillSlack;
// A body that moves on the course may move a little differently on another try's: the
// bodies are in the same places and go the same ways, up to the rounding of the shooter's
// turn. Its sweep is grown by this much.
constexpr float kCourseMargin = 0.05f;
constexpr uint32_t kThrownLayer = 1u << GameDefine::LAYER_MOONIE_num;

void Grow(engine::Bounds& box, const engine::Bounds& more) {
  box.min = glm::min(box.min, more.min);
  box.max = glm::max(box.max, more.max);
}

bool Within(const engine::Bounds& inner, const engine::Bounds& outer, float slack) {
  return glm::all(glm::greaterThanEqual(inner.min, outer.min - engine::Vector3(slack))) &&
         glm::all(glm::lessThanEqual(inner.max, outer.max + engine::Vector3(slack)));
}

// The box round every collider of `body`; false when it has none switched on.
bool BodyBounds(const engine::Rigidbody& body, engine::Bounds& box) {
  bool any = false;
  for (const engine::Collider* collider : body.attachedColliders()) {
    if (collider == nullptr || !collider->enabled() || !collider->gameObject()->activeInHierarchy()) continue;
    const engine::Bounds part = collider->bounds();
    if (any) {
      Grow(box, part);
    } else {
      box = part;
      any = true;
    }
  }
  return any;
}

}  // namespace

void UntouchedCourse::Clear() {
  observing_ = false;
  bodies_.clear();
}

void UntouchedCourse::Observe(const GameManager& game) {
  if (known_) return;
  const engine::PhysicsWorld* physics = engine::Engine::Current().GetModule<engine::PhysicsWorld>();
  if (physics == nullptr) return;
  if (!observing_) {
    const LevelTally tally = TallyLevel(game);
    killsAtShot_ = tally.kills;
    changesAtShot_ = tally.changes();
    observing_ = true;
  }
  // Outside SURVIVAL a bullet flies through its own shooter (BulletCtl), wherever it stands.
  const PlayerCtl* player = game.player();
  const engine::Rigidbody* shooter = player != nullptr && game.gameType() != GAME_TYPE::SURVIVAL
                                         ? player->gameObject()->GetComponent<engine::Rigidbody>()
                                         : nullptr;
  // Shattered pieces are never hit by bullets; thrown projectiles do not fly in shooting levels.
  static thread_local std::vector<engine::PhysicsWorld::AwakeBody> awake;
  physics->AwakeBodies(~(GameDefine::LAYER_CRASH_OBJ | kThrownLayer), awake);
  for (const engine::PhysicsWorld::AwakeBody& awakeBody : awake) {
    if (awakeBody.body == shooter) continue;
    engine::Bounds box;
    if (!BodyBounds(*awakeBody.body, box)) continue;
    const engine::ObjectId id = awakeBody.body->Id();
    auto known = std::find_if(bodies_.begin(), bodies_.end(), [&](const Body& b) { return b.id == id; });
    if (known == bodies_.end()) {
      bodies_.push_back({id, box, box});
    } else {
      Grow(known->swept, box);
    }
  }
}

void UntouchedCourse::TryEnded(const GameManager& game, const BulletCtl* shot, const TryResult& result) {
  if (known_) return;
  if (shot == nullptr || shot->actedOnAnything || !observing_ || result.outcome == TryOutcome::Skipped ||
      result.outcome == TryOutcome::Crashed) {
    Clear();
    return;
  }
  const LevelTally tally = TallyLevel(game);
  quiet_ = tally.kills == killsAtShot_ && tally.changes() == changesAtShot_;
  sweeps_.clear();
  for (const Body& body : bodies_) {
    if (Within(body.swept, body.first, kStillSlack)) continue;
    MoverSweep sweep;
    sweep.box = body.swept;
    sweep.box.min -= engine::Vector3(kCourseMargin);
    sweep.box.max += engine::Vector3(kCourseMargin);
    sweeps_.push_back(sweep);
  }
  end_ = result;
  known_ = true;
  Clear();
}

bool UntouchedCourse::ShotStaysUntouching(const BulletCtl& shot, const std::vector<MoverSweep>& reach,
                                          ShotForecasts& forecasts, int64_t step) {
  if (!known_ || shot.actedOnAnything) return false;
  if (!shot.gameObject()->activeSelf()) return true;
  // A course that set something going may have changed what stands in the bullet's way.
  if (!quiet_) return false;
  return !forecasts.MayStillMatter(shot, Ways(reach), step, kStillGraze);
}

const std::vector<MoverSweep>& UntouchedCourse::Ways(const std::vector<MoverSweep>& reach) {
  reach_.assign(reach.begin(), reach.end());
  reach_.insert(reach_.end(), sweeps_.begin(), sweeps_.end());
  return reach_;
}

std::optional<UntouchedCourse::Decision> UntouchedCourse::ShotDecides(const GameManager& game, const BulletCtl& shot,
                                                                      const std::vector<MoverSweep>& reach, bool winEnds,
                                                                      int64_t step, int64_t& look) {
  // The level must go on as the course until the shot comes: a course that decides it
  // by itself may do so first.
  if (!known_ || !quiet_ || end_.outcome != TryOutcome::Undecided || shot.actedOnAnything || step < look ||
      !shot.gameObject()->activeSelf()) {
    return std::nullopt;
  }
  const CertainHit hit = CertainFirstHit(shot, Ways(reach), kStillGraze);
  look = hit.step < 0 ? std::numeric_limits<int64_t>::max() : step + hit.step + 1;
  if (hit.target == nullptr) return std::nullopt;
  // What the bullet does to what it meets (BulletCtl::UpdateBulletAct), and what the
  // game makes of that death (GameManager::OnEnemyDie, OnHostageDie, OnPlayerDie).
  Decision decision;
  decision.steps = hit.step + 1;
  if (const auto* character = dynamic_cast<const EnemyCtl*>(hit.target)) {
    if (character->IsDie) return std::nullopt;
    if (character->isHostage) {
      decision.outcome = TryOutcome::Fail;
      return decision;
    }
    const int enemies = static_cast<int>(game.enemyPool().EnableList().size()) - game.rescuePersonNum();
    if (!winEnds || game.activeEnemyNum() + 1 < enemies) return std::nullopt;
    decision.outcome = TryOutcome::Win;
    return decision;
  }
  const auto* shooter = dynamic_cast<const CrashItem*>(hit.target);
  if (shooter != nullptr && !shooter->IsDie && hit.target->objType == ObjType::Player &&
      game.gameType() == GAME_TYPE::SURVIVAL) {
    decision.outcome = TryOutcome::Fail;
    return decision;
  }
  return std::nullopt;
}

namespace {

struct PackedHead {
  TryResult end;
  bool quiet = false;
  uint32_t sweeps = 0;
};
static_assert(std::is_trivially_copyable_v<PackedHead> && std::is_trivially_copyable_v<MoverSweep>);

}  // namespace

std::vector<char> UntouchedCourse::Packed() const {
  if (!known_) return {};
  PackedHead head;
  head.end = end_;
  head.quiet = quiet_;
  head.sweeps = static_cast<uint32_t>(sweeps_.size());
  std::vector<char> bytes(sizeof head + sweeps_.size() * sizeof(MoverSweep));
  std::memcpy(bytes.data(), &head, sizeof head);
  if (!sweeps_.empty()) std::memcpy(bytes.data() + sizeof head, sweeps_.data(), sweeps_.size() * sizeof(MoverSweep));
  return bytes;
}

bool UntouchedCourse::Adopt(const std::vector<char>& bytes) {
  PackedHead head;
  if (bytes.size() < sizeof head) return false;
  std::memcpy(&head, bytes.data(), sizeof head);
  if (bytes.size() != sizeof head + head.sweeps * sizeof(MoverSweep)) return false;
  sweeps_.resize(head.sweeps);
  if (head.sweeps > 0) std::memcpy(sweeps_.data(), bytes.data() + sizeof head, head.sweeps * sizeof(MoverSweep));
  end_ = head.end;
  quiet_ = head.quiet;
  known_ = true;
  Clear();
  return true;
}

}  // namespace ricochet
