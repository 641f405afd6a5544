// The other people of a level, on the human rig: the groom, the bride's
// father, the bouquet catcher and the mother-in-law who blocks the track.
#pragma once

#include "platform/render/mesh_data.h"

namespace engine {

// Parts: "Body" (slots skin, suit, shirt, shoes, bow tie, buttonhole
// flower), "Face", "Hair". 1.85 tall.
ModelData BuildGroom();
// Parts: "Body" (as the groom's, grey suit, a belly), "Face", "Hair"
// (grey, with a moustache). 1.78 tall.
ModelData BuildFather();
// A bridesmaid. Parts: "Body", "Face", "Dress", "Hair", "Bouquet" (hidden
// until she catches it, on "Hand.R").
ModelData BuildBouquetCatcher();
// The obstacle character that turns to face the bride: saturated red.
// Parts: "Body", "Face", "Dress", "Hair", "RollingPin" (on "Hand.R").
ModelData BuildMotherInLaw();

namespace CatcherParts {
inline constexpr const char* Bouquet = "Bouquet";  // in her hands once she has caught it
}  // namespace CatcherParts

}  // namespace engine
