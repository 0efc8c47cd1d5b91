#pragma once
// The store of scene objects and the keeper of their lifecycle: activation, the tick
// lists, deferred destruction and scene loads. One World lives in each Engine.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Object;
class Transform;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();

  GameObject* CreateObject(std::string_view name, GameObject* parent);
  // Deferred to the end of the frame; a GameObject takes its children with it.
  void Destroy(Object* object);
  void DestroyImmediate(Object* object);
  // Runs the deferred destroys (the end of the frame).
  void FlushDestroyed();
  // Destroys every root object not marked to survive a scene load.
  void UnloadScene();
  void DestroyAll();

  const std::vector<GameObject*>& roots() const { return roots_; }
  size_t ObjectCount() const { return objects_.size(); }
  GameObject* FindByName(std::string_view nameOrPath) const;

  // ---- ticking (called by the engine's frame loop) ----
  void RunPendingStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  // Calls `fn` for every component that is active and enabled (tick list order).
  void ForEachLive(const std::function<void(Component*)>& fn) const;

  // ---- lifecycle hooks used by GameObject, Component and Transform ----
  void OnComponentAttached(Component* component);
  void OnEnabledChanged(Component* component);
  void OnActiveChanged(GameObject* object);
  void OnParentChanged(GameObject* object);
  // Builds a tree with lifecycle held back, then wakes it as a whole (prefabs).
  void SuspendLifecycle(GameObject* root);
  void ResumeLifecycle(GameObject* root);

  // Guards against tick-list changes while a pass walks it.
  bool InTickPass() const { return passDepth_ > 0; }

 private:
  void RefreshActivity(GameObject* object, bool parentActive);
  void Wake(Component* component);
  void GoLive(Component* component);
  void GoDead(Component* component);
  void DestroyComponentNow(Component* component);
  void DestroyObjectNow(GameObject* object);
  // Takes a component out of the components waiting for Start.
  void ForgetPendingStart(Component* component);
  void CompactLive();
  template <typename Fn>
  void RunPass(int tick, Fn&& fn);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<Component*> live_;          // active and enabled
  // Per tick (fixed, update, late), the live components in live_'s order, less those
  // found to have nothing to do in that tick: a pass walks only components that run.
  std::vector<Component*> ticking_[3];
  std::vector<Component*> pendingStart_;  // live and not yet started
  std::vector<Object*> pendingDestroy_;
  // Per depth of RefreshActivity; a deque, so growing it keeps the outer levels in place.
  std::deque<std::vector<Transform*>> childScratch_;
  size_t refreshDepth_ = 0;
  size_t liveHoles_ = 0;      // empty slots in live_
  size_t tickHoles_[3] = {};  // and in each tick list
  int passDepth_ = 0;
};

}  // namespace engine
