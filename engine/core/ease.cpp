/*
 * Turns progress into an eased value with one closed formula per curve. Evaluate first settles
 * both ends, then picks the formula; the bounce curves share one helper, and names are matched
 * through a table parallel to the enum.
 */
#include "engine/core/ease.h"

#include <cmath>
#include <cstring>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// Sets how far the Back curves overshoot: OutBack peaks at about 1.1, near t = 0.58.
constexpr float kBack = 1.70158f;

// Four parabolas of equal steepness that meet at 1, at t = 1/2.75, 2/2.75 and 2.5/2.75. Each shift
// centres a parabola on its low point, and the added 0.75, 0.9375 and 0.984375 are the heights of
// those lows.
float OutBounce(float t) {
  if (t < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

// Must stay in the order of the enum, because EaseFromName casts the index straight to Ease.
constexpr const char* kNames[] = {
    "Linear",    "InSine",     "OutSine",     "InOutSine",   "InQuad",   "OutQuad",   "InOutQuad",   "InCubic",
    "OutCubic",  "InOutCubic", "InQuart",     "OutQuart",    "InOutQuart", "InQuint", "OutQuint",    "InOutQuint",
    "InExpo",    "OutExpo",    "InOutExpo",   "InCirc",      "OutCirc",  "InOutCirc", "InBack",      "OutBack",
    "InOutBack", "InElastic",  "OutElastic",  "InOutElastic", "InBounce", "OutBounce", "InOutBounce",
};

}  // namespace

float Evaluate(Ease ease, float t) {
  // Makes both ends exact where a formula is not: InExpo would give about 0.001 at 0. It also
  // keeps the Circ square roots from going negative past 1.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2.0f);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: { float u = t - 1.0f; return u * u * u + 1.0f; }
    // The second half equals 4(t - 1)^3 + 1: t = 0.75 gives 0.9375, mirroring 0.0625 at t = 0.25.
    case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : (t - 1.0f) * (2.0f * t - 2.0f) * (2.0f * t - 2.0f) + 1.0f;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: { float u = t - 1.0f; return 1.0f - u * u * u * u; }
    case Ease::InOutQuart: { if (t < 0.5f) return 8.0f * t * t * t * t; float u = t - 1.0f; return 1.0f - 8.0f * u * u * u * u; }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: { float u = t - 1.0f; return 1.0f + u * u * u * u * u; }
    case Ease::InOutQuint: { if (t < 0.5f) return 16.0f * t * t * t * t * t; float u = t - 1.0f; return 1.0f + 16.0f * u * u * u * u * u; }
    case Ease::InExpo: return std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo: return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: { float u = t - 1.0f; return std::sqrt(1.0f - u * u); }
    case Ease::InOutCirc: return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t)) : 0.5f * (std::sqrt(1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f)) + 1.0f);
    // Negative until t is about 0.63, so the value first moves backwards: t = 0.5 gives about
    // -0.088. Callers must accept results outside 0..1.
    case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
    case Ease::OutBack: { float u = t - 1.0f; return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f; }
    case Ease::InOutBack: {
      // Each half is drawn at half height, so the constant is enlarged to keep the overshoot near
      // 0.1.
      constexpr float s = kBack * 1.525f;
      if (t < 0.5f) return 0.5f * (4.0f * t * t * ((s + 1.0f) * 2.0f * t - s));
      float u = 2.0f * t - 2.0f;
      return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }
    // The wave has a period of 0.3, and the 0.075 in the shift is a quarter of it. That puts the
    // sine at -1 at the end, where the curve must reach exactly 1.
    case Ease::InElastic: return -std::pow(2.0f, 10.0f * (t - 1.0f)) * std::sin((t - 1.075f) * (2.0f * kPi) / 0.3f);
    case Ease::OutElastic: return std::pow(2.0f, -10.0f * t) * std::sin((t - 0.075f) * (2.0f * kPi) / 0.3f) + 1.0f;
    case Ease::InOutElastic: {
      float u = 2.0f * t - 1.0f;
      // Again a quarter-period shift, 0.1125 of 0.45: at u = 0 the sine is -1 and both halves meet
      // at 0.5.
      if (u < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * u) * std::sin((u - 0.1125f) * (2.0f * kPi) / 0.45f);
      return 0.5f * std::pow(2.0f, -10.0f * u) * std::sin((u - 0.1125f) * (2.0f * kPi) / 0.45f) + 1.0f;
    }
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    // Squeezes a mirrored bounce into the first half and a plain one into the second: t = 0.25
    // uses OutBounce(0.5) = 0.766 and gives about 0.117.
    case Ease::InOutBounce: return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
  }
  return t;
}

// The match is exact, including case, and the name must not be null.
Ease EaseFromName(const char* name) {
  for (size_t i = 0; i < sizeof(kNames) / sizeof(kNames[0]); ++i) {
    if (std::strcmp(kNames[i], name) == 0) return static_cast<Ease>(i);
  }
  return Ease::Linear;
}

}  // namespace engine
