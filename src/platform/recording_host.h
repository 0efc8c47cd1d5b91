#pragma once
// A host for tests: records every call, answers from a script, and sends messages to
// the game on request.
#include <map>
#include <string>
#include <vector>

#include "platform/host_activity.h"

namespace ricochet {

class RecordingHost : public HostActivity {
 public:
  struct CallRecord {
    std::string method;
    std::vector<HostArg> args;
  };

  using HostActivity::Call;
  using HostActivity::CallBool;
  using HostActivity::CallInt;
  using HostActivity::CallLong;
  void Call(std::string_view method, std::span<const HostArg> args) override { Record(method, args); }
  bool CallBool(std::string_view method, std::span<const HostArg> args) override;
  int CallInt(std::string_view method, std::span<const HostArg> args) override;
  int64_t CallLong(std::string_view method, std::span<const HostArg> args) override;

  // Scripted answers; a method without one answers true, 0 or 0.
  std::map<std::string, bool, std::less<>> boolAnswers;
  std::map<std::string, int, std::less<>> intAnswers;
  std::map<std::string, int64_t, std::less<>> longAnswers;

  const std::vector<CallRecord>& Calls() const { return calls_; }
  // Calls of one method, in order.
  std::vector<CallRecord> CallsOf(std::string_view method) const;
  int CountOf(std::string_view method) const { return static_cast<int>(CallsOf(method).size()); }
  void ClearCalls() { calls_.clear(); }

  // As the phone would: the game handles it at its next frame.
  void SendCallback(std::string method, std::string argument = {}) { SendToGame(std::move(method), std::move(argument)); }

 private:
  void Record(std::string_view method, std::span<const HostArg> args) { calls_.push_back({std::string(method), {args.begin(), args.end()}}); }

  std::vector<CallRecord> calls_;
};

}  // namespace ricochet
