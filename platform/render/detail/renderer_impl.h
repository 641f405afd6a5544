// The renderer's state behind its interface, shared by the files that draw
// its passes: shader variants, GPU objects, this frame's drawables and draw
// entries, textures, the shadow map and the overlays. Private to
// platform/render.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/color.h"
#include "platform/render/detail/gl.h"
#include "platform/render/detail/gl_program.h"
#include "platform/render/detail/gpu_layout.h"
#include "platform/render/detail/shaders.h"
#include "platform/render/draw_list_2d.h"
#include "platform/render/material.h"
#include "platform/render/matrix4.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_renderer.h"

namespace engine {

class Component;

namespace renderer_detail {

inline void SetColor(GLint loc, Color c) { glUniform4f(loc, c.r, c.g, c.b, c.a); }
inline void SetRgb(GLint loc, Color c, float s = 1) { glUniform3f(loc, c.r * s, c.g * s, c.b * s); }
inline void SetMatrix(GLint loc, const Matrix4& m) { glUniformMatrix4fv(loc, 1, GL_FALSE, m.m.data()); }

// Data rewritten every frame goes into fresh storage (the old one is
// orphaned) and is then filled. Respecifying a buffer of the same size with
// its data in one call may let Mesa write into the storage in place, and
// llvmpipe would then wait for the queued draws that still read it.
inline void StreamArrayBuffer(GLsizeiptr size, const void* data) {
    glBufferData(GL_ARRAY_BUFFER, size, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, size, data);
}

// Enabled, alive and in the world being drawn.
bool InCurrentWorld(const Component* c);

struct ParticleVertex {
    float center[3];
    float corner[4];
    uint8_t color[4];
    float shape[2];
};

// A framebuffer with a colour and a depth renderbuffer (RGBA8, 24-bit),
// resized when asked for another size.
struct RenderTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;

    GLuint Sized(int w, int h) {
        if (fbo && width == w && height == h) return fbo;
        if (!fbo) {
            glGenFramebuffers(1, &fbo);
            glGenRenderbuffers(1, &color);
            glGenRenderbuffers(1, &depth);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        width = w;
        height = h;
        return fbo;
    }
    void Release() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        GLuint buffers[] = {color, depth};
        glDeleteRenderbuffers(2, buffers);
        *this = RenderTarget{};
    }
};

}  // namespace renderer_detail

struct Renderer::Impl {
    uint64_t context = 0;
    bool es = false;
    GlProgram sky, particle, overlay, overlayPlain;
    std::string version;
    // Scene shader variants by shading, skinning, shadows and depth-only.
    std::unordered_map<int, std::unique_ptr<GlProgram>> variants;
    uint64_t pass = 0;
    bool variantFailed = false;
    bool worldShadersTried = false, worldShadersFailed = false;
    // The common scene variants, the sky and the particles, built once;
    // false (with a log line, once) when they cannot be.
    bool WorldShaders();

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
    // Where the world is drawn under a render scale below 1.
    renderer_detail::RenderTarget worldTarget;
    // Where pictures away from the screen are drawn (RenderToImage); let go
    // of once no picture has been drawn for two seconds, as unused textures
    // are: the icons are drawn in a burst, and its two megabytes would
    // otherwise stay for the whole run.
    renderer_detail::RenderTarget pictureTarget;
    int64_t pictureLastUsed = 0;
    // Clears keep their colour's alpha (a picture with a see-through
    // background); the window's are opaque.
    bool clearKeepsAlpha = false;
    int shadowSize = 0;
    float worldScale = 1;    // this frame's render scale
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
        int order;  // 0 opaque, 1 water, 2 blended
        // Where the material and the mesh were first seen this pass: the
        // grouping key. Their addresses would group as well, but at equal
        // depth the later draw shows, and addresses change from run to run.
        int materialRank, meshRank;
    };
    std::vector<Entry> entries;
    std::unordered_map<const void*, int> ranks;  // material and mesh, this pass
    int RankOf(const void* p) { return ranks.try_emplace(p, static_cast<int>(ranks.size())).first->second; }
    std::vector<GpuInstance> instances;
    std::vector<Matrix4> bones;
    std::vector<renderer_detail::ParticleVertex> particleVerts;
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
    // The shadow map is drawn for the only camera that draws the world, so
    // a caster whose shadow cannot fall inside that camera's view is left
    // out of it.
    bool shadowsForOneView = false;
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
        worldTarget.Release();
        pictureTarget.Release();
        if (whiteTexture) glDeleteTextures(1, &whiteTexture);
    }

    GLuint TextureFor(const Image* img);  // white for none or a broken one
    // Drops the textures of pictures not drawn for 120 frames (two seconds at
    // 60 fps), and the picture target if no picture was drawn in as long.
    void EvictTextures();

    void BuildOverlays(const std::vector<OverlaySource*>& sources, int w, int h);
    void SetTint(GLint loc) const { glUniform4f(loc, tint[0], tint[1], tint[2], tint[3]); }
    void ClearColor(Color c) const {
        glClearColor(c.r * tint[3] + tint[0], c.g * tint[3] + tint[1], c.b * tint[3] + tint[2],
                     clearKeepsAlpha ? c.a : 1);
    }

    void EnsureShadowMap(int size);
};

}  // namespace engine
