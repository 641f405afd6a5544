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
// A flat grid for water seen from its near edge (-z), one mesh so the waves
// open no seams: rows deepen away from that edge (the first `firstRow`
// deep, each next `growth` times deeper, the last cut at the far edge), and
// each row's `columns` cells, centred on x = 0, are as wide as the row is
// deep until they span the whole width; beyond them one cell on each side
// reaches the edge. Fine cells in front, far fewer triangles toward the
// horizon, where a dense grid's cells would be a few pixels each.
MeshData GradedPlane(float width, float length, int columns, float firstRow, float growth,
                     Color color = Color::white());

}  // namespace engine::Primitives
