/*
 * Appends host calls to a file as JSON, then answers them through the wrapped host or, without
 * one, with fixed replies. Each call variant goes through Write first, so a call is on record
 * before the wrapped host acts on it. Messages from the wrapped host travel the other way, out
 * through this object's own sink. Frame updates are passed on but not recorded.
 */
#include "platform/log_host.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace ricochet {

LogHost::LogHost(const std::filesystem::path& file, std::unique_ptr<HostActivity> answering)
    : file_(file), out_(file, std::ios::app), answering_(std::move(answering)) {
  if (!IsOpen()) engine::Log::Error("Host log {}: cannot open the file for appending; host calls will not be written", file.string());
  // The sink is looked up when a message is sent, so one set after construction still receives the
  // wrapped host's messages.
  if (answering_) answering_->SetMessageSink([this](std::string method, std::string argument) { SendToGame(std::move(method), std::move(argument)); });
}

void LogHost::Call(std::string_view method, std::span<const HostArg> args) {
  Write(method, args);
  if (answering_) answering_->Call(method, args);
}

void LogHost::Update(float realSeconds) {
  if (answering_) answering_->Update(realSeconds);
}

void LogHost::Write(std::string_view method, std::span<const HostArg> args) {
  // A file that did not open, or an earlier failed write, only stops the recording; the caller
  // still gets its answer.
  if (!IsOpen()) return;
  nlohmann::ordered_json line;
  line["method"] = method;
  // This reference stays valid only while no further key is added to line, because ordered_json
  // stores its keys in a vector.
  nlohmann::ordered_json& list = line["args"] = nlohmann::ordered_json::array();
  for (const HostArg& arg : args) std::visit([&](const auto& value) { list.push_back(value); }, arg);
  // One flushed line per call, so a session that ends abruptly keeps what it sent.
  out_ << line.dump() << '\n' << std::flush;
}

bool LogHost::CallBool(std::string_view method, std::span<const HostArg> args) {
  Write(method, args);
  if (answering_) return answering_->CallBool(method, args);
  // Connected, input on; no advert, banner or interstitial is ever ready.
  return method == "IsVexalAndroidConnectSuccess" || method == "EnableInput";
}

int LogHost::CallInt(std::string_view method, std::span<const HostArg> args) {
  Write(method, args);
  if (answering_) return answering_->CallInt(method, args);
  if (method == "getAPILevel") return kApiLevel;
  if (method == "internalGetABTestType") return kABTestType;
  return 0;
}

int64_t LogHost::CallLong(std::string_view method, std::span<const HostArg> args) {
  Write(method, args);
  if (answering_) return answering_->CallLong(method, args);
  if (method == "getServerTimeLong" || method == "featchServerTime")
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  return 0;
}

}  // namespace ricochet
