// Linear RGBA colour, components in [0, 1].
#pragma once

namespace engine {

struct Color {
    // The default colour is opaque black.
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // From 0–255 components, the way designers write colours.
    static constexpr Color Bytes(int r, int g, int b, int a = 255) {
        // 255 maps to exactly 1. Values outside 0–255 are not clamped and give components outside
        // [0, 1].
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static Color Lerp(Color a, Color b, float t);

    // Alpha is scaled too: white * 0.5 is half transparent.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    // Exact comparison, with no tolerance for rounding.
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace engine
