// Every model of the catalogue, drawn from four sides, is lit like its own
// colours: no side of it draws dark. The bride wears her clothes, each a
// model of its own, and puts on each piece she does not wear at first. Each is drawn at three sizes, since a
// part small on screen draws from its coarse copies (the near and the far
// detail level), and a fault there shows only from afar: the veil pick-up
// and the gown's top drew black until their two sides were kept apart in
// those copies.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "game/art/models/bride.h"
#include "game/art/models/catalogue.h"
#include "platform/core/mathf.h"
#include "platform/render/mesh.h"
#include "platform/render/spawn_model.h"
#include "tests/platform/render/render_fixture.h"

namespace engine {
namespace {

class FourSides : public testing::RenderFixture {
protected:
    static constexpr int kSize = 240;
    static constexpr float kFieldOfView = 40;

    FourSides() : RenderFixture(kSize, kSize) {}

    void SetUp() override {
        RenderFixture::SetUp();
        AddSun({50, -30, 0});  // as on a level
        camera = AddCamera({0, 0, -1}, {});
        camera->fieldOfView = kFieldOfView;
        // Black behind the model: what is not black in the unlit frame is the model.
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color::black();
    }

    // The sphere around the model's visible parts, in the world.
    static void Bounds(GameObject* root, Vector3& center, float& radius) {
        Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (SceneRenderer* r : root->GetComponentsInChildren<SceneRenderer>()) {
            if (!r->mesh) continue;
            Vector3 c = r->transform()->TransformPoint(r->mesh->boundsCenter());
            float s = r->mesh->boundsRadius();
            lo = {std::min(lo.x, c.x - s), std::min(lo.y, c.y - s), std::min(lo.z, c.z - s)};
            hi = {std::max(hi.x, c.x + s), std::max(hi.y, c.y + s), std::max(hi.z, c.z + s)};
        }
        center = (lo + hi) * 0.5f;
        radius = std::max((hi - lo).magnitude() * 0.5f, 0.01f);
    }

    // The highest hidden object between a hidden renderer and the model's
    // root: a part hides itself, a piece of clothes hides its whole model.
    static GameObject* HiddenAbove(SceneRenderer* r, GameObject* root) {
        GameObject* hidden = nullptr;
        for (Transform* t = r->transform(); t && t != root->transform(); t = t->parent())
            if (!t->gameObject()->activeSelf()) hidden = t->gameObject();
        return hidden;
    }

    static void SetShading(GameObject* root, Shading shading) {
        for (SceneRenderer* r : root->GetComponentsInChildren<SceneRenderer>())
            for (const auto& m : r->sharedMaterials()) m->shading = shading;
    }

    Camera* camera = nullptr;
};

// What share of its unlit brightness the model keeps when lit, and the share
// of its pixels that lose more than four fifths of it.
struct Lighting {
    double kept = 0, darkShare = 0;
    int pixels = 0;
};

Lighting Compare(const PixelImage& lit, const PixelImage& unlit) {
    Lighting out;
    double litSum = 0, unlitSum = 0;
    int dark = 0;
    for (int y = 0; y < unlit.height; ++y)
        for (int x = 0; x < unlit.width; ++x) {
            auto u = unlit.At(x, y), l = lit.At(x, y);
            int ub = u[0] + u[1] + u[2], lb = l[0] + l[1] + l[2];
            if (ub < 60) continue;  // the black background, or a part black of itself
            ++out.pixels;
            unlitSum += ub, litSum += lb;
            dark += lb * 5 < ub;
        }
    if (out.pixels > 0) out.kept = litSum / unlitSum, out.darkShare = double(dark) / out.pixels;
    return out;
}

TEST_F(FourSides, EveryModelIsLitLikeItsColoursFromEverySideAndDistance) {
    // Shares of the view's height the model's sphere spans: whole detail,
    // then small enough for every part's near copy, then for the far one.
    const float spans[] = {0.7f, 0.14f, 0.06f};
    const float headings[] = {0, 90, 180, 270};
    const float halfTan = std::tan(kFieldOfView * 0.5f * Mathf::Deg2Rad);
    for (const ModelEntry& entry : ModelCatalogue()) {
        ModelData model = entry.build();
        GameObject* root = SpawnModel(model);
        // Drawn at rest, each piece on its own skeleton sits on her as the
        // game's binding to her bones would put it.
        if (entry.name == "Bride")
            for (const BrideGarment& piece : BuildBrideClothes())
                SpawnModel(piece.model, root->transform())->SetActive(piece.worn);
        // The model as built, then with each part it hides at first (the
        // gowns, the veil, the crown, ...) put on in turn.
        std::vector<GameObject*> looks{nullptr};
        for (SceneRenderer* r : root->GetComponentsInChildren<SceneRenderer>(true))
            if (!r->gameObject()->activeInHierarchy()) looks.push_back(HiddenAbove(r, root));
        for (GameObject* part : looks) {
            if (part) part->SetActive(true);
            Vector3 center;
            float radius;
            Bounds(root, center, radius);
            for (float span : spans)
                for (float heading : headings) {
                    std::ostringstream where;
                    where << entry.name << (part ? " with " + part->name : std::string()) << " from " << heading
                          << "° at " << span << " of the view";
                    SCOPED_TRACE(where.str());
                    const float distance = radius / (span * halfTan);
                    Vector3 from = Quaternion::Euler(20, heading, 0) * Vector3(0, 0, -distance);
                    camera->transform()->localPosition = center + from;
                    camera->transform()->LookAt(center);
                    camera->nearClipPlane = std::max(0.01f, distance - radius * 2);
                    camera->farClipPlane = distance + radius * 2;
                    SetShading(root, Shading::Lit);
                    PixelImage lit = Frame();
                    SetShading(root, Shading::Unlit);
                    PixelImage unlit = Frame();
                    Lighting l = Compare(lit, unlit);
                    if (l.pixels < 20) continue;  // too thin to judge from this side (a flat sign edge on)
                    EXPECT_GT(l.kept, 0.4) << l.pixels << " pixels";
                    EXPECT_LT(l.darkShare, 0.15) << l.pixels << " pixels";
                }
            if (part) part->SetActive(false);
        }
        world.Destroy(root);
        world.Frame(1.0 / 60.0);
    }
}

}  // namespace
}  // namespace engine
