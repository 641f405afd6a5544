#include "platform/ui/glyph_outline.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A pixel can only be outdone by a nearer one of at least its coverage, so
// the nearest full pixel to any point outside is one on the glyph's rim: a
// full pixel whose four neighbours are full hides behind them. Only rim and
// partly covered pixels spread the disc, which makes a large title glyph
// cost its perimeter times the disc, not its area times the disc.
std::vector<uint8_t> GrowOutline(const std::vector<uint8_t>& cover, int w, int h, int outline) {
    const int reach = outline + 1, span = 2 * reach + 1;
    std::vector<float> weight(static_cast<size_t>(span) * span);
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            weight[(dy + reach) * span + dx + reach] =
                std::clamp(outline + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
    const float centre = weight[reach * span + reach];

    std::vector<uint8_t> grown(cover.size(), 0);
    auto at = [&](int x, int y) { return cover[static_cast<size_t>(y) * w + x]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t c = at(x, y);
            if (c == 0) continue;
            uint8_t& self = grown[static_cast<size_t>(y) * w + x];
            const bool hidden = c == 255 && x > 0 && y > 0 && x + 1 < w && y + 1 < h && at(x - 1, y) == 255 &&
                                at(x + 1, y) == 255 && at(x, y - 1) == 255 && at(x, y + 1) == 255;
            if (hidden) {
                self = std::max(self, static_cast<uint8_t>(c * centre));
                continue;
            }
            for (int dy = std::max(-reach, -y); dy <= std::min(reach, h - 1 - y); ++dy) {
                const float* row = &weight[(dy + reach) * span + reach];
                uint8_t* out = &grown[static_cast<size_t>(y + dy) * w + x];
                for (int dx = std::max(-reach, -x); dx <= std::min(reach, w - 1 - x); ++dx)
                    out[dx] = std::max(out[dx], static_cast<uint8_t>(c * row[dx]));
            }
        }
    return grown;
}

}  // namespace engine
