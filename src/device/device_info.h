#pragma once
// Sorts the device into a performance class once per run and sets shadows and the
// "USE_CLIP" shader keyword to match.
#include <string_view>

#include "device/device_specs.h"

namespace ricochet {

class DeviceInfo {
 public:
  enum class Performance : int { Low = 0, Medium = 1, High = 2 };

  static bool isInitialized;
  static Performance performance;
  // Set for one device model that needs the clipping shader path.
  static bool DoSpecialOptimize;

  // Classifies once (from SetSpecs, else the desktop's answers) and applies the settings.
  static void Initialize();
  static Performance GetDetectedPerformanceLevel();
  static void UpdatePerformanceSettings();

  // The class of a device with these specs and API level.
  static Performance Classify(const DeviceSpecs& specs, int apiLevel);
  static std::string_view Name(Performance performance);

  // What the device reports; tests and tools set it before Initialize.
  static void SetSpecs(const DeviceSpecs& specs);
  static const DeviceSpecs& Specs();
  static void ResetForTests();
};

}  // namespace ricochet
