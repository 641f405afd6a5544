/*
 * Each function keeps its notification in a static local, created on the first call and shared by
 * all callers.
 */
#include "game/finale/throw_events.h"

namespace game {

engine::Notification<const ThrowEvent&>& ThrowEvents() {
    static engine::Notification<const ThrowEvent&> events;
    return events;
}

engine::Notification<const RamEvent&>& RamEvents() {
    static engine::Notification<const RamEvent&> events;
    return events;
}

}  // namespace game
