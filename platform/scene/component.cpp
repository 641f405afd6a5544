#include "platform/scene/component.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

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
