#pragma once
// A purely visual rope: a short chain of points simulated with Verlet integration and
// drawn as a line, from an anchor down to a hanging object. It does not touch physics
// bodies; it runs by itself once placed in a scene.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine

namespace ricochet {

class RopeScript : public engine::Component {
 public:
  struct RopeSection {
    engine::Vector3 pos{0.0f};
    engine::Vector3 oldPos{0.0f};
    RopeSection() = default;
    explicit RopeSection(const engine::Vector3& p) : pos(p), oldPos(p) {}
  };

  static constexpr int kSectionCount = 15;
  static constexpr int kStretchPasses = 20;
  static constexpr float kLineWidth = 0.2f;

  engine::Ref<engine::Transform> whatTheRopeIsConnectedTo;
  engine::Ref<engine::Transform> whatIsHangingFromTheRope;
  engine::Ref<engine::LineRenderer> lineRenderer;
  std::vector<RopeSection> allRopeSections;
  float ropeSectionLength = 0.5f;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  // One physics step of the chain: the top point follows the anchor, the others move
  // on under gravity, then the section length is enforced.
  void Simulate(float dt);

 private:
  void ImplementMaximumStretch();
  void DisplayRope();
};

}  // namespace ricochet
