// The frame as a whole: the drawables and their poses, the sun, the shadow
// map, every camera by depth, the overlays and the screenshot; and the set-up
// of the shaders and buffers every frame uses.
#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/debug.h"
#include "platform/core/mathf.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/detail/gl.h"
#include "platform/render/detail/gl_program.h"
#include "platform/render/detail/gpu_layout.h"
#include "platform/render/detail/render_registry.h"
#include "platform/render/detail/renderer_impl.h"
#include "platform/render/detail/shaders.h"
#include "platform/render/light.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/screenshot.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

using namespace renderer_detail;

namespace {

uint64_t NextContextId() {
    static uint64_t id = 0;
    return ++id;
}

Renderer* gActive = nullptr;

// A sphere holding every vertex of a skinned mesh in its current pose.
// Each vertex is a weighted mean of its rest position moved by a few bone
// matrices; each such image lies in that bone's image of the rest sphere,
// so the mean lies in a sphere around all those images.
void PosedBounds(const Matrix4* bones, int count, Vector3 restCenter, float restRadius, Vector3& center,
                 float& radius) {
    Vector3 lo = bones[0].MultiplyPoint3x4(restCenter), hi = lo;
    for (int i = 1; i < count; ++i) {
        Vector3 p = bones[i].MultiplyPoint3x4(restCenter);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    center = (lo + hi) * 0.5f;
    radius = 0;
    for (int i = 0; i < count; ++i) {
        const Matrix4& b = bones[i];
        const float scale = std::max({Vector3(b.at(0, 0), b.at(1, 0), b.at(2, 0)).magnitude(),
                                      Vector3(b.at(0, 1), b.at(1, 1), b.at(2, 1)).magnitude(),
                                      Vector3(b.at(0, 2), b.at(1, 2), b.at(2, 2)).magnitude()});
        radius = std::max(radius, Vector3::Distance(center, b.MultiplyPoint3x4(restCenter)) + restRadius * scale);
    }
}

// Drawables and their world poses, once for every pass.
void CollectDrawables(Renderer::Impl& r) {
    r.drawables.clear();
    r.boneCache.clear();
    r.lookalikes.clear();
    for (SceneRenderer* sr : RenderRegistry::Get().renderers.items()) {
        if (!sr->mesh || !InCurrentWorld(sr)) continue;
        bool skinned = dynamic_cast<SkinnedMeshRenderer*>(sr) != nullptr && sr->mesh->skinned();
        Matrix4 m = LocalToWorld(sr->transform());
        float sx = Vector3(m.at(0, 0), m.at(1, 0), m.at(2, 0)).magnitude();
        float sy = Vector3(m.at(0, 1), m.at(1, 1), m.at(2, 1)).magnitude();
        float sz = Vector3(m.at(0, 2), m.at(1, 2), m.at(2, 2)).magnitude();
        const float scale = std::max({sx, sy, sz});
        const Vector3 ax(m.at(0, 0), m.at(1, 0), m.at(2, 0)), ay(m.at(0, 1), m.at(1, 1), m.at(2, 1)),
            az(m.at(0, 2), m.at(1, 2), m.at(2, 2));
        const bool mirrored = Vector3::Dot(Vector3::Cross(ax, ay), az) < 0;
        const Vector3 center = m.MultiplyPoint3x4(sr->mesh->boundsCenter());
        const float radius = sr->mesh->boundsRadius() * scale;
        r.drawables.push_back({sr, m, center, radius, scale, center, radius, skinned, mirrored});
        if (skinned) {
            Renderer::Impl::Drawable& d = r.drawables.back();
            // The bones first: they set bonesCount, and the order in which
            // one call's arguments are worked out is the compiler's.
            const Matrix4* bones = r.BonesOf(d);
            PosedBounds(bones, d.bonesCount, sr->mesh->boundsCenter(), sr->mesh->boundsRadius(), d.cullCenter,
                        d.cullRadius);
        }
    }
}

// The sun: the first live light, or a soft default without shadows.
const Light* ChooseSun(Renderer::Impl& r) {
    Light* light = nullptr;
    for (Light* l : RenderRegistry::Get().lights.items())
        if (InCurrentWorld(l)) {
            light = l;
            break;
        }
    if (light) {
        r.sunDirection = -light->transform()->forward().normalized();
        r.sunColor = light->color * light->intensity;
        r.shadowStrength = light->shadows == LightShadows::None ? 0 : Mathf::Clamp01(light->shadowStrength);
    } else {
        r.sunDirection = Vector3(0.3f, 0.8f, -0.5f).normalized();
        r.sunColor = Color(0.9f, 0.9f, 0.9f);
        r.shadowStrength = 0;
    }
    return light;
}

// The live cameras of this world in ascending depth.
std::vector<Camera*> LiveCameras() {
    std::vector<Camera*> cameras;
    for (Camera* c : RenderRegistry::Get().cameras.items())
        if (InCurrentWorld(c)) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cameras;
}

}  // namespace

bool renderer_detail::InCurrentWorld(const Component* c) {
    return World::HasCurrent() && c->gameObject()->world() == &World::Current() && c->isActiveAndEnabled() &&
           !c->destroyed();
}

Renderer::Renderer() = default;

Renderer::~Renderer() {
    if (gActive == this) gActive = nullptr;
    if (impl_ && impl_->context == gl::ActiveContext()) {
        impl_.reset();
        gl::ActiveContext() = 0;
    }
}

bool Renderer::ready() const { return impl_ != nullptr; }

Renderer* Renderer::Active() { return gActive; }

bool Renderer::Init() {
    auto impl = std::make_unique<Impl>();
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) {
        Debug::Log("renderer: no GL context");
        return false;
    }
    impl->es = std::strstr(version, "OpenGL ES") != nullptr;
    impl->context = NextContextId();
    gl::ActiveContext() = impl->context;
    const std::string v = impl->es ? "#version 300 es" : "#version 330 core";
    impl->version = v;
    using namespace shaders;
    // Only the overlays' shaders now: a first picture of a clear and the UI
    // (the loading screen) needs no more, and the world's are built on the
    // second frame (WorldShaders).
    if (!impl->overlay.Build(v, kOverlayVertex, kOverlayFragment, "overlay") ||
        !impl->overlayPlain.Build(v, kOverlayVertex, kOverlayPlainFragment, "plain overlay")) {
        gl::ActiveContext() = 0;
        impl->context = 0;  // leave the half-built objects to the context
        return false;
    }
    glGenVertexArrays(1, &impl->emptyVao);
    glGenBuffers(1, &impl->instanceBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, impl->instanceBuffer);
    GpuInstance one{};
    std::memcpy(one.model, Matrix4::identity().m.data(), sizeof(one.model));
    glBufferData(GL_ARRAY_BUFFER, sizeof(one), &one, GL_DYNAMIC_DRAW);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &impl->whiteTexture);
    glBindTexture(GL_TEXTURE_2D, impl->whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenVertexArrays(1, &impl->particleVao);
    glGenBuffers(1, &impl->particleVbo);
    glBindVertexArray(impl->particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, impl->particleVbo);
    const GLsizei ps = sizeof(ParticleVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(offsetof(ParticleVertex, center)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(offsetof(ParticleVertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, ps,
                          reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(offsetof(ParticleVertex, shape)));

    glGenVertexArrays(1, &impl->overlayVao);
    glGenBuffers(1, &impl->overlayVbo);
    glBindVertexArray(impl->overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, impl->overlayVbo);
    const GLsizei os = sizeof(Vertex2D);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, os, reinterpret_cast<void*>(offsetof(Vertex2D, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, os, reinterpret_cast<void*>(offsetof(Vertex2D, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, os, reinterpret_cast<void*>(offsetof(Vertex2D, r)));
    glBindVertexArray(0);
    impl_ = std::move(impl);
    gActive = this;
    return true;
}

bool Renderer::Impl::WorldShaders() {
    if (worldShadersTried) return !worldShadersFailed;
    worldShadersTried = true;
    using namespace shaders;
    worldShadersFailed = !Variant(Shading::Lit, false, true, false) || !Variant(Shading::Lit, true, true, false) ||
                         !Variant(Shading::Lit, false, false, true) || !Variant(Shading::Water, false, true, false) ||
                         !sky.Build(version, kSkyVertex, kSkyFragment, "sky") ||
                         !particle.Build(version, kParticleVertex, kParticleFragment, "particles");
    if (worldShadersFailed) Debug::Log("renderer: cannot build the world's shaders");
    return !worldShadersFailed;
}

bool Renderer::shadersFailed() const { return impl_ && (impl_->worldShadersFailed || impl_->variantFailed); }

float AutoRenderScale(int width, int height) { return std::min(width, height) >= 1080 ? 0.75f : 1.0f; }

void Renderer::AddOverlay(OverlaySource* source) {
    if (source && std::find(overlays_.begin(), overlays_.end(), source) == overlays_.end()) overlays_.push_back(source);
}

void Renderer::RemoveOverlay(OverlaySource* source) { std::erase(overlays_, source); }

void Renderer::ScheduleScreenshot(std::string path, double atSeconds) {
    screenshotPath_ = std::move(path);
    screenshotAt_ = atSeconds;
    screenshotTaken_ = false;
    screenshotFailed_ = false;
}

void Renderer::Render() {
    if (!impl_) return;
    Impl& r = *impl_;
    gl::ActiveContext() = r.context;
    ++r.frame;
    // The world's common shaders on the second frame, while a loading
    // screen is up, so the first level frame does not wait for them; any
    // frame that needs one earlier builds it then.
    if (r.frame == 2) r.WorldShaders();
    stats_ = RenderStats{};
    const int w = Screen::width(), h = Screen::height();
    if (w <= 0 || h <= 0) return;
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);

    CollectDrawables(r);
    const Light* light = ChooseSun(r);
    std::vector<Camera*> cameras = LiveCameras();

    r.BuildOverlays(overlays_, w, h);
    glFrontFace(GL_CW);  // the engine winds front faces clockwise
    r.shadowsOn = false;
    Camera* shadowCamera = Camera::main();
    if (shadowCamera && !InCurrentWorld(shadowCamera)) shadowCamera = nullptr;
    if (!shadowCamera && !cameras.empty()) shadowCamera = cameras.front();
    r.worldScale = settings.renderScale > 0 ? std::min(settings.renderScale, 1.0f) : AutoRenderScale(w, h);
    r.shadowsForOneView = cameras.size() == 1 && cameras.front() == shadowCamera;
    if (settings.shadows && light && r.shadowStrength > 0 && shadowCamera) RenderShadows(*shadowCamera);

    RenderWorld(cameras, w, h, static_cast<GLuint>(target));
    // The overlays at full size: text and icons stay sharp.
    RenderOverlays(w, h);

    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    if (r.frame % 60 == 0) r.EvictTextures();
    TakeScheduledScreenshot();
}

// The world, at the render scale; stretched over the screen when smaller.
void Renderer::RenderWorld(const std::vector<Camera*>& cameras, int w, int h, GLuint target) {
    Impl& r = *impl_;
    const float scale = r.worldScale;
    const int ww = std::max(1, static_cast<int>(std::lround(w * scale)));
    const int wh = std::max(1, static_cast<int>(std::lround(h * scale)));
    const bool scaled = ww != w || wh != h;
    glBindFramebuffer(GL_FRAMEBUFFER, scaled ? r.worldTarget.Sized(ww, wh) : target);
    glViewport(0, 0, ww, wh);
    if (cameras.empty()) {
        r.ClearColor(settings.skyHorizon);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* c : cameras) RenderCamera(*c, ww, wh);
    if (!scaled) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.worldTarget.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(0, 0, ww, wh, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, w, h);
}

// The current world through its cameras into the bound framebuffer, as
// Render does but without shadows, overlays, screenshots or the screen's
// tint: a picture of that world alone.
void Renderer::DrawWorldOffscreen(int w, int h) {
    Impl& r = *impl_;
    const std::array<float, 4> tint = r.tint;
    r.tint = {0, 0, 0, 1};
    r.clearKeepsAlpha = true;
    CollectDrawables(r);
    ChooseSun(r);
    r.shadowsOn = false;
    glFrontFace(GL_CW);
    glViewport(0, 0, w, h);
    std::vector<Camera*> cameras = LiveCameras();
    if (cameras.empty()) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* c : cameras) RenderCamera(*c, w, h);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    r.clearKeepsAlpha = false;
    r.tint = tint;
}

void Renderer::TakeScheduledScreenshot() {
    if (screenshotPath_.empty() || Time::realtimeAsDouble() + 1e-9 < screenshotAt_) return;
    bool ok = SaveScreenshot(screenshotPath_);
    Debug::Log(ok ? "screenshot saved: " + screenshotPath_ : "screenshot failed: " + screenshotPath_);
    screenshotPath_.clear();
    screenshotTaken_ = ok;
    screenshotFailed_ = !ok;
}

}  // namespace engine
