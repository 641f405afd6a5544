/*
 * Builds the shop's stage from simple shapes, gathered into two meshes that become separate parts
 * of one model. The podium is a turned profile with rims and bulbs, and its heights all derive
 * from kShopStageTop, so changing that constant moves the steps and trim together. The backdrop is
 * a half ring of flat panels on the +z side, with its own fixed size.
 */
#include "game/art/models/shop_stage.h"

#include <cmath>

#include "game/art/models/palette.h"
#include "game/art/models/person_parts.h"
#include "platform/core/mathf.h"
#include "platform/render/geometry/mesh_ops.h"
#include "platform/render/geometry/primitives.h"

namespace engine {

ModelData BuildShopStage() {
    MeshData podium, backdrop;
    // Two round steps, a pink rim between them and pearl bulbs round the top.
    const float top = kShopStageTop;
    // The profile runs from the axis along the bottom, up both steps and back to the axis. Corners
    // are listed twice so the faces meeting there can have separate normals and keep a hard edge.
    std::vector<Vector2> steps{{0, 0},
                               {1.5f, 0},
                               {1.5f, 0},
                               {1.5f, top * 0.5f},
                               {1.5f, top * 0.5f},
                               {1.2f, top * 0.5f},
                               {1.2f, top * 0.5f},
                               {1.2f, top},
                               {1.2f, top},
                               {0, top}};
    podium.Append(MakeLathe(steps, 40, Palette::BridalWhite));
    podium.Append(MakeTorus(1.2f, 0.04f, 40, 4, Palette::HotPink), {0, top, 0});
    podium.Append(MakeTorus(1.5f, 0.035f, 40, 4, Palette::Pink), {0, top * 0.5f, 0});
    // The bulbs stand on the lower step, at radius 1.38 between the rims at 1.2 and 1.5, raised by
    // their own radius of 0.05 to rest on it.
    for (int i = 0; i < 16; ++i) {
        const float a = 2 * Mathf::PI * i / 16;
        podium.Append(MakeSphere(0.05f, 6, 4, i % 2 ? Palette::Sunflower : Color::white()),
                      {std::cos(a) * 1.38f, top * 0.5f + 0.05f, std::sin(a) * 1.38f});
    }
    // The backdrop: a tall soft-pink half cylinder open to the camera.
    const int slices = 24;
    const float radius = 4.2f, height = 6.0f;
    for (int i = 0; i < slices; ++i) {
        const float a0 = Mathf::PI * i / slices, a1 = Mathf::PI * (i + 1) / slices;
        // The chord of one 7.5 degree slice, about 0.55. Panels are made 2% wider than this so
        // that neighbours overlap and no gaps show at the seams.
        const float width = 2 * radius * std::sin((a1 - a0) / 2);
        const float mid = (a0 + a1) / 2;
        Color c = i % 2 ? Palette::SoftPink : Color::Bytes(255, 215, 230);
        MeshData panel = MakeRoundedBox({width * 1.02f, height, 0.05f}, 0.01f, 1, c);
        // Around the stage's back half, each panel facing the centre.
        Quaternion turn = Quaternion::Euler(0, 90 - mid * Mathf::Rad2Deg, 0);
        // The turn points a panel's +z away from the centre, so its -z face looks inwards; at mid
        // = 90 degrees it is zero. Panels reach from y = -0.2 to 5.8, which hides the lower edge
        // below the floor level.
        backdrop.Append(panel, {std::cos(mid) * radius, height / 2 - 0.2f, std::sin(mid) * radius}, turn);
    }
    ModelData m;
    m.name = "ShopStage";
    m.parts.push_back(FreePart("Podium", std::move(podium), {Color::white()}));
    m.parts.push_back(FreePart("Backdrop", std::move(backdrop), {Color::white()}));
    return m;
}

}  // namespace engine
