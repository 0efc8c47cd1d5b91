#pragma once
// The on-screen key counter of a level as the key logic sees it: three slots, one lit per
// key held, and a key that flies from where it was picked up into its slot. The menus
// make the widget; the key logic only drives it through this face.
namespace engine {
class Transform;
}

namespace ricochet {

class KeyCounter {
 public:
  virtual ~KeyCounter() = default;

  virtual void SetShown(bool shown) = 0;
  // Slot i lit exactly when i < count.
  virtual void RefreshKeyCollectState(int count) = 0;
  // A key picked up at `origin` flies into slot keyIndex (1-based, clamped to the slots)
  // and lights it when it lands.
  virtual void AddKey(int keyIndex, engine::Transform* origin) = 0;
};

}  // namespace ricochet
