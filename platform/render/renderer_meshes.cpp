// The world's meshes through one view: culled, grouped into instanced calls
// and drawn with the variant each needs, for the shadow map or a camera.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/core/time.h"
#include "platform/render/detail/renderer_impl.h"

namespace engine {

using namespace renderer_detail;

namespace {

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

// Whether the shadow of a sphere can fall inside the view: the sphere
// swept along the light, from where it is down to `floor` (the lowest a
// shadow can land), tested against each plane. A plane both ends of the
// sweep lie wholly behind hides all of it; the view is convex, so this
// never leaves out a shadow that shows.
bool ShadowReachesView(const std::array<Plane, 6>& view, Vector3 c, float r, Vector3 light, float floor) {
    const float drop = c.y + r - floor;
    if (drop <= 0 || light.y > -1e-3f) return SphereVisible(view, c, r);
    const Vector3 end = c + light * (drop / -light.y);
    for (const Plane& p : view)
        if (p.a * c.x + p.b * c.y + p.c * c.z + p.d < -r && p.a * end.x + p.b * end.y + p.c * end.z + p.d < -r)
            return false;
    return true;
}

using Impl = Renderer::Impl;

// The lowest a drawable reaches: the bottom of its box as placed (a flat
// piece of track is only as deep as it is), or of its sphere where its
// bones carry it.
float LowestPoint(const Impl::Drawable& d) {
    if (d.skinned) return d.cullCenter.y - d.cullRadius;
    const Vector3 e = d.renderer->mesh->boundsExtents();
    const Matrix4& m = d.world;
    return d.center.y - (std::fabs(m.at(1, 0)) * e.x + std::fabs(m.at(1, 1)) * e.y + std::fabs(m.at(1, 2)) * e.z);
}

// One pass of the world's meshes through a view: what is seen, in the order
// it is drawn, and the GL state the calls so far have left.
class MeshPass {
public:
    MeshPass(Renderer::Impl& r, const RenderSettings& settings, RenderStats& stats, const Matrix4& viewProj,
             Vector3 eye, bool shadowPass, int layer)
        : r_(r),
          settings_(settings),
          stats_(stats),
          viewProj_(viewProj),
          eye_(eye),
          shadowPass_(shadowPass),
          layer_(layer),
          planes_(FrustumPlanes(viewProj)),
          pass_(++r.pass),
          // Past the fog's end everything is the fog's colour, as the water
          // under it is, so such objects are left out; the water itself
          // stays, it is what shows the fog out to the horizon.
          fogCull_(!shadowPass && settings.fog && settings.fogCulling),
          fogEnd_(std::max(settings.fogEnd, settings.fogStart + 0.01f)) {}

    void Gather();
    void Sort();
    void UploadInstances();
    void DrawAll();
    void RestoreState();

private:
    bool Use(GlProgram& prog);
    void SetPassUniforms(GlProgram& prog);
    size_t RunLength(size_t i) const;
    void DrawRun(size_t i, size_t run);
    void SetBlend(int order);
    void SetMaterial(GlProgram& prog, Material* m);
    void DrawCall(uint32_t first, uint32_t count, size_t run);
    void DrawChunks(const Impl::Drawable& d, const Material& m, const std::vector<Mesh::Chunk>& chunks);

    Renderer::Impl& r_;
    const RenderSettings& settings_;
    RenderStats& stats_;
    const Matrix4& viewProj_;
    const Vector3 eye_;
    const bool shadowPass_;
    const int layer_;
    const std::array<Plane, 6> planes_;
    const uint64_t pass_;
    const bool fogCull_;
    const float fogEnd_;

    // The GL state the calls so far have left.
    GlProgram* current_ = nullptr;
    const Material* boundMaterial_ = nullptr;
    int blendState_ = -1;
    int bonesDrawable_ = -1;
    const GlProgram* bonesProgram_ = nullptr;
    bool frontFlipped_ = false;
};

// What is seen, sorted so identical mesh + material pairs sit together.
void MeshPass::Gather() {
    // How tall a sphere of radius 1 at clip depth w looks, as a share of the
    // view's height: this row's length over w (1 / tan of half the fov).
    const Matrix4& lv = r_.lodViewProj;
    const float lodFactor = Vector3(lv.at(1, 0), lv.at(1, 1), lv.at(1, 2)).magnitude();
    r_.entries.clear();
    r_.ranks.clear();
    // A shadow lands on a surface that takes one: none falls below the
    // lowest of them (the sea under the bridges takes none).
    const bool toView = shadowPass_ && r_.shadowsForOneView;
    float floor = std::numeric_limits<float>::infinity();
    if (toView)
        for (const auto& d : r_.drawables)
            if (d.renderer->receiveShadows) floor = std::min(floor, LowestPoint(d));
    const std::array<Plane, 6> view = toView ? FrustumPlanes(lv) : planes_;
    for (size_t i = 0; i < r_.drawables.size(); ++i) {
        const auto& d = r_.drawables[i];
        if (shadowPass_ && !d.renderer->castShadows) continue;
        if (!SphereVisible(planes_, d.cullCenter, d.cullRadius)) continue;
        if (toView && !ShadowReachesView(view, d.cullCenter, d.cullRadius, -r_.sunDirection, floor)) continue;
        const bool fogged = fogCull_ && Vector3::Distance(d.cullCenter, eye_) - d.cullRadius > fogEnd_;
        Mesh* mesh = shadowPass_ ? d.renderer->shadowMesh.get() : nullptr;
        if (!mesh) {
            float w = lv.at(3, 0) * d.center.x + lv.at(3, 1) * d.center.y + lv.at(3, 2) * d.center.z + lv.at(3, 3);
            mesh = d.renderer->MeshForScreenHeight(w > 1e-4f ? d.radius * lodFactor / w : 1e9f);
        }
        for (int sub = 0; sub < mesh->submeshCount(); ++sub) {
            Material* m = d.renderer->MaterialForSlot(sub);
            if (!m) m = &r_.defaultMaterial;
            if (shadowPass_ && (!m->castShadows || m->shading == Shading::Water)) continue;
            // Depth only: any two casters of one mesh go in one call.
            m = shadowPass_ ? &r_.defaultMaterial : r_.Lookalike(m);
            if (fogged && m->shading != Shading::Water) continue;
            // Layer 0 is the opaque world, water last so the track in front
            // hides it early; layer 1 the blended surfaces, after the sky.
            int order = m->transparent() ? 2 : m->shading == Shading::Water ? 1 : 0;
            if (!shadowPass_ && (order == 2) != (layer_ == 1)) continue;
            r_.entries.push_back({m, mesh, sub, static_cast<int>(i), order, r_.RankOf(m), r_.RankOf(mesh)});
        }
    }
}

void MeshPass::Sort() {
    const auto& drawables = r_.drawables;
    const Vector3 eye = eye_;
    std::sort(r_.entries.begin(), r_.entries.end(), [&](const Impl::Entry& a, const Impl::Entry& b) {
        if (a.order != b.order) return a.order < b.order;
        // Blended surfaces far to near, so each blends over what lies behind
        // it; an object's parts share its distance.
        if (a.order == 2) {
            const float da = (drawables[a.drawable].center - eye).sqrMagnitude();
            const float db = (drawables[b.drawable].center - eye).sqrMagnitude();
            if (da != db) return da > db;
        }
        bool sa = drawables[a.drawable].skinned, sb = drawables[b.drawable].skinned;
        if (sa != sb) return sa < sb;
        bool ma = drawables[a.drawable].mirrored, mb = drawables[b.drawable].mirrored;
        if (ma != mb) return ma < mb;
        // A skinned object's submeshes together: its bones are sent once.
        if (sa && a.drawable != b.drawable) return a.drawable < b.drawable;
        if (a.materialRank != b.materialRank) return a.materialRank < b.materialRank;
        if (a.meshRank != b.meshRank) return a.meshRank < b.meshRank;
        if (a.submesh != b.submesh) return a.submesh < b.submesh;
        return a.drawable < b.drawable;
    });
}

// Every entry's model matrix, in draw order, for the instanced calls.
void MeshPass::UploadInstances() {
    r_.instances.clear();
    r_.instances.reserve(r_.entries.size() + 1);
    for (const auto& e : r_.entries) {
        GpuInstance gi;
        std::memcpy(gi.model, r_.drawables[e.drawable].world.m.data(), sizeof(gi.model));
        r_.instances.push_back(gi);
    }
    if (r_.instances.empty()) r_.instances.push_back(GpuInstance{});
    glBindBuffer(GL_ARRAY_BUFFER, r_.instanceBuffer);
    StreamArrayBuffer(static_cast<GLsizeiptr>(r_.instances.size() * sizeof(GpuInstance)), r_.instances.data());
}

// Each variant gets this pass's shared uniforms the first time it is used;
// true when the program changed.
bool MeshPass::Use(GlProgram& prog) {
    if (&prog == current_) return false;
    current_ = &prog;
    prog.Use();
    if (prog.passStamp == pass_) return true;
    prog.passStamp = pass_;
    SetPassUniforms(prog);
    return true;
}

void MeshPass::SetPassUniforms(GlProgram& prog) {
    const RenderSettings& s = settings_;
    SetMatrix(prog.Uniform("uViewProj"), viewProj_);
    SetMatrix(prog.Uniform("uLightViewProj"), r_.lightViewProj);
    glUniform1f(prog.Uniform("uTime"), Time::time());
    glUniform3f(prog.Uniform("uWave"), s.waveHeight, std::max(s.waveLength, 0.1f), s.waveSpeed);
    if (shadowPass_) return;
    SetRgb(prog.Uniform("uSunDirection"), Color(r_.sunDirection.x, r_.sunDirection.y, r_.sunDirection.z));
    SetRgb(prog.Uniform("uSunColor"), r_.sunColor);
    SetRgb(prog.Uniform("uAmbientSky"), s.ambientSky, s.ambientIntensity);
    SetRgb(prog.Uniform("uAmbientGround"), s.ambientGround, s.ambientIntensity);
    glUniform1f(prog.Uniform("uShadowStrength"), r_.shadowStrength);
    glUniform2f(prog.Uniform("uShadowSpread"), r_.shadowSpread, r_.shadowSpread);
    glUniform3f(prog.Uniform("uCameraPosition"), eye_.x, eye_.y, eye_.z);
    glUniform1f(prog.Uniform("uFog"), s.fog ? 1.0f : 0.0f);
    SetRgb(prog.Uniform("uFogColor"), s.fogColor);
    glUniform2f(prog.Uniform("uFogRange"), s.fogStart, std::max(s.fogEnd, s.fogStart + 0.01f));
    SetRgb(prog.Uniform("uSkyTop"), s.skyTop);
    SetRgb(prog.Uniform("uSkyHorizon"), s.skyHorizon);
    r_.SetTint(prog.Uniform("uTint"));
    glUniform1i(prog.Uniform("uTexture"), 0);
    glUniform1i(prog.Uniform("uShadowMap"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, r_.shadowsOn ? r_.shadowTexture : 0);
    glActiveTexture(GL_TEXTURE0);
}

// How many entries from i go in one instanced call: the same mesh, submesh
// and material, none skinned, alike in winding, order and shadow.
size_t MeshPass::RunLength(size_t i) const {
    const Impl::Entry& e = r_.entries[i];
    const Impl::Drawable& d = r_.drawables[e.drawable];
    size_t run = 1;
    if (d.skinned) return run;
    while (i + run < r_.entries.size()) {
        const Impl::Entry& n = r_.entries[i + run];
        if (n.material != e.material || n.mesh != e.mesh || n.submesh != e.submesh ||
            r_.drawables[n.drawable].skinned || r_.drawables[n.drawable].mirrored != d.mirrored || n.order != e.order ||
            r_.drawables[n.drawable].renderer->receiveShadows != d.renderer->receiveShadows)
            break;
        ++run;
    }
    return run;
}

void MeshPass::DrawAll() {
    size_t i = 0;
    while (i < r_.entries.size()) {
        size_t run = RunLength(i);
        DrawRun(i, run);
        i += run;
    }
}

void MeshPass::SetBlend(int order) {
    if (shadowPass_ || blendState_ == order) return;
    blendState_ = order;
    if (order == 2) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

void MeshPass::SetMaterial(GlProgram& prog, Material* m) {
    if (m == boundMaterial_) return;
    boundMaterial_ = m;
    if (shadowPass_) return;
    SetColor(prog.Uniform("uColor"), m->color);
    SetColor(prog.Uniform("uEmission"), m->emissionColor);
    glUniform1f(prog.Uniform("uRim"), std::max(m->rimGlow, 0.0f));
    if (m->texture) glBindTexture(GL_TEXTURE_2D, r_.TextureFor(m->texture.get()));
    if (m->doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
}

void MeshPass::DrawCall(uint32_t first, uint32_t count, size_t run) {
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<uintptr_t>(first) * 4), static_cast<GLsizei>(run));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(count / 3) * static_cast<int>(run);
}

// One large object: only its tiles in view, neighbours in one call.
void MeshPass::DrawChunks(const Impl::Drawable& d, const Material& m, const std::vector<Mesh::Chunk>& chunks) {
    const float scale = d.scale;
    const bool water = m.shading == Shading::Water;
    const float margin = water ? std::fabs(settings_.waveHeight) : 0;
    uint32_t first = 0, count = 0;
    for (const Mesh::Chunk& c : chunks) {
        const Vector3 center = d.world.MultiplyPoint3x4(c.center);
        const float radius = c.radius * scale + margin;
        if (!SphereVisible(planes_, center, radius)) continue;
        if (fogCull_ && !water && Vector3::Distance(center, eye_) - radius > fogEnd_) continue;
        if (count > 0 && first + count == c.first) {
            count += c.count;
            continue;
        }
        if (count > 0) DrawCall(first, count, 1);
        first = c.first, count = c.count;
    }
    if (count > 0) DrawCall(first, count, 1);
    stats_.instances += 1;
}

void MeshPass::DrawRun(size_t i, size_t run) {
    const Impl::Entry& e = r_.entries[i];
    const Impl::Drawable& d = r_.drawables[e.drawable];
    Material* m = e.material;
    SetBlend(e.order);
    // A surface that takes no shadow gets the variant without the lookup
    // at all: llvmpipe pays for a skipped branch on every pixel anyway.
    const bool lookUpShadow = r_.shadowsOn && (shadowPass_ || d.renderer->receiveShadows);
    GlProgram* variant = r_.Variant(shadowPass_ ? Shading::Lit : m->shading, d.skinned, lookUpShadow, shadowPass_,
                                    m->texture != nullptr, m->doubleSided);
    if (!variant) return;
    if (Use(*variant)) boundMaterial_ = nullptr;
    GlProgram& prog = *variant;
    SetMaterial(prog, m);
    if (d.skinned && (e.drawable != bonesDrawable_ || &prog != bonesProgram_)) {
        bonesDrawable_ = e.drawable, bonesProgram_ = &prog;
        Impl::Drawable& skin = r_.drawables[static_cast<size_t>(e.drawable)];
        const Matrix4* bones = r_.BonesOf(skin);
        glUniformMatrix4fv(prog.Uniform("uBones[0]"), skin.bonesCount, GL_FALSE, bones[0].m.data());
    }
    if (d.mirrored != frontFlipped_) glFrontFace((frontFlipped_ = d.mirrored) ? GL_CCW : GL_CW);
    const Mesh::Gpu& gpu = e.mesh->Upload(r_.context, r_.instanceBuffer);
    glBindVertexArray(gpu.vao);
    BindInstanceAttributes(r_.instanceBuffer, i);
    const auto& chunks = gpu.chunks[e.submesh];
    if (run == 1 && !d.skinned && !chunks.empty()) {
        DrawChunks(d, *m, chunks);
    } else if (gpu.count[e.submesh] > 0) {
        DrawCall(gpu.first[e.submesh], gpu.count[e.submesh], run);
        stats_.instances += static_cast<int>(run);
    }
}

void MeshPass::RestoreState() {
    glBindVertexArray(0);
    glFrontFace(GL_CW);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

}  // namespace

void Renderer::DrawMeshes(const Matrix4& viewProj, Vector3 eye, bool shadowPass, int layer) {
    MeshPass pass(*impl_, settings, stats_, viewProj, eye, shadowPass, layer);
    pass.Gather();
    pass.Sort();
    pass.UploadInstances();
    pass.DrawAll();
    pass.RestoreState();
}

}  // namespace engine
