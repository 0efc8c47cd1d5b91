#pragma once
// A host for designers on the desktop: answers like a connected phone with no adverts
// ready, and appends every call to a file as one JSON object per line
// ({"method": ..., "args": [...]}), so the analytics of a session can be read back.
// Given another host, it writes the calls down and lets that host answer them and send
// the messages back (the desktop host with its calls recorded).
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/host_activity.h"

namespace ricochet {

class LogHost : public HostActivity {
 public:
  // The API level a connected desktop host reports.
  static constexpr int kApiLevel = 28;
  static constexpr int kABTestType = 2;

  explicit LogHost(const std::filesystem::path& file, std::unique_ptr<HostActivity> answering = nullptr);
  bool IsOpen() const { return out_.is_open() && out_.good(); }

  using HostActivity::Call;
  using HostActivity::CallBool;
  using HostActivity::CallInt;
  using HostActivity::CallLong;
  void Call(std::string_view method, std::span<const HostArg> args) override;
  bool CallBool(std::string_view method, std::span<const HostArg> args) override;
  int CallInt(std::string_view method, std::span<const HostArg> args) override;
  int64_t CallLong(std::string_view method, std::span<const HostArg> args) override;
  void Update(float realSeconds) override;
  bool IsDesktop() const override { return answering_ != nullptr && answering_->IsDesktop(); }

 private:
  void Write(std::string_view method, std::span<const HostArg> args);

  std::filesystem::path file_;
  std::ofstream out_;
  std::unique_ptr<HostActivity> answering_;
};

}  // namespace ricochet
