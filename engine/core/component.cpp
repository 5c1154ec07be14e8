// Component state changes that the scene must hear about.
#include "engine/core/component.h"

#include "engine/core/scene.h"

namespace tb {

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled)
    return;
  enabled_ = enabled;
  if (Scene* s = GetScene(); s && alive_)
    s->OnComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
  return alive_ && enabled_ && object_ && object_->ActiveInHierarchy();
}

Transform& Component::GetTransform() const {
  if (object_)
    return object_->GetTransform();
  // A component kept past its object's memory (a dead singleton instance): reads and writes land
  // on a detached transform reset each time, never on freed memory.
  static Transform detached(nullptr);
  detached = Transform(nullptr);
  return detached;
}

Scene* Component::GetScene() const {
  return object_ ? object_->GetScene() : nullptr;
}

RoutineHandle Component::StartRoutine(Routine routine) {
  Scene* s = GetScene();
  if (!s || !alive_)
    return RoutineHandle{};  // a routine needs a live owner in a scene
  return s->Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
  if (Scene* s = GetScene())
    s->Routines().Stop(handle.State());
}

void Component::StopAllRoutines() {
  if (Scene* s = GetScene())
    s->Routines().StopAllOf(this);
}

}  // namespace tb
