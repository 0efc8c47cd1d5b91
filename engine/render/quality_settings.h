#pragma once
// The quality the renderer draws at: shadow mode and resolution, and the global shader
// keywords every material sees. A plain object the game sets once the device is
// classified; the renderer reads it each frame.
#include <set>
#include <string>
#include <string_view>

namespace engine {

enum class ShadowQuality { Disable, HardOnly, All };
enum class ShadowResolution { Low, Medium, High, VeryHigh };
// How edges are smoothed: 4x multisampling, or a pass over the finished picture that
// costs a fraction of it on a renderer that draws on the processor.
enum class AntiAliasing { None, SmoothEdges, Msaa4x };

class QualitySettings {
 public:
  // The settings of this run.
  static QualitySettings& Current();

  ShadowQuality shadows = ShadowQuality::All;
  ShadowResolution shadowResolution = ShadowResolution::Medium;
  AntiAliasing antiAliasing = AntiAliasing::Msaa4x;
  // The 3D picture's share of the screen's pixels along each side (0.25 to 1): below 1
  // the cameras draw a smaller picture that is stretched over the screen (its linear
  // filtering smooths the edges; no edge pass runs) before the UI, which stays at the
  // screen's resolution. For a renderer that pays for every pixel on the processor.
  // Multisampling draws at the full size.
  float renderScale = 1.0f;

  void EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const { return keywords_.find(keyword) != keywords_.end(); }
  const std::set<std::string, std::less<>>& EnabledKeywords() const { return keywords_; }

  // Asks the renderer to compile every shader now rather than at first use.
  void WarmupAllShaders() { warmupRequested = true; }
  bool warmupRequested = false;

  // Shadow map edge in pixels for a resolution setting.
  static int ShadowMapSize(ShadowResolution resolution);

 private:
  std::set<std::string, std::less<>> keywords_;
};

}  // namespace engine
