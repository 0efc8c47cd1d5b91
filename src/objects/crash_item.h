#pragma once
// A placed object that shatters: it holds a pre-cut copy of its mesh whose pieces are
// frozen and hidden while it is whole, and released as free bodies, pushed outwards
// from the hit point, when it breaks.
#include <vector>

#include "objects/obj_root.h"

namespace engine {
class MeshRenderer;
}

namespace ricochet {

class CrashItem : public ObjRoot {
 public:
  std::vector<engine::Ref<engine::Rigidbody>> rigidbodyList;          // piece bodies (configured)
  std::vector<engine::Ref<engine::MeshRenderer>> splitMeshRenderers;  // piece renderers (configured)
  std::vector<engine::Ref<engine::Collider>> colliders;               // piece colliders (configured)
  engine::Ref<engine::MeshRenderer> originalMeshRender;               // the whole mesh (configured)
  std::vector<engine::Vector3> originalPos;              // captured local piece poses
  std::vector<engine::Quaternion> originalRot;
  bool IsDie = false;         // broken
  float crashSpeed = 5.0f;    // contact speed above which a knock breaks it (configured)
  float crashSpeedSqr = 25.0f;
  int crashSoundId = 0;       // played when it breaks (configured)

  void Fields(engine::FieldVisitor& v) override;
  void Init() override;
  void Reset(const LevelItemInfo& info) override;

  // Make whole: freeze and hide the pieces at their captured poses, show the whole mesh.
  virtual void DisableRigidbody();
  // Break because of an explosion centred at pos (strength 100, 0.2 towards pos).
  virtual void EnableBlowUpCrash(const engine::Vector3& pos);
  // Break at hitPos; true when this call broke it.
  virtual bool EnableCrash(const engine::Vector3& hitPos, float strength);
  // Push the loose pieces of an already broken object.
  void CheckCrashItemMove(const engine::Vector3& pos, float radius);

 protected:
  void AttachHighlighter() override;
  // Show or hide the whole mesh: its object with the parts below it, or only the
  // renderer when it sits on this object.
  void ShowWholeMesh(bool show);
  // Squared relative speed of a contact, ignoring pieces and thrown projectiles;
  // negative when the contact does not count.
  static float CrashContactSpeedSqr(const engine::Collision& collision);
};

}  // namespace ricochet
