#pragma once
// Scalar helpers of the game's tuning and motion code: clamped and unclamped lerps,
// wrapping, ping-pong and angle differences in degrees.
#include <algorithm>
#include <cmath>

namespace engine {

struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  static constexpr float Epsilon = 1.17549435e-38f;

  static float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
  // t wrapped into 0..length (never negative).
  static float Repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }
  static float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::abs(t - length);
  }
  // Shortest signed difference between two angles in degrees, in -180..180.
  static float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
  }
  // Interpolates along the shorter arc.
  static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
  static bool Approximately(float a, float b) {
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), Epsilon * 8.0f);
  }
  static float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
  }
  static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
  static float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
  }
};

}  // namespace engine
