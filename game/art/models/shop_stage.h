// The shop's stage: a round two-step podium the bride turns on, with a
// ring of lights at its rim and a tall pale backdrop arc behind her.
#pragma once

#include "platform/render/mesh_data.h"

namespace engine {

// "ShopStage": parts "Podium" (top at y = kShopStageTop, centred on the
// origin) and "Backdrop" (behind, at +z, facing −z).
inline constexpr float kShopStageTop = 0.3f;
ModelData BuildShopStage();

}  // namespace engine
