// How a surface looks: base colour, an optional picture, an emission
// colour the game changes at run time ("_EmissionColor"), and the shading
// kind. Materials are shared by pointer: changing one changes every
// renderer that holds it, which is what a shared dress material needs.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/color.h"
#include "platform/render/draw_list_2d.h"

namespace engine {

enum class Shading {
    Lit,    // sun, soft shadow, hemisphere ambient, fog
    Unlit,  // colour as is (still fogged): glows, flags, signs
    Water,  // gentle animated waves, sky reflection
};

class Material {
public:
    Material() = default;
    explicit Material(Color baseColor, std::string name = "") : name(std::move(name)), color(baseColor) {}
    static std::shared_ptr<Material> Create(Color baseColor, std::string name = "") {
        return std::make_shared<Material>(baseColor, std::move(name));
    }
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    std::string name;
    Color color = Color::white();
    Color emissionColor = Color::black();
    std::shared_ptr<const Image> texture;  // null: vertex colours × colour only
    Shading shading = Shading::Lit;
    bool castShadows = true;
    bool doubleSided = false;  // thin cloth and flags: no back-face culling
    // Colour alpha below 1 blends (drawn after the opaque world, no depth write).
    bool transparent() const { return color.a < 0.999f; }
    // Soft glow at grazing angles, for pickups that must read from afar.
    float rimGlow = 0;

    // Colour properties by name: "_Color" and "_EmissionColor"; any
    // other name is ignored (false) so a typo cannot corrupt a material.
    bool SetColor(std::string_view property, Color value);
    Color GetColor(std::string_view property) const;
    bool HasProperty(std::string_view property) const;
};

}  // namespace engine
