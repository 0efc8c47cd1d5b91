/*
 * Holds a watcher and a cause pointer per thread; the scoped classes set them and put the previous
 * ones back, so nested scopes must end in reverse order.
 */
#include "util/game_events.h"

namespace ricochet {
namespace {

GameEvents gNobodyWatches;
const EventCause gNoCause{};
// Constant-initialised, so reaching them costs no thread-local set-up.
thread_local constinit GameEvents* tWatcher = nullptr;
thread_local constinit const EventCause* tCause = nullptr;

}  // namespace

GameEvents& Events() { return tWatcher != nullptr ? *tWatcher : gNobodyWatches; }

const EventCause& CurrentEventCause() { return tCause != nullptr ? *tCause : gNoCause; }

ScopedEventWatcher::ScopedEventWatcher(GameEvents* watcher) : previous_(tWatcher) { tWatcher = watcher; }

ScopedEventWatcher::~ScopedEventWatcher() { tWatcher = previous_; }

// Points at its own copy, so a temporary cause will do, but the text its views refer to must
// outlive the scope.
ScopedEventCause::ScopedEventCause(const EventCause& cause) : cause_(cause), previous_(tCause) { tCause = &cause_; }

ScopedEventCause::~ScopedEventCause() { tCause = previous_; }

}  // namespace ricochet
