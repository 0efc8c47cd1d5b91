#pragma once
// A host for designers on the desktop: answers like a connected phone with no adverts
// ready, and appends every call to a file as one JSON object per line
// ({"method": ..., "args": [...]}), so the analytics of a session can be read back.
#include <filesystem>
#include <fstream>

#include "platform/host_activity.h"

namespace ricochet {

class LogHost : public HostActivity {
 public:
  // The API level a connected desktop host reports.
  static constexpr int kApiLevel = 28;
  static constexpr int kABTestType = 2;

  explicit LogHost(const std::filesystem::path& file);
  bool IsOpen() const { return out_.is_open() && out_.good(); }

  using HostActivity::Call;
  using HostActivity::CallBool;
  using HostActivity::CallInt;
  using HostActivity::CallLong;
  void Call(std::string_view method, std::span<const HostArg> args) override { Write(method, args); }
  bool CallBool(std::string_view method, std::span<const HostArg> args) override;
  int CallInt(std::string_view method, std::span<const HostArg> args) override;
  int64_t CallLong(std::string_view method, std::span<const HostArg> args) override;

 private:
  void Write(std::string_view method, std::span<const HostArg> args);

  std::filesystem::path file_;
  std::ofstream out_;
};

}  // namespace ricochet
