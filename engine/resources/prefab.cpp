/*
 * Builds object trees from JSON prefabs and scenes, and turns live trees back into JSON so they
 * can be copied. Loading parses a file once into a cache; BuildFromJson then walks the nodes,
 * creating objects and letting each component read its fields through JsonFieldReader. References
 * by path are queued in the build's context and set only when their tree stands, before its
 * lifecycle hooks are released. Copying an object runs SerializeTree, which uses JsonFieldWriter,
 * feeds the result to BuildFromJson, and then carries over state the fields don't hold. Reader and
 * writer must therefore agree on the JSON form of each kind of field.
 */
#include "engine/resources/prefab.h"

#include <algorithm>
#include <array>

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

using nlohmann::json;

// Line number of a byte offset, for parse errors.
int LineOf(const std::string& text, size_t offset) {
  // Counts from 1 and stops at the text's end if the offset lies beyond it. For "a\nb" and offset
  // 2, one newline comes before it, so the answer is 2.
  int line = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') ++line;
  }
  return line;
}

// std::less<> allows lookups by string_view without making a string. The unique_ptr keeps a Prefab
// at the same address while the map grows, which the raw pointers handed out by Load depend on.
std::map<std::string, std::unique_ptr<Prefab>, std::less<>>& Cache() {
  static std::map<std::string, std::unique_ptr<Prefab>, std::less<>> cache;
  return cache;
}

// Logs what went wrong and returns nullopt, so callers need no message of their own.
std::optional<json> ParseFile(std::string_view path) {
  static constexpr std::array<std::string_view, 1> kJson = {".json"};
  auto file = Resources::Locate(path, kJson);
  if (!file) {
    Log::Error("Prefab \"{}\" not found", path);
    return std::nullopt;
  }
  auto text = Resources::ReadFile(*file);
  if (!text) {
    Log::Error("Prefab \"{}\" cannot be read", path);
    return std::nullopt;
  }
  try {
    return json::parse(*text);
  } catch (const json::parse_error& e) {
    Log::Error("Prefab {} line {}: {}", file->string(), LineOf(*text, e.byte), e.what());
    return std::nullopt;
  } catch (const json::exception& e) {  // a number too large for a double, and the like
    Log::Error("Prefab {}: {}", file->string(), e.what());
    return std::nullopt;
  }
}

// Checks the length and every element before it writes, so `out` is untouched on false.
bool ReadVec(const json& j, float* out, int n) {
  if (!j.is_array() || static_cast<int>(j.size()) != n) return false;
  for (int i = 0; i < n; ++i) {
    if (!j[static_cast<size_t>(i)].is_number()) return false;
  }
  for (int i = 0; i < n; ++i) out[i] = j[static_cast<size_t>(i)].get<float>();
  return true;
}

// A reference waiting for the whole tree to exist.
struct PendingRef {
  // Object names joined by "/", starting below the root; an empty path means the root itself.
  std::string path;
  std::function<void(GameObject*)> set;
  // Names the field in the error message, since the reader is gone by the time the reference is
  // resolved.
  std::string where;
};

// Reads fields from a JSON object; unknown or ill-typed values are reported.
class JsonFieldReader final : public FieldVisitor {
 public:
  JsonFieldReader(const json& object, std::string where, std::vector<PendingRef>& refs)
      : refs_(refs), where_(std::move(where)) {
    // The top of stack_ is the object whose fields are being read; records push and pop it. These
    // are pointers into the caller's JSON, which must stay alive and unchanged while the reader is
    // used.
    stack_.push_back(&object);
  }
  bool IsReading() const override { return true; }

  void Field(std::string_view name, bool& v) override { Scalar(name, v, &json::is_boolean, "true or false"); }
  // JSON written as 3.0 is a floating-point number and is refused here, while a float field also
  // accepts a plain 3.
  void Field(std::string_view name, int& v) override { Scalar(name, v, &json::is_number_integer, "a whole number"); }
  void Field(std::string_view name, int64_t& v) override { Scalar(name, v, &json::is_number_integer, "a whole number"); }
  void Field(std::string_view name, float& v) override { Scalar(name, v, &json::is_number, "a number"); }
  void Field(std::string_view name, std::string& v) override { Scalar(name, v, &json::is_string, "text"); }
  // Vec writes through the address of x, so the vector types must hold their floats side by side
  // in the order x, y, z, w.
  void Field(std::string_view name, Vector2& v) override { Vec(name, &v.x, 2); }
  void Field(std::string_view name, Vector3& v) override { Vec(name, &v.x, 3); }
  void Field(std::string_view name, Vector4& v) override { Vec(name, &v.x, 4); }
  void Field(std::string_view name, std::vector<int>& v) override { List(name, v, &json::is_number_integer); }
  void Field(std::string_view name, std::vector<float>& v) override { List(name, v, &json::is_number); }
  void Field(std::string_view name, std::vector<std::string>& v) override { List(name, v, &json::is_string); }
  void Field(std::string_view name, std::vector<Vector3>& v) override { VecList(name, v, 3); }
  void Field(std::string_view name, std::vector<Vector4>& v) override { VecList(name, v, 4); }
  // Hands over the whole current object for components that keep free-form data. "type" and
  // "enabled" are taken out because ApplyNode handles those itself.
  void Members(json& members) override {
    members = *stack_.back();
    members.erase("type");
    members.erase("enabled");
  }

 protected:
  void RefField(std::string_view name, RefAccess access) override {
    const json* j = Find(name);
    if (j == nullptr) return;
    AddRef(*j, std::move(access), name);
  }
  // Pushes an entry even when the list is missing or ill-typed, a null one with count 0, so that
  // EndList has something to pop.
  void BeginList(std::string_view name, size_t& count) override {
    const json* j = Find(name);
    if (j != nullptr && !j->is_array()) {
      Bad(name, "a list");
      j = nullptr;
    }
    lists_.push_back(j);
    count = j ? j->size() : 0;
  }
  void ListRef(size_t index, RefAccess access) override {
    if (const json* list = lists_.back()) AddRef((*list)[index], std::move(access), "[" + std::to_string(index) + "]");
  }
  // Pushes only when it returns true, so EndRecord may be called only after true. An element that
  // isn't an object is passed over without a message.
  bool BeginListRecord(size_t index) override {
    const json* list = lists_.back();
    if (list == nullptr || !(*list)[index].is_object()) return false;
    stack_.push_back(&(*list)[index]);
    return true;
  }
  void EndList() override { lists_.pop_back(); }
  // A missing record returns false silently, a wrong type with an error. As with list records,
  // EndRecord belongs only after true.
  bool BeginRecord(std::string_view name) override {
    const json* j = Find(name);
    if (j == nullptr) return false;
    if (!j->is_object()) {
      Bad(name, "an object");
      return false;
    }
    stack_.push_back(j);
    return true;
  }
  void EndRecord() override { stack_.pop_back(); }

 private:
  // Looks only in the object on top of the stack, so a name inside a record never falls back to
  // the outer object.
  const json* Find(std::string_view name) const {
    const json& top = *stack_.back();
    auto it = top.find(name);
    return it == top.end() ? nullptr : &*it;
  }
  void Bad(std::string_view name, std::string_view expected) const {
    Log::Error("{}: field \"{}\" should be {}", where_, name, expected);
  }
  // A missing field is no error: the component keeps the value it had, which is how defaults work.
  // A wrong type is reported and also leaves the value alone. `check` is one of json's own is_...
  // tests.
  template <typename T>
  void Scalar(std::string_view name, T& v, bool (json::*check)() const noexcept, std::string_view expected) {
    const json* j = Find(name);
    if (j == nullptr) return;
    if (!((*j).*check)()) return Bad(name, expected);
    v = j->get<T>();
  }
  // Collects into a separate vector first, so one bad element leaves the old list whole instead of
  // half replaced. A good list replaces the old one; it doesn't add to it.
  template <typename T>
  void List(std::string_view name, std::vector<T>& v, bool (json::*check)() const noexcept) {
    const json* j = Find(name);
    if (j == nullptr) return;
    if (!j->is_array()) return Bad(name, "a list");
    std::vector<T> out;
    for (const json& e : *j) {
      if (!(e.*check)()) return Bad(name, "a list of one type");
      out.push_back(e.get<T>());
    }
    v = std::move(out);
  }
  void Vec(std::string_view name, float* out, int n) {
    const json* j = Find(name);
    if (j == nullptr) return;
    // Room for four floats, the largest vector, so n must not exceed 4.
    float tmp[4];
    if (!ReadVec(*j, tmp, n)) return Bad(name, fmt::format("a list of {} numbers", n));
    std::copy(tmp, tmp + n, out);
  }
  template <typename V>
  void VecList(std::string_view name, std::vector<V>& v, int n) {
    const json* j = Find(name);
    if (j == nullptr) return;
    if (!j->is_array()) return Bad(name, "a list");
    std::vector<V> out;
    for (const json& e : *j) {
      V value{};
      if (!ReadVec(e, &value.x, n)) return Bad(name, fmt::format("a list of {}-number lists", n));
      out.push_back(value);
    }
    v = std::move(out);
  }
  // Takes three forms. Null clears the reference at once; {"external": [index, generation]} looks
  // up a live object at once, as it lies outside the tree being built; {"ref": "path"} is queued,
  // since its target may not have been created yet.
  void AddRef(const json& j, RefAccess access, std::string_view name) {
    if (j.is_null()) {
      access.set(nullptr);
      return;
    }
    if (j.is_object() && j.contains("external") && j["external"].is_array() && j["external"].size() == 2) {
      ObjectId id{j["external"][0].get<uint32_t>(), j["external"][1].get<uint32_t>()};
      access.set(dynamic_cast<GameObject*>(Object::Find(id)));
      return;
    }
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) return Bad(name, "{\"ref\": \"path\"} or null");
    refs_.push_back({j["ref"].get<std::string>(), std::move(access.set), where_ + " field " + std::string(name)});
  }

  std::vector<const json*> stack_;
  std::vector<const json*> lists_;
  std::vector<PendingRef>& refs_;
  std::string where_;
};

// Writes fields to a JSON object; references become paths inside `root`.
class JsonFieldWriter final : public FieldVisitor {
 public:
  // Writes straight into `out`, which must outlive the writer. `root` is the top of the tree being
  // written and decides which references become paths.
  JsonFieldWriter(json& out, const GameObject* root) : root_(root) { stack_.push_back(&out); }
  bool IsReading() const override { return false; }

  void Field(std::string_view name, bool& v) override { Top()[std::string(name)] = v; }
  void Field(std::string_view name, int& v) override { Top()[std::string(name)] = v; }
  void Field(std::string_view name, int64_t& v) override { Top()[std::string(name)] = v; }
  void Field(std::string_view name, float& v) override { Top()[std::string(name)] = v; }
  void Field(std::string_view name, std::string& v) override { Top()[std::string(name)] = v; }
  // A braced list of plain numbers becomes a JSON array, the form ReadVec expects back.
  void Field(std::string_view name, Vector2& v) override { Top()[std::string(name)] = {v.x, v.y}; }
  void Field(std::string_view name, Vector3& v) override { Top()[std::string(name)] = {v.x, v.y, v.z}; }
  void Field(std::string_view name, Vector4& v) override { Top()[std::string(name)] = {v.x, v.y, v.z, v.w}; }
  void Field(std::string_view name, std::vector<int>& v) override { Top()[std::string(name)] = v; }
  void Field(std::string_view name, std::vector<float>& v) override { Top()[std::string(name)] = v; }
  void Field(std::string_view name, std::vector<std::string>& v) override { Top()[std::string(name)] = v; }
  void Field(std::string_view name, std::vector<Vector3>& v) override {
    json list = json::array();
    for (const Vector3& e : v) list.push_back({e.x, e.y, e.z});
    Top()[std::string(name)] = std::move(list);
  }
  void Field(std::string_view name, std::vector<Vector4>& v) override {
    json list = json::array();
    for (const Vector4& e : v) list.push_back({e.x, e.y, e.z, e.w});
    Top()[std::string(name)] = std::move(list);
  }
  // Merges the free-form members into the current object; a key already there is overwritten.
  void Members(json& members) override {
    if (members.is_object()) Top().update(members);
  }

 protected:
  void RefField(std::string_view name, RefAccess access) override { Top()[std::string(name)] = RefJson(access.get()); }
  // Leaves `count` as it came: when writing, the caller knows how many elements it has, and only
  // the reader fills it in.
  void BeginList(std::string_view name, size_t& count) override {
    json& list = Top()[std::string(name)] = json::array();
    lists_.push_back(&list);
  }
  void ListRef(size_t index, RefAccess access) override { lists_.back()->push_back(RefJson(access.get())); }
  bool BeginListRecord(size_t index) override {
    lists_.back()->push_back(json::object());
    // Points at the array's last element, which the next push_back may move. A record must be
    // ended before the next element is added.
    stack_.push_back(&lists_.back()->back());
    return true;
  }
  void EndList() override { lists_.pop_back(); }
  bool BeginRecord(std::string_view name) override {
    json& record = Top()[std::string(name)] = json::object();
    stack_.push_back(&record);
    return true;
  }
  void EndRecord() override { stack_.pop_back(); }

 private:
  json& Top() { return *stack_.back(); }
  json RefJson(GameObject* target) const {
    if (target == nullptr) return nullptr;
    // A path from the copied root when the target is inside the copy.
    std::vector<std::string> names;
    // Climbs from the target to the root, gathering names from the inside out. For Hand under Arm
    // under the root the names are Hand, Arm, and reading them backwards gives "Arm/Hand". The
    // root itself gives an empty path.
    for (const Transform* t = target->transform(); t != nullptr; t = t->parent()) {
      if (t->gameObject() == root_) {
        std::string path;
        for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
        return {{"ref", path}};
      }
      names.push_back(t->gameObject()->name());
    }
    // The climb ended without meeting the root, so the target is outside the copy. The id names an
    // object of the running program, so this form is of use only while that object lives, not in a
    // file.
    return {{"external", {target->Id().index, target->Id().generation}}};
  }

  const GameObject* root_;
  std::vector<json*> stack_;
  std::vector<json*> lists_;
};

// What one build shares across the prefabs nested in it: the chain of prefabs being
// built, outermost first, and whether a prefab containing itself was reported yet.
struct NestingChain {
  std::vector<std::string> prefabs;
  bool cycleReported = false;
};

struct BuildContext {
  std::string source;
  // Belongs to one tree: a nested prefab gets a list of its own, while `chain` points to the one
  // shared by the whole build.
  std::vector<PendingRef> refs;
  NestingChain* chain = nullptr;
};

// The chain counts the outermost source too, so it may hold 16 entries and a seventeenth is
// refused. This catches long nesting that never repeats a path.
constexpr size_t kMaxNesting = 16;

GameObject* BuildNode(const json& node, BuildContext& ctx, GameObject* parent, const std::string& where);
void ResolveRefs(std::vector<PendingRef>& refs, GameObject* root);

// Applies a node's own values and lists to `object`.
void ApplyNode(const json& node, BuildContext& ctx, GameObject* object, const std::string& where) {
  // A key that is absent changes nothing. For a node that names a prefab, this is what lets it
  // override a few values and keep the rest of what the prefab set.
  if (auto it = node.find("name"); it != node.end() && it->is_string()) object->SetName(it->get<std::string>());
  if (auto it = node.find("tag"); it != node.end() && it->is_string()) object->SetTag(it->get<std::string>());
  if (auto it = node.find("layer"); it != node.end()) {
    if (it->is_number_integer()) object->SetLayer(it->get<int>());
    else Log::Error("{}: \"layer\" should be a number", where);
  }
  float v[3];
  if (auto it = node.find("position"); it != node.end()) {
    if (ReadVec(*it, v, 3)) object->transform()->SetLocalPosition({v[0], v[1], v[2]});
    else Log::Error("{}: \"position\" should be 3 numbers", where);
  }
  if (auto it = node.find("rotation"); it != node.end()) {
    if (ReadVec(*it, v, 3)) object->transform()->SetLocalEulerAngles({v[0], v[1], v[2]});
    else Log::Error("{}: \"rotation\" should be 3 numbers", where);
  }
  if (auto it = node.find("scale"); it != node.end()) {
    if (ReadVec(*it, v, 3)) object->transform()->SetLocalScale({v[0], v[1], v[2]});
    else Log::Error("{}: \"scale\" should be 3 numbers", where);
  }
  if (auto it = node.find("components"); it != node.end() && it->is_array()) {
    int index = 0;
    // A faulty entry costs only that component; the others and the object are still built. The
    // index counts faulty entries too, so it matches the place in the file.
    for (const json& c : *it) {
      std::string cwhere = fmt::format("{} component {}", where, index++);
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
        Log::Error("{}: needs a \"type\"", cwhere);
        continue;
      }
      std::string type = c["type"].get<std::string>();
      cwhere += " (" + type + ")";
      Component* component = object->AddComponentByName(type);
      if (component == nullptr) continue;
      // Queues references into the context of this node's tree, to be resolved once that tree is
      // complete.
      JsonFieldReader reader(c, cwhere, ctx.refs);
      component->Fields(reader);
      if (auto e = c.find("enabled"); e != c.end() && e->is_boolean()) component->SetEnabled(e->get<bool>());
    }
  }
  if (auto it = node.find("children"); it != node.end() && it->is_array()) {
    int index = 0;
    // Added after children the object may already have from a nested prefab, not in place of them.
    // `where` grows by an index per level, so "a.json/0/2" is the third child of the root's first
    // child.
    for (const json& child : *it) BuildNode(child, ctx, object, fmt::format("{}/{}", where, index++));
  }
  if (auto it = node.find("active"); it != node.end() && it->is_boolean()) object->SetActive(it->get<bool>());
}

// Returns null when nothing was built for this node; ApplyNode goes on with the siblings. On
// success the object is a child of `parent` with its whole subtree made, but references written in
// this node's tree are still waiting in ctx.
GameObject* BuildNode(const json& node, BuildContext& ctx, GameObject* parent, const std::string& where) {
  if (!node.is_object()) {
    Log::Error("{}: an object node should be a JSON object", where);
    return nullptr;
  }
  GameObject* object = nullptr;
  if (auto it = node.find("prefab"); it != node.end() && it->is_string()) {
    const std::string path = it->get<std::string>();
    std::vector<std::string>& chain = ctx.chain->prefabs;
    // A prefab inside itself would be built without end (and, nested more than once per
    // level, in ever more copies): the node is left out, and said once per build.
    if (std::find(chain.begin(), chain.end(), path) != chain.end()) {
      if (!ctx.chain->cycleReported) {
        std::string loop;
        // Lists the chain from the first time the path appears. With the chain a, b, c and the
        // path b, the message shows "b > c > b".
        for (auto p = std::find(chain.begin(), chain.end(), path); p != chain.end(); ++p) loop += *p + " > ";
        Log::Error("{}: prefab \"{}\" contains itself ({}{}); left out", where, path, loop, path);
        ctx.chain->cycleReported = true;
      }
      return nullptr;
    }
    if (chain.size() >= kMaxNesting) {
      Log::Error("{}: prefabs nest too deep (more than {})", where, kMaxNesting);
      return nullptr;
    }
    const Prefab* nested = Prefab::Load(path);
    if (nested != nullptr) {
      // Its references resolve inside its own tree, so it is built whole first.
      chain.push_back(path);
      BuildContext inner{nested->path(), {}, ctx.chain};
      object = BuildNode(nested->root(), inner, parent, nested->path());
      // Done before the outer node is applied, so the prefab's paths are looked up under its own
      // names, even if the outer node renames or adds objects.
      if (object != nullptr) ResolveRefs(inner.refs, object);
      chain.pop_back();
    }
    if (object == nullptr) return nullptr;
  } else {
    object = World::Current().CreateObject("GameObject", parent);
  }
  // For a nested prefab this runs over an object that is already built, so the outer node's values
  // win. References among them go to the outer context and so may point anywhere in the outer
  // tree.
  ApplyNode(node, ctx, object, where);
  return object;
}

void ResolveRefs(std::vector<PendingRef>& refs, GameObject* root) {
  for (PendingRef& ref : refs) {
    GameObject* target = nullptr;
    if (ref.path.empty()) {
      target = root;
    } else if (Transform* t = root->transform()->Find(ref.path)) {
      target = t->gameObject();
    } else {
      // Only this reference is dropped: its field keeps the value it had, and the rest are still
      // resolved.
      Log::Error("{}: no object \"{}\" in the prefab", ref.where, ref.path);
      continue;
    }
    ref.set(target);
  }
  refs.clear();
}

}  // namespace

// The pointer belongs to the cache and is good until ClearCache. A failed load is not remembered,
// so asking again reads the file again and logs again.
const Prefab* Prefab::Load(std::string_view path) {
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second.get();
  auto parsed = ParseFile(path);
  if (!parsed) return nullptr;
  auto prefab = std::make_unique<Prefab>(std::string(path), std::move(*parsed));
  const Prefab* raw = prefab.get();
  cache.emplace(std::string(path), std::move(prefab));
  return raw;
}

// Pointers from Load dangle after this, so it must not run while a caller still holds one or a
// build is under way.
void Prefab::ClearCache() { Cache().clear(); }

GameObject* BuildFromJson(const nlohmann::json& node, std::string_view source, GameObject* parent) {
  NestingChain chain;
  // Puts the outermost prefab on the chain, so that a file naming itself is caught at the first
  // nested node.
  chain.prefabs.emplace_back(source);
  BuildContext ctx{std::string(source), {}, &chain};
  World& world = World::Current();
  // The root is made under a suspended parent-less state: hooks wait for the whole tree.
  GameObject* holder = parent;
  GameObject* root = nullptr;
  {
    // Build with the lifecycle held back.
    GameObject* temp = world.CreateObject("__building", holder);
    world.SuspendLifecycle(temp);
    root = BuildNode(node, ctx, temp, std::string(source));
    if (root != nullptr) {
      // Moves the finished tree to its real parent, or to none. This has to come before `temp` is
      // destroyed, or the tree would go with it.
      root->transform()->SetParent(holder ? holder->transform() : nullptr, false);
      // References are set before ResumeLifecycle, so hooks already find them filled in.
      ResolveRefs(ctx.refs, root);
    }
    world.DestroyImmediate(temp);
  }
  if (root != nullptr) world.ResumeLifecycle(root);
  return root;
}

GameObject* Prefab::Instantiate(GameObject* parent) const { return BuildFromJson(root_, path_, parent); }

GameObject* Instantiate(std::string_view prefabPath, GameObject* parent) {
  const Prefab* prefab = Prefab::Load(prefabPath);
  return prefab ? prefab->Instantiate(parent) : nullptr;
}

nlohmann::json SerializeTree(const GameObject* root) {
  // A std::function, because the lambda calls itself for the children and needs a name to do so.
  std::function<json(const GameObject*)> write = [&](const GameObject* o) {
    json node;
    node["name"] = o->name();
    node["active"] = o->activeSelf();
    node["layer"] = o->layer();
    node["tag"] = o->tag();
    const Transform* t = o->transform();
    Vector3 p = t->localPosition();
    Vector3 e = t->localEulerAngles();
    Vector3 s = t->localScale();
    node["position"] = {p.x, p.y, p.z};
    node["rotation"] = {e.x, e.y, e.z};
    node["scale"] = {s.x, s.y, s.z};
    json components = json::array();
    for (const auto& c : o->components()) {
      // The transform is already written as position, rotation and scale, and the new object has
      // one of its own.
      if (c.get() == t) continue;
      std::string_view type = c->TypeName();
      if (type.empty()) continue;  // not a prefab-able type
      json cj;
      cj["type"] = std::string(type);
      // Gets the tree's root, not `o`, so that a reference to a sibling or an ancestor inside the
      // tree still becomes a path.
      JsonFieldWriter writer(cj, root);
      c->Fields(writer);
      // Written only when off; without the key ApplyNode leaves the component as it was created.
      if (!c->enabled()) cj["enabled"] = false;
      components.push_back(std::move(cj));
    }
    node["components"] = std::move(components);
    json children = json::array();
    for (const Transform* child : t->children()) children.push_back(write(child->gameObject()));
    node["children"] = std::move(children);
    return node;
  };
  return write(root);
}

GameObject* Instantiate(const GameObject* original, GameObject* parent) {
  if (original == nullptr) return nullptr;
  // References within the original come back as references within the copy, while those to objects
  // outside keep pointing at the same objects.
  GameObject* copy = BuildFromJson(SerializeTree(original), "copy of " + original->name(), parent);
  if (copy == nullptr) return nullptr;
  // Let components carry over state beyond their configured fields.
  std::function<void(const GameObject*, GameObject*)> carry = [&](const GameObject* from, GameObject* to) {
    const auto& a = from->components();
    const auto& b = to->components();
    size_t j = 0;
    for (const auto& c : a) {
      // `j` walks the copy's components and must skip what SerializeTree left out. With Transform,
      // an untyped one and Body in the original, the copy has Transform and Body: the untyped one
      // doesn't move j, so Body meets Body at 1. The transform counts even without a type name.
      if (c->TypeName().empty() && c.get() != from->transform()) continue;
      if (j < b.size()) {
        const Component& original = *c;
        Component& copy = *b[j];
        // Guards against pairs that slipped, for example when a component couldn't be added to the
        // copy; CopyStateFrom then never sees a different type.
        if (typeid(original) == typeid(copy)) copy.CopyStateFrom(original);
      }
      ++j;
    }
    // Children are paired by position, and the shorter side ends the walk.
    for (int i = 0; i < from->transform()->childCount() && i < to->transform()->childCount(); ++i) {
      carry(from->transform()->GetChild(i)->gameObject(), to->transform()->GetChild(i)->gameObject());
    }
  };
  carry(original, copy);
  return copy;
}

// The file is read and its "objects" list checked before the current scene is unloaded, so a
// broken file leaves that scene running. True means the list was worked through; single nodes may
// still have failed with an error in the log.
bool LoadScene(std::string_view scenePath) {
  auto parsed = ParseFile(scenePath);
  if (!parsed) return false;
  if (!parsed->is_object() || !parsed->contains("objects") || !(*parsed)["objects"].is_array()) {
    Log::Error("Scene \"{}\" needs an \"objects\" list", scenePath);
    return false;
  }
  World::Current().UnloadScene();
  int index = 0;
  // Each entry is a build of its own, so its reference paths reach only objects below that entry,
  // and its hooks may run before later entries exist.
  for (const json& node : (*parsed)["objects"]) BuildFromJson(node, fmt::format("{} object {}", scenePath, index++));
  return true;
}

}  // namespace engine
