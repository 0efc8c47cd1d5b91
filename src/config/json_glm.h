#pragma once
// Vectors and colours in JSON are arrays of numbers: [x, y, z], colours [r, g, b, a].
// Floats are written by their shortest decimal text.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include <charconv>

namespace ricochet {

// A float as the double of its shortest decimal text, so JSON shows 0.6 and not
// 0.6000000238418579.
inline double JsonFloat(float value) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  double result = value;
  if (ec == std::errc()) std::from_chars(text, end, result);
  return result;
}

}  // namespace ricochet

namespace nlohmann {

template <glm::length_t L>
struct adl_serializer<glm::vec<L, float, glm::defaultp>> {
  using Vec = glm::vec<L, float, glm::defaultp>;
  template <typename BasicJson>
  static void to_json(BasicJson& j, const Vec& v) {
    j = BasicJson::array();
    for (glm::length_t i = 0; i < L; ++i) j.push_back(ricochet::JsonFloat(v[i]));
  }
  // A shorter array leaves the remaining components as they were.
  template <typename BasicJson>
  static void from_json(const BasicJson& j, Vec& v) {
    if (!j.is_array()) throw detail::type_error::create(302, "a vector is an array of numbers", &j);
    for (glm::length_t i = 0; i < L && i < static_cast<glm::length_t>(j.size()); ++i) v[i] = j.at(i).template get<float>();
  }
};

}  // namespace nlohmann
