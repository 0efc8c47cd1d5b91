#pragma once
// The key counter of a level: three slots under the top of the screen, one lit per key
// held. A key picked up flies as the key model from its carrier into its slot in half a
// second, spinning once, and lights the slot as it lands.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "progress/key_counter.h"

namespace engine {
class Camera;
class GameObject;
class Image;
}  // namespace engine

namespace ricochet {

class GUIKeyCollector final : public engine::Component, public KeyCounter {
 public:
  static constexpr int kSlots = 3;
  static constexpr float kFlightSeconds = 0.5f;
  static constexpr float kSpinSeconds = 0.3f;
  // Where the flying key ends, in front of the camera: near enough to pass over the level.
  static constexpr float kLandingDepth = 3.0f;

  std::vector<engine::Image*> keyImgs;  // set in the template: the lit picture of each slot

  // KeyCounter
  void SetShown(bool shown) override;
  void RefreshKeyCollectState(int count) override;
  void AddKey(int keyIndex, engine::Transform* keyOriginLocation) override;

  // Keys still in the air.
  int flyingKeys() const { return flying_; }

  void Fields(engine::FieldVisitor& v) override;

 private:
  void Land(engine::Image* slot);
  struct Flight {
    engine::Vector3 fromScreen{0.0f};  // pixels from the bottom, and depth
    engine::Vector3 toScreen{0.0f};
    engine::Vector3 fromScale{1.0f};
    float toScale = 1.0f;
    float hop = 0.0f;  // pixels over the straight way at its middle
  };
  // Where the flight is at `t` (0..1), seen by `camera`.
  static void PlaceKey(engine::GameObject& key, const engine::Camera& camera, const Flight& flight, float t);

  int flying_ = 0;
};

}  // namespace ricochet
