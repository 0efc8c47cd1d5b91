/*
 * Builds a prefab copy for display: it is placed under the parent, put on one layer, then has its
 * physics switched off. A null parent is accepted.
 */
#include "visuals/display_model.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/resources/prefab.h"

namespace ricochet {

engine::GameObject* MountDisplayModel(std::string_view path, engine::Transform* parent, int layer) {
  engine::GameObject* model = engine::Instantiate(path, parent != nullptr ? parent->gameObject() : nullptr);
  if (model == nullptr) return nullptr;
  engine::Transform* t = model->transform();
  // Set after parenting, in local terms, so a placement stored in the prefab's root does not shift
  // the model on its stand.
  t->SetLocalPosition(engine::Vector3(0.0f));
  t->SetLocalRotation(engine::IdentityRotation());
  t->SetLocalScale(engine::Vector3(1.0f));
  model->SetLayerRecursively(layer);
  std::vector<engine::Rigidbody*> bodies;
  model->GetComponentsInChildren<engine::Rigidbody>(bodies, true);
  // Bodies are kept but made kinematic, so forces and gravity no longer move them away from the
  // parent.
  for (engine::Rigidbody* body : bodies) {
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
  }
  std::vector<engine::Collider*> colliders;
  model->GetComponentsInChildren<engine::Collider>(colliders, true);
  for (engine::Collider* collider : colliders) collider->SetEnabled(false);
  return model;
}

}  // namespace ricochet
