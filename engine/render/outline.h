#pragma once
// The outline highlight drawn around an object the shooter aims at. A profile gives its
// look; the game switches it on and off per object. Data only: the renderer draws the
// outlines of every switched-on Outline over the scene, ignoring visibility culling.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/render_registry.h"

namespace engine {

class MeshRenderer;

enum class OutlineQuality { Low = 0, High = 1 };

// How an outline looks. Low draws a single thin hull; high a wider hull with a soft halo.
struct OutlineProfile {
  OutlineQuality quality = OutlineQuality::High;
  Color color{1.0f, 0.85f, 0.2f, 1.0f};
  float width = 0.04f;  // world units the hull grows by
  void Fields(FieldVisitor& v);
};

class Outline : public Component, public RenderListed {
 public:
  OutlineProfile profile;
  bool on = false;
  // Which renderers are outlined: the object's own, and with includeChildren also its
  // descendants on the layers of childLayerMask.
  bool includeChildren = true;
  uint32_t childLayerMask = 0xFFFFFFFFu;

  void SetOn(bool value) { on = value; }
  bool isOn() const { return on; }
  void LoadProfile(const OutlineProfile& p) { profile = p; }
  // Collect the target renderers again (after the object's models changed).
  void Refresh();
  // The renderers drawn; collected at the first use and at each Refresh.
  const std::vector<Ref<MeshRenderer>>& targets();

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<Ref<MeshRenderer>> targets_;
  bool collected_ = false;
};

}  // namespace engine
