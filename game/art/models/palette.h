// The game's colours: a soft pastel world, white and ivory brides, saturated
// danger. Named sets (skin tones, rival dress colours, hair colours) are
// what the dressing code picks from.
#pragma once

#include <string>
#include <vector>

#include "platform/core/color.h"

namespace engine::Palette {

inline constexpr Color Ivory = Color::Bytes(255, 250, 238);
inline constexpr Color BridalWhite = Color::Bytes(252, 252, 255);
inline constexpr Color Pearl = Color::Bytes(240, 236, 245);
inline constexpr Color Pink = Color::Bytes(255, 160, 196);
inline constexpr Color SoftPink = Color::Bytes(255, 205, 222);
inline constexpr Color HotPink = Color::Bytes(255, 92, 156);
inline constexpr Color Peach = Color::Bytes(255, 200, 160);
inline constexpr Color Lavender = Color::Bytes(206, 186, 255);
inline constexpr Color Mint = Color::Bytes(170, 240, 210);
inline constexpr Color SkyBlue = Color::Bytes(160, 215, 255);
inline constexpr Color Turquoise = Color::Bytes(64, 214, 214);
inline constexpr Color Leaf = Color::Bytes(110, 200, 120);
inline constexpr Color DarkLeaf = Color::Bytes(70, 160, 95);
inline constexpr Color Gold = Color::Bytes(255, 205, 70);
inline constexpr Color Sunflower = Color::Bytes(255, 225, 90);
inline constexpr Color DiamondCyan = Color::Bytes(90, 230, 255);
inline constexpr Color DangerRed = Color::Bytes(240, 50, 50);
inline constexpr Color DangerOrange = Color::Bytes(255, 130, 20);
inline constexpr Color Steel = Color::Bytes(190, 195, 210);
inline constexpr Color Charcoal = Color::Bytes(55, 55, 70);
inline constexpr Color EyeDark = Color::Bytes(45, 35, 50);
inline constexpr Color Blush = Color::Bytes(255, 140, 160, 200);
inline constexpr Color Lips = Color::Bytes(225, 80, 110);
inline constexpr Color Mud = Color::Bytes(120, 80, 45);
inline constexpr Color Wood = Color::Bytes(200, 150, 100);

// A skin tone: the colour of the body and face materials, with the blush
// and lips that suit it.
struct SkinTone {
    std::string name;
    Color skin;
    Color blush;
    Color lips;
};
// "Light", "Fair", "Medium", "Tan", "Brown", "Dark": light to dark.
const std::vector<SkinTone>& SkinTones();
// The tone with that name, or the first one when there is none.
const SkinTone& SkinToneNamed(const std::string& name);

// Dress colours for rival brides: white first, then pastel tints.
const std::vector<Color>& DressColors();
// Hair colours: brown, blonde, black, auburn, platinum, rose.
const std::vector<Color>& HairColors();

}  // namespace engine::Palette
