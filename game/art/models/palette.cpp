/*
 * Holds the colour tables behind accessor functions. Each table is a function-local static, built
 * on the first call and then shared by every caller through a const reference, so references into
 * it stay valid while the program runs. The lookup by name goes through the same skin tone table,
 * which makes the order of its entries matter.
 */
#include "game/art/models/palette.h"

namespace engine::Palette {

const std::vector<SkinTone>& SkinTones() {
    static const std::vector<SkinTone> tones{
        {"Light", Color::Bytes(255, 224, 205), Color::Bytes(255, 150, 165, 200), Color::Bytes(230, 95, 120)},
        {"Fair", Color::Bytes(250, 210, 180), Color::Bytes(250, 140, 150, 200), Color::Bytes(220, 85, 105)},
        {"Medium", Color::Bytes(228, 178, 140), Color::Bytes(235, 120, 120, 200), Color::Bytes(200, 75, 90)},
        {"Tan", Color::Bytes(200, 145, 105), Color::Bytes(215, 100, 100, 200), Color::Bytes(180, 65, 80)},
        {"Brown", Color::Bytes(150, 100, 70), Color::Bytes(180, 80, 85, 200), Color::Bytes(150, 55, 70)},
        {"Dark", Color::Bytes(105, 70, 50), Color::Bytes(150, 65, 75, 200), Color::Bytes(125, 45, 60)},
    };
    return tones;
}

const SkinTone& SkinToneNamed(const std::string& name) {
    for (const auto& t : SkinTones())
        if (t.name == name) return t;
    // An unknown or empty name ends up here and gets "Light", so callers need no failure check.
    // Putting another tone first would change that default.
    return SkinTones().front();
}

const std::vector<Color>& DressColors() {
    static const std::vector<Color> colors{BridalWhite, Ivory, SoftPink, Lavender, Mint, SkyBlue, Peach};
    return colors;
}

const std::vector<Color>& HairColors() {
    static const std::vector<Color> colors{Color::Bytes(120, 75, 45),   Color::Bytes(245, 205, 120),
                                           Color::Bytes(45, 35, 40),    Color::Bytes(175, 75, 45),
                                           Color::Bytes(240, 235, 220), Color::Bytes(245, 150, 180)};
    return colors;
}

}  // namespace engine::Palette
