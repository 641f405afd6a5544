#include "platform/scene/component.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

// The empty calls mark the kind as having none of its own (see the header).
void Component::FixedUpdate() { noFixedUpdate_ = true; }
void Component::Update() { noUpdate_ = true; }
void Component::LateUpdate() { noLateUpdate_ = true; }

Transform* Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (!awoken_ || destroyed_ || !gameObject_->activeInHierarchy()) return;
    if (value)
        gameObject_->world()->CallEnable(this);
    else
        gameObject_->world()->CallDisable(this);
}

}  // namespace engine
