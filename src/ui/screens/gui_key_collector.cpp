/*
 * Lights the key slots, either at once from a count or at the end of a flight. AddKey measures the
 * start and the slot in screen pixels, spawns the key model and starts a tween; each tween step
 * calls PlaceKey, and completion destroys the model and lights the slot through Land.
 * RefreshKeyCollectState sets the slots directly and leaves flights under way alone, while
 * `flying_` goes up at take-off and down at landing.
 */
#include "ui/screens/gui_key_collector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/camera.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/core/tween.h"
#include "engine/resources/prefab.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace ricochet {

REGISTER_COMPONENT(GUIKeyCollector);

namespace {
constexpr const char* kKeyModel = "Key/Key";
constexpr float kKeyModelHeight = 0.5f;  // the key model's height at scale 1
}  // namespace

void GUIKeyCollector::Fields(engine::FieldVisitor& v) { v.Field("keyImgs", keyImgs); }

void GUIKeyCollector::SetShown(bool shown) { gameObject()->SetActive(shown); }

// Slots with an index below `count` are lit: 2 lights slots 0 and 1, 0 darkens them all, and a
// count above the number of slots lights them all.
void GUIKeyCollector::RefreshKeyCollectState(int count) {
  for (int i = 0; i < static_cast<int>(keyImgs.size()); ++i) {
    if (keyImgs[static_cast<size_t>(i)] != nullptr) keyImgs[static_cast<size_t>(i)]->gameObject()->SetActive(i < count);
  }
}

void GUIKeyCollector::Land(engine::Image* slot) {
  if (slot == nullptr) return;
  slot->gameObject()->SetActive(true);
  engine::Tweens::PunchScale(slot->transform(), engine::Vector3(0.35f), 0.3f, 6).SetUpdate(true);
}

// The path is straight in pixels and depth, then turned into a world position through the camera
// given for this step. The key therefore stays on course to its slot on the screen even if the
// camera moves during the flight.
void GUIKeyCollector::PlaceKey(engine::GameObject& key, const engine::Camera& camera, const Flight& flight, float t) {
  engine::Vector3 screen = flight.fromScreen + (flight.toScreen - flight.fromScreen) * t;
  // 4t(1-t) is 0 at both ends and 1 at the middle, so the hop bends the path without moving its
  // ends. A hop of 60 pixels adds 45 at t = 0.25 and 60 at t = 0.5.
  screen.y += flight.hop * 4.0f * t * (1.0f - t);
  engine::Transform* transform = key.transform();
  transform->SetPosition(camera.ScreenToWorldPoint(screen));
  // Only the height of the starting scale is used, and the key is scaled evenly from it.
  const float scale = flight.fromScale.y + (flight.toScale - flight.fromScale.y) * t;
  transform->SetLocalScale(engine::Vector3(scale));
  // One full turn about the upright axis, then a tilt as it settles in its slot.
  const float spin = std::min(1.0f, t * kFlightSeconds / kSpinSeconds) * 360.0f;
  // Stays 0 until the spin is over, then rises to 1 at landing. At t = 0.8 the flight is 0.4 s
  // old, so the spin has stopped at 360 degrees and `settle` is 0.5, a tilt of 15 degrees.
  const float settle = std::clamp((t * kFlightSeconds - kSpinSeconds) / (kFlightSeconds - kSpinSeconds), 0.0f, 1.0f);
  // The turn is applied on top of the camera's rotation, so it looks the same from whichever side
  // the level is viewed.
  transform->SetRotation(camera.transform()->rotation() * engine::EulerToRotation({0.0f, spin, 30.0f * settle}));
}

void GUIKeyCollector::AddKey(int keyIndex, engine::Transform* keyOriginLocation) {
  if (keyImgs.empty()) return;
  // `keyIndex` counts from 1. With three slots, 1 gives the first, and values outside the range go
  // to the nearest end: 0 to the first, 5 to the last.
  engine::Image* slot = keyImgs[static_cast<size_t>(std::clamp(keyIndex - 1, 0, static_cast<int>(keyImgs.size()) - 1))];
  const engine::Camera* camera = engine::Camera::main();
  auto* slotRect = slot != nullptr ? slot->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
  const std::optional<engine::Vector2> slotScreen =
      slotRect != nullptr ? slotRect->LocalToScreen(slotRect->rect().center()) : std::nullopt;
  // The model is created only when the start, the camera and the slot's screen position are all
  // known, so the one null check below covers every reason not to fly.
  engine::GameObject* key = keyOriginLocation != nullptr && camera != nullptr && slotScreen ? engine::Instantiate(kKeyModel) : nullptr;
  if (key == nullptr) {
    // Nothing to fly (no camera on the level, or the model is missing): the slot lights at once.
    Land(slot);
    return;
  }
  Flight flight;
  flight.fromScreen = camera->WorldToScreenPoint(keyOriginLocation->position());
  // At the landing depth a slot's height in pixels is this much of the world.
  const float worldPerPixel = 2.0f * kLandingDepth * std::tan(camera->fieldOfView * 0.5f * 3.14159265f / 180.0f) /
                              static_cast<float>(std::max(1, engine::Screen::height()));
  flight.toScreen = {slotScreen->x, slotScreen->y, kLandingDepth};
  flight.fromScale = keyOriginLocation->localScale();
  const engine::UiRect box = slotRect->rect();
  const float slotPixels = slotRect->LocalToScreen({0.0f, box.max.y})->y - slotRect->LocalToScreen({0.0f, box.min.y})->y;
  // The key lands at 80% of the slot's height. A slot 100 pixels high at 0.002 world units per
  // pixel gives 0.16 units, and divided by the model's 0.5 that is a scale of 0.32.
  flight.toScale = slotPixels * 0.8f * worldPerPixel / kKeyModelHeight;
  flight.hop = static_cast<float>(engine::Screen::height()) * 0.06f;
  // Puts the key at its start now, so it does not appear at the prefab's own position before the
  // first tween step.
  PlaceKey(*key, *camera, flight, 0.0f);
  ++flying_;
  engine::Tweens::Value(key, 0.0f, 1.0f, kFlightSeconds,
                        [key, flight](float t) {
                          // `flight` is captured by value because the local ends with AddKey. The
                          // camera is looked up again at each step; a step without one leaves the
                          // key where it was.
                          if (const engine::Camera* cam = engine::Camera::main()) PlaceKey(*key, *cam, flight, t);
                        })
      .SetUpdate(true)
      .OnComplete([this, key, slot] {
        --flying_;
        engine::Destroy(key);
        Land(slot);
      });
}

}  // namespace ricochet
