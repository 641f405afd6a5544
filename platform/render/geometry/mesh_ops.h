// Small edits on procedural meshes: painting, moving, re-slotting,
// deforming and re-shading. The model builders compose primitives with
// these and MeshData::Append.
#pragma once

#include <functional>

#include "platform/render/mesh_data.h"

namespace engine {

// Sets every vertex colour.
void Paint(MeshData& mesh, Color color);
// Paints each vertex with the colour the function picks for its position.
void PaintBy(MeshData& mesh, const std::function<Color(Vector3 position)>& pick);

// A copy moved by `offset`, turned by `rotation` and scaled by `scale`
// (normals follow; a mirroring scale keeps the faces outward).
MeshData Transformed(const MeshData& mesh, Vector3 offset, Quaternion rotation = Quaternion::identity(),
                     Vector3 scale = Vector3::one());

// Moves each triangle into the material slot the function picks for the
// triangle's centre. Slots that end up empty stay as empty lists.
void AssignSlots(MeshData& mesh, int slotCount, const std::function<int(Vector3 centre)>& pick);

// Moves every vertex through `move`, then recomputes smooth normals.
void Deform(MeshData& mesh, const std::function<Vector3(Vector3)>& move);

// Smooth normals from the triangles; vertices at the same position (seams
// of revolved shapes) share one normal so no crease shows.
void RecomputeNormals(MeshData& mesh);

// Every triangle gets its own three vertices and its face normal: the cut
// look of gems.
void FlatShade(MeshData& mesh);

// An open surface (cloth, veil, flag) made visible from both sides: the
// back copy sits `thickness` behind the front along the normals.
MeshData DoubleSided(const MeshData& mesh, float thickness);

size_t TriangleCount(const MeshData& mesh);

}  // namespace engine
