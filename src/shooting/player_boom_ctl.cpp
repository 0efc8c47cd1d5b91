/*
 * Turns a pull across the floor into a lobbed projectile, slingshot fashion. The touch handlers
 * share GatePasses and work with floor points found by a ray. Each move beyond the dead zone goes
 * to FaceDir, which starts the turn, works out the launch velocity in moonieSpeed and has
 * GetPathList trace and draw the predicted arc. Letting go throws with that stored velocity,
 * provided the aim is still shown. PlanThrow goes the opposite way, from a landing point to the
 * pull that reaches it.
 */
#include "shooting/player_boom_ctl.h"

#include <algorithm>
#include <string>

#include "audio/sound_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"
#include "engine/resources/prefab.h"
#include "config/config_item_data.h"
#include "defs/game_define.h"
#include "defs/game_flow.h"
#include "progress/player_data.h"
#include "shooting/moonie_ctl.h"
#include "shooting/throw_arc.h"
#include "shooting/touch_ray.h"
#include "shooting/worn_skin.h"

namespace ricochet {

using engine::Vector3;

REGISTER_COMPONENT(PlayerBoomCtl);

namespace {
// The projectile flies through trigger volumes (the touch plane, belts), so the
// predicted arc does too.
constexpr engine::QueryTriggerInteraction kArcTriggers = engine::QueryTriggerInteraction::Ignore;
}  // namespace

void PlayerBoomCtl::Fields(engine::FieldVisitor& v) {
  ObjRoot::Fields(v);
  v.Field("muzzlePos", muzzlePos);
  v.Field("lineRender", lineRender);
  v.Field("skinRoot", skinRoot);
  v.Field("bodyRoot", bodyRoot);
  v.Field("minSpeed", minSpeed);
  v.Field("maxSpeed", maxSpeed);
  v.Field("dragLength", dragLength);
  v.Field("dragMinLength", dragMinLength);
  v.Field("ySpeed", ySpeed);
  v.Field("targetEffect", targetEffect);
}

void PlayerBoomCtl::Init() {
  ObjRoot::Init();
  objType = ObjType::Player;
  SubscribeTouches();
  if (lineRender != nullptr) lineRender->gameObject()->SetActive(false);
  GameFlow* manager = GameFlow::Current();
  if (manager != nullptr) manager->SetEditorPlayerBoom(this);
  isPressBtm = false;
  // The marker is placed in world space.
  if (targetEffect != nullptr) targetEffect->transform()->SetParent(nullptr, true);
  // Room for the start point and every step, so the list does not grow while it is refilled on
  // each move.
  pathList.reserve(kMaxArcPoints + 1);
}

void PlayerBoomCtl::SubscribeTouches() {
  // Listening beside the shooter rather than instead of it: each gates on its own
  // activity, so whichever stands in the level takes the touches. The shooter empties
  // the strip's lists when it starts, so the thrower signs up afresh for every level.
  BottomInputCtl* input = BottomInputCtl::Instance();
  if (input == nullptr) return;
  // Init and Reset both come through here, so the earlier listeners are removed first; otherwise
  // one touch would be handled twice.
  input->OnBegin.Remove(beginListener_);
  input->OnMove.Remove(moveListener_);
  input->OnEnd.Remove(endListener_);
  // The callbacks hold a Ref and test it before use, because the strip may outlive the thrower.
  engine::Ref<PlayerBoomCtl> self(this);
  beginListener_ = input->OnBegin.Add([self](const TouchContext& c) { if (self) self->OnTouchBegin(c); });
  moveListener_ = input->OnMove.Add([self](const TouchContext& c) { if (self) self->OnTouchMove(c); });
  endListener_ = input->OnEnd.Add([self](const TouchContext& c) { if (self) self->OnTouchEnd(c); });
}

void PlayerBoomCtl::OnDestroy() {
  if (BottomInputCtl* input = BottomInputCtl::Instance()) {
    input->OnBegin.Remove(beginListener_);
    input->OnMove.Remove(moveListener_);
    input->OnEnd.Remove(endListener_);
  }
}

void PlayerBoomCtl::RebuildSkin(int skinId) {
  if (engine::GameObject* old = skinObj.Get()) engine::Destroy(old);
  if (engine::GameObject* old = bodyObj.Get()) engine::Destroy(old);
  skinObj = nullptr;
  bodyObj = nullptr;
  const std::string id = std::to_string(skinId);
  auto place = [](engine::GameObject* model, engine::Transform* root) {
    if (model == nullptr) return;
    model->transform()->SetParent(root, false);
    model->transform()->SetLocalPosition(engine::vec3::zero);
    model->transform()->SetLocalRotation(engine::IdentityRotation());
    // This layer is left out of the mask in GetPathList, so a model on it does not stop the
    // predicted arc.
    model->SetLayer(GameDefine::LAYER_CRASH_OBJ_num);
  };
  if (engine::Transform* root = skinRoot.Get()) {
    engine::GameObject* model = engine::Instantiate("Skin/" + id, root->gameObject());
    place(model, root);
    skinObj = model;
  }
  if (engine::Transform* root = bodyRoot.Get()) {
    engine::GameObject* model = engine::Instantiate("SkinBoom/" + id, root->gameObject());
    place(model, root);
    bodyObj = model;
  }
  curSkinId = skinId;
}

void PlayerBoomCtl::Reset(const LevelItemInfo& info) {
  gameObject()->SetActive(true);
  const GameFlow* manager = GameFlow::Current();
  const PlayerData* data = manager != nullptr ? manager->playerData() : nullptr;
  // Skin 0 is used when there is no player data to ask.
  const int useSkin = data != nullptr ? WornSkinId(data->useSkin, manager->settings().skinValueList.size()) : 0;
  // The models are rebuilt only when the skin differs from the one already worn, so an ordinary
  // level restart keeps them.
  if (useSkin != curSkinId) RebuildSkin(useSkin);
  ObjRoot::Reset(info);
  ShowAim(false);
  isPressBtm = false;
  SubscribeTouches();
}

bool PlayerBoomCtl::GatePasses(bool needPull) {
  if (!gameObject()->activeInHierarchy()) return false;
  const GameFlow* manager = GameFlow::Current();
  // The editor, or a scene without a game flow, is free of the ammunition and win or lose checks.
  if (manager != nullptr && !manager->IsEditorMode()) {
    if (manager->curBulletNum() <= 0 || manager->passLevelFlag() || manager->failLevelFlag()) return false;
  }
  return !needPull || isPressBtm;
}

void PlayerBoomCtl::ShowAim(bool show) {
  if (lineRender != nullptr && lineRender->gameObject()->activeSelf() != show) lineRender->gameObject()->SetActive(show);
  if (targetEffect != nullptr && targetEffect->activeSelf() != show) targetEffect->SetActive(show);
}

// The line's own active state serves as the record that the pull is beyond the dead zone.
// OnTouchEnd relies on it, so lineRender must be set for a throw to happen.
bool PlayerBoomCtl::AimShown() const { return lineRender != nullptr && lineRender->gameObject()->activeSelf(); }

Vector3 PlayerBoomCtl::TouchScreenPos(float x, float y) {
  Vector3 origin, direction;
  engine::RaycastHit hit;
  if (TouchRay(x, y, origin, direction) &&
      engine::Physics::Raycast(origin, direction, hit, kFloorRayLength, GameDefine::LAYER_FLOOR)) {
    return hit.point;
  }
  engine::Log::Warning("No Hit Floor!!");
  return Vector3(0.0f);
}

void PlayerBoomCtl::OnTouchBegin(const TouchContext& context) {
  if (!GatePasses(false)) return;
  beginPos = TouchScreenPos(context.stagePosition.x, context.stagePosition.y);
  isPressBtm = true;
}

void PlayerBoomCtl::OnTouchMove(const TouchContext& context) {
  if (!GatePasses(true)) return;
  // Measured from the finger back to where it began, so pulling towards z = -2 from the origin
  // aims at z = +2.
  const Vector3 pull = beginPos - TouchScreenPos(context.stagePosition.x, context.stagePosition.y);
  const float length = glm::length(pull);
  if (length > dragMinLength) {
    ShowAim(true);
    // Only the part beyond the dead zone goes into the speed: with a dead zone of 0.5, a pull of 2
    // passes on 1.5.
    FaceDir(pull, std::max(length - dragMinLength, 0.0f));
  } else {
    ShowAim(false);
  }
}

void PlayerBoomCtl::OnTouchEnd(const TouchContext& context) {
  if (!GatePasses(true)) return;
  // Cleared before the aim test, so a pull given up inside the dead zone is over as well.
  isPressBtm = false;
  if (!AimShown()) return;  // the pull never left the dead zone, or came back into it
  ShowAim(false);
  GameFlow* manager = GameFlow::Current();
  if (manager == nullptr) return;
  const Vector3 from = muzzlePos != nullptr ? muzzlePos->position() : transform()->position();
  MoonieCtl* moonie = manager->GetMoonie();
  // moonieSpeed is left from the last move that showed the aim, the same velocity the arc was
  // traced with.
  if (moonie != nullptr) moonie->Shot(from, moonieSpeed);
  manager->Shot();
  // The number has to be in place before the projectile lands or bursts, as both are reported
  // under it.
  if (moonie != nullptr) moonie->traceNumber = Events().Throw(from, moonieSpeed, manager->curBulletNum());
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect(kThrowSound, 1.0f);
}

void PlayerBoomCtl::FaceDir(const Vector3& dir, float length) {
  turn_.Start(*this, transform()->position() + dir * 5.0f, 0.05f);
  const float horizontal = throw_arc::HorizontalSpeed(minSpeed, maxSpeed, length, dragLength);
  // The throw follows the muzzle's forward at this moment, not the pull itself, so the arc starts
  // along the way the muzzle points.
  const Vector3 forward = muzzlePos != nullptr ? muzzlePos->forward() : transform()->forward();
  moonieSpeed = throw_arc::LaunchVelocity(forward, horizontal, ySpeed);
  GetPathList(moonieSpeed);
}

Vector3 PlayerBoomCtl::GetPos(const Vector3& startPos, const Vector3& speed, float t) {
  // Uses the physics world's own gravity, so that the prediction keeps to the fall the body will
  // have.
  return throw_arc::GetPos(startPos, speed, t, engine::Physics::gravity());
}

void PlayerBoomCtl::GetPathList(const Vector3& speed) {
  pathList.clear();
  const Vector3 start = muzzlePos != nullptr ? muzzlePos->position() : transform()->position();
  pathList.push_back(start);
  const uint32_t mask = ~(GameDefine::LAYER_RIGIDBODY | GameDefine::LAYER_CRASH_OBJ);
  bool ended = false;
  for (int step = 1; step <= kMaxArcPoints && !ended; ++step) {
    // Each point is computed from the start and the total time, not from the point before, so
    // errors do not add up along the arc.
    const Vector3 p = GetPos(start, speed, kArcTimeStep * static_cast<float>(step));
    const Vector3 last = pathList.back();
    const Vector3 s = p - last;
    const float distance = glm::length(s);
    const Vector3 dir = engine::Normalized(s);
    engine::RaycastHit hit;
    // The ray is exactly as long as the segment; anything farther on is left to the next step.
    bool hitFound = engine::Physics::Raycast(last, dir, hit, distance, mask, kArcTriggers);
    if (!hitFound) {
      const Vector3 down = throw_arc::DownOffset(s);
      const Vector3 side = throw_arc::SideOffset(s);
      // A single ray has no thickness. These parallel rays, below and to both sides, also find
      // obstacles that the centre line would just miss.
      for (const Vector3& offset : {down, side, -side}) {
        if (engine::Physics::Raycast(last + offset, dir, hit, distance, mask, kArcTriggers)) {
          // Grazing the floor with a side ray is no landing; only the centre ray's is.
          hitFound = hit.collider == nullptr || hit.collider->gameObject()->layer() != GameDefine::LAYER_FLOOR_num;
          break;
        }
      }
    }
    if (hitFound) {
      effectFinalPos = hit.point;
      effectFinalNormal = hit.normal;
      pathList.push_back(hit.point);
      ended = true;
    } else {
      pathList.push_back(p);
    }
  }
  // An arc that meets nothing within kMaxArcPoints steps ends at its last point.
  if (!ended) effectFinalPos = pathList.back();

  engine::LineRenderer* line = lineRender.Get();
  if (line == nullptr) return;
  const GameFlow* manager = GameFlow::Current();
  const bool boomRunning = manager != nullptr && !manager->IsEditorMode() && manager->curGameType() == GAME_TYPE::BOOM;
  const bool showAll = manager == nullptr || manager->IsEditorMode() || manager->curState() != GAME_STATE::GAME || boomRunning;
  // While another mode is being played, just the start and the first step are drawn, which gives a
  // short pointer instead of the whole arc.
  const size_t shown = showAll ? pathList.size() : std::min<size_t>(2, pathList.size());
  line->SetPositionCount(static_cast<int>(shown));
  for (size_t i = 0; i < shown; ++i) line->SetPosition(static_cast<int>(i), pathList[i]);
  engine::GameObject* marker = targetEffect.Get();
  // boomRunning already implies that the manager exists, so it is used here without another test.
  if (boomRunning && manager->curState() == GAME_STATE::GAME && marker != nullptr) {
    // Lifted slightly along the surface normal so that the marker does not lie in the surface
    // itself.
    marker->transform()->SetPosition(effectFinalPos + effectFinalNormal * 0.02f);
    marker->transform()->SetRotation(engine::FromToRotation(engine::vec3::up, effectFinalNormal));
  }
}

}  // namespace ricochet

namespace ricochet {

// Works out the pull that would throw at floor position (x, z) without throwing or changing
// anything. The two points mean the same as beginPos and the finger's floor point in OnTouchMove.
// It returns false only when there is no muzzle to measure from.
bool PlayerBoomCtl::PlanThrow(float x, float z, Vector3& pullBegin, Vector3& pullEnd) const {
  if (muzzlePos == nullptr) return false;
  const engine::Transform* self = transform();
  const Vector3 from = self->position();
  Vector3 heading = engine::Normalized(Vector3(x - from.x, 0.0f, z - from.z));
  // A target exactly at the thrower's own position gives no direction, so the present level facing
  // is used.
  if (glm::dot(heading, heading) == 0.0f) heading = engine::Normalized(Vector3(self->forward().x, 0.0f, self->forward().z));
  // Where the muzzle will be once the thrower has turned that way.
  const Vector3 muzzleLocal = self->InverseTransformPoint(muzzlePos->position());
  const Vector3 muzzle = from + engine::LookRotation(heading) * muzzleLocal;
  const float distance = glm::length(Vector3(x - muzzle.x, 0.0f, z - muzzle.z));
  const float g = -engine::Physics::gravity().y;
  const float drop = muzzle.y - from.y;  // down to the floor the thrower stands on
  // The later root of drop + ySpeed * t - g * t * t / 2 = 0. With ySpeed 5, g 10 and drop 1.2 the
  // root term is 7 and the flight lasts 1.2 seconds. The max keeps the square root defined when
  // the muzzle is too far below the floor to rise to it.
  const float flight = g > 0.0f ? (ySpeed + std::sqrt(std::max(ySpeed * ySpeed + 2.0f * g * drop, 0.0f))) / g : 0.0f;
  const float needed = flight > 0.0f ? distance / flight : maxSpeed;
  const float span = maxSpeed - minSpeed;
  // A distance of 7.2 over 1.2 seconds needs speed 6, which is 0.5 of the way from 2 to 10.
  // Targets out of reach are clamped to the slowest or fastest throw.
  const float fraction = span > 0.0f ? std::clamp((needed - minSpeed) / span, 0.0f, 1.0f) : 1.0f;
  // At least a hair beyond the dead zone, so that even the shortest throw leaves it.
  const float pull = dragMinLength + std::max(fraction * dragLength, 0.01f);
  pullBegin = Vector3(from.x, from.y, from.z) + heading;
  // Only the difference between the two points matters for the aim. With dragMinLength 0.5,
  // dragLength 4 and fraction 0.5 they lie 2.5 apart, the end being on the side away from the
  // target.
  pullEnd = pullBegin - heading * pull;
  return true;
}

}  // namespace ricochet
