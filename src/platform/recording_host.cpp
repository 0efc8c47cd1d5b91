/*
 * Stores each host call with its arguments, then looks up the scripted answer by method name.
 * Recording comes first, so calls without a script are on the list too.
 */
#include "platform/recording_host.h"

namespace ricochet {

bool RecordingHost::CallBool(std::string_view method, std::span<const HostArg> args) {
  Record(method, args);
  auto found = boolAnswers.find(method);
  return found == boolAnswers.end() ? true : found->second;
}

int RecordingHost::CallInt(std::string_view method, std::span<const HostArg> args) {
  Record(method, args);
  auto found = intAnswers.find(method);
  return found == intAnswers.end() ? 0 : found->second;
}

int64_t RecordingHost::CallLong(std::string_view method, std::span<const HostArg> args) {
  Record(method, args);
  auto found = longAnswers.find(method);
  return found == longAnswers.end() ? 0 : found->second;
}

// Copies the matching records, so the result does not change with ClearCalls or later calls, as
// the reference from Calls does.
std::vector<RecordingHost::CallRecord> RecordingHost::CallsOf(std::string_view method) const {
  std::vector<CallRecord> found;
  for (const CallRecord& call : calls_) {
    if (call.method == method) found.push_back(call);
  }
  return found;
}

}  // namespace ricochet
