// The outline drawn around a glyph: its coverage grown by a disc.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// `cover` is a w × h coverage map (0–255). Each pixel of the result is the
// largest of cover(q) × weight(|p − q|) over the pixels q within
// `outline` + 1 of p, where the weight is 1 inside the disc and falls to 0
// across its last pixel (outline + 0.5 − distance, clamped). `outline` ≥ 1.
std::vector<uint8_t> GrowOutline(const std::vector<uint8_t>& cover, int w, int h, int outline);

}  // namespace engine
