/*
 * Swaps a whole mesh for a set of loose pieces and back. Init captures the pieces' local poses and
 * calls DisableRigidbody, which freezes and hides the pieces and shows the whole mesh; EnableCrash
 * does the reverse, pushes the pieces and reports the death. IsDie tells the two states apart. The
 * captured poses share an index with splitMeshRenderers, while bodies and colliders are lists of
 * their own that need not match it.
 */
#include "objects/crash_item.h"

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"
#include "defs/game_define.h"
#include "objects/body_control.h"
#include "objects/sound_effect.h"

namespace ricochet {

REGISTER_COMPONENT(CrashItem);

void CrashItem::Fields(engine::FieldVisitor& v) {
  ObjRoot::Fields(v);
  v.Field("rigidbodyList", rigidbodyList);
  v.Field("splitMeshRenderers", splitMeshRenderers);
  v.Field("colliders", colliders);
  v.Field("originalMeshRender", originalMeshRender);
  v.Field("crashSpeed", crashSpeed);
  v.Field("crashSoundId", crashSoundId);
}

void CrashItem::Init() {
  ObjRoot::Init();
  crashSpeedSqr = crashSpeed * crashSpeed;
  // Captured once only: a repeated Init could find the pieces scattered and take those poses for
  // the original ones.
  if (originalPos.empty() && !splitMeshRenderers.empty()) {
    originalPos.reserve(splitMeshRenderers.size());
    originalRot.reserve(splitMeshRenderers.size());
    for (const auto& pieceRef : splitMeshRenderers) {
      engine::MeshRenderer* piece = pieceRef.Get();
      if (piece == nullptr) {
        // A placeholder pose keeps both pose lists in step with splitMeshRenderers; leaving the
        // slot out would give each later piece its neighbour's pose.
        originalPos.emplace_back(0.0f);
        originalRot.emplace_back(1.0f, 0.0f, 0.0f, 0.0f);
        continue;
      }
      originalPos.push_back(piece->transform()->localPosition());
      originalRot.push_back(piece->transform()->localRotation());
      // Loose pieces never stop bullets, aim rays or break other things.
      piece->gameObject()->SetLayer(GameDefine::LAYER_CRASH_OBJ_num);
    }
  }
  // Runs after the capture because it writes the captured poses back to the pieces.
  DisableRigidbody();
}

void CrashItem::Reset(const LevelItemInfo& info) {
  ObjRoot::Reset(info);
  if (IsDie) DisableRigidbody();
}

void CrashItem::ShowWholeMesh(bool show) {
  engine::MeshRenderer* whole = originalMeshRender.Get();
  if (whole == nullptr) return;
  // Switching off this object would take the component and everything below it along, so a mesh
  // that sits here has only its renderer switched.
  if (whole->gameObject() == gameObject()) {
    whole->SetEnabled(show);
  } else {
    whole->gameObject()->SetActive(show);
  }
}

void CrashItem::DisableRigidbody() {
  IsDie = false;
  // Frozen before the poses are restored below, so that physics no longer drives the pieces away
  // from them.
  for (const auto& piece : rigidbodyList) body::Freeze(piece.Get());
  for (const auto& collider : colliders) body::SetEnabled(collider.Get(), false);
  ShowWholeMesh(true);
  for (size_t i = 0; i < splitMeshRenderers.size(); ++i) {
    engine::MeshRenderer* piece = splitMeshRenderers[i].Get();
    if (piece == nullptr) continue;
    piece->SetEnabled(false);
    if (i < originalPos.size()) {
      piece->transform()->SetLocalPosition(originalPos[i]);
      piece->transform()->SetLocalRotation(originalRot[i]);
    }
  }
}

void CrashItem::EnableBlowUpCrash(const engine::Vector3& pos) {
  if (IsDie) return;
  const engine::Vector3 centre = transform()->position();
  // The push starts 0.2 from the object's centre on the blast's side, not at the blast itself,
  // because EnableCrash reaches only 2 units and a distant blast would miss the pieces. With the
  // centre at the origin and pos at (5, 0, 0), the hit point is (0.2, 0, 0).
  EnableCrash(centre + engine::Normalized(pos - centre) * 0.2f, 100.0f);
}

bool CrashItem::EnableCrash(const engine::Vector3& hitPos, float strength) {
  if (IsDie) return false;
  // Set ahead of OnDie, so that a call coming back here during the break returns false.
  IsDie = true;
  for (const auto& piece : rigidbodyList) {
    engine::Rigidbody* body = piece.Get();
    if (body == nullptr) continue;
    // The physics state starts from the pose the piece was shown in.
    body::SetPosition(body, body->transform()->position());
    // Has to precede the push, since a force does not move a kinematic body.
    body::Release(body);
    body::Explode(body, strength, hitPos, 2.0f);
  }
  for (const auto& collider : colliders) body::SetEnabled(collider.Get(), true);
  ShowWholeMesh(false);
  for (const auto& piece : splitMeshRenderers) {
    if (engine::MeshRenderer* r = piece.Get()) r->SetEnabled(true);
  }
  OnDie();
  PlayEffect(crashSoundId);
  return true;
}

void CrashItem::CheckCrashItemMove(const engine::Vector3& pos, float radius) {
  for (const auto& piece : rigidbodyList) {
    engine::Rigidbody* body = piece.Get();
    if (body == nullptr) continue;
    // Distance is measured to the body's position, not its surface; a piece at the radius or
    // beyond is left alone.
    if (glm::distance(body::Position(body), pos) < radius) body::Explode(body, 100.0f, pos, radius);
  }
}

void CrashItem::AttachHighlighter() {
  engine::MeshRenderer* whole = originalMeshRender.Get();
  engine::GameObject* target = whole != nullptr ? whole->gameObject() : gameObject();
  engine::Outline* outline = target->AddComponent<engine::Outline>();
  highlighter = outline;
  outline->LoadProfile(HighlightProfile(objType));
  // A shattering object outlines only its own whole mesh (enemies widen this).
  outline->includeChildren = false;
  outline->SetOn(false);
  outline->Refresh();
}

float CrashItem::CrashContactSpeedSqr(const engine::Collision& collision) {
  const int layer = body::OtherLayer(collision);
  // The negative result is below any squared limit, so a caller's single "not above the limit"
  // test rejects these contacts too.
  if (layer == GameDefine::LAYER_CRASH_OBJ_num || layer == GameDefine::LAYER_MOONIE_num) return -1.0f;
  return body::RelativeSpeedSqr(collision);
}

}  // namespace ricochet
