// The world's meshes through one view: culled, grouped into instanced calls
// and drawn with the variant each needs, for the shadow map or a camera.
#include <algorithm>
#include <cmath>
#include <cstring>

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

}  // namespace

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
    r.ranks.clear();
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
            r.entries.push_back({m, mesh, sub, static_cast<int>(i), order, r.RankOf(m), r.RankOf(mesh)});
        }
    }
    std::sort(r.entries.begin(), r.entries.end(), [&](const Impl::Entry& a, const Impl::Entry& b) {
        if (a.order != b.order) return a.order < b.order;
        // Blended surfaces far to near, so each blends over what lies behind
        // it; an object's parts share its distance.
        if (a.order == 2) {
            const float da = (r.drawables[a.drawable].center - eye).sqrMagnitude();
            const float db = (r.drawables[b.drawable].center - eye).sqrMagnitude();
            if (da != db) return da > db;
        }
        bool sa = r.drawables[a.drawable].skinned, sb = r.drawables[b.drawable].skinned;
        if (sa != sb) return sa < sb;
        bool ma = r.drawables[a.drawable].mirrored, mb = r.drawables[b.drawable].mirrored;
        if (ma != mb) return ma < mb;
        // A skinned object's submeshes together: its bones are sent once.
        if (sa && a.drawable != b.drawable) return a.drawable < b.drawable;
        if (a.materialRank != b.materialRank) return a.materialRank < b.materialRank;
        if (a.meshRank != b.meshRank) return a.meshRank < b.meshRank;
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

}  // namespace engine
