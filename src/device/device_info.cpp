/*
 * Picks a performance class from the device report and turns it into the engine's quality
 * settings. Initialize runs the chain once: detect a class by the desktop or the phone rules, let
 * a chosen class replace it, then apply it. The report lives in one stored optional that is filled
 * from the desktop when first read, and the Low settings read it again for the renderer and the
 * model. SetReport and SetChosenPerformance therefore have to come before Initialize to affect the
 * class.
 */
#include "device/device_info.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <optional>

#include "engine/core/log.h"
#include "engine/render/quality_settings.h"
#include "platform/platform.h"

namespace ricochet {
namespace {

// A function-local static is built on first use, so it is ready even for a caller that runs during
// static initialisation. Empty means that no report was set or read yet.
std::optional<DeviceReport>& StoredReport() {
  static std::optional<DeviceReport> specs;
  return specs;
}

constexpr std::string_view kClipKeyword = "USE_CLIP";
// The 3D picture's scale on a software renderer.
constexpr float kSoftwareRenderScale = 0.5f;

}  // namespace

bool DeviceInfo::isInitialized = false;
DeviceInfo::Performance DeviceInfo::performance = DeviceInfo::Performance::Low;
bool DeviceInfo::DoSpecialOptimize = false;

void DeviceInfo::SetReport(const DeviceReport& specs) { StoredReport() = specs; }

const DeviceReport& DeviceInfo::Report() {
  // The desktop is asked once and its answers kept; a later display or context change does not
  // show up here. The returned reference points into the optional, so it must not be held across
  // ResetForTests.
  if (!StoredReport()) StoredReport() = DeviceReport::FromDesktop();
  return *StoredReport();
}

// Clears the state kept here, so the next Initialize classifies again; the engine's
// QualitySettings keep what was last applied.
void DeviceInfo::ResetForTests() {
  isInitialized = false;
  performance = Performance::Low;
  DoSpecialOptimize = false;
  StoredReport().reset();
  SetChosenPerformance(std::nullopt);
}

std::string_view DeviceInfo::Name(Performance value) {
  switch (value) {
    case Performance::Low: return "Low";
    case Performance::Medium: return "Medium";
    case Performance::High: return "High";
  }
  // Reached only by a number cast to Performance that matches no enumerator.
  return "Low";
}

namespace {
std::optional<DeviceInfo::Performance> g_chosenPerformance;
}  // namespace

void DeviceInfo::SetChosenPerformance(std::optional<Performance> chosen) { g_chosenPerformance = chosen; }

void DeviceInfo::Initialize() {
  if (isInitialized) return;
  // Set before the work, so a second call returns at once and a class chosen later has no effect.
  isInitialized = true;
  performance = GetDetectedPerformanceLevel();
  // Detection runs even when a class was chosen, so the device's figures are still logged.
  if (g_chosenPerformance) performance = *g_chosenPerformance;
  engine::Log::Info("Current Performance:{}", Name(performance));
  UpdatePerformanceSettings();
}

DeviceInfo::Performance DeviceInfo::GetDetectedPerformanceLevel() {
  if (Platform::IsDesktopHost()) {
    const DeviceReport& specs = Report();
    engine::Log::Info("Desktop: {} processors, {} MB, renderer \"{}\"", specs.processorCount, specs.systemMemoryMB,
                      specs.graphicsRenderer.empty() ? "unknown" : specs.graphicsRenderer);
    return ClassifyDesktop(specs);
  }
  const int apiLevel = Platform::GetAPILevel();
  engine::Log::Info("API Level:{}", apiLevel);
  return Classify(Report(), apiLevel);
}

DeviceInfo::Performance DeviceInfo::Classify(const DeviceReport& specs, int apiLevel) {
  const double width = specs.screenWidth, height = specs.screenHeight;
  // A device reporting no density is taken as a phone rather than a huge screen.
  const double diagonalInches = specs.dpi > 0.0f ? std::sqrt(width * width + height * height) / specs.dpi : 0.0;
  const int graphicsMemory = specs.graphicsMemoryMB;

  // Both conditions must hold: a large screen with more than 300 MB goes on to the tests below.
  if (diagonalInches >= 7.0 && graphicsMemory <= 300) return Performance::Low;
  // Little memory is forgiven from API level 21 with at least 3 processors. Either branch returns
  // Low below level 21, so the lines after this block see 21 or more.
  if (graphicsMemory <= 300 && specs.renderTargetCount <= 1) {
    if (apiLevel < 21 || specs.processorCount <= 2) return Performance::Low;
  } else if (apiLevel < 21) {
    return Performance::Low;
  }
  // One of the two is enough: level 23 with 256 MB is High, and so is level 21 with 1024 MB. Level
  // 22 with 512 MB is not.
  if (apiLevel > 22 || graphicsMemory > 512) return Performance::High;
  // The model counts only here, at level 21 or 22 with at most 512 MB.
  return specs.deviceModel == "samsung SM-A5000" ? Performance::Low : Performance::Medium;
}

bool DeviceInfo::IsSoftwareRenderer(std::string_view renderer) {
  std::string lower(renderer);
  // tolower is undefined for negative values, which a plain char may hold, hence the unsigned
  // char.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (std::string_view name : {"llvmpipe", "softpipe", "swrast", "lavapipe", "software rasterizer", "basic render driver"}) {
    // A part of the name is enough, as drivers add versions and details around it. An empty name
    // matches nothing.
    if (lower.find(name) != std::string::npos) return true;
  }
  return false;
}

DeviceInfo::Performance DeviceInfo::ClassifyDesktop(const DeviceReport& specs) {
  constexpr int kLowMemoryMB = 3072;
  constexpr int kHighMemoryMB = 6144;
  // Tested first, so many processors and much memory cannot lift a software renderer above Low.
  if (IsSoftwareRenderer(specs.graphicsRenderer)) return Performance::Low;
  if (specs.processorCount < 2 || specs.systemMemoryMB < kLowMemoryMB) return Performance::Low;
  // The header's default report (4 processors, 4096 MB, no renderer name) fails here and ends as
  // Medium; 8 processors and 16384 MB with a named graphics card give High.
  if (!specs.graphicsRenderer.empty() && specs.processorCount >= 4 && specs.systemMemoryMB >= kHighMemoryMB) return Performance::High;
  return Performance::Medium;
}

// Each class writes the same four quality fields and the clip keyword, so applying another class
// later overwrites all of them.
void DeviceInfo::UpdatePerformanceSettings() {
  engine::QualitySettings& quality = engine::QualitySettings::Current();
  switch (performance) {
    case Performance::High:
      quality.shadows = engine::ShadowQuality::HardOnly;
      quality.shadowResolution = engine::ShadowResolution::High;
      quality.antiAliasing = engine::AntiAliasing::Msaa4x;
      quality.renderScale = 1.0f;
      quality.DisableKeyword(kClipKeyword);
      break;
    case Performance::Medium:
      quality.shadows = engine::ShadowQuality::HardOnly;
      quality.shadowResolution = engine::ShadowResolution::Low;
      quality.antiAliasing = engine::AntiAliasing::Msaa4x;
      quality.renderScale = 1.0f;
      quality.DisableKeyword(kClipKeyword);
      break;
    case Performance::Low:
      // Multisampling costs a weak device (and a renderer that draws on the processor)
      // more than the rest of the frame; a pass over the finished picture smooths edges
      // for a fraction of it.
      quality.shadows = engine::ShadowQuality::Disable;
      quality.shadowResolution = engine::ShadowResolution::Low;
      quality.antiAliasing = engine::AntiAliasing::SmoothEdges;
      // A renderer on the processor pays for every pixel of the 3D picture: it draws a
      // smaller one, stretched over the screen under a UI at full resolution.
      quality.renderScale = IsSoftwareRenderer(Report().graphicsRenderer) ? kSoftwareRenderScale : 1.0f;
      if (Report().deviceModel == "samsung Galaxy Nexus") {
        DoSpecialOptimize = true;
        quality.EnableKeyword(kClipKeyword);
        // Comes after the keyword is switched on, so the warm-up runs with it set.
        quality.WarmupAllShaders();
      } else {
        quality.DisableKeyword(kClipKeyword);
      }
      break;
  }
}

}  // namespace ricochet
