// The white horse of bonus levels, on its own rig, facing +z, hooves at
// y = 0. The bride sits at the "Saddle" bone.
#pragma once

#include "platform/render/mesh_data.h"

namespace engine {

// Bones: "Hips" (root), "Spine", "Saddle", "Chest", "Neck", "Head", "Tail",
// "FrontUpperLeg.L", "FrontLowerLeg.L", "FrontFoot.L", "BackUpperLeg.L",
// "BackLowerLeg.L", "BackFoot.L" (and ".R"). Parts: "Body" (skinned; slots
// coat, mane, hooves, eyes) and "Saddle" (on the "Saddle" bone; slots
// leather, trim).
ModelData BuildHorse();

namespace HorseParts {
inline constexpr const char* Saddle = "Saddle";  // the part the bride is seated on
}

}  // namespace engine
