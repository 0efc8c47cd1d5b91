// The renderer's effects pass: lines, trails and particles become camera-facing quads in
// two vertex batches, blended and glowing, each drawn in one call after the glass.
#include "engine/render/renderer.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/core/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_registry.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/stream_buffer.h"
#include "engine/render/vertex_attributes.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

// Both batches share this one vertex array and buffer. The attribute layout is recorded here once,
// so FlushEffects only has to bind the pair and upload through StreamToBuffer.
void Renderer::BuildEffectBuffers() {
  glGenBuffers(1, &effectBuffer_);
  glGenVertexArrays(1, &effectVao_);
  glBindVertexArray(effectVao_);
  glBindBuffer(GL_ARRAY_BUFFER, effectBuffer_);
  // Each entry gives shader location, float count and byte offset. The locations must match those
  // declared in kEffectVertex: 0 position, 1 colour, 2 shape.
  static constexpr std::array<VertexAttribute, 3> kEffectAttributes{{
      {0, 3, offsetof(EffectVertex, position)},
      {1, 4, offsetof(EffectVertex, color)},
      {2, 3, offsetof(EffectVertex, shape)},
  }};
  SetVertexAttributes(sizeof(EffectVertex), kEffectAttributes);
  glBindVertexArray(0);
}

// Works on points_, widths_ and colors_, which the caller must fill to equal length beforehand.
// Appends six vertices per segment to `out`, so 5 points give 24 vertices; fewer than two points
// add nothing.
void Renderer::AddRibbon(std::vector<EffectVertex>& out, const Vector3& cameraPos) {
  size_t n = points_.size();
  if (n < 2) return;
  auto sideAt = [&](size_t i) {
    // The tangent runs from the previous point to the next, clamped at the ends: with 3 points,
    // index 1 uses point 2 minus point 0, and index 0 uses point 1 minus point 0.
    Vector3 tangent = points_[std::min(i + 1, n - 1)] - points_[i > 0 ? i - 1 : 0];
    // Perpendicular to both the tangent and the line to the eye, so the ribbon shows its full
    // width to the camera.
    Vector3 side = glm::cross(tangent, cameraPos - points_[i]);
    float len = glm::length(side);
    // The cross product vanishes where the ribbon points straight at the eye or neighbouring
    // points coincide. A zero side pinches the ribbon there instead of dividing by almost nothing.
    return len > 1e-6f ? side / len : Vector3{0.0f};
  };
  Vector3 prevSide = sideAt(0);
  for (size_t i = 0; i + 1 < n; ++i) {
    Vector3 nextSide = sideAt(i + 1);
    float t0 = static_cast<float>(i) / static_cast<float>(n - 1), t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
    Vector3 a0 = points_[i] - prevSide * (widths_[i] * 0.5f), a1 = points_[i] + prevSide * (widths_[i] * 0.5f);
    Vector3 b0 = points_[i + 1] - nextSide * (widths_[i + 1] * 0.5f), b1 = points_[i + 1] + nextSide * (widths_[i + 1] * 0.5f);
    EffectVertex v00{a0, colors_[i], {t0, 0, 0}}, v01{a1, colors_[i], {t0, 1, 0}};
    EffectVertex v10{b0, colors_[i + 1], {t1, 0, 0}}, v11{b1, colors_[i + 1], {t1, 1, 0}};
    out.insert(out.end(), {v00, v10, v11, v00, v11, v01});
    // Both segments at a joint use the same side vector, so their edges meet without a gap.
    prevSide = nextSide;
  }
}

// The caller must have set the effect program, its matrix and the depth state. The batch is left
// empty, and blending stays on for the caller to switch off after its last flush.
void Renderer::FlushEffects(std::vector<EffectVertex>& vertices, bool additive) {
  if (vertices.empty()) return;
  glEnable(GL_BLEND);
  // Source alpha weights the colour in both modes. Additive keeps all of what is behind, while
  // normal blending dims it, so there the order in which quads were appended shows.
  glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(effectVao_);
  glBindBuffer(GL_ARRAY_BUFFER, effectBuffer_);
  StreamToBuffer(GL_ARRAY_BUFFER, effectCapacity_, vertices.data(), vertices.size() * sizeof(EffectVertex));
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  ++stats_.drawCalls;
  vertices.clear();
}

void Renderer::DrawEffects(const Camera& camera) {
  Vector3 eye = camera.transform()->position();
  Vector3 camRight = camera.transform()->right(), camUp = camera.transform()->up();
  // DrawUiEffect fills the same two batches, so each pass starts by emptying them.
  blended_.clear();
  glowing_.clear();

  for (LineRenderer* line : RenderRegistry<LineRenderer>::All()) {
    if (line->positions.size() < 2 || !InMask(camera.cullingMask, line->gameObject()->layer())) continue;
    size_t n = line->positions.size();
    // A wide faint glow under a bright core keeps the laser readable on any floor.
    for (int layer = 0; layer < 2; ++layer) {
      points_.clear();
      widths_.clear();
      colors_.clear();
      for (size_t i = 0; i < n; ++i) {
        float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        Vector3 p = line->positions[i];
        if (!line->useWorldSpace) p = line->transform()->TransformPoint(p);
        points_.push_back(p);
        float w = glm::mix(line->startWidth, line->endWidth, t);
        Color c = glm::mix(line->startColor, line->endColor, t);
        if (layer == 0) {
          // The glow is layer 0 because blended quads paint in append order and the core must land
          // on top. A line of width 0.1 and alpha 1 gets a glow of width 0.3 and alpha 0.3.
          w *= 3.0f;
          c.w *= 0.3f;
        }
        widths_.push_back(w);
        colors_.push_back(c);
      }
      AddRibbon(blended_, eye);
    }
  }

  float now = Time::time();
  for (TrailRenderer* trail : RenderRegistry<TrailRenderer>::All()) {
    // A trail time of zero or less is skipped here because it is the divisor for the age below.
    if (!InMask(camera.cullingMask, trail->gameObject()->layer()) || trail->time <= 0.0f) continue;
    points_.clear();
    widths_.clear();
    colors_.clear();
    // Age runs from 0 for a new point to 1 at the end of the trail's time. With a time of 2, a
    // point born 0.5 seconds ago has age 0.25 and sits a quarter of the way from start to end
    // values. The clamp holds older points at the end values.
    auto add = [&](const Vector3& p, float bornAt) {
      float age = std::clamp((now - bornAt) / trail->time, 0.0f, 1.0f);
      points_.push_back(p);
      widths_.push_back(glm::mix(trail->startWidth, trail->endWidth, age));
      colors_.push_back(glm::mix(trail->startColor, trail->endColor, age));
    };
    for (int i = 0; i < trail->pointCount(); ++i) add(trail->point(i).position, trail->point(i).time);
    // The object's present position joins with age 0, so the ribbon reaches the object itself and
    // not just the last stored point.
    if (trail->emitting && trail->pointCount() > 0) add(trail->transform()->position(), now);
    AddRibbon(trail->additive ? glowing_ : blended_, eye);
  }

  for (ParticleSystem* system : RenderRegistry<ParticleSystem>::All()) {
    if (system->particleCount() == 0 || !InMask(camera.cullingMask, system->gameObject()->layer())) continue;
    if (system->gameObject()->layer() == UiDrawList::kUiLayer) continue;  // drawn inside the UI only
    auto& out = system->additive ? glowing_ : blended_;
    const ParticleSystem::Particle* particles = system->particles();
    for (int i = 0; i < system->particleCount(); ++i) {
      const auto& p = particles[i];
      float half = p.size * 0.5f;
      Vector3 axisA = camRight * half, axisB = camUp * half;
      if (system->stretch > 0.0f) {
        Vector3 toEye = Normalized(eye - p.position);
        // Removing the part of the velocity that points at the eye leaves the motion seen on
        // screen. A particle flying straight at the camera has almost none left and keeps its
        // unstretched quad.
        Vector3 along = p.velocity - toEye * glm::dot(p.velocity, toEye);
        float speed = glm::length(along);
        if (speed > 1e-4f) {
          along /= speed;
          // The full length becomes size + speed * stretch. Size 0.2, speed 10 and stretch 0.05
          // give a half length of 0.1 + 0.25 = 0.35, so 0.7 overall; the width stays 0.2.
          axisA = along * (half + speed * system->stretch * 0.5f);
          axisB = Normalized(glm::cross(along, toEye)) * half;
        }
      }
      // Drawn half a size nearer the eye, so the floor does not slice big puffs in two.
      Vector3 c = p.position + Normalized(eye - p.position) * half;
      // The first two shape values run 0 to 1 across the quad, and the third, 1, selects the round
      // falloff in kEffectFragment; ribbons pass 0 there.
      EffectVertex v00{c - axisA - axisB, p.color, {0, 0, 1}}, v10{c + axisA - axisB, p.color, {1, 0, 1}};
      EffectVertex v11{c + axisA + axisB, p.color, {1, 1, 1}}, v01{c - axisA + axisB, p.color, {0, 1, 1}};
      out.insert(out.end(), {v00, v10, v11, v00, v11, v01});
    }
  }

  if (blended_.empty() && glowing_.empty()) return;
  EffectProgram().Use();
  effect_.Set("uViewProj", camera.projectionMatrix() * camera.worldToCameraMatrix());
  glEnable(GL_DEPTH_TEST);
  // Depth is tested, so solid things hide effects, but not written: otherwise the transparent rim
  // of one quad would cut away the quads drawn behind it later.
  glDepthMask(GL_FALSE);
  // A ribbon's winding depends on which way it runs across the view, so culling would drop some of
  // them.
  glDisable(GL_CULL_FACE);
  // Blended quads go first, since drawn afterwards they would dim the glow beneath them.
  FlushEffects(blended_, false);
  FlushEffects(glowing_, true);
  // Depth writes come back on because glClear and later solid drawing both obey this mask.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Builds flat quads in canvas space from the systems under the root, then draws them with the same
// program and batches as DrawEffects. Nothing is drawn until the renderer is ready.
void Renderer::DrawUiEffect(GameObject& effectRoot, const UiCallbackContext& context) {
  if (!ready_) return;
  uiEffectSystems_.clear();
  effectRoot.GetComponentsInChildren<ParticleSystem>(uiEffectSystems_);
  // Particles live in world space, around the effect's root. The root's local position
  // places the effect in its element's space, and its scale turns the effect's world
  // units into the element's units (a burst a few units wide spreads over a page at 100).
  const Transform* rootTransform = effectRoot.transform();
  const Vector3 origin = rootTransform->position();
  const Vector3 place = rootTransform->localPosition();
  const float unit = rootTransform->localScale().x;
  const UiAffine& toCanvas = context.elementToCanvas;
  // The square root of the determinant is the transform's average scale, and the absolute value
  // keeps it valid for mirrored elements. A uniform scale of 2 has determinant 4 and gives 2; with
  // a unit of 100, a particle of size 0.1 becomes 20 canvas units wide.
  const float scale = std::sqrt(std::abs(toCanvas.Determinant())) * unit;
  blended_.clear();
  glowing_.clear();
  for (const ParticleSystem* system : uiEffectSystems_) {
    auto& out = system->additive ? glowing_ : blended_;
    const ParticleSystem::Particle* particles = system->particles();
    for (int i = 0; i < system->particleCount(); ++i) {
      const auto& p = particles[i];
      // Offsets are taken from the root's world position: a particle 0.5 to the right of it, with
      // unit 100 and place.x 20, lands at x = 70 in the element.
      const Vector3 local = place + (p.position - origin) * unit;
      const Vector2 at = toCanvas.Apply({local.x, local.y});
      const Vector3 c{at.x, at.y, local.z};
      const float half = p.size * 0.5f * scale;
      // The quads stay aligned to the canvas axes. A turned element moves their centres but does
      // not turn them, which does not show on round particles.
      const Vector3 a{half, 0, 0}, b{0, half, 0};
      EffectVertex v00{c - a - b, p.color, {0, 0, 1}}, v10{c + a - b, p.color, {1, 0, 1}};
      EffectVertex v11{c + a + b, p.color, {1, 1, 1}}, v01{c - a + b, p.color, {0, 1, 1}};
      out.insert(out.end(), {v00, v10, v11, v00, v11, v01});
    }
  }
  if (blended_.empty() && glowing_.empty()) return;
  EffectProgram().Use();
  effect_.Set("uViewProj", context.canvasToClip);
  // With no depth test, the effect paints over whatever the canvas already holds, in submission
  // order.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  FlushEffects(blended_, false);
  FlushEffects(glowing_, true);
  glDisable(GL_BLEND);
}

}  // namespace engine
