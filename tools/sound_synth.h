#pragma once
// Small synthesis kit for the sound generator: a seeded noise source, oscillators,
// filters and envelopes, all on float buffers at one sample rate.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace synth {

constexpr int kRate = 22050;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;

using Buffer = std::vector<float>;

inline size_t Samples(float seconds) { return static_cast<size_t>(seconds * kRate + 0.5f); }
inline float MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// Repeatable noise: the same seed gives the same sound on every machine.
class Noise {
 public:
  explicit Noise(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint32_t Next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    uint32_t x = static_cast<uint32_t>(((state_ >> 18) ^ state_) >> 27);
    uint32_t rot = static_cast<uint32_t>(state_ >> 59);
    return (x >> rot) | (x << ((32 - rot) & 31));
  }
  float Uniform() { return static_cast<float>(Next()) / 4294967296.0f; }   // [0, 1)
  float White() { return Uniform() * 2.0f - 1.0f; }                      // [-1, 1)
  float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
  int Int(int lo, int hiExclusive) { return lo + static_cast<int>(Uniform() * static_cast<float>(hiExclusive - lo)); }

 private:
  uint64_t state_;
};

// Robert Bristow-Johnson's biquad; coefficients may be changed every sample for sweeps.
class Biquad {
 public:
  enum class Kind { LowPass, HighPass, BandPass };
  void Set(Kind kind, float hz, float q) {
    hz = std::clamp(hz, 10.0f, kRate * 0.49f);
    float w = kTwoPi * hz / kRate;
    float cw = std::cos(w), alpha = std::sin(w) / (2.0f * q);
    float b0, b1, b2;
    switch (kind) {
      case Kind::LowPass: b0 = (1 - cw) / 2; b1 = 1 - cw; b2 = (1 - cw) / 2; break;
      case Kind::HighPass: b0 = (1 + cw) / 2; b1 = -(1 + cw); b2 = (1 + cw) / 2; break;
      default: b0 = alpha; b1 = 0; b2 = -alpha; break;
    }
    float a0 = 1 + alpha;
    b0_ = b0 / a0; b1_ = b1 / a0; b2_ = b2 / a0;
    a1_ = -2 * cw / a0; a2_ = (1 - alpha) / a0;
  }
  float Process(float x) {
    float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_; x1_ = x; y2_ = y1_; y1_ = y;
    return y;
  }

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Sine with a running phase, so its pitch can glide.
class Sine {
 public:
  float Next(float hz) {
    float v = std::sin(phase_);
    phase_ += kTwoPi * hz / kRate;
    if (phase_ > kTwoPi) phase_ -= kTwoPi;
    return v;
  }

 private:
  float phase_ = 0.0f;
};

// Band-limited saw and pulse (PolyBLEP), free of the aliasing a naive edge gives.
class BlepOsc {
 public:
  float Saw(float hz) {
    float dt = hz / kRate;
    float v = 2.0f * phase_ - 1.0f - Blep(phase_, dt);
    Advance(dt);
    return v;
  }
  float Pulse(float hz, float width) {
    float dt = hz / kRate;
    float v = phase_ < width ? 1.0f : -1.0f;
    v += Blep(phase_, dt);
    float shifted = phase_ - width;
    if (shifted < 0) shifted += 1.0f;
    v -= Blep(shifted, dt);
    Advance(dt);
    return v;
  }
  void SetPhase(float phase) { phase_ = phase; }

 private:
  static float Blep(float t, float dt) {
    if (t < dt) { t /= dt; return t + t - t * t - 1.0f; }
    if (t > 1.0f - dt) { t = (t - 1.0f) / dt; return t * t + t + t + 1.0f; }
    return 0.0f;
  }
  void Advance(float dt) {
    phase_ += dt;
    if (phase_ >= 1.0f) phase_ -= 1.0f;
  }
  float phase_ = 0.0f;
};

// Exponential decay with a short linear attack (no click at the start).
inline float Hit(float t, float attack, float decay) {
  if (t < 0) return 0.0f;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// Exponential glide from `from` to `to` Hz over `seconds`, then held.
inline float Glide(float t, float from, float to, float seconds) {
  float k = std::clamp(t / seconds, 0.0f, 1.0f);
  return from * std::pow(to / from, k);
}

inline void Mix(Buffer& into, const Buffer& from, float gain, size_t offset = 0) {
  if (into.size() < offset + from.size()) into.resize(offset + from.size(), 0.0f);
  for (size_t i = 0; i < from.size(); ++i) into[offset + i] += from[i] * gain;
}

// Adds `from` into a loop of `into.size()` samples starting at `offset`; what runs
// past the end continues at the start, so the loop point has no seam.
inline void MixLooped(Buffer& into, const Buffer& from, float gain, size_t offset) {
  for (size_t i = 0; i < from.size(); ++i) into[(offset + i) % into.size()] += from[i] * gain;
}

inline void SoftClip(Buffer& b, float drive) {
  float norm = std::tanh(drive);
  for (float& v : b) v = std::tanh(v * drive) / norm;
}

inline float Peak(const Buffer& b) {
  float peak = 0.0f;
  for (float v : b) peak = std::max(peak, std::abs(v));
  return peak;
}

inline void Normalize(Buffer& b, float peak) {
  float current = Peak(b);
  if (current <= 0.0f) return;
  for (float& v : b) v *= peak / current;
}

// Takes out what lies below hearing (and any offset): it only costs headroom.
inline void RemoveRumbleBelow(Buffer& b, float hz) {
  Biquad f;
  f.Set(Biquad::Kind::HighPass, hz, 0.707f);
  for (float& v : b) v = f.Process(v);
}

// The same for a loop: one pass to settle the filter, as if the loop had played before.
inline void RemoveRumbleBelowLooped(Buffer& b, float hz) {
  Biquad f;
  f.Set(Biquad::Kind::HighPass, hz, 0.707f);
  for (float v : b) f.Process(v);
  for (float& v : b) v = f.Process(v);
}

// A fade over the first millisecond or so: even a crack needs a few samples to rise,
// or it starts on a click.
inline void FadeHead(Buffer& b, float seconds) {
  size_t n = std::min(b.size(), Samples(seconds));
  for (size_t i = 0; i < n; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(n);
}

// Short fade at the end so a one-shot never stops on a click.
inline void FadeTail(Buffer& b, float seconds) {
  size_t n = std::min(b.size(), Samples(seconds));
  for (size_t i = 0; i < n; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

}  // namespace synth
