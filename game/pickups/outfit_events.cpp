/*
 * One shared channel for outfit news, and the words used for the items in it.
 */
#include "game/pickups/outfit_events.h"

#include "game/pickups/pickable_object.h"

namespace game {

engine::Notification<const OutfitEvent&>& OutfitEvents() {
    // Built on the first call, so listeners and senders reach the same object whichever of them
    // comes first.
    static engine::Notification<const OutfitEvent&> events;
    return events;
}

const char* ItemName(int id) {
    switch (id) {
        case kVeil:
            return "veil";
        case kWeddingDress:
            return "dress";
        case kBouquet:
            return "bouquet";
        case kHeels:
            return "heels";
        case kMudPuddle:
            return "mud";
        default:
            return "";
    }
}

}  // namespace game
