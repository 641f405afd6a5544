// A bride with a whole outfit, as the level scene dresses her: every part an
// object of its own, a body renderer with two skin slots, the fever meter
// with its wings, check marks, banner and container, the wallet and the
// diamond collector. Rivals get dresses, hair styles, skins and colours to
// draw from.
#pragma once

#include <memory>
#include <string>

#include "game/pickups/clothes_organizer.h"
#include "game/pickups/diamond_collector.h"
#include "game/pickups/fever_controller.h"
#include "game/pickups/item_collector.h"
#include "game/pickups/pickable_object.h"
#include "game/services/config_debug.h"
#include "platform/render/material.h"
#include "platform/render/scene_renderer.h"
#include "tests/game/runners/runner_fixture.h"

namespace game::testing {

// The constructor makes the UI, the wallet and the diamond collector inside one build, before a
// bride exists. A test then calls DressedPlayer or DressedRival; both go through Dress, so the
// shared parts start out alike and only the fields added afterwards differ.
struct OutfitTest : RunnerTest {
    OutfitTest() {
        world.BeginBuild();
        ui = MakeUIController();
        wallet = world.CreateObject("ItemCollector")->AddComponent<ItemCollector>();
        world.CreateObject("DiamondCollector")->AddComponent<DiamondCollector>();
        world.EndBuild();
    }

    // Makes the part a child of `parent` with its own active flag set from the start, the flag
    // that Shown reads back.
    GameObject* Part(const std::string& name, GameObject* parent, bool shown) {
        GameObject* o = world.CreateObject(name, parent->transform());
        o->SetActive(shown);
        return o;
    }

    std::shared_ptr<Material> skin = Material::Create(Color::white(), "Skin");
    // Kept as a member so that a test can compare the body's material with it by pointer.
    std::shared_ptr<Material> clipped = Material::Create(Color::white(), "Clipped");

    // The parts both kinds of bride have, on `runner`.
    ClothesOrganizer* Dress(Controller* runner) {
        GameObject* o = runner->gameObject();
        // Both callers run this between BeginBuild and EndBuild, so the references assigned below
        // are in place before the build ends.
        auto* c = o->AddComponent<ClothesOrganizer>();
        c->controller = runner;
        // Plain dress, underwear, body and face start shown and the other parts hidden, so a test
        // can read a pick-up as a part turning on or off.
        c->dress = Part("PlainDress", o, true);
        c->weddingDress = Part("WeddingDress", o, false);
        c->bouqet = Part("Bouquet", o, false);
        c->shoes = Part("Heels", o, false);
        c->underWear = Part("Underwear", o, true);
        c->veilGO = Part("Veil", o, false);
        c->dressTeared = Part("TornDress", o, false);
        c->dressTearedMat = Material::Create(Color::white(), "Torn");
        // Not white, unlike the colour the material is made with; the tear test looks for exactly
        // this value in the material's _EmissionColor.
        c->dressTearedColor = Color(0.5f, 0.1f, 0.2f, 1);
        c->wearParticle = Part("Wear", o, false);
        GameObject* body = Part("Body", o, true);
        c->bodyClipped = body->AddComponent<SkinnedMeshRenderer>();
        // Slots 0 and 1 hold the same skin material and slot 2 another one. A drawn skin tone has
        // to replace both of the first two.
        c->bodyClipped->SetSharedMaterials({skin, skin, Material::Create(Color::white(), "Base")});
        body->AddComponent<Animator>(AnimatorControllers::BrideBody());
        c->clippedMat = clipped;
        auto* face = Part("Face", o, true)->AddComponent<MeshRenderer>();
        face->SetSharedMaterials({Material::Create(Color::white(), "FaceSkin")});
        c->bodyRenderers = {c->bodyClipped, face};
        return c;
    }

    // The player's bride with her outfit and her fever meter, on level `levelIndex`.
    ControllerPlayer* DressedPlayer(int levelIndex = 5) {
        // The level is static, so it stays in force after this bride until something sets it
        // again. It is set before she is made, so her parts find the right level from the start.
        LevelController::levelIndex = levelIndex;
        ControllerPlayer* p = MakePlayer();
        world.BeginBuild();
        clothes = Dress(p);
        clothes->isBot = false;
        // The organizer and the player share one trail object, so a splash shown by one is seen by
        // the other.
        clothes->shitTrail = p->shitTrail;
        clothes->trailRef = Part("TrailRef", p->gameObject(), true)->transform();
        fever = p->gameObject()->AddComponent<FeverController>();
        fever->controller = p;
        fever->angelWing = Part("Wings", p->gameObject(), false);
        fever->feverImg = Hidden("FeverBanner");
        fever->itemContainer = Hidden("FeverMeter");
        // The index is the item's place on the meter: the tear test reads check 1 as the tick of
        // the dress.
        for (int k = 0; k < 4; ++k) fever->itemChecks[k] = Hidden("Check" + std::to_string(k));
        clothes->feverController = fever;
        world.EndBuild();
        Frames(1);  // before the first frame: availability
        StartRace(p);
        return p;
    }

    // Takes a rival the caller has already made and runs no frame itself. The look is drawn in the
    // next frame, so a test runs one before it reads dressRand, hairRand, skinRand or randColor.
    ClothesOrganizer* DressedRival(Controller* rival) {
        world.BeginBuild();
        ClothesOrganizer* c = Dress(rival);
        for (int k = 0; k < 3; ++k)
            c->dressObjects.push_back(Part("RivalDress" + std::to_string(k), rival->gameObject(), false));
        for (int k = 0; k < 4; ++k)
            c->hairObjects.push_back(Part("Hair" + std::to_string(k), rival->gameObject(), false));
        for (int k = 0; k < 3; ++k) {
            c->skinMats.push_back(Material::Create(Color::white(), "Skin" + std::to_string(k)));
            c->faceMats.push_back(Material::Create(Color::white(), "Face" + std::to_string(k)));
        }
        c->dressColors = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1)};
        c->dressMat = Material::Create(Color::white(), "RivalDress");
        // The dresses and the underwear need renderers of their own because the drawn look puts
        // dressMat on them.
        c->dressObjects[0]->AddComponent<SkinnedMeshRenderer>();
        c->dressObjects[1]->AddComponent<SkinnedMeshRenderer>();
        c->dressObjects[2]->AddComponent<SkinnedMeshRenderer>();
        c->underWear->AddComponent<SkinnedMeshRenderer>();
        world.EndBuild();
        return c;
    }

    // The remote values as the A/B service would hold them.
    void Variant(int fever, int obstacle = 0, int flower = 0) {
        // The object is made on the first call only; later calls overwrite its values, so a test
        // can switch variants in a loop. Arguments left out go back to 0: Variant(0, 1) followed
        // by Variant(0) ends with obstacle 0.
        if (!ConfigDebug::Instance()) {
            auto* c = world.CreateObject("ConfigDebug")->AddComponent<ConfigDebug>();
            c->isGameStarted = true;
            c->playerConfig = std::make_shared<PlayerConfig>();
        }
        // Asks for the instance again, because on the first call it exists only since the block
        // above.
        PlayerConfig& config = *ConfigDebug::Instance()->playerConfig;
        config.fever = fever;
        config.obstacle = obstacle;
        config.flower = flower;
    }

    // A null object counts as hidden.
    bool Shown(GameObject* o) const { return o && o->activeSelf(); }

    UIController* ui = nullptr;
    ItemCollector* wallet = nullptr;
    // Clothes and fever belong to the bride DressedPlayer made last and are null before its first
    // call. A test that makes several brides reads only the newest one through them.
    ClothesOrganizer* clothes = nullptr;
    FeverController* fever = nullptr;
};

}  // namespace game::testing
