#pragma once
// Vectors and colours in JSON are arrays of numbers: [x, y, z], colours [r, g, b, a].
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

namespace nlohmann {

template <glm::length_t L>
struct adl_serializer<glm::vec<L, float, glm::defaultp>> {
  using Vec = glm::vec<L, float, glm::defaultp>;
  static void to_json(json& j, const Vec& v) {
    j = json::array();
    for (glm::length_t i = 0; i < L; ++i) j.push_back(v[i]);
  }
  // A shorter array leaves the remaining components as they were.
  static void from_json(const json& j, Vec& v) {
    if (!j.is_array()) throw json::type_error::create(302, "a vector is an array of numbers", &j);
    for (glm::length_t i = 0; i < L && i < static_cast<glm::length_t>(j.size()); ++i) v[i] = j.at(i).get<float>();
  }
};

}  // namespace nlohmann
