/*
 * Holds the gravity and the layer matrix shared by the whole process. Changes to the matrix raise
 * a version counter, so users of the masks can tell when theirs are stale.
 */
#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/physics/physics.h"

namespace engine {

namespace {

constexpr Vector3 kDefaultGravity{0, -9.81f, 0};

// Bit b of row a is set when layers a and b collide.
std::array<uint32_t, Physics::kLayerCount> gMatrix = [] {
    std::array<uint32_t, Physics::kLayerCount> m{};
    m.fill(~0u);
    return m;
}();
unsigned gMatrixVersion = 1;

// Keeps row indexes and shift counts within 0 to 31; layer 40 acts as 31 and -1 as 0.
int ClampLayer(int layer) { return std::clamp(layer, 0, Physics::kLayerCount - 1); }

}  // namespace

Vector3 Physics::gravity = kDefaultGravity;

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    a = ClampLayer(a);
    b = ClampLayer(b);
    uint32_t before = gMatrix[a];
    if (ignore) {
        gMatrix[a] &= ~(1u << b);
        gMatrix[b] &= ~(1u << a);
    } else {
        gMatrix[a] |= 1u << b;
        gMatrix[b] |= 1u << a;
    }
    // Comparing row a is enough because both rows change together. Repeating a setting leaves the
    // version alone.
    if (gMatrix[a] != before) ++gMatrixVersion;
}

bool Physics::GetIgnoreLayerCollision(int a, int b) { return (gMatrix[ClampLayer(a)] & (1u << ClampLayer(b))) == 0; }

void Physics::ResetSettings() {
    gMatrix.fill(~0u);
    ++gMatrixVersion;
    gravity = kDefaultGravity;
}

int Physics::CollisionMask(int layer) { return static_cast<int>(gMatrix[ClampLayer(layer)]); }

unsigned Physics::matrixVersion() { return gMatrixVersion; }

}  // namespace engine
