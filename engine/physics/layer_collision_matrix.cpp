/*
 * Holds a symmetric table of colliding layers and turns the settings text into a PhysicsSettings.
 * Load fetches the resource and hands it to Parse, which starts from the defaults and changes only
 * what the JSON names. The first bad record ends parsing with an error text and no settings, and
 * Load then returns the defaults as a whole, so a half-read file never takes effect.
 */
#include "engine/physics/layer_collision_matrix.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace engine {

namespace {

bool ValidLayer(int layer) { return layer >= 0 && layer < layers::kCount; }

// Line (1-based) of the first mention of `key` in the text, for error lines.
int LineOfKey(std::string_view text, std::string_view key) {
  // With its quotes, a key is not found inside a longer one.
  std::string quoted = "\"" + std::string(key) + "\"";
  size_t at = text.find(quoted);
  if (at == std::string_view::npos) return 1;
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

int LineOfOffset(std::string_view text, size_t offset) {
  // An offset past the end is cut to the text's length, so the count below stays within the text.
  offset = std::min(offset, text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

}  // namespace

bool LayerCollisionMatrix::Collides(int layerA, int layerB) const {
  // A layer outside 0-31 collides with nothing; the test also guards the array index and the
  // shift.
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
  return (masks_[static_cast<size_t>(layerA)] & layers::Bit(layerB)) != 0;
}

void LayerCollisionMatrix::SetCollides(int layerA, int layerB, bool collides) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
  // Both rows are written so that Collides(a, b) and Collides(b, a) agree; when a equals b the
  // same bit is written twice.
  auto set = [collides](uint32_t& mask, int bit) {
    if (collides) {
      mask |= layers::Bit(bit);
    } else {
      mask &= ~layers::Bit(bit);
    }
  };
  set(masks_[static_cast<size_t>(layerA)], layerB);
  set(masks_[static_cast<size_t>(layerB)], layerA);
}

uint32_t LayerCollisionMatrix::MaskOf(int layer) const {
  return ValidLayer(layer) ? masks_[static_cast<size_t>(layer)] : 0u;
}

std::optional<PhysicsSettings> PhysicsSettings::Parse(std::string_view text, std::string_view source, std::string& error) {
  using nlohmann::json;
  json root;
  try {
    root = json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    error = fmt::format("{}: line {}: not valid JSON ({})", source, LineOfOffset(text, e.byte > 0 ? e.byte - 1 : 0), e.what());
    return std::nullopt;
  } catch (const json::exception& e) {  // a number too large, and the like
    error = fmt::format("{}: line 1: not readable ({})", source, e.what());
    return std::nullopt;
  }
  if (!root.is_object()) {
    error = fmt::format("{}: line 1: the settings must be one JSON object", source);
    return std::nullopt;
  }
  auto fail = [&](std::string_view key, std::string_view what) {
    error = fmt::format("{}: line {}: \"{}\": {}", source, LineOfKey(text, key), key, what);
    return std::nullopt;
  };
  PhysicsSettings settings;
  if (auto it = root.find("gravity"); it != root.end()) {
    if (!it->is_array() || it->size() != 3 || !std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_number(); })) {
      return fail("gravity", "expected three numbers [x, y, z]");
    }
    settings.gravity = Vector3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
  }
  auto layerOf = [](const json& v, int& out) {
    // A number written as 14.0 is a float to the JSON library and is refused.
    if (!v.is_number_integer()) return false;
    // An unsigned value above 32 becomes -1 without being cast, as it may not fit int64_t. 32
    // itself passes here and is refused by the next test, so 31 is the highest layer taken.
    int64_t layer = v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(layers::kCount) ? -1 : v.get<int64_t>();
    if (layer < 0 || layer >= layers::kCount) return false;
    out = static_cast<int>(layer);
    return true;
  };
  if (auto it = root.find("ignoreLayerCollisions"); it != root.end()) {
    if (!it->is_array()) return fail("ignoreLayerCollisions", "expected a list of layer pairs");
    for (size_t i = 0; i < it->size(); ++i) {
      const json& pair = (*it)[i];
      int a = 0, b = 0;
      if (!pair.is_array() || pair.size() != 2 || !layerOf(pair[0], a) || !layerOf(pair[1], b)) {
        // The line in the message is that of the key; the entry number, counted from 1, finds the
        // pair within the list.
        return fail("ignoreLayerCollisions", fmt::format("entry {} is not a pair of layers 0-31: {}", i + 1, pair.dump()));
      }
      // Both lists only switch pairs off, so repeated or overlapping entries do no harm.
      settings.matrix.SetCollides(a, b, false);
    }
  }
  if (auto it = root.find("ignoreLayerAll"); it != root.end()) {
    if (!it->is_array()) return fail("ignoreLayerAll", "expected a list of layers");
    for (size_t i = 0; i < it->size(); ++i) {
      int layer = 0;
      if (!layerOf((*it)[i], layer)) {
        return fail("ignoreLayerAll", fmt::format("entry {} is not a layer 0-31: {}", i + 1, (*it)[i].dump()));
      }
      // Clears the layer's own row and its bit in every other row: for 14, the pairs (14, 0), (0,
      // 14) and (14, 14) all stop colliding.
      for (int other = 0; other < layers::kCount; ++other) settings.matrix.SetCollides(layer, other, false);
    }
  }
  return settings;
}

PhysicsSettings PhysicsSettings::Load(std::string_view resourcePath) {
  std::optional<std::string> text = Resources::LoadText(resourcePath);
  if (!text) {
    Log::Warning("Physics settings \"{}\" not found; every layer collides with every other", resourcePath);
    return {};
  }
  std::string error;
  std::optional<PhysicsSettings> settings = Parse(*text, resourcePath, error);
  if (!settings) {
    Log::Error("{}; using the default physics settings", error);
    return {};
  }
  return *settings;
}

}  // namespace engine
