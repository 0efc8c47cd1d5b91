/*
 * Turns touches into an aim and shots, and switches the shooter between its whole and its
 * shattered state. A touch that passes GatePasses sets mCurDir and rebuilds pathList through
 * GetPathList, which also places the laser light and the line; Update refreshes the path and the
 * outlines while the press lasts, and lifting the finger fires along mCurDir. Reset dresses the
 * shooter: RebuildSkin captures the rest pose of the pieces, DisableRigidbody puts them back into
 * it, and EnableCrash lets them loose. Init has to run before touches can arrive, since it
 * subscribes to the strip and sets highlightLayer.
 */
#include "shooting/player_ctl.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"
#include "engine/resources/prefab.h"
#include "config/config_item_data.h"
#include "defs/game_define.h"
#include "defs/game_flow.h"
#include "objects/body_control.h"
#include "objects/sound_effect.h"
#include "progress/player_data.h"
#include "shooting/bullet_ctl.h"
#include "shooting/input_controller_new.h"
#include "shooting/math_util.h"
#include "shooting/touch_ray.h"
#include "shooting/worn_skin.h"
#include "visuals/flash_effect.h"

namespace ricochet {

REGISTER_COMPONENT(PlayerCtl);

namespace {

constexpr float kAimLength = 50.0f;
// Ten bounces make at most 12 path points (muzzle, ten hits, end of the last leg), which is what
// the constructor reserves for pathList.
constexpr int kMaxReflections = 10;
constexpr float kTouchRayLength = 100.0f;
constexpr float kOutlineRefresh = 0.1f;  // seconds between outline refreshes without the drag controller
constexpr float kTurnTime = 0.05f;
constexpr float kCrashStrength = 50.0f;

// Puts a freshly built model under its mount at zero pose, on the pieces' layer.
engine::GameObject* Mount(const std::string& path, engine::Transform* mount) {
  // Without a mount or a model the result is null; the callers store it as an empty slot and carry
  // on.
  if (mount == nullptr) return nullptr;
  engine::GameObject* model = engine::Instantiate(path, mount->gameObject());
  if (model == nullptr) return nullptr;  // the loader has logged why
  model->transform()->SetLocalPosition(engine::Vector3(0.0f));
  model->transform()->SetLocalRotation(engine::IdentityRotation());
  model->SetLayerRecursively(GameDefine::LAYER_CRASH_OBJ_num);
  return model;
}

// The old model goes at once, not at the end of the frame, so it never shares the mount with its
// replacement.
void DestroyModel(engine::Ref<engine::GameObject>& model) {
  if (engine::GameObject* old = model.Get()) engine::DestroyImmediate(old);
  model = nullptr;
}

}  // namespace

// Defined here so that the header only needs a forward declaration and not the physics types.
struct PlayerCtl::HitBuffer {
  std::array<engine::RaycastHit, kHitBufferSize> hits;
};

// The reserved sizes are starting capacities, not limits: a model with more pieces just makes the
// vectors grow. hits_ is owned by this object and freed in the destructor.
PlayerCtl::PlayerCtl() : hits_(new HitBuffer) {
  crashMeshes.reserve(kPieceCapacity);
  crashColliders.reserve(kPieceCapacity);
  crashRigidbodies.reserve(kPieceCapacity);
  originalPosition.reserve(kPieceCapacity);
  originalRotation.reserve(kPieceCapacity);
  currentHighlighters.reserve(kHitBufferSize);
  newHighlighters.reserve(kHitBufferSize);
  pathList.reserve(kMaxReflections + 2);
  normalList.reserve(kMaxReflections);
}

PlayerCtl::~PlayerCtl() { delete hits_; }

void PlayerCtl::Fields(engine::FieldVisitor& v) {
  Person::Fields(v);
  v.Field("muzzlePos", muzzlePos);
  v.Field("lineRender", lineRender);
  v.Field("skinRoot", skinRoot);
  v.Field("bodyRoot", bodyRoot);
  v.Field("gunRoot", gunRoot);
  v.Field("splitMeshRoot", splitMeshRoot);
  v.Field("laserTargetEffect", laserTargetEffect);
  v.Field("muzzleFlash", muzzleFlash);
  v.Field("useNewController", useNewController);
}

void PlayerCtl::Init() {
  CrashItem::Init();
  // The null check keeps a repeated Init from adding a second controller.
  if (useNewController && inputControllerNew == nullptr) {
    auto* controller = gameObject()->AddComponent<InputControllerNew>();
    controller->Initialize();
    inputControllerNew = controller;
  }
  objType = ObjType::Player;
  SubscribeTouches();
  ShowAim(false);
  ResetHighlight();
  GameFlow* gm = gameManager();
  if (gm != nullptr) gm->SetEditorPlayer(this);
  isTouchScreenBegin = false;
  isPressBtm = false;
  // The laser light is a small point light placed in world space at the end of the aim
  // line. (Its kind is set here: a prefab's "type" key names the component.)
  if (engine::Light* laser = laserTargetEffect.Get()) {
    laser->type = engine::LightType::Point;
    // Detached from the shooter so that turning does not swing the light; GetPathList gives it a
    // world position.
    laser->transform()->SetParent(nullptr, true);
  }
  // The outline ray passes through the pieces' layer but, unlike the aim path in GetPathList,
  // still hits LAYER_RIGIDBODY.
  highlightLayer = ~GameDefine::LAYER_CRASH_OBJ;
}

void PlayerCtl::SubscribeTouches() {
  // There are no in-game pages yet: the touch strip is the only source of touches.
  BottomInputCtl* strip = BottomInputCtl::Instance();
  if (strip == nullptr) {
    engine::Log::Warning("PlayerCtl: no BottomInputCtl in the scene; the shooter gets no touches");
    return;
  }
  // The callbacks hold a Ref and check it on each call, so a touch that comes after the shooter is
  // destroyed does nothing.
  engine::Ref<PlayerCtl> self(this);
  // Clearing first keeps a second Init from doubling each touch. It also drops listeners of
  // others, so the strip serves whoever subscribed last.
  strip->OnBegin.Clear();
  strip->OnMove.Clear();
  strip->OnEnd.Clear();
  strip->OnBegin.Add([self](const TouchContext& c) {
    if (PlayerCtl* p = self.Get()) p->OnTouchBegin(c);
  });
  strip->OnMove.Add([self](const TouchContext& c) {
    if (PlayerCtl* p = self.Get()) p->OnTouchMove(c);
  });
  strip->OnEnd.Add([self](const TouchContext& c) {
    if (PlayerCtl* p = self.Get()) p->OnTouchEnd(c);
  });
}

void PlayerCtl::Reset(const LevelItemInfo& info) {
  gameObject()->SetActive(true);
  GameFlow* gm = gameManager();
  const PlayerData* data = gm != nullptr ? gm->playerData() : nullptr;
  // Without player data the shooter wears skin 0 and keeps the gun it has. curSkinId starts at -1,
  // so the first Reset builds a skin even when the id is 0; later ones rebuild only on a change.
  const int skinId = data != nullptr ? WornSkinId(data->useSkin, gm->settings().skinValueList.size()) : 0;
  const std::string gunId = data != nullptr && !data->usedGunSkin.empty() ? data->usedGunSkin : curGunId;
  if (skinId != curSkinId) RebuildSkin(skinId);
  if (!gunId.empty() && gunId != curGunId) RebuildGun(gunId);
  Person::Reset(info);
  ShowAim(false);
  ResetHighlight();
}

// One id selects three models: the skin, the body shown while alive, and the pieces shown after
// death.
void PlayerCtl::RebuildSkin(int skinId) {
  DestroyModel(skinObj);
  engine::GameObject* skin = Mount(fmt::format("Skin/{}", skinId), skinRoot.Get());
  skinObj = skin;
  skinRigidbody = skin != nullptr ? skin->GetComponentInChildren<engine::Rigidbody>(true) : nullptr;
  skinCollider = skin != nullptr ? skin->GetComponentInChildren<engine::Collider>(true) : nullptr;
  // Recorded even when a model failed to load, so the next Reset with the same id does not try
  // again.
  curSkinId = skinId;

  DestroyModel(bodyObj);
  engine::GameObject* shotBody = Mount(fmt::format("SkinShot/{}", skinId), bodyRoot.Get());
  bodyObj = shotBody;
  originalMeshRender = shotBody != nullptr ? shotBody->GetComponentInChildren<engine::MeshRenderer>(true) : nullptr;

  DestroyModel(splitMeshObj);
  engine::GameObject* pieces = Mount(fmt::format("SkinCrash/{}", skinId), splitMeshRoot.Get());
  splitMeshObj = pieces;
  // The five lists describe the model just destroyed and must be emptied together before the new
  // pieces are read.
  crashMeshes.clear();
  crashColliders.clear();
  crashRigidbodies.clear();
  originalPosition.clear();
  originalRotation.clear();
  if (pieces != nullptr) {
    for (engine::Transform* child : pieces->transform()->children()) {
      engine::GameObject* piece = child->gameObject();
      // A child lacking a component adds nothing to that list, so indices of the three component
      // lists need not match. The two pose lists get an entry for each child and do follow child
      // order.
      if (auto* r = piece->GetComponent<engine::MeshRenderer>()) crashMeshes.push_back(r);
      if (auto* c = piece->GetComponent<engine::Collider>()) crashColliders.push_back(c);
      if (auto* b = piece->GetComponent<engine::Rigidbody>()) crashRigidbodies.push_back(b);
      originalPosition.push_back(child->localPosition());
      originalRotation.push_back(child->localRotation());
    }
  }
  // Has to come after the capture, because it writes these poses back; it also hides the new
  // pieces and turns their colliders off.
  DisableRigidbody();
}

void PlayerCtl::RebuildGun(const std::string& gunId) {
  DestroyModel(gunObj);
  curGunId = gunId;
  engine::GameObject* gun = Mount("SkinGun/" + gunId, gunRoot.Get());
  gunObj = gun;
  engine::Rigidbody* gunBody = gun != nullptr ? gun->GetComponentInChildren<engine::Rigidbody>(true) : nullptr;
  engine::Collider* gunShape = gun != nullptr ? gun->GetComponentInChildren<engine::Collider>(true) : nullptr;
  gunRigidbody = gunBody;
  gunCollider = gunShape;
  // Nothing here calls DisableRigidbody, so a new gun is put to rest directly; otherwise it could
  // fall out of the hand.
  body::Freeze(gunBody);
  body::SetEnabled(gunShape, false);
}

// Undoes EnableCrash: the pieces return to their places unseen, and the whole body shows again.
void PlayerCtl::DisableRigidbody() {
  IsDie = false;
  for (const auto& mesh : crashMeshes) {
    if (engine::MeshRenderer* r = mesh.Get()) r->SetEnabled(false);
  }
  // Bodies are frozen before the poses are written, so that physics does not move the pieces away
  // again.
  for (const auto& b : crashRigidbodies) body::Freeze(b.Get());
  // The pieces are the direct children of the pieces model, in the captured order.
  if (engine::GameObject* pieces = splitMeshObj.Get()) {
    const auto& children = pieces->transform()->children();
    for (size_t i = 0; i < children.size() && i < originalPosition.size(); ++i) {
      children[i]->SetLocalPosition(originalPosition[i]);
      children[i]->SetLocalRotation(originalRotation[i]);
    }
  }
  for (const auto& c : crashColliders) body::SetEnabled(c.Get(), false);
  if (engine::GameObject* shotBody = bodyObj.Get()) shotBody->SetActive(true);
  // Skin and gun are flung whole on death, so they need no captured pose: zero is where Mount put
  // them.
  for (auto [model, rb, collider] : {std::tuple{skinObj.Get(), skinRigidbody.Get(), skinCollider.Get()},
                                     std::tuple{gunObj.Get(), gunRigidbody.Get(), gunCollider.Get()}}) {
    body::Freeze(rb);
    body::SetEnabled(collider, false);
    if (model != nullptr) {
      model->transform()->SetLocalPosition(engine::Vector3(0.0f));
      model->transform()->SetLocalRotation(engine::IdentityRotation());
    }
  }
}

// Returns true only for the hit that kills; a finished level or an already dead shooter gives
// false and changes nothing.
bool PlayerCtl::EnableCrash(const engine::Vector3& hitPos, float strength) {
  GameFlow* gm = gameManager();
  if (gm != nullptr && gm->finishLevelFlag()) return false;
  if (IsDie) return false;
  // Set before any other step, so a further hit arriving during the death is turned away by the
  // check above.
  IsDie = true;
  for (const auto& piece : crashRigidbodies) {
    engine::Rigidbody* b = piece.Get();
    if (b == nullptr) continue;
    // The body is first brought to where its piece stands now, then released, then pushed; the
    // shooter may have moved or turned since the body was frozen.
    body::SetPosition(b, b->transform()->position());
    body::Release(b);
    body::Explode(b, strength, hitPos, 2.0f);
  }
  for (const auto& c : crashColliders) body::SetEnabled(c.Get(), true);
  if (engine::GameObject* shotBody = bodyObj.Get()) shotBody->SetActive(false);
  for (const auto& mesh : crashMeshes) {
    if (engine::MeshRenderer* r = mesh.Get()) r->SetEnabled(true);
  }
  OnDie();
  PlayEffect(crashSoundId);
  for (auto [rb, collider] : {std::pair{skinRigidbody.Get(), skinCollider.Get()}, std::pair{gunRigidbody.Get(), gunCollider.Get()}}) {
    body::Release(rb);
    body::SetEnabled(collider, true);
    body::Explode(rb, strength, hitPos, 1.0f);
  }
  return true;
}

void PlayerCtl::OnDie() {
  Events().Kill("shooter", EventName(), transform()->position());
  ObjRoot::OnDie();
  // Ends a press in progress: GatePasses(true) now fails, so lifting the finger after death fires
  // nothing. The game is told last, when press, aim and outlines are already cleared.
  isPressBtm = false;
  ShowAim(false);
  ResetHighlight();
  if (GameFlow* gm = gameManager()) gm->OnPlayerDie();
}

void PlayerCtl::OnCollisionEnter(const engine::Collision& collision) {
  GameFlow* gm = gameManager();
  if (gm == nullptr || gm->gameType() != GAME_TYPE::SURVIVAL) return;
  // Both sides are squared speeds, which saves a root; a contact exactly at the threshold does no
  // harm.
  if (CrashContactSpeedSqr(collision) <= crashSpeedSqr) return;
  // Must stay a named local: it has to live until EnableCrash returns so that the kill reported in
  // OnDie falls within its scope.
  ScopedEventCause cause(ImpactCause(collision));
  EnableCrash(body::FirstContactPoint(collision), kCrashStrength);
}

// ---- touches ----

bool PlayerCtl::GatePasses(bool needTouch) {
  if (!gameObject()->activeInHierarchy() || IsDie) return false;
  // Moves and lifts count only after an accepted begin. If a begin is refused for lack of bullets,
  // isPressBtm stays false and the rest of that gesture is ignored too.
  if (needTouch && !isPressBtm) return false;
  GameFlow* gm = gameManager();
  // In the editor, or without a game flow, neither bullets nor the level's outcome hold back the
  // aim.
  if (gm == nullptr || gm->IsEditorMode()) return true;
  if (gm->curBulletNum() <= 0) return false;
  // In these two modes the shooter can go on firing after the level is marked passed or failed.
  const bool playsOn = gm->curGameType() == GAME_TYPE::SURVIVAL || gm->curGameType() == GAME_TYPE::RESCUE;
  if ((gm->passLevelFlag() || gm->failLevelFlag()) && !playsOn) return false;
  return true;
}

void PlayerCtl::OnTouchBegin(const TouchContext& context) {
  if (!GatePasses(false)) return;
  ShowAim(true);
  if (InputControllerNew* controller = useNewController ? inputControllerNew.Get() : nullptr) {
    controller->OnTouchBeginListener(context.stagePosition.x, context.stagePosition.y, true);
    // With the controller the aim is wherever the shooter faces; without it, TouchScreenPos
    // derives the aim from the touched point.
    mCurDir = transform()->forward();
    GetPathList(mCurDir);
  } else {
    TouchScreenPos(context.stagePosition.x, context.stagePosition.y, true);
  }
  // Until the first move clears this, Update redraws the path along the shooter's forward
  // direction.
  isTouchScreenBegin = true;
  isPressBtm = true;
}

void PlayerCtl::OnTouchMove(const TouchContext& context) {
  if (!GatePasses(true)) return;
  isTouchScreenBegin = false;
  // With the controller a move needs nothing here, since Update calls UpdatePerform each frame of
  // the press.
  if (!useNewController) TouchScreenPos(context.stagePosition.x, context.stagePosition.y, false);
}

// The lift position is not used: the bullet follows mCurDir as last aimed.
void PlayerCtl::OnTouchEnd(const TouchContext& context) {
  if (!GatePasses(true)) return;
  if (InputControllerNew* controller = useNewController ? inputControllerNew.Get() : nullptr) controller->OnTouchEndListener();
  isPressBtm = false;
  ShowAim(false);
  ResetHighlight();
  FireBullet(true);
}

void PlayerCtl::FireBullet(bool countShot) {
  GameFlow* gm = gameManager();
  if (gm == nullptr) return;
  BulletCtl* bullet = gm->GetBullet();
  const engine::Vector3 from = MuzzlePosition();
  if (bullet != nullptr) bullet->Shot(from, mCurDir);
  if (FlashEffect* flash = muzzleFlash.Get()) {
    // A zero vector has no heading to turn the flash to. mCurDir starts as (0, 0, 1), so a shot
    // before any touch goes along world z.
    if (glm::dot(mCurDir, mCurDir) > 1e-12f) flash->transform()->SetForward(mCurDir);
    flash->Flash();
  }
  if (countShot) gm->Shot();
  // Logged after gm->Shot(), so the bullet number is read once the shot has been reported to the
  // game.
  if (bullet != nullptr) bullet->traceNumber = Events().Shot(from, mCurDir, gm->curBulletNum());
}

engine::Vector3 PlayerCtl::MuzzlePosition() {
  const engine::Transform* muzzle = muzzlePos.Get();
  return muzzle != nullptr ? muzzle->position() : transform()->position();
}

void PlayerCtl::ShowAim(bool show) {
  if (engine::LineRenderer* line = lineRender.Get()) line->SetEnabled(show);
  if (engine::Light* laser = laserTargetEffect.Get()) laser->SetEnabled(show);
}

void PlayerCtl::TouchScreenPos(float x, float y, bool beginTouch) {
  engine::Vector3 origin, direction;
  if (!TouchRay(x, y, origin, direction)) return;
  engine::RaycastHit hit;
  // A touch that misses the touch layer leaves the previous aim as it was.
  if (!engine::Physics::Raycast(origin, direction, hit, kTouchRayLength, GameDefine::LAYER_TOUCH_LAYER)) return;
  engine::Vector3 dir = hit.point - transform()->position();
  // Height is dropped to keep the aim level: from (1, 0, 1) to a hit at (4, 2, 5) gives (3, 0, 4),
  // normalized to (0.6, 0, 0.8).
  dir.y = 0.0f;
  dir = engine::Normalized(dir);
  if (glm::dot(dir, dir) < 1e-12f) return;  // touched right under the shooter
  FaceDir(dir, beginTouch);
}

void PlayerCtl::FaceDir(const engine::Vector3& dir, bool beginTouch) {
  const engine::Vector3 target = transform()->position() + dir * 5.0f;
  if (beginTouch) {
    transform()->LookAt(target);
  } else {
    // Only the model turns gradually; mCurDir and the path below take the new direction at once,
    // so a quick lift still fires where the finger pointed.
    turn_.Start(*this, target, kTurnTime);
  }
  mCurDir = dir;
  GetPathList(dir);
}

void PlayerCtl::GetPathList(const engine::Vector3& dir) {
  const int64_t frame = engine::Time::frameCount();
  // The first call of a frame wins: a later one in the same frame is dropped even if its direction
  // differs.
  if (drawFrame == frame) return;
  drawFrame = frame;
  pathList.clear();
  normalList.clear();
  engine::Vector3 point = MuzzlePosition();
  pathList.push_back(point);
  GameFlow* gm = gameManager();
  const bool reflect = gm == nullptr || gm->ShowReflectPath();
  engine::Vector3 d = dir;
  if (reflect) {
    // The aim line passes through loose pieces and rigid bodies as if they were not there.
    const uint32_t mask = ~(GameDefine::LAYER_CRASH_OBJ | GameDefine::LAYER_RIGIDBODY);
    engine::RaycastHit hit;
    for (int i = 0; i < kMaxReflections; ++i) {
      // A miss ends the bouncing. Two hits followed by a miss give four points (muzzle, two hits,
      // end) and two normals.
      if (!engine::Physics::Raycast(point, d, hit, kAimLength, mask)) break;
      pathList.push_back(hit.point);
      normalList.push_back(hit.normal);
      d = MathUtil::XZReflect(d, hit.normal);
      point = hit.point;
    }
  }
  // Added in each case, so pathList has at least two points and pathList[1] below is valid: the
  // first hit, or the far end when there was none.
  pathList.push_back(point + d * kAimLength);
  if (engine::Light* laser = laserTargetEffect.Get()) {
    engine::Vector3 light = pathList[1];
    // Lifted slightly off the surface so that the light does not sit inside it.
    if (!normalList.empty()) light += normalList[0] * 0.02f;
    laser->transform()->SetPosition(light);
  }
  if (engine::LineRenderer* line = lineRender.Get()) {
    const int shown = reflect ? static_cast<int>(pathList.size()) : 2;
    line->SetPositionCount(shown);
    for (int i = 0; i < shown; ++i) line->SetPosition(i, pathList[static_cast<size_t>(i)]);
  }
}

void PlayerCtl::FindHighlighter(const engine::Vector3& dir) {
  const engine::Vector3 from = MuzzlePosition();
  auto& hits = hits_->hits;
  // The buffer takes ten hits at most, in no promised order, hence the sort below.
  const int count = engine::Physics::RaycastNonAlloc(from, dir, hits.data(), kHitBufferSize, engine::Physics::kInfinity,
                                                     highlightLayer);
  // Nearest first; a stable insertion sort keeps equal distances in their order.
  for (int i = 1; i < count; ++i) {
    engine::RaycastHit h = hits[static_cast<size_t>(i)];
    int j = i - 1;
    // Distances 5, 2, 9 become 2, 5, 9: the 5 moves up one place and the 2 drops into the gap. The
    // strict comparison is what keeps ties in order.
    while (j >= 0 && hits[static_cast<size_t>(j)].distance > h.distance) {
      hits[static_cast<size_t>(j + 1)] = hits[static_cast<size_t>(j)];
      --j;
    }
    hits[static_cast<size_t>(j + 1)] = h;
  }
  // Every enemy in line, and the first other outlined object behind them.
  for (int i = 0; i < count; ++i) {
    ObjRoot* obj = RootObjOf(hits[static_cast<size_t>(i)].collider);
    // Anything without an outline, such as a plain wall, blocks the view of what lies behind it.
    if (obj == nullptr || obj->highlighter == nullptr) break;
    // An object with several colliders can be hit more than once but is listed once.
    if (std::find(newHighlighters.begin(), newHighlighters.end(), obj->highlighter) == newHighlighters.end()) {
      newHighlighters.push_back(obj->highlighter);
    }
    if (obj->objType != ObjType::Enenmy) break;
  }
  for (const auto& on : currentHighlighters) {
    engine::Outline* outline = on.Get();
    // Only outlines that dropped out are switched off, so one that stays in line is not toggled.
    if (outline != nullptr && std::find(newHighlighters.begin(), newHighlighters.end(), on) == newHighlighters.end()) {
      outline->SetOn(false);
    }
  }
  for (const auto& on : newHighlighters) {
    if (engine::Outline* outline = on.Get()) outline->SetOn(true);
  }
  // Swapping keeps the storage of both lists for reuse; newHighlighters must be empty again before
  // the next call.
  std::swap(currentHighlighters, newHighlighters);
  newHighlighters.clear();
}

void PlayerCtl::ResetHighlight() {
  // An outlined object destroyed since (a pooled one beyond its pool's capacity) reads
  // as empty here and is skipped.
  for (const auto& on : currentHighlighters) {
    if (engine::Outline* outline = on.Get()) outline->SetOn(false);
  }
  currentHighlighters.clear();
}

void PlayerCtl::Update() {
  InputControllerNew* controller = useNewController ? inputControllerNew.Get() : nullptr;
  const bool dragging = controller != nullptr;
  if (!dragging && isTouchScreenBegin) GetPathList(transform()->forward());
  if (isPressBtm) {
    if (dragging) {
      controller->UpdatePerform();
      mCurDir = transform()->forward();
      GetPathList(mCurDir);
      FindHighlighter(mCurDir);
    } else {
      // Unscaled time keeps the refresh going when the game is slowed or paused. At 0.04 s a frame
      // the sum reaches 0.12 on the third frame, which refreshes and starts over.
      scCount += engine::Time::unscaledDeltaTime();
      if (scCount > kOutlineRefresh) {
        scCount = 0.0f;
        GetPathList(mCurDir);
        FindHighlighter(mCurDir);
      }
    }
  }
  // Space fires along the current aim without a touch, skips GatePasses and is not counted as a
  // shot.
  if (engine::Input* input = engine::Input::Get(); input != nullptr && input->GetKeyUp(engine::KeyCode::Space)) {
    FireBullet(false);
  }
}

}  // namespace ricochet
