/*
 * Generates meshes by two routes. Round shapes describe a radius–height profile and hand it to
 * Revolve, which sweeps it around y; boxes, extrusions and grids lay out their own vertices. Both
 * routes write through Builder, which keeps positions, normals, colours and uvs the same length
 * and puts every triangle in submesh 0. Winding and normals both assume that profiles run upward
 * on the outside and that outlines run counter-clockwise. Some shapes are finished afterwards by
 * Transformed or FlatShade.
 */
#include "platform/render/geometry/primitives.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/render/geometry/mesh_ops.h"

namespace engine {

namespace {

// Appends vertices and triangles to a one-slot mesh; slivers with no area
// (the quads at a pole) are dropped.
struct Builder {
    MeshData mesh;
    Color color;

    // The single submesh must exist before Triangle appends to it.
    explicit Builder(Color c) : color(c) { mesh.submeshes.resize(1); }

    // Returns the new vertex's index for use in Triangle. The normal is normalised here, so
    // callers may pass any non-zero length.
    uint32_t Vertex(Vector3 p, Vector3 n, Vector2 uv = Vector2::zero()) {
        mesh.positions.push_back(p);
        mesh.normals.push_back(n.normalized());
        mesh.colors.push_back(color);
        mesh.uvs.push_back(uv);
        return static_cast<uint32_t>(mesh.positions.size() - 1);
    }
    // The corners must already have been added, because their positions are read for the area
    // test.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const auto& p = mesh.positions;
        // The cross product is twice the area, so this compares its square: legs of 0.001 give
        // 1e-12 and stay, while two coinciding corners give 0 and are dropped. The vertices remain
        // either way.
        if (Vector3::Cross(p[b] - p[a], p[c] - p[a]).sqrMagnitude() < 1e-16f) return;
        mesh.submeshes[0].insert(mesh.submeshes[0].end(), {a, b, c});
    }
};

// Revolves points with known normals (both in the radius–height plane)
// around y. Angle θ runs from +x toward +z.
MeshData Revolve(const std::vector<Vector2>& points, const std::vector<Vector2>& normals, int slices, Color color,
                 const LatheOptions& o) {
    Builder b(color);
    // Fewer than three slices could not enclose any volume.
    slices = std::max(slices, 3);
    const int rings = static_cast<int>(points.size());
    const float a0 = o.startDegrees * Mathf::Deg2Rad, a1 = o.endDegrees * Mathf::Deg2Rad;
    // Each ring has slices + 1 columns: a full turn repeats its first column at the end so that u
    // can reach 1 there instead of wrapping back to 0. With 16 slices, column j of ring i is entry
    // i * 17 + j.
    std::vector<uint32_t> index(rings * (slices + 1));
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j <= slices; ++j) {
            float t = a0 + (a1 - a0) * j / slices;
            float c = std::cos(t), s = std::sin(t);
            Vector3 p{points[i].x * c, points[i].y, points[i].x * s};
            Vector3 n{normals[i].x * c, normals[i].y, normals[i].x * s};
            index[i * (slices + 1) + j] =
                b.Vertex(p, n, {static_cast<float>(j) / slices, rings > 1 ? static_cast<float>(i) / (rings - 1) : 0});
        }
    }
    for (int i = 0; i + 1 < rings; ++i) {
        for (int j = 0; j < slices; ++j) {
            uint32_t lo = index[i * (slices + 1) + j], lo1 = index[i * (slices + 1) + j + 1];
            uint32_t up = index[(i + 1) * (slices + 1) + j], up1 = index[(i + 1) * (slices + 1) + j + 1];
            // Corner order makes the cross product point away from the axis when the profile
            // rises. At a lower pole lo and lo1 coincide and this triangle is dropped; at an upper
            // pole up and up1 coincide and the next one is.
            b.Triangle(lo, up, lo1);
            b.Triangle(up, up1, lo1);
        }
    }
    // The small tolerance lets a sweep that misses 360 degrees by rounding still count as closed;
    // part turns get no caps.
    const bool full = std::fabs(o.endDegrees - o.startDegrees) >= 359.9f;
    auto cap = [&](Vector2 p, bool top) {
        // A profile end on the axis is already closed, so a disc there would have no area.
        if (!full || p.x < 1e-5f) return;
        Vector3 n = top ? Vector3::up() : Vector3::down();
        // The disc gets its own centre and rim vertices, because the side wall's rim carries
        // normals that point outward rather than up or down.
        uint32_t centre = b.Vertex({0, p.y, 0}, n, {0.5f, 0.5f});
        std::vector<uint32_t> ring;
        for (int j = 0; j <= slices; ++j) {
            float t = a0 + (a1 - a0) * j / slices;
            ring.push_back(b.Vertex({p.x * std::cos(t), p.y, p.x * std::sin(t)}, n,
                                    {0.5f + 0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t)}));
        }
        for (int j = 0; j < slices; ++j) {
            // The rim runs from +x toward +z, so the top needs the reverse order to face up.
            if (top)
                b.Triangle(centre, ring[j + 1], ring[j]);
            else
                b.Triangle(centre, ring[j], ring[j + 1]);
        }
    };
    // The caps read the profile's ends, so points must not be empty when one is requested.
    if (o.capBottom) cap(points.front(), false);
    if (o.capTop) cap(points.back(), true);
    return std::move(b.mesh);
}

// The direction turned a quarter clockwise: a segment going up, (0, 1), gives (1, 0), away from
// the axis. On a counter-clockwise outline the same turn points out of the shape. The two points
// must differ.
Vector2 SegmentNormal(Vector2 from, Vector2 to) {
    Vector2 t = to - from;
    return Vector2{t.y, -t.x}.normalized();
}

}  // namespace

// With radius 0 each face has two stops per axis, hence 4 vertices and 2 triangles: 24 and 12 for
// the box, with no normals shared across edges.
MeshData MakeBox(Vector3 size, Color color) { return MakeRoundedBox(size, 0, 0, color); }

MeshData MakeRoundedBox(Vector3 size, float radius, int bevelSegments, Color color) {
    Builder b(color);
    const Vector3 h = size * 0.5f;
    // A larger radius would make the inner box negative. At the limit, the flat part along the
    // shortest axis shrinks to nothing.
    radius = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    const int segs = radius > 0 ? std::max(bevelSegments, 1) : 0;
    const Vector3 inner = h - Vector3::one() * radius;

    // Cube-space stops along one axis of half-length `half`: the flat part
    // and, on each side, bevel stops spaced so the rounded edge turns by
    // equal angles.
    auto stops = [&](float half) {
        // Stops must ascend, because the winding below depends on it. With half 1, radius 0.2 and
        // two segments, the positive side is 0.8, 0.883 and 1: tan 22.5° is 0.414, so the middle
        // stop lies 0.083 past the flat part.
        std::vector<float> s;
        const float in = half - radius;
        for (int k = segs; k >= 1; --k) s.push_back(-in - radius * std::tan(Mathf::PI / 4 * k / segs));
        s.push_back(-in);
        s.push_back(in);
        for (int k = 1; k <= segs; ++k) s.push_back(in + radius * std::tan(Mathf::PI / 4 * k / segs));
        if (segs == 0) s = {-half, half};
        return s;
    };
    // Picks the half-length along a unit axis of either sign.
    auto axisOf = [&](Vector3 a) { return std::fabs(a.x) * h.x + std::fabs(a.y) * h.y + std::fabs(a.z) * h.z; };
    const Vector3 faces[6] = {Vector3::right(), Vector3::left(),    Vector3::up(),
                              Vector3::down(),  Vector3::forward(), Vector3::back()};
    for (Vector3 n : faces) {
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3::right() : Vector3::up();
        Vector3 v = Vector3::Cross(u, n);  // Cross(u, v) = −n: the grid below then winds clockwise from outside
        std::vector<float> su = stops(axisOf(u)), sv = stops(axisOf(v));
        const float sn = axisOf(n);
        // Where this face's vertices start; faces share none, so their grid indices are offset by
        // it.
        const size_t first = b.mesh.positions.size();
        for (size_t i = 0; i < su.size(); ++i) {
            for (size_t j = 0; j < sv.size(); ++j) {
                Vector3 p = n * sn + u * su[i] + v * sv[j];
                // The nearest point of the inner box. Pushing out from it by radius rounds edges
                // and corners alike: with half-lengths 1 and radius 0.2, p (1, 1, 0.8) gives c
                // (0.8, 0.8, 0.8) and ends at about (0.941, 0.941, 0.8). Over the flat part the
                // direction is just n. Neighbouring faces reach the same position and normal along
                // their common border, so no seam shows.
                Vector3 c{std::clamp(p.x, -inner.x, inner.x), std::clamp(p.y, -inner.y, inner.y),
                          std::clamp(p.z, -inner.z, inner.z)};
                Vector3 dir = radius > 0 ? (p - c).normalized() : n;
                Vector3 q = radius > 0 ? c + dir * radius : p;
                b.Vertex(q, dir, {static_cast<float>(i) / (su.size() - 1), static_cast<float>(j) / (sv.size() - 1)});
            }
        }
        auto at = [&](size_t i, size_t j) { return static_cast<uint32_t>(first + i * sv.size() + j); };
        for (size_t i = 0; i + 1 < su.size(); ++i) {
            for (size_t j = 0; j + 1 < sv.size(); ++j) {
                b.Triangle(at(i, j), at(i, j + 1), at(i + 1, j + 1));
                b.Triangle(at(i, j), at(i + 1, j + 1), at(i + 1, j));
            }
        }
    }
    return std::move(b.mesh);
}

MeshData MakeSphere(float radius, int slices, int stacks, Color color) {
    return MakeEllipsoid({radius, radius, radius}, slices, stacks, color);
}

MeshData MakeEllipsoid(Vector3 radii, int slices, int stacks, Color color) {
    // Two stacks are the least that leave a ring between the poles.
    stacks = std::max(stacks, 2);
    std::vector<Vector2> pts, nrm;
    for (int i = 0; i <= stacks; ++i) {
        float a = -Mathf::PI / 2 + Mathf::PI * i / stacks;
        nrm.push_back({std::cos(a), std::sin(a)});
        pts.push_back({std::cos(a), std::sin(a)});
    }
    // The float cosine of a quarter turn is not exactly zero; forcing it makes each pole ring
    // collapse to one point.
    pts.front().x = pts.back().x = 0;
    MeshData unit = Revolve(pts, nrm, slices, color, {});
    // The unit sphere is stretched here so that Transformed adjusts the normals as well as the
    // positions.
    return Transformed(unit, Vector3::zero(), Quaternion::identity(), radii);
}

MeshData MakeCapsule(float radius, float height, int slices, int stacks, Color color) {
    // Half the distance between the ball centres. Radius 0.5 and height 2 give 0.5, so the tips
    // are at ±1. A height below twice the radius gives 0, which leaves a sphere of the full
    // radius, taller than asked.
    float half = std::max(height * 0.5f - radius, 0.0f);
    return MakeLimb({0, -half, 0}, {0, half, 0}, radius, radius, slices, stacks, color);
}

// Built upright with the first ball at the origin, then turned and moved into place. There is no
// separate wall: it is the band Revolve makes between the two equator rings.
MeshData MakeLimb(Vector3 from, Vector3 to, float fromRadius, float toRadius, int slices, int stacks, Color color) {
    const float length = Vector3::Distance(from, to);
    // Stacks are split between the two caps, with at least two each: 6 gives 3 per cap and a
    // profile of 8 points.
    const int half = std::max(stacks / 2, 2);
    std::vector<Vector2> pts, nrm;
    for (int i = 0; i <= half; ++i) {  // lower cap, pole to equator
        float a = -Mathf::PI / 2 + Mathf::PI / 2 * i / half;
        pts.push_back({fromRadius * std::cos(a), fromRadius * std::sin(a)});
        nrm.push_back({std::cos(a), std::sin(a)});
    }
    for (int i = 0; i <= half; ++i) {  // upper cap, equator to pole
        float a = Mathf::PI / 2 * i / half;
        pts.push_back({toRadius * std::cos(a), length + toRadius * std::sin(a)});
        nrm.push_back({std::cos(a), std::sin(a)});
    }
    pts.front().x = pts.back().x = 0;
    MeshData m = Revolve(pts, nrm, slices, color, {});
    // Coinciding ends have no direction, so the division is skipped and the limb stays upright.
    Quaternion turn =
        length > 1e-6f ? Quaternion::FromToRotation(Vector3::up(), (to - from) / length) : Quaternion::identity();
    return Transformed(m, from, turn);
}

// Both rings take the slope's normal, so the side shades evenly: bottom radius 1, top 0 and height
// 1 give (0.707, 0.707) in the radius–height plane.
MeshData MakeFrustum(float bottomRadius, float topRadius, float height, int slices, bool caps, Color color) {
    std::vector<Vector2> pts{{bottomRadius, 0}, {topRadius, height}};
    Vector2 n = SegmentNormal(pts[0], pts[1]);
    LatheOptions o;
    o.capBottom = o.capTop = caps;
    return Revolve(pts, {n, n}, slices, color, o);
}

MeshData MakeCylinder(float radius, float height, int slices, Color color) {
    return MakeFrustum(radius, radius, height, slices, true, color);
}

// Caps are requested for both ends, but Revolve skips the one at the zero-radius tip, leaving just
// the base.
MeshData MakeCone(float radius, float height, int slices, Color color) {
    // The tip ring shares the side's normal so the cone shades smoothly.
    return MakeFrustum(radius, 0, height, slices, true, color);
}

MeshData MakeTorus(float majorRadius, float minorRadius, int ringSegments, int tubeSegments, Color color) {
    tubeSegments = std::max(tubeSegments, 3);
    std::vector<Vector2> pts, nrm;
    // The last point repeats the first to close the tube. With radii 1 and 0.25 the section starts
    // on the inside at radius 0.75, then passes the bottom, the outside at 1.25 and the top.
    for (int i = 0; i <= tubeSegments; ++i) {
        // Counter-clockwise around the tube section: the profile then runs
        // "upward" on the outside, like every other lathe.
        float a = -Mathf::PI + 2 * Mathf::PI * i / tubeSegments;
        nrm.push_back({std::cos(a), std::sin(a)});
        pts.push_back({majorRadius + minorRadius * std::cos(a), minorRadius * std::sin(a)});
    }
    return Revolve(pts, nrm, ringSegments, color, {});
}

MeshData MakeLathe(const std::vector<Vector2>& profile, int slices, Color color, LatheOptions options) {
    const size_t n = profile.size();
    // The outward default stays for a point with no distinct neighbour, or one whose two segment
    // normals cancel.
    std::vector<Vector2> nrm(n, Vector2{1, 0});
    auto same = [](Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 1e-12f; };
    for (size_t i = 0; i < n; ++i) {
        Vector2 sum = Vector2::zero();
        // Averages the normals of the adjoining segments, skipping zero-length ones. In (1, 0),
        // (1, 1), (1, 1), (0, 1) the first copy of the repeated point gets (1, 0) from the wall
        // and the second (0, 1) from the top, which is what makes the crease.
        if (i > 0 && !same(profile[i - 1], profile[i])) sum += SegmentNormal(profile[i - 1], profile[i]);
        if (i + 1 < n && !same(profile[i], profile[i + 1])) sum += SegmentNormal(profile[i], profile[i + 1]);
        if (sum.sqrMagnitude() > 0) nrm[i] = sum.normalized();
    }
    return Revolve(profile, nrm, slices, color, options);
}

MeshData MakeExtrusion(const std::vector<Vector2>& outlineIn, float depth, Color color, float smoothDegrees) {
    Builder b(color);
    std::vector<Vector2> o = outlineIn;
    const size_t n = o.size();
    // Too few points to enclose an area: the result has one empty submesh.
    if (n < 3) return std::move(b.mesh);
    float area = 0;
    // Sums to twice the signed area; a negative value means the outline runs clockwise.
    for (size_t i = 0; i < n; ++i) area += o[i].x * o[(i + 1) % n].y - o[(i + 1) % n].x * o[i].y;
    if (area < 0) std::reverse(o.begin(), o.end());  // counter-clockwise from here on

    Vector2 centre = Vector2::zero();
    for (Vector2 p : o) centre += p;
    // The plain average of the outline points, so closely spaced points pull it toward them.
    centre = centre / static_cast<float>(n);
    const float zf = -depth / 2, zb = depth / 2;

    // Caps: the front (z−, facing −z) and the back (z+, facing +z).
    uint32_t cf = b.Vertex({centre.x, centre.y, zf}, Vector3::back(), {0.5f, 0.5f});
    std::vector<uint32_t> front, back;
    for (Vector2 p : o) front.push_back(b.Vertex({p.x, p.y, zf}, Vector3::back()));
    uint32_t cb = b.Vertex({centre.x, centre.y, zb}, Vector3::forward(), {0.5f, 0.5f});
    for (Vector2 p : o) back.push_back(b.Vertex({p.x, p.y, zb}, Vector3::forward()));
    for (size_t i = 0; i < n; ++i) {
        size_t k = (i + 1) % n;
        // Seen along +z the two caps face opposite ways, so their fans run in opposite orders.
        b.Triangle(cf, front[k], front[i]);
        b.Triangle(cb, back[i], back[k]);
    }

    // Sides: each edge its own quad; its end normals blend with the
    // neighbouring edge unless the corner is sharp.
    std::vector<Vector2> edgeN(n);
    // Edge i runs from point i to the next, so the edges meeting at a corner are corner - 1 and
    // corner.
    for (size_t i = 0; i < n; ++i) edgeN[i] = SegmentNormal(o[i], o[(i + 1) % n]);
    const float cosLimit = std::cos(smoothDegrees * Mathf::Deg2Rad);
    // Adding n - 1 keeps the unsigned index from going below zero at corner 0. At the default 50
    // degrees the limit is about 0.643: a square's corner has dot 0 and stays hard, while a
    // 16-sided circle turns 22.5 degrees per corner, dot 0.924, and is blended.
    auto cornerNormal = [&](size_t corner, size_t edge) {
        Vector2 a = edgeN[(corner + n - 1) % n], c = edgeN[corner % n];
        if (Vector2::Dot(a, c) < cosLimit) return edgeN[edge];
        return (a + c).normalized();
    };
    for (size_t i = 0; i < n; ++i) {
        size_t k = (i + 1) % n;
        Vector2 ni = cornerNormal(i, i), nk = cornerNormal(k, i);
        Vector3 n3i{ni.x, ni.y, 0}, n3k{nk.x, nk.y, 0};
        // Sides do not reuse the cap vertices, whose normals face along z, nor each other's, so a
        // hard corner can hold two normals at one position.
        uint32_t fi = b.Vertex({o[i].x, o[i].y, zf}, n3i), fk = b.Vertex({o[k].x, o[k].y, zf}, n3k);
        uint32_t bi = b.Vertex({o[i].x, o[i].y, zb}, n3i), bk = b.Vertex({o[k].x, o[k].y, zb}, n3k);
        b.Triangle(fi, fk, bi);
        b.Triangle(fk, bk, bi);
    }
    return std::move(b.mesh);
}

MeshData MakeGem(float radius, float tableRadius, float crownHeight, float pavilionDepth, int facets, Color color) {
    std::vector<Vector2> profile{{0, -pavilionDepth}, {radius, 0}, {tableRadius, crownHeight}, {0, crownHeight}};
    MeshData m = MakeLathe(profile, facets, color);
    // The lathe's blended normals are discarded here in favour of one per face. Eight facets with
    // a non-zero table give 8 + 16 + 8 triangles, so 96 vertices.
    FlatShade(m);
    return m;
}

MeshData MakePlaneGrid(Vector2 size, int cellsX, int cellsZ, Color color) {
    Builder b(color);
    // At least one cell each way, since the counts are divisors below.
    cellsX = std::max(cellsX, 1);
    cellsZ = std::max(cellsZ, 1);
    for (int i = 0; i <= cellsX; ++i) {
        for (int j = 0; j <= cellsZ; ++j) {
            float u = static_cast<float>(i) / cellsX, v = static_cast<float>(j) / cellsZ;
            b.Vertex({(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, Vector3::up(), {u, v});
        }
    }
    // Vertices are stored in runs of cellsZ + 1 along z: with 2 by 3 cells there are 12, and at(1,
    // 2) is 6.
    auto at = [&](int i, int j) { return static_cast<uint32_t>(i * (cellsZ + 1) + j); };
    for (int i = 0; i < cellsX; ++i) {
        for (int j = 0; j < cellsZ; ++j) {
            b.Triangle(at(i, j), at(i, j + 1), at(i + 1, j + 1));
            b.Triangle(at(i, j), at(i + 1, j + 1), at(i + 1, j));
        }
    }
    return std::move(b.mesh);
}

std::vector<Vector2> RoundedRectOutline(Vector2 size, float radius, int cornerSegments) {
    const Vector2 h = size * 0.5f;
    radius = std::clamp(radius, 0.0f, std::min(h.x, h.y));
    cornerSegments = std::max(cornerSegments, 1);
    // Counter-clockwise from the lower right, matching the arc starts below: corner 0 sweeps from
    // -90 to 0 degrees, corner 1 from 0 to 90, and so on.
    const Vector2 centres[4] = {{h.x - radius, -h.y + radius},
                                {h.x - radius, h.y - radius},
                                {-h.x + radius, h.y - radius},
                                {-h.x + radius, -h.y + radius}};
    std::vector<Vector2> out;
    for (int c = 0; c < 4; ++c) {
        float start = -Mathf::PI / 2 + c * Mathf::PI / 2;
        for (int k = 0; k <= cornerSegments; ++k) {
            float a = start + Mathf::PI / 2 * k / cornerSegments;
            out.push_back(centres[c] + Vector2{std::cos(a), std::sin(a)} * radius);
            // Without a radius every step of the arc is the same point, so one per corner is
            // enough; the repeats would be zero-length edges for MakeExtrusion.
            if (radius == 0) break;
        }
    }
    return out;
}

std::vector<Vector2> EllipseOutline(Vector2 radii, int segments) {
    std::vector<Vector2> out;
    // Stops short of a full turn because MakeExtrusion joins the last point to the first. Fewer
    // than three segments give an outline from which it builds nothing.
    for (int i = 0; i < segments; ++i) {
        float a = 2 * Mathf::PI * i / segments;
        out.push_back({radii.x * std::cos(a), radii.y * std::sin(a)});
    }
    return out;
}

}  // namespace engine
