// A coarse copy of a mesh for where its detail cannot show: the shadow map,
// whose texels are a few centimetres wide and whose edges are blurred.
// Vertices are merged on a grid of `cell`-sized boxes (on a skinned mesh,
// only those that follow the same main bone, so a swinging arm does not
// drag the body's vertices along, and only those facing the same way, so the
// two sides of a thin sheet keep their own normals), and triangles that
// collapse are dropped.
// Submesh slots, bone indices and weights are kept, so the copy can be a
// renderer's shadowMesh.
#pragma once

#include "platform/render/mesh_data.h"

namespace engine {

MeshData CoarseCopy(const MeshData& mesh, float cell);

}  // namespace engine
