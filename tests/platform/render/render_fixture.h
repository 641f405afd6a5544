// An offscreen GL context, a world and a renderer, with helpers to place a
// camera and a sun and to read back what one frame drew.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/offscreen_context.h"
#include "platform/render/primitives.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/screenshot.h"
#include "platform/scene/world.h"

namespace engine::testing {

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 120, kHeight = 200;

    RenderFixture() = default;
    // A fixture that draws at another size.
    RenderFixture(int width, int height) : width_(width), height_(height) {}

    // Order matters: Init needs the GL context already open, and the renderer joins the world only
    // once Init has succeeded. Time is static state shared by the tests of a process, hence the
    // reset. Fog is off so that distance does not shift the colours being checked.
    void SetUp() override {
        Time::Reset();
        ASSERT_TRUE(context.Open({width_, height_})) << "no EGL surfaceless context";
        ASSERT_TRUE(renderer.Init());
        world.AddModule(&renderer);
        renderer.settings.fog = false;
    }

    Camera* AddCamera(Vector3 position, Vector3 lookAt, float depth = 0) {
        GameObject* o = world.CreateObject("Camera");
        o->transform()->localPosition = position;
        o->transform()->LookAt(lookAt);
        auto* c = o->AddComponent<Camera>();
        c->depth = depth;
        c->fieldOfView = 50;
        return c;
    }

    Light* AddSun(Vector3 euler = {50, 30, 0}) {
        GameObject* o = world.CreateObject("Sun");
        o->transform()->SetLocalEulerAngles(euler);
        return o->AddComponent<Light>();
    }

    MeshRenderer* AddMesh(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                          Vector3 position, Vector3 scale = Vector3::one()) {
        GameObject* o = world.CreateObject(name);
        o->transform()->localPosition = position;
        o->transform()->localScale = scale;
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = std::move(mesh);
        r->SetSharedMaterial(std::move(material));
        return r;
    }

    // Each call moves the world on by 1/60 s before reading back, so two calls give two different
    // moments. In the result y counts up from the bottom: kHeight - 3 is near the top edge.
    PixelImage Frame() {
        world.Frame(1.0 / 60.0);
        return ReadFramebuffer();
    }

    // Members are destroyed in reverse order, so the context, declared first, outlives the world
    // and the renderer.
    OffscreenContext context;
    World world;
    Renderer renderer;

private:
    int width_ = kWidth, height_ = kHeight;
};

// Which channel dominates, for colour checks that survive lighting.
inline bool Reddish(std::array<uint8_t, 4> c) { return c[0] > c[1] + 60 && c[0] > c[2] + 60; }
// The channels widen to int before the sum, so 250 + 40 is 290 and cannot wrap round to a small
// number.
inline bool Greenish(std::array<uint8_t, 4> c) { return c[1] > c[0] + 40 && c[1] > c[2] + 40; }
// The margin over green is only 30, which lets a light blue such as (120, 180, 230) pass: 230 >
// 180 and 230 > 210.
inline bool Blueish(std::array<uint8_t, 4> c) { return c[2] > c[0] + 60 && c[2] > c[1] + 30; }
// Runs from 0 to 765, with alpha left out.
inline int Brightness(std::array<uint8_t, 4> c) { return c[0] + c[1] + c[2]; }

}  // namespace engine::testing
