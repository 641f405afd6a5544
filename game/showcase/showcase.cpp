/*
 * Builds a review stage of five stepped rows that shows characters, obstacles, pick-ups, effects
 * and set pieces together. The scene builder sets the camera and sun, takes the label canvas from
 * the widgets, then lays the decks and fills the rows through At, which turns a row number into a
 * position. Characters get an animator and a cycler that holds a list of steps; obstacles and most
 * pick-ups get a trigger pulse instead. Parts of a spawned model are found by name to be shown,
 * hidden or spun.
 */
#include "game/showcase/showcase.h"

#include <string>
#include <vector>

#include "game/art/anim/animator_controllers.h"
#include "game/art/models/bride.h"
#include "game/art/models/catalogue.h"
#include "game/art/particles/particle_presets.h"
#include "game/art/ui/ui_art.h"
#include "game/common/animator_parameters.h"
#include "game/common/tags.h"
#include "game/scenes/scene_parts.h"
#include "game/showcase/showcase_motion.h"
#include "game/showcase/showcase_widgets.h"
#include "platform/anim/animator.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/spawn_model.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/world_label.h"

namespace game {

namespace {

using engine::Animator;
using engine::GameObject;
using engine::Vector3;

// The stage's rows, front to back: depth and deck height.
constexpr float kRowZ[] = {0, 3.2f, 6.4f, 9.6f, 13.4f};
// Indexed by the same row number as kRowZ; a row needs an entry in both.
constexpr float kRowY[] = {0, 0.9f, 1.8f, 2.7f, 4.4f};

// People turn a little from the camera, so swings forward and back read.
constexpr float kPeopleYaw = 145;

// `dz` shifts a thing in depth while keeping its row's deck height: At(4, -1.6, -0.3) gives {-1.6,
// 4.4, 13.1}.
Vector3 At(int row, float x, float dz = 0) { return {x, kRowY[row], kRowZ[row] + dz}; }

// Searches depth first, checking a child before its descendants, and returns the first match. The
// root's own name is not compared; no match gives nullptr, which the callers test.
engine::GameObject* FindPart(GameObject* root, const std::string& name) {
    for (engine::Transform* child : root->transform()->children()) {
        if (child->gameObject()->name == name) return child->gameObject();
        if (GameObject* found = FindPart(child->gameObject(), name)) return found;
    }
    return nullptr;
}

GameObject* Spawn(const engine::ModelData& model, Vector3 at, float yaw = 180, float scale = 1) {
    GameObject* root = engine::SpawnModel(model);
    root->transform()->localPosition = at;
    root->transform()->localRotation = engine::Quaternion::Euler(0, yaw, 0);
    root->transform()->localScale = {scale, scale, scale};
    return root;
}

// Gives nullptr for a name BuildModel does not know. Callers that go on to use the result rely on
// the name being a known one.
GameObject* SpawnNamed(const std::string& name, Vector3 at, float yaw = 180, float scale = 1) {
    auto model = engine::BuildModel(name);
    return model ? Spawn(*model, at, yaw, scale) : nullptr;
}

// The scene's world-space labels live on one canvas under the widget panel.
struct Labels {
    GameObject* canvas;
    // The label is not a child of the target but follows its transform, so `target` must exist.
    // The Text is returned for callers that hand it on, as the cyclers' labels are.
    engine::Text* Add(GameObject* target, Vector3 offset, const std::string& text, float size = 30,
                      engine::Color color = engine::Color::white()) {
        engine::World& world = engine::World::Current();
        GameObject* o = world.CreateObject("Label " + text, canvas->transform());
        o->AddComponent<engine::RectTransform>()->sizeDelta = {260, size * 1.4f};
        auto* follow = o->AddComponent<engine::WorldLabel>();
        follow->target = target->transform();
        follow->offset = offset;
        auto* t = o->AddComponent<engine::Text>();
        t->text = text;
        t->fontSize = size;
        t->color = color;
        t->wrap = false;
        t->outlineWidth = 3;
        return t;
    }
};

// The bride's race states in review order; each step restarts her machine.
std::vector<AnimationCycler::Step> BrideSteps() {
    using S = AnimationCycler::Step;
    // The returned function copies both lists, because it runs after `flags` has returned. The
    // strings themselves are not copied, so the names must be constants or literals that outlive
    // the scene.
    auto flags = [](std::vector<const char*> on, std::vector<const char*> triggers = {}) {
        return [on, triggers](Animator& a) {
            for (const char* f : on) a.SetBool(f, true);
            for (const char* t : triggers) a.SetTrigger(t);
        };
    };
    // The order is relied on: `firstStep` in the brides' looks counts from 0 in this list, so 4
    // begins at Fly, 9 at Cry and 10 at ThrowReady. Adding a step in the middle shifts those
    // starts.
    return {
        S{"Run", flags({anim_params::kIsRunning}), {}},
        S{"Jog", flags({anim_params::kIsRunning, anim_params::kIsJogging}), {}},
        S{"Walk", flags({anim_params::kIsWalking}), {}},
        S{"Fall", flags({anim_params::kIsFalling}), {}},
        S{"Fly", flags({anim_params::kIsFlying}), {engine::BrideParts::Veil}},
        S{"Angel", flags({anim_params::kIsRunning, anim_params::kAngel}), {engine::BrideParts::AngelWings}},
        S{"Helicopter",
          flags({anim_params::kIsFlying}, {anim_params::kHelicopter}),
          {engine::BrideParts::HelicopterRotor}},
        S{"ObstacleHit", flags({anim_params::kIsRunning}, {anim_params::kObstacleHit}), {}},
        S{"Kiss", flags({}, {anim_params::kKiss}), {engine::BrideParts::Veil}},
        S{"Cry", flags({}, {anim_params::kCry}), {}},
        S{"ThrowReady", flags({}, {anim_params::kIsThrow}), {engine::BrideParts::Bouquet}},
        S{"Throw", flags({}, {anim_params::kThrow}), {engine::BrideParts::Bouquet}},
        S{"Attack", flags({anim_params::kIsRunning}, {anim_params::kAttack}), {}},
        S{"Shit", flags({anim_params::kIsRunning, anim_params::kShit}), {}},
    };
}

struct BrideLook {
    const char* tone;
    std::vector<const char*> outfit;  // parts shown besides the body and face
    int firstStep;
    const char* name;    // on her flag
    int flagDesign = 0;  // which flag picture her cloth shows
    bool flag = true;    // the second row goes without, so it stays clear of the rows behind
};

GameObject* SpawnBride(const BrideLook& look, Vector3 at, Labels& labels) {
    using namespace engine::BrideParts;
    GameObject* bride = scene_parts::SpawnBride(engine::BuildBride(look.tone), nullptr);
    bride->transform()->localPosition = at;
    bride->transform()->localRotation = engine::Quaternion::Euler(0, kPeopleYaw, 0);
    // The default parts go off first and the outfit comes on second; reversed, an outfit that
    // lists PlainDress or Hair1 would lose them again.
    for (const char* part : {PlainDress, Underwear, Hair1, NameFlag})
        if (GameObject* p = FindPart(bride, part)) p->SetActive(false);
    for (const char* part : look.outfit)
        if (GameObject* p = FindPart(bride, part)) p->SetActive(true);
    if (GameObject* flag = look.flag ? FindPart(bride, NameFlag) : nullptr) {
        flag->SetActive(true);
        // The cloth (slot 1, with uvs across it) shows one of the flag pictures.
        if (auto* r = flag->GetComponent<engine::MeshRenderer>(); r && r->materials().size() > 1)
            r->materials()[1]->texture =
                std::make_shared<engine::Image>(*engine::UIArt::Flag(look.flagDesign)->ImageAt(2.0f));
        // The name sits on the flag's cloth, which hangs right of the pole.
        labels.Add(flag, {0.18f, 0.39f, 0}, look.name, 26, engine::Color::Bytes(255, 240, 248));
    }
    // Added even while the rotor is hidden; 900 degrees is two and a half turns a second.
    if (GameObject* rotor = FindPart(bride, HelicopterRotor)) rotor->AddComponent<Spinner>()->degreesPerSecond = 900;

    auto* anim = bride->AddComponent<Animator>(engine::AnimatorControllers::Bride());
    auto* cycler = bride->AddComponent<AnimationCycler>();
    cycler->animator = anim;
    cycler->steps = BrideSteps();
    cycler->firstStep = look.firstStep;
    cycler->label = labels.Add(bride, {0, -0.05f, 0}, "", 30);
    // Parts the outfit already wears stay out of stepParts, so a bride dressed with a veil does
    // not have it managed by the steps. Wrapping one side in std::string makes the comparison one
    // of text, not of pointers.
    for (const char* part : {Veil, AngelWings, HelicopterRotor, Bouquet}) {
        bool worn = false;
        for (const char* o : look.outfit) worn = worn || std::string(o) == part;
        GameObject* p = FindPart(bride, part);
        if (p && !worn) cycler->stepParts.push_back(p);
    }
    // Pairs up to two of the body's materials with the colour they have now, while the bride is
    // still being built, so the untinted colour stays known.
    if (GameObject* body = FindPart(bride, Body))
        if (auto* r = body->GetComponent<engine::SkinnedMeshRenderer>())
            for (size_t slot = 0; slot < 2 && slot < r->materials().size(); ++slot)
                cycler->dirtTint.push_back({r->materials()[slot], r->materials()[slot]->color});
    return bride;
}

// `steps` is taken by value and moved on, so one list can serve several people, as the groom's
// does. The model name has to build, since the result is used at once.
GameObject* SpawnPerson(const char* model, Vector3 at, engine::ControllerPtr controller,
                        std::vector<AnimationCycler::Step> steps, int first, Labels& labels) {
    GameObject* person = SpawnNamed(model, at, kPeopleYaw);
    auto* anim = person->AddComponent<Animator>(std::move(controller));
    auto* cycler = person->AddComponent<AnimationCycler>();
    cycler->animator = anim;
    cycler->steps = std::move(steps);
    cycler->firstStep = first;
    cycler->label = labels.Add(person, {0, -0.05f, 0}, "", 30);
    return person;
}

void BuildPeople(Labels& labels) {
    using namespace engine::BrideParts;
    using S = AnimationCycler::Step;
    // Front row: four brides, each in another outfit and skin tone, each at
    // another point of the review cycle.
    const BrideLook front[] = {
        {"Light", {PlainDress, Underwear, Hair1}, 0, "Player", 3},
        {"Tan", {WeddingDress1, Hair2, Crown}, 4, "Ayşe", 1},
        {"Fair", {WeddingDress2, Hair3, Heels}, 5, "Zeynep", 5},
        {"Dark", {WeddingDress3, Hair4}, 9, "Elif", 4},
    };
    for (int i = 0; i < 4; ++i) SpawnBride(front[i], At(0, -2.1f + 1.4f * i), labels);
    const BrideLook second[] = {
        {"Medium", {WeddingDress4, Hair1, Heels, Veil}, 10, "Merve", 0, false},
        {"Brown", {TornDress, Hair2}, 3, "Defne", 0, false},
    };
    // These take x -2.6 and -1.3; the groom, father and catcher carry on the same 1.3 spacing at
    // 0, 1.3 and 2.6.
    for (int i = 0; i < 2; ++i) SpawnBride(second[i], At(1, -2.6f + 1.3f * i), labels);

    // `set` switches a bool on, while `fire` below pulls a trigger; both return a function that
    // keeps just the name's pointer.
    auto set = [](const char* flag) { return [flag](Animator& a) { a.SetBool(flag, true); }; };
    auto fire = [](const char* trigger) { return [trigger](Animator& a) { a.SetTrigger(trigger); }; };
    std::vector<S> groom{S{"Clapping", set(anim_params::kClapping), {}}, S{"Walk", set(anim_params::kIsWalking), {}},
                         S{"Kiss", fire(anim_params::kKiss), {}}, S{"Idle", nullptr, {}}};
    SpawnPerson("Groom", At(1, 0), engine::AnimatorControllers::Groom(), groom, 0, labels);
    // Same controller and steps as the groom, begun one step later, so the two start in different
    // states.
    SpawnPerson("Father", At(1, 1.3f), engine::AnimatorControllers::Groom(), groom, 1, labels);
    std::vector<S> catcher{S{"Catch", fire("Catch"), {}}, S{"Idle", nullptr, {}}};
    GameObject* c =
        SpawnPerson("BouquetCatcher", At(1, 2.6f), engine::AnimatorControllers::Catcher(), catcher, 0, labels);
    c->GetComponent<AnimationCycler>()->stepSeconds = 0.9f;
    if (GameObject* b = FindPart(c, "Bouquet")) b->SetActive(true);

    // The horse gallops side-on, so the legs read.
    std::vector<S> horse{S{"Run", set(anim_params::kRun), {}}, S{"Run", set(anim_params::kRun), {}},
                         S{"Idle", nullptr, {}}};
    // SpawnPerson turns everyone by kPeopleYaw, so the side-on yaw has to be set after it returns.
    // Run is listed twice to give the gallop two steps out of three.
    SpawnPerson("Horse", At(2, -2.0f), engine::AnimatorControllers::Horse(), horse, 0, labels)
        ->transform()
        ->localRotation = engine::Quaternion::Euler(0, 90, 0);
}

void BuildProps(Labels& labels) {
    // Third row: the obstacles and the bonus horse.
    GameObject* mil = SpawnNamed("MotherInLaw", At(2, 0));
    GameObject* stack = SpawnNamed("ObstacleStack", At(2, 1.5f), 200, 0.55f);
    GameObject* shredder = SpawnNamed("Shredder", At(2, 2.9f), 180, 0.8f);
    // Steps of 0.8 in a period of 2.4 put the three obstacles a third of a cycle apart: phases 0,
    // 0.8 and 1.6.
    int phase = 0;
    for (GameObject* o : {mil, stack, shredder}) {
        auto* anim = o->AddComponent<Animator>(engine::AnimatorControllers::Obstacle());
        auto* pulse = o->AddComponent<TriggerPulse>();
        pulse->animator = anim;
        pulse->trigger = "Action";
        pulse->period = 2.4f;
        pulse->phase = 0.8f * phase++;
    }
    if (GameObject* blades = FindPart(shredder, "Blades")) {
        auto* spin = blades->AddComponent<Spinner>();
        spin->axis = {1, 0, 0};
        spin->degreesPerSecond = 360;
    }
    labels.Add(mil, {0, -0.05f, 0}, "Action", 30);

    // Fourth row: every pick-up, bobbing, with the effects over them.
    const char* pickups[] = {"PickupVeil", "PickupDress", "PickupBouquet", "PickupHeels", "MudPuddle", "Diamond"};
    // The three arrays run in parallel, so entry i of each belongs together; the loop's 6 is their
    // shared length.
    const ParticlePreset effects[] = {ParticlePreset::SmokePuff, ParticlePreset::Splash,
                                      ParticlePreset::Sparkles,  ParticlePreset::FlowerBurst,
                                      ParticlePreset::Confetti,  ParticlePreset::PickupBurst};
    const char* effectNames[] = {"Smoke", "Splash", "Sparkles", "Flowers", "Confetti", "Pick-up"};
    for (int i = 0; i < 6; ++i) {
        float x = -2.9f + 1.16f * i;
        bool lying = std::string(pickups[i]) == "MudPuddle";
        GameObject* p = SpawnNamed(pickups[i], At(3, x) + Vector3{0, lying ? 0.02f : 0.4f, 0});
        if (!lying) {
            auto* anim = p->AddComponent<Animator>(engine::AnimatorControllers::Pickup());
            auto* pulse = p->AddComponent<TriggerPulse>();
            pulse->animator = anim;
            pulse->trigger = "Close";
            pulse->period = 4.0f;
            pulse->phase = 0.5f * i;
            pulse->restart = true;
        }
        GameObject* fx = engine::World::Current().CreateObject(std::string("Effect ") + effectNames[i]);
        // The effect stands 0.7 above a floating pick-up, and its label another 0.7 above that.
        fx->transform()->localPosition = At(3, x) + Vector3{0, 1.1f, 0};
        auto* ps = AddParticles(fx, effects[i]);
        ps->loop = true;
        ps->scale = 0.42f;
        ps->Play();
        labels.Add(fx, {0, 0.7f, 0}, effectNames[i], 26, engine::Color::Bytes(255, 240, 200));
    }

    // Back row: the set pieces.
    SpawnNamed("FinishArch", At(4, -1.6f, -0.3f), 180, 0.46f);
    // Shares the arch's position so that the two form one piece; move both together.
    SpawnNamed("KissAltar", At(4, -1.6f, -0.3f), 180, 0.55f);
    // Spawn takes one factor for all axes, so this uneven scale is written afterwards.
    SpawnNamed("TrackRamp", At(4, 0.6f, 0.3f), 90)->transform()->localScale = {0.3f, 0.5f, 0.3f};
    SpawnNamed("FlowerBed", At(4, 1.6f, -0.4f), 180, 0.8f);
    SpawnNamed("Box", At(4, 2.4f, -0.6f), 200, 0.8f);
    SpawnNamed("Palm", At(4, 3.2f, 0.8f), 160, 0.5f);
}

// The stage: stepped decks of the four track pieces over the water, each
// row a step higher than the one before, so the rows behind stand clear.
void BuildStage() {
    SpawnNamed("Water", {0, -0.35f, 40}, 0);
    // The scale works along the model's own axes: at yaw 90 the third factor (2.1) widens the deck
    // across the stage, at yaw 0 or 180 the first one does.
    auto deck = [](const char* model, int row, float yaw, Vector3 scale) {
        GameObject* d = SpawnNamed(model, At(row, 0, 0.2f), yaw);
        d->transform()->localScale = scale;
    };
    deck("TrackStraight", 0, 90, {0.8f, 1, 2.1f});
    deck("TrackPlatform", 1, 0, {1.05f, 1, 0.4f});
    deck("TrackStraight", 2, 90, {0.8f, 1, 2.1f});
    deck("TrackEdge", 3, 180, {2.1f, 1, 1.6f});
    deck("TrackPlatform", 4, 0, {1.05f, 1, 0.5f});
}

void BuildShowcase(engine::World& world) {
    GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = tags::kMainCamera;
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 42;
    cam->transform()->localPosition = {0, 11.0f, -14.5f};
    cam->transform()->LookAt({0, 0.4f, 3.6f});
    GameObject* sun = world.CreateObject("Sun");
    sun->AddComponent<engine::Light>();
    sun->transform()->localRotation = engine::Quaternion::Euler(50, -30, 0);

    // Comes before the people and props, since their labels are parented to this canvas. `labels`
    // itself can end with this function; the Text objects stay in the world.
    Labels labels{BuildShowcaseWidgets(world)};
    BuildStage();
    BuildPeople(labels);
    BuildProps(labels);
}

}  // namespace

// Only registers: the stage is built when the scene is loaded. The function keeps a reference to
// `world`, which must outlive the registration.
void RegisterShowcase(engine::World& world) {
    world.scenes().Register(kShowcaseScene, "Showcase", [&world] { BuildShowcase(world); });
}

}  // namespace game
