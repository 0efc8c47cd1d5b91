/*
 * Owns the scene objects and takes their components through waking, going live, starting, ticking
 * and destruction. Changes of activity, enabling and parenting end in Wake, GoLive and GoDead,
 * which keep live_, the three tick lists and pendingStart_ in step with the indexes stored in the
 * components. Leaving a live or tick list empties the slot instead of shifting the rest, so a pass
 * can go on while hooks switch components; the holes close when no pass runs. A pass skips
 * components that have not started, so RunPendingStarts has to come before it. Destroy only marks
 * and queues, and FlushDestroyed does the work later.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {

namespace {
// The skip flag of tick list `tick` (0 fixed, 1 update, 2 late).
constexpr uint8_t TickBit(int tick) { return static_cast<uint8_t>(1u << tick); }
}  // namespace

World::World() = default;

// Runs while the members still exist, because the hooks and DestroyObjectNow use the lists.
World::~World() { DestroyAll(); }

GameObject* World::CreateObject(std::string_view name, GameObject* parent) {
  GameObject::NoteStructureEdit();
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::string(name)));
  GameObject* object = owned.get();
  // The object remembers its slot in objects_, so DestroyObjectNow can free it without a search.
  object->worldIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  auto transform = std::unique_ptr<Transform>(new Transform());
  object->transform_ = transform.get();
  transform->gameObject_ = object;
  transform->transform_ = transform.get();
  // Set by hand, since the Transform enters components_ without passing through
  // OnComponentAttached. The skip bits below keep it out of all three tick lists if it goes live
  // later.
  transform->awake_ = true;
  transform->skipTicks_ = Component::kTickFixed | Component::kTickUpdate | Component::kTickLate;
  object->components_.push_back(std::move(transform));
  if (parent != nullptr) {
    // Objects made under a suspended parent are held back too, until ResumeLifecycle reaches them.
    object->lifecycleSuspended_ = parent->lifecycleSuspended_;
    object->activeInHierarchy_ = parent->activeInHierarchy_;
    object->transform_->parent_ = parent->transform_;
    parent->transform_->children_.push_back(object->transform_);
    object->transform_->MarkDirty();
  } else {
    roots_.push_back(object);
  }
  return object;
}

GameObject* World::FindByName(std::string_view nameOrPath) const {
  // A slash makes it a path. "/A/B" loses its leading slash, a root must be named "A", and
  // Transform::Find looks for "B" below it. Roots that share a name are tried in turn until one
  // leads to an active object.
  if (nameOrPath.find('/') != std::string_view::npos) {
    std::string_view path = nameOrPath;
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : roots_) {
      if (root->name() != rootName || !root->activeInHierarchy()) continue;
      if (slash == std::string_view::npos) return root;
      Transform* found = root->transform()->Find(path.substr(slash + 1));
      if (found != nullptr && found->gameObject()->activeInHierarchy()) return found->gameObject();
    }
    return nullptr;
  }
  // Depth first through the active objects, roots in creation order.
  std::vector<const Transform*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back((*it)->transform());
  while (!stack.empty()) {
    const Transform* t = stack.back();
    stack.pop_back();
    GameObject* object = t->gameObject();
    // Skips the whole subtree, since nothing below an inactive object is active in the hierarchy.
    if (!object->activeInHierarchy()) continue;
    if (object->name() == nameOrPath) return object;
    for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

// ---- lifecycle ----

void World::Wake(Component* component) {
  if (component->awake_ || component->destroyed_) return;
  // Set before the hook, so a call that comes back here from inside Awake returns at once.
  component->awake_ = true;
  component->Awake();
}

void World::GoLive(Component* component) {
  if (component->live_ || component->destroyed_) return;
  // The flag and the list slots are in place before OnEnable runs, so a hook that disables the
  // component again lets GoDead find and empty them.
  component->live_ = true;
  GameObject::NoteStructureEdit();
  component->liveIndex_ = static_cast<int32_t>(live_.size());
  live_.push_back(component);
  for (int tick = 0; tick < 3; ++tick) {
    if ((component->skipTicks_ & TickBit(tick)) != 0) continue;
    component->tickIndex_[tick] = static_cast<int32_t>(ticking_[tick].size());
    ticking_[tick].push_back(component);
  }
  if (!component->started_) {
    component->startIndex_ = static_cast<int32_t>(pendingStart_.size());
    // Stops at 255 instead of wrapping to 0, which ForgetPendingStart would read as no entries,
    // leaving a pointer to a freed component in the list.
    if (component->startEntries_ < UINT8_MAX) ++component->startEntries_;
    pendingStart_.push_back(component);
  }
  component->OnEnable();
}

void World::GoDead(Component* component) {
  if (!component->live_) return;
  component->live_ = false;
  GameObject::NoteStructureEdit();
  if (component->liveIndex_ >= 0) {
    // Emptied rather than erased: erasing would shift the later entries, so their stored indexes
    // would be wrong and a running pass would miss one.
    live_[static_cast<size_t>(component->liveIndex_)] = nullptr;
    ++liveHoles_;
  }
  component->liveIndex_ = -1;
  for (int tick = 0; tick < 3; ++tick) {
    // A negative index means the component has no slot in this list, as when its skip bit kept it
    // out.
    if (component->tickIndex_[tick] < 0) continue;
    ticking_[tick][static_cast<size_t>(component->tickIndex_[tick])] = nullptr;
    component->tickIndex_[tick] = -1;
    ++tickHoles_[tick];
  }
  // Runs last, so a hook that enables the component again gets new slots at the end of the lists.
  // An entry in pendingStart_ stays behind, and RunPendingStarts passes over it while the
  // component is not live.
  component->OnDisable();
  // The holes close after a tick pass, once they are a quarter of their list: pooled
  // objects switched off by the dozen every frame cost no walk of thousands each frame.
}

namespace {
// Closes the holes of `list`, keeping the order; `index` is each entry's slot field.
template <typename IndexOf>
void CloseHoles(std::vector<Component*>& list, size_t& holes, IndexOf index) {
  // In a list of 100, 24 holes stay (96 < 100) and 25 are closed.
  if (holes == 0 || holes * 4 < list.size()) return;
  size_t out = 0;
  for (Component* c : list) {
    if (c == nullptr) continue;
    index(c) = static_cast<int32_t>(out);
    // `out` never passes the entry being read, so the list can be rewritten in place.
    list[out++] = c;
  }
  list.resize(out);
  holes = 0;
}
}  // namespace

// Must not run during a pass, as it moves entries and shrinks the lists the pass is indexing;
// RunPass calls it only at depth 0.
void World::CompactLive() {
  CloseHoles(live_, liveHoles_, [](Component* c) -> int32_t& { return c->liveIndex_; });
  CloseHoles(ticking_[0], tickHoles_[0], [](Component* c) -> int32_t& { return c->tickIndex_[0]; });
  CloseHoles(ticking_[1], tickHoles_[1], [](Component* c) -> int32_t& { return c->tickIndex_[1]; });
  CloseHoles(ticking_[2], tickHoles_[2], [](Component* c) -> int32_t& { return c->tickIndex_[2]; });
}

void World::OnComponentAttached(Component* component) {
  GameObject* object = component->gameObject();
  // Waking is only put off: ResumeLifecycle does it for a suspended object, RefreshActivity for an
  // inactive one once it turns active.
  if (object->lifecycleSuspended_ || !object->activeInHierarchy_) return;
  Wake(component);
  // Awake may have disabled the component or switched its object off, so both flags are read after
  // it.
  if (component->enabled_ && object->activeInHierarchy_) GoLive(component);
}

void World::OnEnabledChanged(Component* component) {
  GameObject* object = component->gameObject();
  // No list changes here; enabled_ is read again when the object turns active or is resumed.
  if (object->lifecycleSuspended_ || !object->activeInHierarchy_) return;
  if (component->enabled_) {
    Wake(component);
    GoLive(component);
  } else {
    GoDead(component);
  }
}

void World::RefreshActivity(GameObject* object, bool parentActive) {
  bool active = object->activeSelf_ && parentActive;
  // Below an object whose state stays, every state stays: each is its own flag and its
  // parent's. (Switching a pooled enemy off skips the pieces it keeps switched off.)
  if (active == object->activeInHierarchy_) return;
  // Stored before the hooks run, so a hook that switches the object again starts a nested refresh
  // from the new state, and the checks below see its result.
  object->activeInHierarchy_ = active;
  GameObject::NoteStructureEdit();
  if (!object->lifecycleSuspended_) {
    // Index loop: a hook may add components to this object.
    for (size_t i = 0; i < object->components_.size(); ++i) {
      Component* c = object->components_[i].get();
      if (c->destroyed_) continue;
      if (active) {
        Wake(c);
        if (c->enabled_ && object->activeInHierarchy_) GoLive(c);
      } else {
        GoDead(c);
        // Deactivating the object stops the component's routines. OnEnabledChanged makes no such
        // call when only the component is disabled.
        if (Engine::HasCurrent()) Engine::Current().routines().StopOwnedBy(c);
      }
    }
  }
  // Children follow. A hook may re-parent, so walk a copy; the copies are kept per depth
  // and reused, so pooled objects switching on and off allocate nothing.
  if (childScratch_.size() <= refreshDepth_) childScratch_.resize(refreshDepth_ + 1);
  std::vector<Transform*>& children = childScratch_[refreshDepth_];
  children.assign(object->transform_->children_.begin(), object->transform_->children_.end());
  ++refreshDepth_;
  // Passes the flag as it stands now, not `active`, because a hook above may have switched the
  // object back.
  for (size_t i = 0; i < children.size(); ++i) RefreshActivity(children[i]->gameObject(), object->activeInHierarchy_);
  --refreshDepth_;
  children.clear();
}

void World::OnActiveChanged(GameObject* object) {
  Transform* parent = object->transform_->parent_;
  // A root counts as having an active parent, so its own flag decides.
  RefreshActivity(object, parent == nullptr || parent->gameObject()->activeInHierarchy_);
}

void World::OnParentChanged(GameObject* object) {
  Transform* parent = object->transform_->parent_;
  // Expects parent_ to be changed already. Membership in roots_ is tested directly, so a move from
  // one parent to another leaves the list alone and a repeated call adds no duplicate.
  auto it = std::find(roots_.begin(), roots_.end(), object);
  if (parent == nullptr && it == roots_.end()) roots_.push_back(object);
  if (parent != nullptr && it != roots_.end()) roots_.erase(it);
  RefreshActivity(object, parent == nullptr || parent->gameObject()->activeInHierarchy_);
}

// Marks only the root. CreateObject hands the flag to objects made below it afterwards, so suspend
// before building the tree.
void World::SuspendLifecycle(GameObject* root) { root->lifecycleSuspended_ = true; }

void World::ResumeLifecycle(GameObject* root) {
  // Wake the tree in order: parents before children, components in their order.
  std::vector<GameObject*> order;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // Cleared for the whole tree before a hook runs, so a component that an Awake adds to an
    // active object is handled at once by OnComponentAttached.
    o->lifecycleSuspended_ = false;
    order.push_back(o);
    const auto& children = o->transform_->children_;
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back((*it)->gameObject());
  }
  for (GameObject* o : order) {
    if (!o->activeInHierarchy_) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) Wake(o->components_[i].get());
  }
  // Going live waits for this second walk, so an OnEnable can use components elsewhere in the tree
  // that have already had their Awake.
  for (GameObject* o : order) {
    if (!o->activeInHierarchy_) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->enabled_ && o->activeInHierarchy_) GoLive(c);
    }
  }
}

// ---- ticking ----

void World::RunPendingStarts() {
  // Starts may enable more components; they start in this same pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    // An entry may be empty, a repeat, or switched off since it was added. One that is off now
    // loses its entry below and gets a new one from GoLive when it is next enabled.
    if (c == nullptr || c->started_ || !c->live_) continue;
    c->started_ = true;
    c->Start();
  }
  // The counts are reset only after the starts, because a component destroyed during a Start must
  // still be found here by ForgetPendingStart.
  for (Component* c : pendingStart_) {
    if (c == nullptr) continue;
    c->startEntries_ = 0;
    c->startIndex_ = -1;
  }
  pendingStart_.clear();
}

// Has to run before the component is freed, or RunPendingStarts would follow a dangling pointer.
void World::ForgetPendingStart(Component* component) {
  if (component->startEntries_ == 0) return;
  if (component->startEntries_ == 1) {
    // startIndex_ holds only the newest slot, which is enough when there is a single entry.
    pendingStart_[static_cast<size_t>(component->startIndex_)] = nullptr;
  } else {
    // Went live more than once before its Start: every entry goes.
    std::replace(pendingStart_.begin(), pendingStart_.end(), component, static_cast<Component*>(nullptr));
  }
  component->startEntries_ = 0;
  component->startIndex_ = -1;
}

template <typename Fn>
void World::RunPass(int tick, Fn&& fn) {
  // Ties list numbers to skip bits: lists 0, 1 and 2 must match bits 1, 2 and 4, or a component
  // would leave the wrong list.
  static_assert(TickBit(0) == Component::kTickFixed && TickBit(1) == Component::kTickUpdate &&
                TickBit(2) == Component::kTickLate);
  ++passDepth_;
  std::vector<Component*>& list = ticking_[tick];
  const uint8_t bit = TickBit(tick);
  size_t count = list.size();  // components that go live during the pass wait a frame
  for (size_t i = 0; i < count; ++i) {
    // Read by index each time, since a component going live during the pass may make the vector
    // move its storage.
    Component* c = list[i];
    if (c == nullptr || !c->started_) continue;
    fn(c);
    // A component without this tick of its own has said so by now: it leaves the list.
    if (list[i] == c && (c->skipTicks_ & bit) != 0) {
      // The slot is compared first in the test above: if the hook destroyed the component, GoDead
      // has emptied the slot and `c` is not touched. The skip bit stays set, so GoLive does not
      // list the component for this tick again.
      list[i] = nullptr;
      c->tickIndex_[tick] = -1;
      ++tickHoles_[tick];
    }
  }
  --passDepth_;
  // Only the outermost pass compacts, since moving entries would make an outer one skip or repeat
  // components.
  if (passDepth_ == 0) CompactLive();
}

void World::RunFixedUpdate() {
  RunPass(0, [](Component* c) { c->FixedUpdate(); });
}
void World::RunUpdate() {
  RunPass(1, [](Component* c) { c->Update(); });
}
void World::RunLateUpdate() {
  RunPass(2, [](Component* c) { c->LateUpdate(); });
}

void World::ForEachLive(const std::function<void(Component*)>& fn) const {
  for (Component* c : live_) {
    if (c != nullptr) fn(c);
  }
}

// ---- destruction ----

void World::Destroy(Object* object) {
  if (object == nullptr || object->destroying_) return;
  if (dynamic_cast<Transform*>(object) != nullptr) {
    Log::Error("A Transform cannot be destroyed on its own; destroy its GameObject");
    return;
  }
  object->destroying_ = true;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    // Marks everything below as well, so a later Destroy of a child returns early and the child
    // goes with its parent.
    std::vector<Transform*> stack(go->transform_->children_);
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      t->gameObject()->destroying_ = true;
      stack.insert(stack.end(), t->children_.begin(), t->children_.end());
    }
  }
  pendingDestroy_.push_back(object);
}

// Does not test destroying_, because objects coming from FlushDestroyed already carry it.
void World::DestroyImmediate(Object* object) {
  if (object == nullptr) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    DestroyObjectNow(go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (dynamic_cast<Transform*>(c) != nullptr) {
      Log::Error("A Transform cannot be destroyed on its own; destroy its GameObject");
      return;
    }
    DestroyComponentNow(c);
  }
}

void World::FlushDestroyed() {
  while (!pendingDestroy_.empty()) {
    std::vector<ObjectId> batch;
    batch.reserve(pendingDestroy_.size());
    // Ids are kept instead of pointers, since destroying one entry may free another in the same
    // batch.
    for (Object* o : pendingDestroy_) batch.push_back(o->Id());
    // Emptied before the destroys, so whatever an OnDestroy queues is picked up by the next round
    // of the outer loop.
    pendingDestroy_.clear();
    for (ObjectId id : batch) {
      if (Object* o = Object::Find(id)) DestroyImmediate(o);  // gone already with a parent
    }
  }
}

void World::DestroyComponentNow(Component* component) {
  GameObject* owner = component->gameObject();
  GameObject::NoteStructureEdit();
  GoDead(component);
  if (Engine::HasCurrent()) Engine::Current().routines().StopOwnedBy(component);
  // OnDestroy goes only to components that had their Awake. The flag is set before the call, so a
  // nested destroy does not send it twice.
  if (component->awake_ && !component->destroyed_) {
    component->destroyed_ = true;
    component->OnDestroy();
  }
  component->destroyed_ = true;
  ForgetPendingStart(component);
  auto& list = owner->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == component; });
  if (it != list.end()) {
    // Moved out before the erase, so the destructor runs when the list no longer holds the
    // component.
    std::unique_ptr<Component> doomed = std::move(*it);
    list.erase(it);
  }
  GameObject::NoteStructureEdit();  // the hooks above may have looked at the tree again
}

void World::DestroyObjectNow(GameObject* object) {
  ObjectId id = object->Id();
  GameObject::NoteStructureEdit();
  // Children first, each taking its own children.
  std::vector<Transform*> children = object->transform_->children_;
  for (Transform* child : children) {
    if (Object::Find(child->gameObject()->Id()) != nullptr) DestroyObjectNow(child->gameObject());
  }
  // A hook of a child may have destroyed this object too, so it is looked up by id before it is
  // read again.
  if (Object::Find(id) == nullptr) return;
  // All components go dead, last to first, before the first OnDestroy is sent in list order. With
  // three components this visits 2, 1, 0.
  for (size_t i = object->components_.size(); i-- > 0;) {
    Component* c = object->components_[i].get();
    GoDead(c);
    if (Engine::HasCurrent()) Engine::Current().routines().StopOwnedBy(c);
  }
  for (size_t i = 0; i < object->components_.size(); ++i) {
    Component* c = object->components_[i].get();
    if (c->awake_ && !c->destroyed_) {
      c->destroyed_ = true;
      c->OnDestroy();
    }
    c->destroyed_ = true;
  }
  for (auto& c : object->components_) ForgetPendingStart(c.get());
  Transform* parent = object->transform_->parent_;
  if (parent != nullptr) {
    auto& siblings = parent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), object->transform_), siblings.end());
  } else {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), object), roots_.end());
  }
  // Components go before their object, the Transform last.
  while (object->components_.size() > 1) object->components_.pop_back();
  object->components_.clear();
  // The last object takes the freed slot.
  const size_t slot = object->worldIndex_;
  if (slot < objects_.size() && objects_[slot].get() == object) {
    // With five objects and slot 1, entry 4 moves to slot 1, its worldIndex_ becomes 1 and the
    // empty tail is popped. If the slot is the last, nothing moves. `doomed` frees the object only
    // after the list is whole again.
    std::unique_ptr<GameObject> doomed = std::move(objects_[slot]);
    if (slot + 1 < objects_.size()) {
      objects_[slot] = std::move(objects_.back());
      objects_[slot]->worldIndex_ = slot;
    }
    objects_.pop_back();
  }
  GameObject::NoteStructureEdit();  // the hooks above may have looked at the tree again
}

void World::UnloadScene() {
  std::vector<GameObject*> doomed;
  for (GameObject* root : roots_) {
    // Gathered first, because each destroy erases from roots_. Only the root's own mark counts;
    // its children share its fate.
    if (!root->SurvivesLoad()) doomed.push_back(root);
  }
  for (GameObject* root : doomed) {
    if (Object::Find(root->Id()) != nullptr) DestroyObjectNow(root);
  }
}

// Takes the last root until none is left, so roots that hooks create during the teardown go too.
void World::DestroyAll() {
  while (!roots_.empty()) DestroyObjectNow(roots_.back());
  // Entries still queued point to objects that went with their roots.
  pendingDestroy_.clear();
  pendingStart_.clear();
}

}  // namespace engine
