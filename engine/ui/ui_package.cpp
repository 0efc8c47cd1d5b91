/*
 * Turns a package's JSON text into named component trees and builds scene objects from them. Load
 * takes a package from the shared cache or has Parse read its file, and Parse keeps each node as
 * written. References between components are resolved only in Create, where Expand merges them
 * into one plain tree before the objects are built and the widgets and lists learn their package.
 */
#include "engine/ui/ui_package.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "engine/ui/ui_list.h"
#include "engine/ui/ui_widget.h"

namespace engine {
namespace {

using nlohmann::json;

std::map<std::string, std::unique_ptr<UiPackage>, std::less<>>& Cache() {
  static std::map<std::string, std::unique_ptr<UiPackage>, std::less<>> cache;
  return cache;
}

int LineOf(std::string_view text, size_t offset) {
  int line = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) line += text[i] == '\n';
  return line;
}

constexpr int kMaxNesting = 16;  // a component holding itself, directly or not, stops here

}  // namespace

std::unique_ptr<UiPackage> UiPackage::Parse(std::string_view text, std::string_view path) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    // parse_error derives from json::exception, so its handler has to come first; only it carries
    // the byte offset that LineOf needs.
    Log::Error("UI package \"{}\", line {}: {}", path, LineOf(text, e.byte), e.what());
    return nullptr;
  } catch (const json::exception& e) {  // a number too large for a double, and the like
    Log::Error("UI package \"{}\": {}", path, e.what());
    return nullptr;
  }
  if (!root.is_object() || !root.contains("components") || !root["components"].is_object()) {
    Log::Error("UI package \"{}\": no \"components\" object", path);
    return nullptr;
  }
  std::map<std::string, json, std::less<>> components;
  for (auto& [name, node] : root["components"].items()) {
    // A bad component costs only itself; the rest of the package still loads.
    if (!node.is_object()) {
      Log::Error("UI package \"{}\": component \"{}\" is not an object", path, name);
      continue;
    }
    components.emplace(name, node);
  }
  return std::make_unique<UiPackage>(std::string(path), std::move(components));
}

const UiPackage* UiPackage::Load(std::string_view path) {
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second.get();
  static constexpr std::array<std::string_view, 1> kJson = {".json"};
  auto file = Resources::Locate(path, kJson);
  if (!file) {
    Log::Error("UI package \"{}\" not found", path);
    return nullptr;
  }
  auto text = Resources::ReadFile(*file);
  if (!text) {
    Log::Error("UI package \"{}\" cannot be read", path);
    return nullptr;
  }
  auto package = Parse(*text, path);
  // A failure is not cached, so the next Load of this path tries the file again.
  if (package == nullptr) return nullptr;
  const UiPackage* raw = package.get();
  cache.emplace(std::string(path), std::move(package));
  return raw;
}

// Destroys the packages, so pointers that Load returned earlier must not be used after this.
void UiPackage::ClearCache() { Cache().clear(); }

std::vector<std::string> UiPackage::ComponentNames() const {
  std::vector<std::string> names;
  for (const auto& [name, node] : components_) names.push_back(name);
  return names;
}

// A reference expands its base into `out` first and then lays its own values over it, so base
// values the node does not mention remain. On false `out` may be half filled, and the callers drop
// it.
bool UiPackage::Expand(const json& node, json& out, int depth) const {
  // Plain children add a level just as references do: depths 0 to 16 pass and 17 fails, even in a
  // tree without a loop.
  if (depth > kMaxNesting) {
    Log::Error("UI package \"{}\": components nest deeper than {} (one holds itself?)", path_, kMaxNesting);
    return false;
  }
  if (auto ref = node.find("component"); ref != node.end()) {
    const std::string name = ref->is_string() ? ref->get<std::string>() : std::string();
    auto base = components_.find(name);
    if (base == components_.end()) {
      Log::Error("UI package \"{}\": no component \"{}\"", path_, name);
      return false;
    }
    if (!Expand(base->second, out, depth + 1)) return false;
    // The node's own values on top; its components and children added to the base's.
    for (auto& [key, value] : node.items()) {
      if (key == "component") continue;
      // Lists grow instead of being replaced: a base with two children and a node with one give
      // three, the base's first.
      if ((key == "components" || key == "children") && value.is_array()) {
        json& list = out[key];
        if (!list.is_array()) list = json::array();
        for (const json& item : value) {
          if (key == "children") {
            json child;
            if (!Expand(item, child, depth + 1)) return false;
            list.push_back(std::move(child));
          } else {
            list.push_back(item);
          }
        }
      } else {
        out[key] = value;
      }
    }
    return true;
  }
  out = node;
  if (auto children = node.find("children"); children != node.end() && children->is_array()) {
    json& list = out["children"];
    // `out` began as a copy of the node, so its unexpanded children are cleared before the
    // expanded ones go in.
    list = json::array();
    for (const json& item : *children) {
      json child;
      if (!Expand(item, child, depth + 1)) return false;
      list.push_back(std::move(child));
    }
  }
  return true;
}

GameObject* UiPackage::Create(std::string_view name, GameObject* parent) const {
  auto it = components_.find(name);
  if (it == components_.end()) {
    Log::Error("UI package \"{}\" has no component \"{}\"", path_, name);
    return nullptr;
  }
  json node;
  if (!Expand(it->second, node, 0)) return nullptr;
  if (!node.contains("name")) node["name"] = std::string(name);
  GameObject* root = BuildFromJson(node, path_ + ":" + std::string(name), parent);
  if (root == nullptr) return nullptr;
  // Widgets and lists inside know their package, so lists build their items from it.
  std::vector<UiWidget*> widgets;
  root->GetComponentsInChildren(widgets, true);
  for (UiWidget* w : widgets) {
    if (w->package.empty()) w->package = path_;
  }
  std::vector<UiList*> lists;
  root->GetComponentsInChildren(lists, true);
  for (UiList* l : lists) {
    // A list that names its own package or item prefab keeps that choice.
    if (l->package.empty() && l->itemPrefab.empty()) l->package = path_;
  }
  return root;
}

}  // namespace engine
