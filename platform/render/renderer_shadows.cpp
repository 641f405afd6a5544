// The shadow map: a square of the world ahead of the main camera seen from
// the sun, depth only.
#include <algorithm>
#include <cmath>

#include "platform/core/quaternion.h"
#include "platform/core/screen.h"
#include "platform/render/camera.h"
#include "platform/render/detail/renderer_impl.h"
#include "platform/scene/game_object.h"

namespace engine {

using namespace renderer_detail;

namespace {

// Half the width of a shadow's soft edge, in world units: what a 2048 map
// over 45 units gave, kept whatever the map's size.
constexpr float kShadowSoftness = 0.9f * 45.0f / 2048.0f;

}  // namespace

void Renderer::Impl::EnsureShadowMap(int size) {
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

void Renderer::RenderShadows(const Camera& camera) {
    Impl& r = *impl_;
    const float range = std::max(settings.shadowDistance, 1.0f);
    const float half = range * 0.5f;
    // A world drawn smaller gets a map as much smaller: its texels keep
    // their size against the world's pixels, so the shadows look the same
    // after the stretch, and drawing the map (a cost that does not shrink
    // with the world's pixels) shrinks with it.
    const int size = std::clamp(static_cast<int>(std::lround(settings.shadowMapSize * r.worldScale)), 256, 4096);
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

}  // namespace engine
