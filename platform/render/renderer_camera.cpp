// One camera's picture: its clear, the opaque world, the sky where nothing
// was drawn, the blended surfaces and the particles.
#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/detail/render_registry.h"
#include "platform/render/detail/renderer_impl.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"

namespace engine {

using namespace renderer_detail;

// Draws one camera's view in a fixed order: clear, opaque meshes, sky, blended meshes, then
// particles. The view-projection and eye position computed at the start feed both mesh passes, and
// the matrix is also left in the shared renderer state, where mesh gathering reads it to choose
// levels of detail. Opaque depth is laid down first, so the later stages can test against it
// without writing any of their own. Particles from the current world are expanded on the CPU into
// one vertex list and drawn with a single call.
void Renderer::RenderCamera(const Camera& camera, int w, int h) {
    Impl& r = *impl_;
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    Matrix4 viewProj = camera.projectionMatrix(aspect) * camera.worldToCameraMatrix();
    Vector3 eye = camera.transform()->position();
    // Must be set before DrawMeshes: Gather sizes objects on screen with this matrix, so a stale
    // one would pick mesh detail for another view.
    r.lodViewProj = viewProj;

    // glClear obeys the depth mask, so with writes off the depth clear below would do nothing.
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor: {
            // The horizon colour is what remains behind the world if the sky shaders are not
            // available and the sky draw is skipped.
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
    if (camera.clearFlags == CameraClearFlags::Skybox && r.WorldShaders()) {
        glEnable(GL_DEPTH_TEST);
        // Cleared depth equals the far plane's, so a strict less-than test would reject the sky
        // everywhere.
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

void Renderer::RenderParticles(const Camera& camera, const Matrix4& viewProj) {
    Impl& r = *impl_;
    r.particleVerts.clear();
    const Transform* ct = camera.transform();
    for (ParticleSystem* ps : RenderRegistry::Get().particles.items()) {
        if (!InCurrentWorld(ps)) continue;
        for (const Particle& p : ps->particles()) {
            // A particle with no positive lifetime counts as fully aged, which also avoids
            // dividing by zero.
            float t = p.life > 0 ? Mathf::Clamp01(p.age / p.life) : 1;
            float size = Mathf::Lerp(ps->startSize, ps->endSize, t) * p.size;
            // fadeOut is the final share of life spent fading: with 0.5, a particle at t = 0.75
            // gets 0.25 / 0.5 = 0.5, and any before t = 0.5 clamps to 1.
            float fade = ps->fadeOut > 0 ? Mathf::Clamp01((1 - t) / ps->fadeOut) : 1;
            auto byte = [](float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255 + 0.5f); };
            ParticleVertex v{};
            v.center[0] = p.position.x, v.center[1] = p.position.y, v.center[2] = p.position.z;
            // Size and rotation are the same for all six vertices; only the first two corner
            // values change in the loop below.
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
    if (r.particleVerts.empty() || !r.WorldShaders()) return;
    r.particle.Use();
    SetMatrix(r.particle.Uniform("uViewProj"), viewProj);
    Vector3 right = ct->right(), up = ct->up(), eye = ct->position();
    glUniform3f(r.particle.Uniform("uCameraRight"), right.x, right.y, right.z);
    glUniform3f(r.particle.Uniform("uCameraUp"), up.x, up.y, up.z);
    glUniform3f(r.particle.Uniform("uCameraPosition"), eye.x, eye.y, eye.z);
    glUniform1i(r.particle.Uniform("uFog"), settings.fog ? 1 : 0);
    r.SetTint(r.particle.Uniform("uTint"));
    SetRgb(r.particle.Uniform("uFogColor"), settings.fogColor);
    // The end is kept past the start, so 50 and 50 become 50 and 50.01 rather than an empty range;
    // the mesh pass applies the same rule.
    glUniform2f(r.particle.Uniform("uFogRange"), settings.fogStart,
                std::max(settings.fogEnd, settings.fogStart + 0.01f));
    glBindVertexArray(r.particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, r.particleVbo);
    StreamArrayBuffer(static_cast<GLsizeiptr>(r.particleVerts.size() * sizeof(ParticleVertex)), r.particleVerts.data());
    glEnable(GL_BLEND);
    // Source colour is added unscaled while alpha only dims what lies behind, so glowing and
    // covering particles can share one call. The target's own alpha is left unchanged.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Depth testing stays on, but without writes overlapping quads cannot cut holes in each other.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(r.particleVerts.size()));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(r.particleVerts.size() / 3);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

}  // namespace engine
