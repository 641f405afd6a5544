#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "platform/core/debug.h"
#include "platform/core/mathf.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/gl.h"
#include "platform/render/gl_program.h"
#include "platform/render/gpu_layout.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_registry.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/screenshot.h"
#include "platform/render/shaders.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

namespace {

uint64_t NextContextId() {
    static uint64_t id = 0;
    return ++id;
}

struct Plane {
    float a, b, c, d;
};

// The six clip planes of a view-projection, for sphere culling.
std::array<Plane, 6> FrustumPlanes(const Matrix4& m) {
    std::array<Plane, 6> p;
    auto row = [&](int r) { return std::array<float, 4>{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
    auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto make = [&](const std::array<float, 4>& a, float s, const std::array<float, 4>& b) {
        Plane q{a[0] * s + b[0], a[1] * s + b[1], a[2] * s + b[2], a[3] * s + b[3]};
        float len = std::sqrt(q.a * q.a + q.b * q.b + q.c * q.c);
        if (len > 0) q = {q.a / len, q.b / len, q.c / len, q.d / len};
        return q;
    };
    p[0] = make(r0, 1, r3);
    p[1] = make(r0, -1, r3);
    p[2] = make(r1, 1, r3);
    p[3] = make(r1, -1, r3);
    p[4] = make(r2, 1, r3);
    p[5] = make(r2, -1, r3);
    return p;
}

bool SphereVisible(const std::array<Plane, 6>& planes, Vector3 c, float r) {
    for (const Plane& p : planes)
        if (p.a * c.x + p.b * c.y + p.c * c.z + p.d < -r) return false;
    return true;
}

void SetColor(GLint loc, Color c) { glUniform4f(loc, c.r, c.g, c.b, c.a); }
void SetRgb(GLint loc, Color c, float s = 1) { glUniform3f(loc, c.r * s, c.g * s, c.b * s); }
void SetMatrix(GLint loc, const Matrix4& m) { glUniformMatrix4fv(loc, 1, GL_FALSE, m.m.data()); }

// A cheap look at an image's pixels, so a new picture that happens to reuse
// a freed one's address (and version) is still noticed.
uint64_t Fingerprint(const Image& img) {
    uint64_t h = 1469598103934665603ull ^ (static_cast<uint64_t>(img.width) << 32) ^ static_cast<uint64_t>(img.height);
    size_t n = img.rgba.size();
    if (n == 0) return h;
    for (size_t k = 0; k < 32; ++k) {
        h ^= img.rgba[(n - 1) * k / 31];
        h *= 1099511628211ull;
    }
    return h;
}

// Whether six vertices are a plain quad of one colour covering the whole
// screen (two triangles filling their bounding box, which holds the screen).
bool FullScreenQuad(const Vertex2D* v, int w, int h) {
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
    for (int i = 1; i < 6; ++i) {
        x0 = std::min(x0, v[i].x), x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y), y1 = std::max(y1, v[i].y);
    }
    if (x0 > 0 || y0 > 0 || x1 < static_cast<float>(w) || y1 < static_cast<float>(h)) return false;
    float area = 0;
    for (int t = 0; t < 6; t += 3) {
        const Vertex2D &a = v[t], &b = v[t + 1], &c = v[t + 2];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    for (int i = 0; i < 6; ++i) {
        bool corner = (v[i].x == x0 || v[i].x == x1) && (v[i].y == y0 || v[i].y == y1);
        bool same = v[i].r == v[0].r && v[i].g == v[0].g && v[i].b == v[0].b && v[i].a == v[0].a;
        if (!corner || !same) return false;
    }
    // Two corner triangles fill the box only if they do not overlap.
    return std::fabs(area - (x1 - x0) * (y1 - y0)) <= 1e-3f * (x1 - x0) * (y1 - y0);
}

// Half the width of a shadow's soft edge, in world units: what a 2048 map
// over 45 units gave, kept whatever the map's size.
constexpr float kShadowSoftness = 0.9f * 45.0f / 2048.0f;

struct ParticleVertex {
    float center[3];
    float corner[4];
    uint8_t color[4];
    float shape[2];
};

}  // namespace

struct Renderer::Impl {
    uint64_t context = 0;
    bool es = false;
    GlProgram sky, particle, overlay, overlayPlain;
    std::string version;
    // Scene shader variants by shading, skinning, shadows and depth-only.
    std::unordered_map<int, std::unique_ptr<GlProgram>> variants;
    uint64_t pass = 0;
    bool variantFailed = false;

    GlProgram* Variant(Shading shading, bool skinned, bool shadows, bool depthOnly, bool textured = false,
                       bool twoSided = false) {
        if (depthOnly) textured = twoSided = false;
        int key = static_cast<int>(shading) | (skinned ? 4 : 0) | (shadows ? 8 : 0) | (depthOnly ? 16 : 0) |
                  (textured ? 32 : 0) | (twoSided ? 64 : 0);
        auto it = variants.find(key);
        if (it != variants.end()) return it->second.get();
        std::string defines = version + "\n";
        defines += shading == Shading::Water   ? "#define WATER\n"
                   : shading == Shading::Unlit ? "#define UNLIT\n"
                                               : "#define LIT\n";
        if (skinned) defines += "#define SKINNED\n";
        if (shadows) defines += "#define SHADOWS\n";
        if (textured) defines += "#define TEXTURED\n";
        if (twoSided) defines += "#define TWO_SIDED\n";
        auto p = std::make_unique<GlProgram>();
        if (!p->Build(defines, shaders::kSceneVertex, depthOnly ? shaders::kDepthFragment : shaders::kSceneFragment,
                      "scene variant " + std::to_string(key))) {
            variantFailed = true;
            p.reset();
        }
        return (variants[key] = std::move(p)).get();
    }
    GLuint emptyVao = 0, instanceBuffer = 0;
    GLuint shadowFbo = 0, shadowTexture = 0;
    int shadowSize = 0;
    float shadowSpread = 0;  // the soft-edge tap offset, in shadow map units
    GLuint whiteTexture = 0;
    GLuint particleVao = 0, particleVbo = 0;
    GLuint overlayVao = 0, overlayVbo = 0;

    struct Texture {
        GLuint id = 0;
        uint64_t version = 0, fingerprint = 0;
        int64_t lastUsed = 0;
    };
    std::unordered_map<const Image*, Texture> textures;
    int64_t frame = 0;

    // This frame's drawables.
    struct Drawable {
        SceneRenderer* renderer;
        Matrix4 world;
        Vector3 center;  // bounds of the mesh at rest, for its detail level
        float radius;
        float scale;  // the largest of the pose's axis scales
        // What is tested against the view and the fog: the rest bounds, or
        // for a skinned mesh a sphere around wherever its bones carry them.
        Vector3 cullCenter;
        float cullRadius;
        bool skinned;
        bool mirrored;        // a negative scale: its triangles wind the other way on screen
        int bonesFirst = -1;  // into `boneCache`, once worked out this frame
        int bonesCount = 0;
    };
    std::vector<Drawable> drawables;
    std::vector<Matrix4> boneCache;

    // A skinned drawable's bone matrices, worked out once a frame for all
    // its submeshes and passes.
    const Matrix4* BonesOf(Drawable& d) {
        if (d.bonesFirst < 0) {
            static_cast<SkinnedMeshRenderer*>(d.renderer)->BoneMatrices(bones);
            if (bones.empty()) bones.push_back(d.world);
            d.bonesFirst = static_cast<int>(boneCache.size());
            d.bonesCount = static_cast<int>(bones.size());
            boneCache.insert(boneCache.end(), bones.begin(), bones.end());
        }
        return &boneCache[static_cast<size_t>(d.bonesFirst)];
    }

    // Materials that look the same draw the same: every copy of a spawned
    // model has its own materials, and they would otherwise split its
    // copies into one call each. The first one seen this frame stands for
    // all that equal it.
    struct MaterialKey {
        std::array<float, 9> values;  // colour, emission, rim glow
        const Image* texture;
        int flags;
        bool operator==(const MaterialKey&) const = default;
    };
    struct MaterialKeyHash {
        size_t operator()(const MaterialKey& k) const {
            uint64_t h =
                1469598103934665603ull ^ reinterpret_cast<uintptr_t>(k.texture) ^ static_cast<uint64_t>(k.flags);
            for (float v : k.values) {
                uint32_t bits;
                std::memcpy(&bits, &v, sizeof bits);
                h = (h ^ bits) * 1099511628211ull;
            }
            return static_cast<size_t>(h);
        }
    };
    std::unordered_map<MaterialKey, Material*, MaterialKeyHash> lookalikes;
    Material* Lookalike(Material* m) {
        const Color c = m->color, e = m->emissionColor;
        MaterialKey key{{c.r, c.g, c.b, c.a, e.r, e.g, e.b, e.a, m->rimGlow},
                        m->texture.get(),
                        static_cast<int>(m->shading) | (m->castShadows ? 4 : 0) | (m->doubleSided ? 8 : 0)};
        return lookalikes.try_emplace(key, m).first->second;
    }
    struct Entry {
        Material* material;
        Mesh* mesh;
        int submesh;
        int drawable;
        int order;  // 0 opaque, 1 transparent
    };
    std::vector<Entry> entries;
    std::vector<GpuInstance> instances;
    std::vector<Matrix4> bones;
    std::vector<ParticleVertex> particleVerts;
    // This frame's overlays, built before the scene is drawn: a plain
    // full-screen tint at the very start of the first one is folded into
    // the scene's own colour (x × tint.a + tint.rgb) rather than blended
    // over every pixel again; `tintVertices` of them are then not drawn.
    std::vector<OverlaySource*> overlaySources;
    std::vector<DrawList2D> overlayLists;
    std::array<float, 4> tint{0, 0, 0, 1};
    size_t tintVertices = 0;
    Material defaultMaterial;

    Matrix4 lightViewProj;
    // The view that picks each object's level of detail: the camera being
    // drawn, or for the shadow map the camera it is made for.
    Matrix4 lodViewProj;
    bool shadowsOn = false;
    Vector3 sunDirection = Vector3(0.3f, 0.8f, -0.5f).normalized();
    Color sunColor = Color::white();
    float shadowStrength = 0.45f;

    ~Impl() {
        if (context != gl::ActiveContext()) return;  // its context is gone; so are these
        for (auto& [img, t] : textures) glDeleteTextures(1, &t.id);
        GLuint vaos[] = {emptyVao, particleVao, overlayVao};
        glDeleteVertexArrays(3, vaos);
        GLuint bufs[] = {instanceBuffer, particleVbo, overlayVbo};
        glDeleteBuffers(3, bufs);
        if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
        if (shadowTexture) glDeleteTextures(1, &shadowTexture);
        if (whiteTexture) glDeleteTextures(1, &whiteTexture);
    }

    GLuint TextureFor(const Image* img) {
        if (!img || img->width <= 0 || img->height <= 0 ||
            img->rgba.size() < static_cast<size_t>(img->width) * img->height * 4)
            return whiteTexture;
        Texture& t = textures[img];
        t.lastUsed = frame;
        uint64_t fp = Fingerprint(*img);
        if (t.id && t.version == img->version && t.fingerprint == fp) return t.id;
        // A changed picture goes into a new texture: frames the rasteriser
        // still has queued may read the old one, and llvmpipe would wait
        // for all of them before overwriting it in place (a glyph page
        // that gains a glyph stalled a frame by several milliseconds).
        if (t.id) glDeleteTextures(1, &t.id);
        glGenTextures(1, &t.id);
        glBindTexture(GL_TEXTURE_2D, t.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img->width, img->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     img->rgba.data());
        GLint filter = img->linearFilter ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        t.version = img->version;
        t.fingerprint = fp;
        return t.id;
    }

    void EvictTextures() {
        for (auto it = textures.begin(); it != textures.end();) {
            if (frame - it->second.lastUsed > 120) {
                glDeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    void BuildOverlays(const std::vector<OverlaySource*>& sources, int w, int h) {
        // A copy: a source may add or remove overlays while it builds.
        overlaySources = sources;
        overlayLists.resize(overlaySources.size());
        for (size_t i = 0; i < overlaySources.size(); ++i) {
            overlayLists[i].Clear();
            overlaySources[i]->BuildOverlay(overlayLists[i], w, h);
        }
        tint = {0, 0, 0, 1};
        tintVertices = 0;
        if (overlayLists.empty() || overlayLists[0].batches.empty()) return;
        const DrawBatch2D& lead = overlayLists[0].batches[0];
        if (lead.image) return;
        while (tintVertices + 6 <= lead.vertices.size() && FullScreenQuad(&lead.vertices[tintVertices], w, h)) {
            const Vertex2D& v = lead.vertices[tintVertices];
            const float a = v.a / 255.0f;
            tint = {tint[0] * (1 - a) + v.r / 255.0f * a, tint[1] * (1 - a) + v.g / 255.0f * a,
                    tint[2] * (1 - a) + v.b / 255.0f * a, tint[3] * (1 - a)};
            tintVertices += 6;
        }
    }
    void SetTint(GLint loc) const { glUniform4f(loc, tint[0], tint[1], tint[2], tint[3]); }
    void ClearColor(Color c) const {
        glClearColor(c.r * tint[3] + tint[0], c.g * tint[3] + tint[1], c.b * tint[3] + tint[2], 1);
    }

    void EnsureShadowMap(int size) {
        if (shadowTexture && shadowSize == size) return;
        if (!shadowTexture) glGenTextures(1, &shadowTexture);
        if (!shadowFbo) glGenFramebuffers(1, &shadowFbo);
        shadowSize = size;
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }
};

Renderer::Renderer() = default;

Renderer::~Renderer() {
    if (impl_ && impl_->context == gl::ActiveContext()) {
        impl_.reset();
        gl::ActiveContext() = 0;
    }
}

bool Renderer::ready() const { return impl_ != nullptr; }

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
    // The common variants are built now, so a shader fault shows at start.
    if (!impl->Variant(Shading::Lit, false, true, false) || !impl->Variant(Shading::Lit, true, true, false) ||
        !impl->Variant(Shading::Lit, false, false, true) || !impl->Variant(Shading::Water, false, true, false) ||
        !impl->sky.Build(v, kSkyVertex, kSkyFragment, "sky") ||
        !impl->particle.Build(v, kParticleVertex, kParticleFragment, "particles") ||
        !impl->overlay.Build(v, kOverlayVertex, kOverlayFragment, "overlay") ||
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
    return true;
}

void Renderer::AddOverlay(OverlaySource* source) {
    if (source && std::find(overlays_.begin(), overlays_.end(), source) == overlays_.end()) overlays_.push_back(source);
}

void Renderer::RemoveOverlay(OverlaySource* source) { std::erase(overlays_, source); }

void Renderer::ScheduleScreenshot(std::string path, double atSeconds) {
    screenshotPath_ = std::move(path);
    screenshotAt_ = atSeconds;
    screenshotTaken_ = false;
}

// ---------------------------------------------------------------------------

namespace {

struct FrameContext {
    Renderer::Impl* r;
    const RenderSettings& s;
    RenderStats& stats;
};

// Data rewritten every frame goes into fresh storage (the old one is
// orphaned) and is then filled. Respecifying a buffer of the same size with
// its data in one call may let Mesa write into the storage in place, and
// llvmpipe would then wait for the queued draws that still read it.
void StreamArrayBuffer(GLsizeiptr size, const void* data) {
    glBufferData(GL_ARRAY_BUFFER, size, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, size, data);
}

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

bool InCurrentWorld(const Component* c) {
    return World::HasCurrent() && c->gameObject()->world() == &World::Current() && c->isActiveAndEnabled() &&
           !c->destroyed();
}

}  // namespace

void Renderer::Render() {
    if (!impl_) return;
    Impl& r = *impl_;
    gl::ActiveContext() = r.context;
    ++r.frame;
    stats_ = RenderStats{};
    const int w = Screen::width(), h = Screen::height();
    if (w <= 0 || h <= 0) return;
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    RenderRegistry& reg = RenderRegistry::Get();

    // Drawables and their world poses, once for every pass.
    r.drawables.clear();
    r.boneCache.clear();
    r.lookalikes.clear();
    for (SceneRenderer* sr : reg.renderers.items()) {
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
            Impl::Drawable& d = r.drawables.back();
            PosedBounds(r.BonesOf(d), d.bonesCount, sr->mesh->boundsCenter(), sr->mesh->boundsRadius(), d.cullCenter,
                        d.cullRadius);
        }
    }

    // The sun.
    Light* light = nullptr;
    for (Light* l : reg.lights.items())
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

    std::vector<Camera*> cameras;
    for (Camera* c : reg.cameras.items())
        if (InCurrentWorld(c)) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

    r.BuildOverlays(overlays_, w, h);
    glFrontFace(GL_CW);  // the engine winds front faces clockwise
    r.shadowsOn = false;
    Camera* shadowCamera = Camera::main();
    if (shadowCamera && !InCurrentWorld(shadowCamera)) shadowCamera = nullptr;
    if (!shadowCamera && !cameras.empty()) shadowCamera = cameras.front();
    if (settings.shadows && light && r.shadowStrength > 0 && shadowCamera) RenderShadows(*shadowCamera);

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, w, h);
    if (cameras.empty()) {
        r.ClearColor(settings.skyHorizon);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* c : cameras) RenderCamera(*c, w, h);
    RenderOverlays(w, h);

    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    if (r.frame % 60 == 0) r.EvictTextures();

    if (!screenshotPath_.empty() && Time::realtimeAsDouble() + 1e-9 >= screenshotAt_) {
        bool ok = SaveScreenshot(screenshotPath_);
        Debug::Log(ok ? "screenshot saved: " + screenshotPath_ : "screenshot failed: " + screenshotPath_);
        screenshotPath_.clear();
        screenshotTaken_ = ok;
    }
}

}  // namespace engine

namespace engine {

void Renderer::RenderShadows(const Camera& camera) {
    Impl& r = *impl_;
    const float range = std::max(settings.shadowDistance, 1.0f);
    const float half = range * 0.5f;
    const int size = std::clamp(settings.shadowMapSize, 256, 4096);
    r.EnsureShadowMap(size);

    // A square around the part of the world just ahead of the camera, fixed
    // to the map's texel grid so shadow edges do not crawl as it moves.
    Vector3 toSun = r.sunDirection;
    Vector3 lightForward = -toSun;
    Vector3 up = std::fabs(lightForward.y) > 0.99f ? Vector3::forward() : Vector3::up();
    Quaternion rot = Quaternion::LookRotation(lightForward, up);
    const Transform* ct = camera.transform();
    Vector3 center = ct->position() + ct->forward() * (half * 0.8f);
    Quaternion inv = Quaternion::Inverse(rot);
    Vector3 local = inv * center;
    float texel = 2 * half / size;
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    center = rot * local;
    Matrix4 view = Matrix4::View(center, rot);
    Matrix4 proj = Matrix4::Orthographic(-half, half, -half, half, -range * 1.5f, range * 1.5f);
    r.lightViewProj = proj * view;
    r.shadowSpread = kShadowSoftness / range;
    const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(std::max(Screen::height(), 1));
    r.lodViewProj = camera.projectionMatrix(aspect) * camera.worldToCameraMatrix();

    glBindFramebuffer(GL_FRAMEBUFFER, r.shadowFbo);
    glViewport(0, 0, size, size);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Casters stay off the outermost texels: the lookup has no bounds
    // check, and a point off the map reads this cleared ring instead.
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 1, size - 2, size - 2);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);  // open meshes (planes, cloth) cast from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    DrawMeshes(r.lightViewProj, center, true, 0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
    r.shadowsOn = true;
}

void Renderer::RenderCamera(const Camera& camera, int w, int h) {
    Impl& r = *impl_;
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    Matrix4 viewProj = camera.projectionMatrix(aspect) * camera.worldToCameraMatrix();
    Vector3 eye = camera.transform()->position();
    r.lodViewProj = viewProj;

    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor: {
            Color bg = camera.clearFlags == CameraClearFlags::Skybox ? settings.skyHorizon : camera.backgroundColor;
            r.ClearColor(bg);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    DrawMeshes(viewProj, eye, false, 0);
    // The sky goes after the opaque world, at the far plane, so it only
    // shades the pixels nothing covers.
    if (camera.clearFlags == CameraClearFlags::Skybox) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        r.sky.Use();
        SetMatrix(r.sky.Uniform("uInverseViewProj"), viewProj.inverse());
        SetRgb(r.sky.Uniform("uSkyTop"), settings.skyTop);
        SetRgb(r.sky.Uniform("uSkyHorizon"), settings.skyHorizon);
        r.SetTint(r.sky.Uniform("uTint"));
        // Rows fine enough that the blend between them stays within a shade
        // of the exact curve; a few columns for a tilted camera.
        constexpr int kColumns = 4, kRows = 32;
        glUniform2i(r.sky.Uniform("uGrid"), kColumns, kRows);
        glBindVertexArray(r.emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, kColumns * kRows * 6);
        ++stats_.drawCalls;
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
    }
    DrawMeshes(viewProj, eye, false, 1);
    RenderParticles(camera, viewProj);
}

void Renderer::DrawMeshes(const Matrix4& viewProj, Vector3 eye, bool shadowPass, int layer) {
    Impl& r = *impl_;
    const auto planes = FrustumPlanes(viewProj);
    const uint64_t pass = ++r.pass;

    // How tall a sphere of radius 1 at clip depth w looks, as a share of the
    // view's height: this row's length over w (1 / tan of half the fov).
    const Matrix4& lv = r.lodViewProj;
    const float lodFactor = Vector3(lv.at(1, 0), lv.at(1, 1), lv.at(1, 2)).magnitude();
    // Past the fog's end everything is the fog's colour, as the water under
    // it is, so such objects are left out; the water itself stays, it is
    // what shows the fog out to the horizon.
    const bool fogCull = !shadowPass && settings.fog && settings.fogCulling;
    const float fogEnd = std::max(settings.fogEnd, settings.fogStart + 0.01f);

    // What is seen, sorted so identical mesh + material pairs sit together.
    r.entries.clear();
    for (size_t i = 0; i < r.drawables.size(); ++i) {
        const auto& d = r.drawables[i];
        if (shadowPass && !d.renderer->castShadows) continue;
        if (!SphereVisible(planes, d.cullCenter, d.cullRadius)) continue;
        const bool fogged = fogCull && Vector3::Distance(d.cullCenter, eye) - d.cullRadius > fogEnd;
        Mesh* mesh = shadowPass ? d.renderer->shadowMesh.get() : nullptr;
        if (!mesh) {
            float w = lv.at(3, 0) * d.center.x + lv.at(3, 1) * d.center.y + lv.at(3, 2) * d.center.z + lv.at(3, 3);
            mesh = d.renderer->MeshForScreenHeight(w > 1e-4f ? d.radius * lodFactor / w : 1e9f);
        }
        for (int sub = 0; sub < mesh->submeshCount(); ++sub) {
            Material* m = d.renderer->MaterialForSlot(sub);
            if (!m) m = &r.defaultMaterial;
            if (shadowPass && (!m->castShadows || m->shading == Shading::Water)) continue;
            // Depth only: any two casters of one mesh go in one call.
            m = shadowPass ? &r.defaultMaterial : r.Lookalike(m);
            if (fogged && m->shading != Shading::Water) continue;
            // Layer 0 is the opaque world, water last so the track in front
            // hides it early; layer 1 the blended surfaces, after the sky.
            int order = m->transparent() ? 2 : m->shading == Shading::Water ? 1 : 0;
            if (!shadowPass && (order == 2) != (layer == 1)) continue;
            r.entries.push_back({m, mesh, sub, static_cast<int>(i), order});
        }
    }
    std::sort(r.entries.begin(), r.entries.end(), [&](const Impl::Entry& a, const Impl::Entry& b) {
        if (a.order != b.order) return a.order < b.order;
        bool sa = r.drawables[a.drawable].skinned, sb = r.drawables[b.drawable].skinned;
        if (sa != sb) return sa < sb;
        bool ma = r.drawables[a.drawable].mirrored, mb = r.drawables[b.drawable].mirrored;
        if (ma != mb) return ma < mb;
        // A skinned object's submeshes together: its bones are sent once.
        if (sa && a.drawable != b.drawable) return a.drawable < b.drawable;
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.submesh != b.submesh) return a.submesh < b.submesh;
        return a.drawable < b.drawable;
    });
    r.instances.clear();
    r.instances.reserve(r.entries.size() + 1);
    for (const auto& e : r.entries) {
        GpuInstance gi;
        std::memcpy(gi.model, r.drawables[e.drawable].world.m.data(), sizeof(gi.model));
        r.instances.push_back(gi);
    }
    if (r.instances.empty()) r.instances.push_back(GpuInstance{});
    glBindBuffer(GL_ARRAY_BUFFER, r.instanceBuffer);
    StreamArrayBuffer(static_cast<GLsizeiptr>(r.instances.size() * sizeof(GpuInstance)), r.instances.data());

    // Each variant gets this pass's shared uniforms the first time it is used.
    GlProgram* current = nullptr;
    auto use = [&](GlProgram& prog) {
        if (&prog == current) return false;
        current = &prog;
        prog.Use();
        if (prog.passStamp == pass) return true;
        prog.passStamp = pass;
        SetMatrix(prog.Uniform("uViewProj"), viewProj);
        SetMatrix(prog.Uniform("uLightViewProj"), r.lightViewProj);
        glUniform1f(prog.Uniform("uTime"), Time::time());
        glUniform3f(prog.Uniform("uWave"), settings.waveHeight, std::max(settings.waveLength, 0.1f),
                    settings.waveSpeed);
        if (!shadowPass) {
            SetRgb(prog.Uniform("uSunDirection"), Color(r.sunDirection.x, r.sunDirection.y, r.sunDirection.z));
            SetRgb(prog.Uniform("uSunColor"), r.sunColor);
            SetRgb(prog.Uniform("uAmbientSky"), settings.ambientSky, settings.ambientIntensity);
            SetRgb(prog.Uniform("uAmbientGround"), settings.ambientGround, settings.ambientIntensity);
            glUniform1f(prog.Uniform("uShadowStrength"), r.shadowStrength);
            glUniform2f(prog.Uniform("uShadowSpread"), r.shadowSpread, r.shadowSpread);
            glUniform3f(prog.Uniform("uCameraPosition"), eye.x, eye.y, eye.z);
            glUniform1f(prog.Uniform("uFog"), settings.fog ? 1.0f : 0.0f);
            SetRgb(prog.Uniform("uFogColor"), settings.fogColor);
            glUniform2f(prog.Uniform("uFogRange"), settings.fogStart,
                        std::max(settings.fogEnd, settings.fogStart + 0.01f));
            SetRgb(prog.Uniform("uSkyTop"), settings.skyTop);
            SetRgb(prog.Uniform("uSkyHorizon"), settings.skyHorizon);
            r.SetTint(prog.Uniform("uTint"));
            glUniform1i(prog.Uniform("uTexture"), 0);
            glUniform1i(prog.Uniform("uShadowMap"), 1);
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, r.shadowsOn ? r.shadowTexture : 0);
            glActiveTexture(GL_TEXTURE0);
        }

        return true;
    };
    const Material* boundMaterial = nullptr;
    int blendState = -1;
    int bonesDrawable = -1;
    const GlProgram* bonesProgram = nullptr;
    bool frontFlipped = false;
    size_t i = 0;
    while (i < r.entries.size()) {
        const Impl::Entry& e = r.entries[i];
        const Impl::Drawable& d = r.drawables[e.drawable];
        size_t run = 1;
        if (!d.skinned)
            while (i + run < r.entries.size()) {
                const Impl::Entry& n = r.entries[i + run];
                if (n.material != e.material || n.mesh != e.mesh || n.submesh != e.submesh ||
                    r.drawables[n.drawable].skinned || r.drawables[n.drawable].mirrored != d.mirrored ||
                    n.order != e.order ||
                    r.drawables[n.drawable].renderer->receiveShadows != d.renderer->receiveShadows)
                    break;
                ++run;
            }
        Material* m = e.material;
        if (!shadowPass && blendState != e.order) {
            blendState = e.order;
            if (e.order == 2) {
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
        // A surface that takes no shadow gets the variant without the lookup
        // at all: llvmpipe pays for a skipped branch on every pixel anyway.
        const bool lookUpShadow = r.shadowsOn && (shadowPass || d.renderer->receiveShadows);
        GlProgram* variant = r.Variant(shadowPass ? Shading::Lit : m->shading, d.skinned, lookUpShadow, shadowPass,
                                       m->texture != nullptr, m->doubleSided);
        if (!variant) {
            i += run;
            continue;
        }
        if (use(*variant)) boundMaterial = nullptr;
        GlProgram& prog = *variant;
        if (m != boundMaterial) {
            boundMaterial = m;
            if (!shadowPass) {
                SetColor(prog.Uniform("uColor"), m->color);
                SetColor(prog.Uniform("uEmission"), m->emissionColor);
                glUniform1f(prog.Uniform("uRim"), std::max(m->rimGlow, 0.0f));
                if (m->texture) glBindTexture(GL_TEXTURE_2D, r.TextureFor(m->texture.get()));
                if (m->doubleSided)
                    glDisable(GL_CULL_FACE);
                else
                    glEnable(GL_CULL_FACE);
            }
        }
        if (d.skinned && (e.drawable != bonesDrawable || &prog != bonesProgram)) {
            bonesDrawable = e.drawable, bonesProgram = &prog;
            Impl::Drawable& skin = r.drawables[static_cast<size_t>(e.drawable)];
            const Matrix4* bones = r.BonesOf(skin);
            glUniformMatrix4fv(prog.Uniform("uBones[0]"), skin.bonesCount, GL_FALSE, bones[0].m.data());
        }
        if (d.mirrored != frontFlipped) glFrontFace((frontFlipped = d.mirrored) ? GL_CCW : GL_CW);
        const Mesh::Gpu& gpu = e.mesh->Upload(r.context, r.instanceBuffer);
        glBindVertexArray(gpu.vao);
        BindInstanceAttributes(r.instanceBuffer, i);
        auto draw = [&](uint32_t first, uint32_t count) {
            glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                                    reinterpret_cast<void*>(static_cast<uintptr_t>(first) * 4),
                                    static_cast<GLsizei>(run));
            ++stats_.drawCalls;
            stats_.triangles += static_cast<int>(count / 3) * static_cast<int>(run);
        };
        const auto& chunks = gpu.chunks[e.submesh];
        if (run == 1 && !d.skinned && !chunks.empty()) {
            // One large object: only its tiles in view, neighbours in one call.
            const float scale = d.scale;
            const bool water = m->shading == Shading::Water;
            const float margin = water ? std::fabs(settings.waveHeight) : 0;
            uint32_t first = 0, count = 0;
            for (const Mesh::Chunk& c : chunks) {
                const Vector3 center = d.world.MultiplyPoint3x4(c.center);
                const float radius = c.radius * scale + margin;
                if (!SphereVisible(planes, center, radius)) continue;
                if (fogCull && !water && Vector3::Distance(center, eye) - radius > fogEnd) continue;
                if (count > 0 && first + count == c.first) {
                    count += c.count;
                    continue;
                }
                if (count > 0) draw(first, count);
                first = c.first, count = c.count;
            }
            if (count > 0) draw(first, count);
            stats_.instances += 1;
        } else if (gpu.count[e.submesh] > 0) {
            draw(gpu.first[e.submesh], gpu.count[e.submesh]);
            stats_.instances += static_cast<int>(run);
        }
        i += run;
    }
    glBindVertexArray(0);
    glFrontFace(GL_CW);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

void Renderer::RenderParticles(const Camera& camera, const Matrix4& viewProj) {
    Impl& r = *impl_;
    r.particleVerts.clear();
    const Transform* ct = camera.transform();
    for (ParticleSystem* ps : RenderRegistry::Get().particles.items()) {
        if (!InCurrentWorld(ps)) continue;
        for (const Particle& p : ps->particles()) {
            float t = p.life > 0 ? Mathf::Clamp01(p.age / p.life) : 1;
            float size = Mathf::Lerp(ps->startSize, ps->endSize, t) * p.size;
            float fade = ps->fadeOut > 0 ? Mathf::Clamp01((1 - t) / ps->fadeOut) : 1;
            auto byte = [](float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255 + 0.5f); };
            ParticleVertex v{};
            v.center[0] = p.position.x, v.center[1] = p.position.y, v.center[2] = p.position.z;
            v.corner[2] = size;
            v.corner[3] = p.rotation * Mathf::Deg2Rad;
            v.color[0] = byte(p.color.r), v.color[1] = byte(p.color.g), v.color[2] = byte(p.color.b);
            v.color[3] = byte(p.color.a * fade);
            v.shape[0] = static_cast<float>(ps->shape);
            v.shape[1] = ps->additive ? 1.0f : 0.0f;
            const float corners[6][2] = {{-1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, 1}, {1, -1}};
            for (auto& c : corners) {
                v.corner[0] = c[0], v.corner[1] = c[1];
                r.particleVerts.push_back(v);
            }
        }
    }
    if (r.particleVerts.empty()) return;
    r.particle.Use();
    SetMatrix(r.particle.Uniform("uViewProj"), viewProj);
    Vector3 right = ct->right(), up = ct->up(), eye = ct->position();
    glUniform3f(r.particle.Uniform("uCameraRight"), right.x, right.y, right.z);
    glUniform3f(r.particle.Uniform("uCameraUp"), up.x, up.y, up.z);
    glUniform3f(r.particle.Uniform("uCameraPosition"), eye.x, eye.y, eye.z);
    glUniform1i(r.particle.Uniform("uFog"), settings.fog ? 1 : 0);
    r.SetTint(r.particle.Uniform("uTint"));
    SetRgb(r.particle.Uniform("uFogColor"), settings.fogColor);
    glUniform2f(r.particle.Uniform("uFogRange"), settings.fogStart,
                std::max(settings.fogEnd, settings.fogStart + 0.01f));
    glBindVertexArray(r.particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, r.particleVbo);
    StreamArrayBuffer(static_cast<GLsizeiptr>(r.particleVerts.size() * sizeof(ParticleVertex)), r.particleVerts.data());
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(r.particleVerts.size()));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(r.particleVerts.size() / 3);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

void Renderer::RenderOverlays(int w, int h) {
    if (impl_->overlayLists.empty()) return;
    Impl& r = *impl_;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (GlProgram* p : {&r.overlayPlain, &r.overlay}) {
        p->Use();
        glUniform2f(p->Uniform("uScreen"), static_cast<float>(w), static_cast<float>(h));
    }
    glUniform1i(r.overlay.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    const GlProgram* current = &r.overlay;
    glBindVertexArray(r.overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, r.overlayVbo);
    std::vector<Vertex2D> verts;
    for (size_t s = 0; s < r.overlayLists.size(); ++s) {
        verts.clear();
        struct Run {
            const Image* image;
            size_t first, count;
        };
        std::vector<Run> runs;
        bool lead = s == 0;
        for (const DrawBatch2D& b : r.overlayLists[s].batches) {
            size_t n = b.vertices.size() / 3 * 3;
            // The tint at the very start was folded into the scene.
            const size_t skip = lead ? std::min(r.tintVertices, n) : 0;
            lead = false;
            if (n == skip) continue;
            // Neighbouring batches with the same picture go in one call.
            if (!runs.empty() && runs.back().image == b.image)
                runs.back().count += n - skip;
            else
                runs.push_back({b.image, verts.size(), n - skip});
            verts.insert(verts.end(), b.vertices.begin() + static_cast<ptrdiff_t>(skip),
                         b.vertices.begin() + static_cast<ptrdiff_t>(n));
        }
        if (verts.empty()) continue;
        StreamArrayBuffer(static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex2D)), verts.data());
        for (const Run& run : runs) {
            GLuint texture = r.TextureFor(run.image);
            const GlProgram* program = texture == r.whiteTexture ? &r.overlayPlain : &r.overlay;
            if (program != current) (current = program)->Use();
            if (program == &r.overlay) glBindTexture(GL_TEXTURE_2D, texture);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
            ++stats_.drawCalls;
            stats_.triangles += static_cast<int>(run.count / 3);
        }
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace engine
