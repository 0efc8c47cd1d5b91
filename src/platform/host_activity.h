#pragma once
// The phone's host activity as the game sees it: methods called by name with a few
// plain arguments, answering nothing, a bool, an int or a long; and messages back to
// the game, by method name with one string, which the game handles on its main thread
// at the next frame. Adverts, analytics delivery, notifications and billing live on
// the other side of this interface.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace ricochet {

using HostArg = std::variant<bool, int, int64_t, std::string>;

class HostActivity {
 public:
  // Where messages from the host go; set by the bridge when the host is installed.
  using MessageSink = std::function<void(std::string method, std::string argument)>;

  virtual ~HostActivity() = default;

  virtual void Call(std::string_view method, std::span<const HostArg> args) = 0;
  virtual bool CallBool(std::string_view method, std::span<const HostArg> args) = 0;
  virtual int CallInt(std::string_view method, std::span<const HostArg> args) = 0;
  virtual int64_t CallLong(std::string_view method, std::span<const HostArg> args) = 0;

  void Call(std::string_view method, std::initializer_list<HostArg> args = {}) { Call(method, std::span<const HostArg>(args.begin(), args.size())); }
  bool CallBool(std::string_view method, std::initializer_list<HostArg> args = {}) {
    return CallBool(method, std::span<const HostArg>(args.begin(), args.size()));
  }
  int CallInt(std::string_view method, std::initializer_list<HostArg> args = {}) {
    return CallInt(method, std::span<const HostArg>(args.begin(), args.size()));
  }
  int64_t CallLong(std::string_view method, std::initializer_list<HostArg> args = {}) {
    return CallLong(method, std::span<const HostArg>(args.begin(), args.size()));
  }

  // Runs once per frame on the main thread with the frame's real seconds (a host whose
  // own work is timed, like the desktop's cards, counts them here).
  virtual void Update(float realSeconds) {}
  // The game runs on a computer: the device class comes from the machine.
  virtual bool IsDesktop() const { return false; }

  void SetMessageSink(MessageSink sink) { sink_ = std::move(sink); }

 protected:
  // Sends a message to the game's "Platform" object.
  void SendToGame(std::string method, std::string argument) {
    if (sink_) sink_(std::move(method), std::move(argument));
  }

 private:
  MessageSink sink_;
};

}  // namespace ricochet
