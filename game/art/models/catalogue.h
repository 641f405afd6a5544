// Every model the game uses, by name: for the showcase scene, for content
// code that builds prefabs, and for tests that check them all.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/render/mesh_data.h"

namespace engine {

enum class ModelKind { Character, Track, SetPiece, Obstacle, Pickup };

struct ModelEntry {
    std::string name;
    ModelKind kind;
    ModelData (*build)();
};

// In showcase order: characters, track, set pieces, obstacles, pickups.
const std::vector<ModelEntry>& ModelCatalogue();
// Builds the model of that name; none when the catalogue lacks it.
std::optional<ModelData> BuildModel(const std::string& name);

}  // namespace engine
