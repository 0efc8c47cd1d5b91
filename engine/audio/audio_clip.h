#pragma once
// A sound decoded into memory: 16-bit samples, mono or stereo, at the file's rate.
// Loaded by resource path ("Sound/Effect/shot" reads Sound/Effect/shot.ogg or .wav);
// the format is told by the file's first bytes, not by its name. Music is opened as a
// stream instead: only its headers are read, and the backend decodes it as it plays.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AudioDataLoadState { Loaded, Failed };

class AudioClip {
 public:
  // The clip of a resource. Nothing when the path is refused, no file exists or the
  // file is not a WAV or Ogg Vorbis file; a file that is one but cannot be decoded
  // gives a clip whose loadState() is Failed. Problems are logged with the file name.
  static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
  // While on, Load decodes each resource once and hands the same clip out again. For a
  // process that forks many short runs of the game (the level solver): clips decoded
  // before the fork are shared by every run instead of being decoded in each. Turning
  // it off drops what was kept.
  static void KeepDecoded(bool keep);
  // An Ogg Vorbis resource opened for streaming: rate, channels and length come from its
  // headers and its encoded bytes are kept; no sample is decoded here (data() is empty).
  // A silent run never decodes it; the mixer decodes it while it plays. A WAV file is
  // decoded whole, as Load does. Nothing, or a Failed clip, as for Load.
  static std::shared_ptr<AudioClip> LoadStreamed(std::string_view resourcePath);
  // From file bytes already read.
  static std::shared_ptr<AudioClip> OpenStreamed(std::string_view name, std::span<const uint8_t> bytes);
  // A clip from file bytes already read (`name` appears in log lines).
  static std::shared_ptr<AudioClip> Decode(std::string_view name, std::span<const uint8_t> bytes);
  // A clip made in memory; `samples` are interleaved frames of `channels` values.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> samples, int frequency,
                                                int channels);

  const std::string& name() const { return name_; }
  AudioDataLoadState loadState() const { return loadState_; }
  bool isReady() const { return loadState_ == AudioDataLoadState::Loaded && frames_ > 0; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  int64_t samples() const { return frames_; }  // frames: one sample per channel; play positions count these
  float length() const { return frequency_ > 0 ? static_cast<float>(static_cast<double>(frames_) / frequency_) : 0.0f; }
  std::span<const int16_t> data() const { return data_; }
  // A streamed clip's file bytes (empty for a decoded clip).
  bool isStreamed() const { return !encoded_.empty(); }
  std::span<const uint8_t> encoded() const { return encoded_; }

  // A backend's own copy of the samples in its device format, kept with the clip so it
  // lives exactly as long as something may still play it.
  const std::shared_ptr<void>& backendData() const { return backendData_; }
  void SetBackendData(std::shared_ptr<void> data) const { backendData_ = std::move(data); }

 private:
  static std::shared_ptr<AudioClip> LoadFile(std::string_view resourcePath, bool streamed);

  std::string name_;
  AudioDataLoadState loadState_ = AudioDataLoadState::Failed;
  int frequency_ = 0;
  int channels_ = 0;
  int64_t frames_ = 0;
  std::vector<int16_t> data_;
  std::vector<uint8_t> encoded_;
  mutable std::shared_ptr<void> backendData_;
};

}  // namespace engine
