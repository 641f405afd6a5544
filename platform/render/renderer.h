// The renderer: an engine module that draws the frame. Every enabled camera
// in ascending depth (each clears as its flags say, so a depth-only camera
// draws over the ones before it), the sun's soft shadow, hemisphere ambient,
// distance fog, the sky gradient, the water, particle effects, and then the
// registered overlays' 2D draw lists on top, in registration order.
//
// It draws into whatever framebuffer is current when the frame renders (the
// window, or an OffscreenContext's) at the size the Screen reports.
// Identical mesh + material pairs are drawn in one instanced call, so a
// level costs a few dozen calls rather than one per object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vector.h"
#include "platform/render/draw_list_2d.h"
#include "platform/scene/engine_module.h"

namespace engine {

class World;

struct RenderSettings {
    Color skyTop = Color::Bytes(140, 200, 245);
    Color skyHorizon = Color::Bytes(255, 214, 190);  // peach
    Color fogColor = Color::Bytes(250, 218, 205);
    float fogStart = 45, fogEnd = 140;
    bool fog = true;
    // Objects wholly past `fogEnd` are not drawn (they would be the fog's
    // colour); the water is kept, it carries the fog to the horizon.
    bool fogCulling = true;
    Color ambientSky = Color::Bytes(200, 215, 240);
    Color ambientGround = Color::Bytes(235, 205, 200);
    float ambientIntensity = 0.55f;
    bool shadows = true;        // the light's own setting must allow them too
    float shadowDistance = 45;  // world units covered by the shadow map, ahead of the camera
    // Texels a side at render scale 1; a world drawn at a smaller scale gets
    // a map as much smaller. The soft edge keeps its width in the world at
    // any size.
    int shadowMapSize = 1024;
    float waveHeight = 0.12f, waveLength = 6, waveSpeed = 1.2f;
    // The 3D world is drawn at this share of the drawable's size and
    // stretched over it; the overlays are drawn after at full size, so text
    // stays sharp. A phone's screen has more pixels than its fill rate
    // covers. 0 chooses by the drawable's size (AutoRenderScale).
    float renderScale = 1;
};

// 0.75 for a drawable of 1080 pixels or more on its short side, else 1.
float AutoRenderScale(int width, int height);

struct RenderStats {
    int drawCalls = 0;  // this frame, every pass
    int triangles = 0;
    int instances = 0;  // objects drawn (all passes)
};

class Renderer : public EngineModule {
public:
    Renderer();
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Needs a current GL context (window or offscreen). False with a log
    // line when the shaders cannot be built.
    bool Init();
    bool ready() const;
    // A scene shader failed to build (the world's are built after Init,
    // when first drawn or on the second frame); the log says which.
    bool shadersFailed() const;

    RenderSettings settings;
    const RenderStats& stats() const { return stats_; }

    void AddOverlay(OverlaySource* source);
    void RemoveOverlay(OverlaySource* source);

    // Saves the next rendered frame, once the real time since start reaches
    // `atSeconds`, as a PNG. The result is logged.
    void ScheduleScreenshot(std::string path, double atSeconds);
    bool screenshotPending() const { return !screenshotPath_.empty(); }
    bool screenshotTaken() const { return screenshotTaken_; }
    bool screenshotFailed() const { return screenshotFailed_; }  // the picture could not be written

    void Render() override;

    // The renderer of the current GL context, for code that draws pictures
    // away from the screen (the shop's item icons); null while none is ready
    // (a headless run that takes no screenshot).
    static Renderer* Active();

    // Draws `world` as a frame would (its live cameras by depth, its sun,
    // no shadows and no overlays) into a `width` × `height` picture away
    // from the screen, and reads it back. A camera's clear keeps its
    // colour's alpha, so a clear with alpha 0 leaves a transparent
    // background. Each pixel averages `supersample` × `supersample` drawn
    // ones, for smooth edges; colours come back unpremultiplied. The
    // framebuffer, viewport and current world are as they were after.
    // Null when the renderer is not ready or the size is not positive.
    std::shared_ptr<Image> RenderToImage(World& world, int width, int height, int supersample = 2);

    struct Impl;

private:
    void RenderShadows(const class Camera& camera);
    void RenderCamera(const class Camera& camera, int width, int height);
    // The world's meshes seen through `viewProj`, in one instanced call per
    // mesh, submesh and material; `shadowPass` draws depth only. Layer 0 is
    // the opaque world, layer 1 the blended surfaces.
    void DrawMeshes(const struct Matrix4& viewProj, Vector3 eye, bool shadowPass, int layer);
    void RenderParticles(const class Camera& camera, const struct Matrix4& viewProj);
    void RenderOverlays(int width, int height);
    void RenderWorld(const std::vector<class Camera*>& cameras, int width, int height, unsigned target);
    void TakeScheduledScreenshot();
    void DrawWorldOffscreen(int width, int height);

    std::unique_ptr<Impl> impl_;
    std::vector<OverlaySource*> overlays_;
    RenderStats stats_;
    std::string screenshotPath_;
    double screenshotAt_ = 0;
    bool screenshotTaken_ = false;
    bool screenshotFailed_ = false;
};

}  // namespace engine
