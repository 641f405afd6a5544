// Procedural primitive meshes with smooth normals and vertex colours, all
// wound clockwise seen from outside (left-handed, y up). Each returns one
// submesh; compose them with MeshData::Append and the helpers of mesh_ops.h.
#pragma once

#include <vector>

#include "platform/render/mesh_data.h"

namespace engine {

// Axis-aligned box centred on the origin, flat faces.
MeshData MakeBox(Vector3 size, Color color = Color::white());

// Box centred on the origin with every edge rounded by `radius`;
// `bevelSegments` steps per half of each rounded edge.
MeshData MakeRoundedBox(Vector3 size, float radius, int bevelSegments = 1, Color color = Color::white());

MeshData MakeSphere(float radius, int slices = 16, int stacks = 10, Color color = Color::white());
// Sphere stretched to the three half-axes, centred on the origin.
MeshData MakeEllipsoid(Vector3 radii, int slices = 16, int stacks = 10, Color color = Color::white());

// Capsule along y, centred on the origin, `height` from tip to tip.
MeshData MakeCapsule(float radius, float height, int slices = 12, int stacks = 8, Color color = Color::white());

// Tapered capsule from `from` to `to` with a ball of the given radius at
// each end: arms, legs, stems, horns.
MeshData MakeLimb(Vector3 from, Vector3 to, float fromRadius, float toRadius, int slices = 10, int stacks = 6,
                  Color color = Color::white());

// Frustum along y from y = 0 to y = height; a zero radius makes a cone,
// equal radii a cylinder. Caps are flat discs.
MeshData MakeFrustum(float bottomRadius, float topRadius, float height, int slices = 16, bool caps = true,
                     Color color = Color::white());
MeshData MakeCylinder(float radius, float height, int slices = 16, Color color = Color::white());
MeshData MakeCone(float radius, float height, int slices = 16, Color color = Color::white());

// Ring around the y axis in the xz plane.
MeshData MakeTorus(float majorRadius, float minorRadius, int ringSegments = 20, int tubeSegments = 10,
                   Color color = Color::white());

struct LatheOptions {
    bool capBottom = false;  // flat disc under the first profile point when its radius is not zero
    bool capTop = false;     // flat disc over the last profile point
    float startDegrees = 0;  // a part turn leaves an open surface (veils, hoods)
    float endDegrees = 360;
};
// Revolves a profile of (radius, height) points, listed bottom to top,
// around the y axis. A repeated point makes a sharp crease there; a zero
// radius closes the shape to a pole.
MeshData MakeLathe(const std::vector<Vector2>& profile, int slices = 16, Color color = Color::white(),
                   LatheOptions options = {});

// Extrudes a closed outline in the xy plane along z, from −depth/2 to
// +depth/2, with flat caps. The outline may be given in either turning
// direction; the caps fan from its centroid, so it must be star-shaped
// around it. Corners sharper than `smoothDegrees` keep a hard edge.
MeshData MakeExtrusion(const std::vector<Vector2>& outline, float depth, Color color = Color::white(),
                       float smoothDegrees = 50);

// A cut gem standing on its point: girdle of `radius` at y = 0, a table of
// `tableRadius` at y = crownHeight, the point at y = −pavilionDepth.
// Flat facets.
MeshData MakeGem(float radius, float tableRadius, float crownHeight, float pavilionDepth, int facets = 8,
                 Color color = Color::white());

// Flat grid in the xz plane facing up, centred on the origin, uvs 0..1.
MeshData MakePlaneGrid(Vector2 size, int cellsX, int cellsZ, Color color = Color::white());

// Outline helpers for MakeExtrusion.
std::vector<Vector2> RoundedRectOutline(Vector2 size, float radius, int cornerSegments = 4);
std::vector<Vector2> EllipseOutline(Vector2 radii, int segments = 16);

}  // namespace engine
