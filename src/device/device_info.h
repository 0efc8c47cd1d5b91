#pragma once
// Sorts the device into a performance class once per run and sets shadows, the way edges
// are smoothed and the "USE_CLIP" shader keyword to match.
#include <optional>
#include <string_view>

#include "device/device_report.h"

namespace ricochet {

class DeviceInfo {
 public:
  enum class Performance : int { Low = 0, Medium = 1, High = 2 };

  static bool isInitialized;
  static Performance performance;
  // Set for one device model that needs the clipping shader path.
  static bool DoSpecialOptimize;

  // Classifies once (from SetReport, else the desktop's answers) and applies the settings.
  // With the desktop host the machine decides (ClassifyDesktop), else the phone's rules.
  static void Initialize();
  static Performance GetDetectedPerformanceLevel();
  static void UpdatePerformanceSettings();

  // The class of a device with these specs and API level.
  static Performance Classify(const DeviceReport& specs, int apiLevel);
  // The class of a computer (the desktop host): a software renderer is Low whatever the
  // machine; fewer than 2 processors or under 3 GB of memory is Low; a graphics card
  // with at least 4 processors and 6 GB beside it is High; anything else (an unknown
  // renderer included) Medium.
  static Performance ClassifyDesktop(const DeviceReport& specs);
  // A renderer that draws on the processor (llvmpipe, softpipe, swrast, lavapipe ...).
  static bool IsSoftwareRenderer(std::string_view renderer);
  static std::string_view Name(Performance performance);

  // What the device reports; tests and tools set it before Initialize.
  static void SetReport(const DeviceReport& specs);
  static const DeviceReport& Report();
  static void ResetForTests();

  // A class chosen by the player (the play command's --quality) instead of the detected
  // one. Without a host the desktop reports API level 20 and would always be Low.
  static void SetChosenPerformance(std::optional<Performance> chosen);
};

}  // namespace ricochet
