#pragma once
// A loose body that explodes when a bullet hits it, when it is struck hard, when a
// trigger fires it or when another blast reaches it. The game flow resolves the blast.
#include "objects/obj_root.h"

namespace engine {
class ParticleSystem;
}

namespace ricochet {

class Bomb : public ObjRoot {
 public:
  bool IsDie = false;                         // exploded
  engine::Ref<engine::GameObject> meshRoot;   // the visible model (configured)
  float radius = 0.0f;                        // from the record
  float force = 0.0f;                         // from the record
  engine::Ref<engine::ParticleSystem> bombEffect;  // the explosion (configured)
  float crashSpeed = 6.0f;                    // contact speed that sets it off (configured)
  float cSpeed = 36.0f;                       // crashSpeed squared

  void Fields(engine::FieldVisitor& v) override;
  void Init() override;
  using ObjRoot::Reset;
  void Reset(const LevelItemBombInfo& info);
  void ResetBomb();
  void BlowUp();
  void EnableTrigger() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace ricochet
