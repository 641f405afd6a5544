#include "game/app/level_validator_end_poses.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "game/app/level_validator_text.h"
#include "game/runners/controller.h"
#include "game/runners/controller_player.h"
#include "game/runners/level_end_kiss.h"
#include "game/scenes/level_bouquet_lane.h"
#include "game/scenes/scene_parts.h"
#include "platform/render/mesh.h"
#include "platform/render/scene_renderer.h"
#include "platform/scene/world.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Closer than this, the near plane cuts into a prop: the camera is inside it.
constexpr float kInside = 0.3f;
// A prop this close in the camera's view fills a good part of it (a 0.2 m
// flower of the finish arch 1.1 m away covered a third of the screen).
constexpr float kClearance = 1.5f;
// Where the camera looks at her: about her chest.
constexpr float kChest = 1.2f;
// The last stretch of the sight line is hers (her veil, flag and bouquet are
// her own parts, but a prop she stands on or beside may graze it).
constexpr float kNearHer = 0.4f;
constexpr float kHeadAboveChest = 0.35f;
constexpr float kSightSpread = 0.25f;  // to either side of her chest

struct Triangle {
    Vector3 a, b, c;
};

struct EndPose {
    std::string what;
    Vector3 camera, forward, subject;
};

using validator_text::Decimal;
using validator_text::Format;

// Closest point of triangle abc to p (the regions of the triangle's plane).
Vector3 ClosestOnTriangle(Vector3 p, const Triangle& t) {
    const Vector3 ab = t.b - t.a, ac = t.c - t.a, ap = p - t.a;
    const float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return t.a;
    const Vector3 bp = p - t.b;
    const float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return t.b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return t.a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - t.c;
    const float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return t.c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return t.a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return t.b + (t.c - t.b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = 1.0f / (va + vb + vc);
    return t.a + ab * (vb * denom) + ac * (vc * denom);
}

// Whether the segment from p to q passes through triangle t.
bool SegmentCrosses(Vector3 p, Vector3 q, const Triangle& t) {
    const Vector3 dir = q - p, e1 = t.b - t.a, e2 = t.c - t.a;
    const Vector3 h = Vector3::Cross(dir, e2);
    const float det = Vector3::Dot(e1, h);
    if (std::fabs(det) < 1e-9f) return false;
    const float inv = 1.0f / det;
    const Vector3 s = p - t.a;
    const float u = Vector3::Dot(s, h) * inv;
    if (u < 0 || u > 1) return false;
    const Vector3 qv = Vector3::Cross(s, e1);
    const float v = Vector3::Dot(dir, qv) * inv;
    if (v < 0 || u + v > 1) return false;
    const float along = Vector3::Dot(e2, qv) * inv;
    return along >= 0 && along <= 1;
}

// Whether a corner, the middle or the nearest point of the triangle lies
// close to the camera and within its view (a cone a little wider than a
// portrait screen's 60° by 36°).
bool CrowdsTheView(const EndPose& pose, const Triangle& t, Vector3 closest) {
    constexpr float kConeCos = 0.766f;  // 40° off the view's axis
    for (Vector3 p : {closest, t.a, t.b, t.c, (t.a + t.b + t.c) / 3.0f}) {
        const Vector3 d = p - pose.camera;
        const float gap = d.magnitude();
        if (gap < kClearance && Vector3::Dot(d, pose.forward) > kConeCos * gap) return true;
    }
    return false;
}

bool IsRunnerPart(const GameObject* o) {
    for (const engine::Transform* t = o->transform(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Controller>()) return true;
    return false;
}

// The props that can stand in the camera's way near `poses`: every mesh
// drawn in the world except the runners (they move) and skinned figures.
struct Prop {
    std::string name;
    std::vector<Triangle> triangles;
};

std::vector<Prop> PropsNear(const engine::World& world, const std::vector<EndPose>& poses) {
    std::vector<Prop> props;
    for (const engine::SceneRenderer* r : world.FindObjectsOfType<engine::SceneRenderer>()) {
        if (!r->mesh || r->mesh->skinned() || IsRunnerPart(r->gameObject())) continue;
        const engine::Transform* t = r->transform();
        const Vector3 scale = t->lossyScale();
        const float radius =
            r->mesh->boundsRadius() * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        const Vector3 center = t->TransformPoint(r->mesh->boundsCenter());
        // Near a camera, or near the line from it to the bride.
        const bool near = std::any_of(poses.begin(), poses.end(), [&](const EndPose& p) {
            const Vector3 d = p.subject - p.camera;
            const float along =
                std::clamp(Vector3::Dot(center - p.camera, d) / std::max(d.sqrMagnitude(), 1e-6f), 0.0f, 1.0f);
            return Vector3::Distance(center, p.camera + d * along) <= radius + kClearance;
        });
        if (!near) continue;
        Prop prop{r->gameObject()->name, {}};
        const engine::MeshData& data = r->mesh->data();
        std::vector<Vector3> world(data.positions.size());
        for (size_t i = 0; i < world.size(); ++i) world[i] = t->TransformPoint(data.positions[i]);
        for (const auto& sub : data.submeshes)
            for (size_t k = 0; k + 2 < sub.size(); k += 3)
                if (sub[k] < world.size() && sub[k + 1] < world.size() && sub[k + 2] < world.size())
                    prop.triangles.push_back({world[sub[k]], world[sub[k + 1]], world[sub[k + 2]]});
        props.push_back(std::move(prop));
    }
    return props;
}

// The camera behind a bride standing where `spot` stands, as the follow
// anchor `anchor` (under `runner`) puts it.
EndPose Behind(const std::string& what, const engine::Transform* spot, const engine::Transform* runner,
               const engine::Transform* anchor) {
    const Vector3 offset = runner->InverseTransformPoint(anchor->position());
    const Quaternion turn = engine::Quaternion::Inverse(runner->rotation()) * anchor->rotation();
    return {what, spot->position() + spot->rotation() * offset, spot->rotation() * (turn * Vector3::forward()),
            spot->position() + Vector3{0, kChest, 0}};
}

std::vector<EndPose> EndPosesOf(const engine::World& world) {
    std::vector<EndPose> poses;
    auto* player = world.FindObjectOfType<ControllerPlayer>();
    GameObject* anchor = player ? scene_parts::FindBelow(player->gameObject(), "CameraTarget") : nullptr;
    if (player && anchor) {
        const engine::Transform* runner = player->transform();
        if (GameObject* kiss = world.Find("KissPoint"))
            poses.push_back(
                Behind("the win camera behind her at the kiss point", kiss->transform(), runner, anchor->transform()));
        auto* end = player->GetComponent<LevelEndKiss>();
        if (end && end->cryPoint)
            poses.push_back(Behind("the loss camera behind her at her cry spot " + end->cryPoint->name,
                                   end->cryPoint->transform(), runner, anchor->transform()));
    }
    if (GameObject* lane = world.Find(bouquet_lane_names::kLane)) {
        GameObject* camera = scene_parts::FindBelow(lane, bouquet_lane_names::kThrowCamera);
        GameObject* from = scene_parts::FindBelow(lane, bouquet_lane_names::kThrowPoint);
        if (camera && from)
            poses.push_back({"the bouquet lane's throw camera", camera->transform()->position(),
                             camera->transform()->forward(), from->transform()->position() + Vector3{0, kChest, 0}});
    }
    return poses;
}

// The lines of sight from the camera to her: to her head, her chest and a
// little either side of it, each stopping short of her.
std::vector<std::pair<Vector3, Vector3>> SightLines(const EndPose& pose) {
    const Vector3 toHer = pose.subject - pose.camera;
    Vector3 side = Vector3::Cross(Vector3::up(), toHer);
    side = side.sqrMagnitude() > 1e-6f ? side.normalized() * kSightSpread : Vector3::zero();
    std::vector<std::pair<Vector3, Vector3>> lines;
    for (Vector3 to :
         {pose.subject, pose.subject + Vector3{0, kHeadAboveChest, 0}, pose.subject - side, pose.subject + side}) {
        const Vector3 d = to - pose.camera;
        const float length = d.magnitude();
        lines.push_back({pose.camera, pose.camera + d * (std::max(length - kNearHer, 0.0f) / std::max(length, 1e-6f))});
    }
    return lines;
}

}  // namespace

void CheckEndPoses(const engine::World& world, std::vector<std::string>& problems) {
    const std::vector<EndPose> poses = EndPosesOf(world);
    const std::vector<Prop> props = PropsNear(world, poses);
    for (const EndPose& pose : poses) {
        std::optional<std::string> inside, crowding, blocking;
        const auto lines = SightLines(pose);
        std::vector<bool> cut(lines.size(), false);
        for (const Prop& prop : props)
            for (const Triangle& t : prop.triangles) {
                const Vector3 closest = ClosestOnTriangle(pose.camera, t);
                if (!inside && Vector3::Distance(closest, pose.camera) < kInside) inside = prop.name;
                if (!crowding && CrowdsTheView(pose, t, closest)) crowding = prop.name;
                for (size_t k = 0; k < lines.size(); ++k)
                    if (!cut[k] && SegmentCrosses(lines[k].first, lines[k].second, t)) {
                        cut[k] = true;
                        // A thin post across one line hides a strip of her; most of
                        // them cut, she is hidden.
                        if (!blocking &&
                            std::count(cut.begin(), cut.end(), true) * 4 >= 3 * static_cast<long>(cut.size()))
                            blocking = prop.name;
                    }
            }
        const std::string which = "end camera: " + pose.what + " " + Format(pose.camera);
        if (inside)
            problems.push_back(which + " is inside " + *inside);
        else if (crowding)
            problems.push_back(which + " has " + *crowding + " within " + Decimal(kClearance) + " m in its view");
        else if (blocking)
            problems.push_back(which + " cannot see her past " + *blocking);
    }
}

}  // namespace game
