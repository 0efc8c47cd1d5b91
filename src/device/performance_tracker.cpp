#include "device/performance_tracker.h"

#include <unistd.h>

#include <fmt/format.h>

#include "device/device_info.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"

namespace ricochet {
namespace {

long SystemMemoryMB() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  return pages > 0 && pageSize > 0 ? pages / 1024 * pageSize / 1024 : 0;
}

}  // namespace

void PerformanceTracker::Start() {
  const DeviceReport& specs = DeviceInfo::Report();
  // A desktop has no vibration motor.
  text_ = fmt::format("shaderLevel: {} \nvram: {} \ncpus: {} \nsystemMemory: {} \nMRTs: {} \nVibrate: {} \nDevice{}", kShaderLevel,
                      specs.graphicsMemoryMB, specs.processorCount, SystemMemoryMB(), specs.renderTargetCount, "False", specs.deviceModel);
  engine::Log::Info("{}", text_);
}

REGISTER_COMPONENT(PerformanceTracker);

}  // namespace ricochet
