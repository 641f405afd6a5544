#include "game/finale/throw_events.h"

namespace game {

engine::Notification<const ThrowEvent&>& ThrowEvents() {
    static engine::Notification<const ThrowEvent&> events;
    return events;
}

}  // namespace game
