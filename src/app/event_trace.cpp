/*
 * Writes the events of a play as JSON, one object per line. Line stamps an object with the frame
 * and time since StartClock, the event's method adds its fields, and Write sends it to the stream.
 * Shot and Throw number their events and return the number, which callers pass back for later
 * lines so that these can be matched up. The JSON type keeps insertion order, so the order of the
 * assignments is the order of the fields in the output.
 */
#include "app/event_trace.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/time.h"

namespace ricochet {
namespace {

using Json = nlohmann::ordered_json;

// Rounds to three decimals: 1.23456 becomes 1.235. A value such as -0.0002 rounds to negative
// zero, which compares equal to 0.0 and is replaced by it.
double Rounded(double value) {
  const double r = std::round(value * 1000.0) / 1000.0;
  return r == 0.0 ? 0.0 : r;  // no "-0.0"
}

Json Point(const engine::Vector3& p) { return Json::array({Rounded(p.x), Rounded(p.y), Rounded(p.z)}); }

// The cause in scope, as the fields "by" and what it names.
void AddCause(Json& j) {
  // The cause is read at the moment of writing, so its scope must still be open when the event is
  // reported.
  const EventCause& cause = CurrentEventCause();
  switch (cause.by) {
    case EventCause::By::Bullet:
      j["by"] = "bullet";
      j["shot"] = cause.number;
      break;
    case EventCause::By::Throw:
      j["by"] = "throw";
      j["throw"] = cause.number;
      break;
    case EventCause::By::Blast:
      j["by"] = "blast";
      j["from"] = Point(cause.from);
      break;
    case EventCause::By::Impact:
      j["by"] = "impact";
      j["with"] = cause.kind;
      j["withName"] = cause.name;
      break;
    // Adds nothing, so a line without "by" means the cause is unknown.
    case EventCause::By::Unknown:
      break;
  }
}

}  // namespace

// Call before the first event; Line subtracts these values, so with a start at frame 100 an event
// in frame 130 is stamped 30.
void EventTrace::StartClock() {
  startFrame_ = engine::Time::frameCount();
  startTime_ = engine::Time::time();
}

namespace {

// Takes the stamp as arguments because the outcome uses the result's own frames and time instead
// of the running clock.
Json Stamped(int64_t frame, double time, std::string_view event) {
  Json j;
  j["frame"] = frame;
  j["time"] = Rounded(time);
  j["event"] = event;
  return j;
}

}  // namespace

nlohmann::ordered_json EventTrace::Line(std::string_view event) const {
  return Stamped(engine::Time::frameCount() - startFrame_, engine::Time::time() - startTime_, event);
}

// Without an indent, dump stays on one line and escapes line breaks inside strings, which keeps
// one event to a line.
void EventTrace::Write(const nlohmann::ordered_json& line) { out_ << line.dump() << '\n'; }

void EventTrace::WriteOutcome(const PlayResult& result) {
  Json j = Stamped(result.frames, result.time, "outcome");
  // The result's own fields, in its order; the stamp stands for its time and frames.
  const Json fields = Json::parse(result.ToJson());
  for (const auto& [key, value] : fields.items()) {
    // Copying these two would overwrite the stamp, including its rounded time.
    if (key != "time" && key != "frames") j[key] = value;
  }
  Write(j);
  // The other events stay in the stream's buffer; the flush here pushes out everything written so
  // far.
  out_.flush();
}

int EventTrace::Shot(const engine::Vector3& origin, const engine::Vector3& direction, int bulletsLeft) {
  Json j = Line("shot");
  // Incremented before use, so the first shot is number 1.
  j["shot"] = ++shots_;
  j["origin"] = Point(origin);
  j["direction"] = Point(direction);
  j["bulletsLeft"] = bulletsLeft;
  Write(j);
  return shots_;
}

void EventTrace::Hit(int shot, std::string_view kind, std::string_view name, const engine::Vector3& point,
                     const engine::Vector3& normal, int bounces) {
  Json j = Line("hit");
  j["shot"] = shot;
  j["kind"] = kind;
  j["name"] = name;
  j["point"] = Point(point);
  j["normal"] = Point(normal);
  j["bounces"] = bounces;
  Write(j);
}

int EventTrace::Throw(const engine::Vector3& origin, const engine::Vector3& velocity, int bulletsLeft) {
  Json j = Line("throw");
  // Throws have their own counter, so shot 1 and throw 1 can both occur.
  j["throw"] = ++throws_;
  j["origin"] = Point(origin);
  j["velocity"] = Point(velocity);
  j["bulletsLeft"] = bulletsLeft;
  Write(j);
  return throws_;
}

void EventTrace::Land(int throwNumber, std::string_view kind, std::string_view name, const engine::Vector3& point) {
  Json j = Line("land");
  j["throw"] = throwNumber;
  j["on"] = kind;
  j["name"] = name;
  j["point"] = Point(point);
  Write(j);
}

void EventTrace::Blast(const engine::Vector3& centre, float radius, std::span<const BlastReach> reached) {
  Json j = Line("blast");
  j["centre"] = Point(centre);
  j["radius"] = Rounded(radius);
  AddCause(j);
  // Starting from an explicit array makes a blast that reached nothing write [] rather than null.
  Json list = Json::array();
  for (const BlastReach& r : reached) {
    Json item;
    item["kind"] = r.kind;
    item["name"] = r.name;
    item["position"] = Point(r.position);
    item["delay"] = Rounded(r.delay);
    list.push_back(std::move(item));
  }
  j["reached"] = std::move(list);
  Write(j);
}

void EventTrace::Kill(std::string_view victim, std::string_view name, const engine::Vector3& position) {
  Json j = Line("kill");
  j["victim"] = victim;
  j["name"] = name;
  j["position"] = Point(position);
  AddCause(j);
  Write(j);
}

void EventTrace::Glass(std::string_view name, const engine::Vector3& position) {
  Json j = Line("glass");
  j["name"] = name;
  j["position"] = Point(position);
  AddCause(j);
  Write(j);
}

// Names its shot through the argument, so it does not consult the cause in scope.
void EventTrace::Push(int shot, std::string_view kind, std::string_view name, const engine::Vector3& point,
                      const engine::Vector3& force) {
  Json j = Line("push");
  j["shot"] = shot;
  j["kind"] = kind;
  j["name"] = name;
  j["point"] = Point(point);
  j["force"] = Point(force);
  Write(j);
}

void EventTrace::Trigger(std::string_view name) {
  Json j = Line("trigger");
  j["name"] = name;
  AddCause(j);
  Write(j);
}

void EventTrace::Toy(std::string_view name) {
  Json j = Line("toy");
  j["name"] = name;
  AddCause(j);
  Write(j);
}

void EventTrace::Key(int keyId, std::string_view carrier) {
  Json j = Line("key");
  j["id"] = keyId;
  j["carrier"] = carrier;
  Write(j);
}

}  // namespace ricochet
