/*
 * Formats the device report into one text when the component starts, logs it and keeps it for
 * Text().
 */
#include "device/performance_tracker.h"

#include <fmt/format.h>

#include "device/device_info.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"

namespace ricochet {
// Memory is asked from the system here, not taken from the report, so it reads 0 when the system
// does not say.
void PerformanceTracker::Start() {
  const DeviceReport& specs = DeviceInfo::Report();
  // A desktop has no vibration motor.
  text_ = fmt::format("shaderLevel: {} \nvram: {} \ncpus: {} \nsystemMemory: {} \nMRTs: {} \nVibrate: {} \nDevice{}", kShaderLevel,
                      specs.graphicsMemoryMB, specs.processorCount, DeviceReport::SystemMemoryMB(), specs.renderTargetCount, "False", specs.deviceModel);
  engine::Log::Info("{}", text_);
}

REGISTER_COMPONENT(PerformanceTracker);

}  // namespace ricochet
