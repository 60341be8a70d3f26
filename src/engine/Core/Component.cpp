/*
 * Hands routines and delayed calls to the world's scheduler, naming this component as their owner
 * when they start. Nothing is kept here, so stops and queries go to that same scheduler. world()
 * reads through the owning object, so none of this may be called before the component is attached,
 * its constructor included.
 */
#include "engine/Core/Component.h"

#include "engine/Core/RoutineScheduler.h"
#include "engine/Core/World.h"

namespace gv {

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
    return world().routines().Start(*this, std::move(routine), std::move(name));
}

// Only named routines stop by name: an empty name must not sweep up every unnamed one.
void Component::StopRoutine(std::string_view name) {
    if (!name.empty()) world().routines().Stop(*this, name);
}
void Component::StopRoutine(RoutineHandle handle) { world().routines().Stop(handle); }
void Component::StopAllRoutines() { world().routines().StopAll(*this); }
bool Component::IsRoutineRunning(RoutineHandle handle) const { return world().routines().IsRunning(handle); }

void Component::InvokeLater(std::string name, float delaySeconds, std::function<void()> callback) {
    // A repeat interval of zero makes this the one-shot form of InvokeRepeating.
    world().routines().Invoke(*this, std::move(name), delaySeconds, 0.0f, std::move(callback));
}

void Component::InvokeRepeating(std::string name, float delaySeconds, float repeatSeconds,
                                std::function<void()> callback) {
    world().routines().Invoke(*this, std::move(name), delaySeconds, repeatSeconds, std::move(callback));
}

void Component::CancelInvoke(std::string_view name) {
    if (!name.empty()) world().routines().CancelInvoke(*this, name);
}
// The empty name means all of this component's calls, which is why the named overload turns empty
// names away.
void Component::CancelInvoke() { world().routines().CancelInvoke(*this, {}); }
bool Component::IsInvoking(std::string_view name) const {
    return !name.empty() && world().routines().IsInvoking(*this, name);
}
bool Component::IsInvoking() const { return world().routines().IsInvoking(*this, {}); }

}  // namespace gv
