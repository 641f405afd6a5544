// Frame time of a level-sized scene on this machine's software renderer:
// 300 track pieces over water, 150 diamonds and pickups, four rigged
// runners, sparkles, and a full-screen overlay of a few hundred quads.
// Arguments: width, height, shadows on/off. The 108 × 192 rows have almost
// no pixels: they show what the frame costs before rasterisation (vertex
// work and submission on the calling thread), and the two together what
// the shadow pass adds to it.
//
// ALTAR_BENCH_SHOT=file.png saves one frame of the scene for review;
// NO_UI=1, NO_TINT=1 (the full-screen tint alone) and NO_WATER=1 leave those
// out, to see what each costs; NO_BATCH=1 draws the track piece by piece,
// NO_LOD=1 the full meshes everywhere (the runners keep the coarse shadow
// copies SpawnModel gives detailed parts), FLAT_WATER=1 the even water grid
// (80 × 80 cells) instead of the graded one. ITEMS=1 puts the game's own
// pick-up models (wedding items, wings, mud, flower beds) where the stand-in
// cubes stand and a mud trail behind the first runner, for their cost
// against the cubes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/art/models/catalogue.h"
#include "game/art/particles/particle_presets.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/offscreen_context.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitives.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/screenshot.h"
#include "platform/render/spawn_model.h"
#include "platform/render/static_batch.h"
#include "platform/scene/world.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

namespace engine {
namespace {

// A stand-in runner: a skinned body (two slots) on a 16-bone rig, a head
// and hair on the head bone.
// `detail` scales the spheres' segments: 1 for the model, lower for the
// coarse copy its shadow is drawn with.
ModelData Runner(Color dress, float detail = 1) {
    auto segments = [&](int n) { return std::max(4, static_cast<int>(n * detail)); };
    ModelData m;
    m.name = "Runner";
    const char* names[] = {"Hips",       "Spine",  "Chest",      "Neck",       "Head",   "UpperArm.L",
                           "LowerArm.L", "Hand.L", "UpperArm.R", "LowerArm.R", "Hand.R", "UpperLeg.L",
                           "LowerLeg.L", "Foot.L", "UpperLeg.R", "LowerLeg.R"};
    int parents[] = {-1, 0, 1, 2, 3, 2, 5, 6, 2, 8, 9, 0, 11, 12, 0, 14};
    for (int i = 0; i < 16; ++i) m.skeleton.bones.push_back({names[i], parents[i], {0, i == 0 ? 1.0f : 0.15f, 0}});
    ModelPart body;
    body.name = "Body";
    body.mesh = Primitives::Sphere(0.35f, segments(24), dress);
    MeshData skirt = Primitives::Sphere(0.45f, segments(24), Color::white());
    body.mesh.Append(skirt, {0, -0.4f, 0}, Quaternion::identity(), {1, 0.8f, 1}, 1);
    for (size_t i = 0; i < body.mesh.positions.size(); ++i) {
        uint8_t b = static_cast<uint8_t>(i % 16);
        body.mesh.boneIndices.push_back({b, static_cast<uint8_t>((b + 1) % 16), 0, 0});
        body.mesh.boneWeights.push_back({0.7f, 0.3f, 0, 0});
    }
    body.slotColors = {dress, Color::white()};
    ModelPart head;
    head.name = "Face";
    head.mesh = Primitives::Sphere(0.2f, segments(16), Color::Bytes(250, 215, 195));
    head.bone = 4;
    ModelPart hair;
    hair.name = "Hair";
    hair.mesh = Primitives::Sphere(0.22f, segments(12), Color::Bytes(120, 70, 40));
    hair.bone = 4;
    hair.localPosition = {0, 0.06f, 0.03f};
    m.parts = {body, head, hair};
    return m;
}

class UiQuads : public OverlaySource {
public:
    void BuildOverlay(DrawList2D& out, int w, int h) override {
        out.Clear();
        DrawBatch2D panel;
        if (!std::getenv("NO_TINT")) Quad(panel, 0, 0, float(w), float(h), {255, 255, 255, 20});  // full-screen tint
        for (int i = 0; i < 300; ++i) {
            float x = float((i * 37) % w), y = float((i * 91) % h);
            Quad(panel, x, y, x + w * 0.05f, y + h * 0.02f, {255, 150, 200, 220});
        }
        out.batches.push_back(std::move(panel));
    }
    static void Quad(DrawBatch2D& b, float x0, float y0, float x1, float y1, std::array<uint8_t, 4> c) {
        auto v = [&](float x, float y) { return Vertex2D{x, y, 0, 0, c[0], c[1], c[2], c[3]}; };
        b.vertices.insert(b.vertices.end(), {v(x0, y0), v(x0, y1), v(x1, y1), v(x0, y0), v(x1, y1), v(x1, y0)});
    }
};

void BuildLevel(World& world) {
    GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->localPosition = {0, 6, -9};
    cam->transform()->LookAt({0, 0, 8});
    cam->AddComponent<Camera>()->farClipPlane = 200;
    GameObject* sun = world.CreateObject("Sun");
    sun->transform()->SetLocalEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();

    auto water = Material::Create(Color::Bytes(70, 215, 210), "Water");
    water->shading = Shading::Water;
    auto* w = world.CreateObject("Water")->AddComponent<MeshRenderer>();
    // Rows deepen away from the camera: 1.5 × 1.5 cells in front, 5 × 5 by
    // 60 units off (as the level's water), coarser rows out in the fog.
    w->mesh = Mesh::Create(std::getenv("FLAT_WATER") ? Primitives::Plane(120, 400, 80)
                                                     : Primitives::GradedPlane(120, 400, 24, 1.5f, 1.06f));
    w->SetSharedMaterial(water);
    w->castShadows = false;
    w->receiveShadows = false;  // as the level's sea, which lies out of the shadow map's reach
    if (std::getenv("NO_WATER")) w->gameObject()->SetActive(false);
    w->transform()->localPosition = {0, -0.6f,
                                     std::getenv("FLAT_WATER") ? 150.0f : 190.0f};  // near edge behind the camera

    // The track never moves: merged once into a few tiled meshes.
    GameObject* track = world.CreateObject("Track");
    auto pieceMesh = Mesh::Create(Primitives::Cube(1));
    auto pink = Material::Create(Color::Bytes(255, 180, 205), "Track");
    auto white = Material::Create(Color::Bytes(255, 250, 250), "TrackEdge");
    for (int i = 0; i < 300; ++i) {
        auto* r = world.CreateObject("Piece", track->transform())->AddComponent<MeshRenderer>();
        r->mesh = pieceMesh;
        r->SetSharedMaterial(i % 3 == 0 ? white : pink);
        r->transform()->localPosition = {float((i % 3) - 1) * 2.0f, -0.25f, float(i / 3) * 2.0f};
        r->transform()->localScale = {2, 0.5f, 2};
    }
    if (!std::getenv("NO_BATCH")) StaticBatching::Combine(track);
    // Diamonds far off are a few pixels tall: coarser there, and coarse in
    // the shadow map throughout.
    const bool lod = !std::getenv("NO_LOD");
    auto gem = Mesh::Create(Primitives::Sphere(0.25f, 8));
    auto gemMid = Mesh::Create(Primitives::Sphere(0.25f, 6)), gemFar = Mesh::Create(Primitives::Sphere(0.25f, 4));
    auto cyan = Material::Create(Color::Bytes(120, 240, 255), "Diamond");
    cyan->emissionColor = Color(0.1f, 0.3f, 0.35f);
    cyan->rimGlow = 1;
    auto pickup = Mesh::Create(Primitives::Cube(0.5f));
    auto gold = Material::Create(Color::Bytes(255, 220, 120), "Pickup");
    const bool items = std::getenv("ITEMS") != nullptr;
    const char* itemModels[] = {"PickupVeil",  "PickupDress", "PickupBouquet", "PickupHeels",
                                "PickupWings", "MudPuddle",   "FlowerBed"};
    for (int i = 0; i < 150; ++i) {
        if (items && i % 5 == 0) {
            static const ModelData kNone;
            auto model = BuildModel(itemModels[(i / 5) % 7]);
            GameObject* item = SpawnModel(model ? *model : kNone);
            item->transform()->localPosition = {float((i % 3) - 1) * 1.5f, 0.6f, float(i) * 1.3f + 3};
            continue;
        }
        auto* r = world.CreateObject("Diamond")->AddComponent<MeshRenderer>();
        r->mesh = i % 5 == 0 ? pickup : gem;
        if (lod && i % 5 != 0) {
            r->lods = {{gemMid, 0.02f}, {gemFar, 0.008f}};
            r->shadowMesh = gemFar;
        }
        r->SetSharedMaterial(i % 5 == 0 ? gold : cyan);
        r->transform()->localPosition = {float((i % 3) - 1) * 1.5f, 0.6f, float(i) * 1.3f + 3};
        if (i % 10 == 0) game::AddParticles(r->gameObject(), game::ParticlePreset::Sparkles);
    }
    const Color dresses[] = {Color::Bytes(255, 255, 250), Color::Bytes(255, 170, 200), Color::Bytes(170, 210, 255),
                             Color::Bytes(200, 255, 190)};
    // A shadow is soft: the runners cast it from spheres of a third the segments.
    ModelData coarse = Runner(Color::white(), 1.0f / 3);
    std::vector<std::shared_ptr<Mesh>> shadowParts;
    for (const ModelPart& part : coarse.parts) shadowParts.push_back(Mesh::Create(part.mesh));
    for (int i = 0; i < 4; ++i) {
        ModelData model = Runner(dresses[i]);
        GameObject* runner = SpawnModel(model);
        runner->transform()->localPosition = {float(i) * 1.2f - 1.8f, 0, 2.0f + float(i)};
        if (items && i == 0) {
            ParticleSystem* trail = game::AddParticles(runner, game::ParticlePreset::MudTrail);
            trail->loop = true;  // a steady trail for the measurement
        }
        if (!lod) continue;
        for (SceneRenderer* r : runner->GetComponentsInChildren<SceneRenderer>())
            for (size_t p = 0; p < model.parts.size(); ++p)
                if (r->gameObject()->name == model.parts[p].name) r->shadowMesh = shadowParts[p];
    }
}

void LevelFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    OffscreenContext context;
    if (!context.Open({width, height})) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    Time::Reset();
    World world;
    Renderer renderer;
    if (!renderer.Init()) {
        state.SkipWithError("renderer does not start");
        return;
    }
    renderer.settings.shadows = state.range(2) != 0;
    if (const char* size = std::getenv("SHADOW_MAP")) renderer.settings.shadowMapSize = std::atoi(size);
    world.AddModule(&renderer);
    UiQuads ui;
    if (!std::getenv("NO_UI")) renderer.AddOverlay(&ui);
    world.BeginBuild();
    BuildLevel(world);
    world.EndBuild();
    for (int i = 0; i < 30; ++i) world.Frame(1.0 / 60.0);  // uploads and effects warm up
    glFinish();
    if (const char* shot = std::getenv("ALTAR_BENCH_SHOT"); shot && state.range(2) && width == 540)
        SaveScreenshot(shot);
    for (auto _ : state) {
        world.Frame(1.0 / 60.0);
        glFinish();  // the frame counts only once the rasteriser is done with it
    }
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = renderer.stats().triangles;
}

BENCHMARK(LevelFrame)
    ->ArgNames({"w", "h", "shadows"})
    ->Args({108, 192, 0})
    ->Args({108, 192, 1})
    ->Args({540, 960, 0})
    ->Args({540, 960, 1})
    ->Args({1080, 1920, 0})
    ->Args({1080, 1920, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace engine
