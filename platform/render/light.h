// The sun: one directional light along the object's forward axis, with
// soft shadows from a shadow map. The first enabled light is the one used.
#pragma once

#include "platform/core/color.h"
#include "platform/scene/component.h"

namespace engine {

enum class LightShadows { None, Soft };

class Light : public Component {
public:
    Color color = Color::Bytes(255, 246, 235);
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.45f;  // how dark a full shadow is, 0–1

    ~Light() override;  // a world torn down whole sends no OnDisable
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool listed_ = false;
};

}  // namespace engine
