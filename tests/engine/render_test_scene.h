/*
 * Builds a fixed, lit scene in code and hands back pointers to the parts a check may want to
 * change. Build sets the ambient light, then adds camera, sun, solid shapes, laser and sparks,
 * using Shape for everything with a mesh. The ambient light is global and is not put back here, so
 * a caller that needs the old value must save it first.
 */
#pragma once
// A small scene for the renderer's checks: a floor, a few boxes, a red capsule enemy, a
// glass pane, the sun with shadows, a laser line and a burst of sparks.
#include "engine/core/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"

namespace render_test {

// Plain pointers with no cleanup of their own; the sun, wall and glass are created too but have no
// entry here.
struct Scene {
  engine::Camera* camera;
  engine::GameObject* floor;
  engine::GameObject* enemy;
  engine::GameObject* box;
  engine::LineRenderer* line;
  engine::ParticleSystem* sparks;
  engine::Outline* outline;
};

inline engine::GameObject* Shape(const char* name, const char* mesh, engine::Vector3 pos, engine::Vector3 scale, engine::Color color) {
  using namespace engine;
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(pos);
  go->transform()->SetLocalScale(scale);
  go->AddComponent<MeshFilter>()->mesh = mesh;
  go->AddComponent<MeshRenderer>()->material.color = color;
  return go;
}

inline Scene Build() {
  using namespace engine;
  Scene s{};
  RenderSettings::SetAmbientLight({0.45f, 0.47f, 0.55f, 1.0f});
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  // Pitched 55 degrees down from height 12, the view's centre meets the floor about 12 / tan 55 =
  // 8.4 units ahead, at z = -0.6, close to the enemy.
  cam->transform()->SetPosition({0, 12, -9});
  cam->transform()->SetEulerAngles({55, 0, 0});
  s.camera = cam->AddComponent<Camera>();
  s.camera->fieldOfView = 50;
  s.camera->backgroundColor = {0.55f, 0.78f, 0.95f, 1};

  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetEulerAngles({50, -30, 0});
  auto* light = sun->AddComponent<Light>();
  light->shadows = LightShadows::Soft;
  light->intensity = 0.75f;

  s.floor = Shape("Floor", "Primitive/Plane", {0, 0, 0}, {2, 1, 2}, {0.93f, 0.88f, 0.78f, 1});
  s.floor->SetLayer(10);
  s.enemy = Shape("Enemy", "Primitive/Capsule", {0, 1, 0}, {1, 1, 1}, {0.9f, 0.15f, 0.12f, 1});
  // A unit cube scaled to 1.5 reaches 0.75 below its centre, so y = 0.75 rests it on the floor;
  // wall and glass follow the same rule.
  s.box = Shape("Crate", "Primitive/Cube", {-3, 0.75f, 2}, {1.5f, 1.5f, 1.5f}, {0.95f, 0.65f, 0.2f, 1});
  Shape("Wall", "Primitive/Cube", {3.5f, 1, 3}, {0.5f, 2, 4}, {0.35f, 0.55f, 0.85f, 1});
  GameObject* glass = Shape("Glass", "Primitive/Cube", {1.5f, 1.2f, -1.5f}, {2, 2.4f, 0.1f}, {0.6f, 0.85f, 1.0f, 0.25f});
  // Shape sets only the colour, so the flag that goes with its 0.25 alpha is added here.
  glass->GetComponent<MeshRenderer>()->material.transparent = true;
  glass->GetComponent<MeshRenderer>()->material.smoothness = 0.95f;

  GameObject* laser = GameObject::Create("AimLine");
  s.line = laser->AddComponent<LineRenderer>();
  s.line->positions = {{-4, 0.6f, -3}, {4, 0.6f, -3}};
  s.line->startColor = s.line->endColor = {0.1f, 1.0f, 0.2f, 1.0f};
  s.line->startWidth = s.line->endWidth = 0.12f;

  GameObject* sparks = GameObject::Create("Sparks");
  // Just above the crate, whose top is at 0.75 + 0.75 = 1.5.
  sparks->transform()->SetPosition({-3, 1.6f, 2});
  sparks->transform()->SetEulerAngles({-90, 0, 0});
  s.sparks = sparks->AddComponent<ParticleSystem>();
  // Build never calls Play, so starting the burst is left to the caller.
  s.sparks->Stop();
  s.sparks->Clear();
  s.sparks->stretch = 0.05f;
  s.sparks->gravityModifier = 0.6f;

  s.outline = s.enemy->AddComponent<Outline>();
  s.outline->profile.color = {1.0f, 0.9f, 0.1f, 1.0f};
  s.outline->profile.width = 0.08f;
  return s;
}

}  // namespace render_test
