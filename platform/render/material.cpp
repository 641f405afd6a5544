/*
 * Maps two property names onto the color and emissionColor fields; HasProperty, SetColor and
 * GetColor each test the names themselves, so a new property must be added to all three.
 */
#include "platform/render/material.h"

#include "platform/core/debug.h"

namespace engine {

bool Material::HasProperty(std::string_view p) const { return p == "_Color" || p == "_EmissionColor"; }

bool Material::SetColor(std::string_view p, Color value) {
    if (p == "_Color")
        color = value;
    else if (p == "_EmissionColor")
        emissionColor = value;
    else
        return false;
    return true;
}

Color Material::GetColor(std::string_view p) const {
    if (p == "_EmissionColor") return emissionColor;
    if (p == "_Color") return color;
    return Color::black();
}

}  // namespace engine
