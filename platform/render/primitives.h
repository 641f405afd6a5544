// Simple shapes as mesh data, for tests, placeholders and the water
// surface; the game's real models come from the model builders.
#pragma once

#include "platform/render/mesh_data.h"

namespace engine::Primitives {

MeshData Cube(float size = 1, Color color = Color::white());
// A UV sphere with smooth normals.
MeshData Sphere(float radius = 0.5f, int segments = 16, Color color = Color::white());
// A flat grid on y = 0 facing up, centred on the origin, `cells` per side;
// dense enough for the water's waves.
MeshData Plane(float width, float length, int cells = 1, Color color = Color::white());

}  // namespace engine::Primitives
