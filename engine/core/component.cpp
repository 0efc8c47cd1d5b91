/*
 * Passes a component's requests on to the current engine, so switching an attached component or
 * using routines needs a running one.
 */
#include "engine/core/component.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already stored when the world is told; an unattached or destroyed component only
  // keeps the flag.
  if (gameObject_ != nullptr && !destroyed_) World::Current().OnEnabledChanged(this);
}

std::string_view Component::TypeName() const { return ComponentRegistry::NameOf(*this); }

RoutineId Component::StartCoroutine(Routine routine) { return Engine::Current().routines().Start(this, std::move(routine)); }

void Component::StopCoroutine(RoutineId id) { Engine::Current().routines().Stop(id); }

void Component::StopAllCoroutines() { Engine::Current().routines().StopOwnedBy(this); }

}  // namespace engine
