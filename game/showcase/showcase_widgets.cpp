/*
 * Builds the showcase's screen as two canvases, one left empty for the caller's labels and one
 * holding a panel of sample widgets. Small helpers create an element with a picture, text or
 * button on it, and the panel code lays these out in fixed rows, with y growing upwards from the
 * panel's lower left corner. Moving samples get an animator or one of the showcase drivers, which
 * then run by themselves once the scene updates.
 */
#include "game/showcase/showcase_widgets.h"

#include <string>

#include "game/art/anim/animator_controllers.h"
#include "game/art/ui/ui_art.h"
#include "game/common/animator_parameters.h"
#include "game/showcase/showcase_motion.h"
#include "platform/anim/animator.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace Art = engine::UIArt;

// Creates in the current world, whatever world the caller holds, so the world being built has to
// be the current one.
GameObject* Element(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* o = engine::World::Current().CreateObject(name, parent->transform());
    o->AddComponent<engine::RectTransform>()->AnchorAt(anchor, position, size);
    return o;
}

engine::UIImage* Picture(const std::string& name, GameObject* parent, Vector2 at, Vector2 size,
                         engine::SpritePtr sprite, Color color = Color::white()) {
    // Callers give the centre, while the element is placed by its lower left corner: an 82 by 82
    // icon centred on (66, 556) goes to (25, 515).
    GameObject* o = Element(name, parent, {0, 0}, at - size * 0.5f, size);
    auto* img = o->AddComponent<engine::UIImage>();
    img->sprite = std::move(sprite);
    img->color = color;
    // Keeps icons and flags undistorted within their box. Bars that must fill the box exactly turn
    // this off again.
    img->preserveAspect = true;
    return img;
}

engine::Text* Label(const std::string& name, GameObject* parent, Vector2 at, Vector2 size, const std::string& text,
                    float fontSize, Color color) {
    GameObject* o = Element(name, parent, {0, 0}, at - size * 0.5f, size);
    auto* t = o->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    return t;
}

GameObject* MakeButton(GameObject* parent, Vector2 at, const std::string& text, bool pink) {
    const Vector2 size{270, 104};
    GameObject* o = Element(text + " Button", parent, {0, 0}, at - size * 0.5f, size);
    auto* img = o->AddComponent<engine::UIImage>();
    img->sprite = pink ? Art::PinkButton() : Art::WhiteButton();
    img->type = engine::UIImage::Type::Sliced;
    o->AddComponent<engine::Button>();
    auto* t = Label(text + " Text", o, size * 0.5f + Vector2{0, 6}, size, text, 46, pink ? Color::white() : Art::kPink);
    // The label covers the whole button, so it must not catch the pointer in place of the button
    // beneath it.
    t->raycastTarget = false;
    return o;
}

// The standings panel: four rows, the "Highlight" bar slid to the player's place.
void BuildStandings(GameObject* panel) {
    // Shared by the row layout and the controller's motion, so that the bar travels exactly one
    // row per place.
    const float rowSpacing = 38;
    GameObject* standings = Element("Standings", panel, {0, 0}, {36, 230}, {330, 186});
    auto* back = standings->AddComponent<engine::UIImage>();
    back->sprite = Art::RoundedPanel();
    back->type = engine::UIImage::Type::Sliced;
    back->color = Art::kLightPink;
    // Hung 16 below the top and 38 high, the bar has its middle at 16 + 19 = 35 below the top,
    // which is also the first row's middle.
    GameObject* highlight = Element("Highlight", standings, {0.5f, 1}, {0, -16}, {306, 38});
    auto* bar = highlight->AddComponent<engine::UIImage>();
    bar->sprite = Art::Bar();
    bar->type = engine::UIImage::Type::Sliced;
    bar->color = Art::kPink;
    const char* names[] = {"1  Player", "2  Ayşe", "3  Zeynep", "4  Elif"};
    for (int i = 0; i < 4; ++i) {
        // Row middles come out at 151, 113, 75 and 37 above the panel's lower edge.
        engine::Text* t =
            Label("Row", standings, {165, 186 - 35 - rowSpacing * i}, {290, 38}, names[i], 28, Art::kPlum);
        t->alignment = engine::TextAnchor::MiddleLeft;
    }
    // Sits on the parent because an animator looks for its bones by name among the objects below
    // its own.
    auto* anim = standings->AddComponent<engine::Animator>(engine::AnimatorControllers::Standings(rowSpacing));
    // No label is given to the cycler, so the step names are not shown here. A full round takes 4
    // x 1.6 = 6.4 seconds.
    auto* cycler = standings->AddComponent<AnimationCycler>();
    cycler->animator = anim;
    cycler->stepSeconds = 1.6f;
    for (int place = 1; place <= 4; ++place)
        cycler->steps.push_back({"standing " + std::to_string(place),
                                 [place](engine::Animator& a) { a.SetInteger(anim_params::kStanding, place); },
                                 {}});
}

void BuildPanel(GameObject* panel) {
    // Row 1: the item icons, the check mark, the crown and the badges.
    const engine::SpritePtr icons[] = {Art::Veil(),          Art::Dress(),         Art::Bouquet(),
                                       Art::Heels(),         Art::Diamond(),       Art::CheckMark(),
                                       Art::Crown(),         Art::BadgeSelected(), Art::BadgeBought(),
                                       Art::BadgeRewarded(), Art::BadgeLocked()};
    // Middles run from 66 to 986, which leaves a margin of 25 on both sides of the 1052 wide
    // panel. The count must match the array above.
    for (int i = 0; i < 11; ++i) Picture("Icon", panel, {66.0f + 92 * i, 556}, {82, 82}, icons[i]);
    // Row 2: every flag design.
    for (int i = 0; i < Art::FlagDesignCount(); ++i)
        Picture("Flag", panel, {88.0f + 124 * i, 462}, {100, 66}, Art::Flag(i));
    // Row 3: the standings, a radial fill, the speed meter and a check mark that pops in.
    BuildStandings(panel);
    Picture("Radial Back", panel, {450, 325}, {112, 112}, Art::Circle(), Art::kLightPink);
    // Same place and size as the light circle, which shows wherever the fill has not reached.
    engine::UIImage* radial = Picture("Radial Fill", panel, {450, 325}, {112, 112}, Art::Circle(), Art::kPink);
    radial->type = engine::UIImage::Type::Filled;
    radial->fillMethod = engine::UIImage::FillMethod::Radial360;
    radial->fillOrigin = 1;  // from the top
    auto* sweep = radial->gameObject()->AddComponent<FillSweep>();
    sweep->image = radial;
    sweep->period = 4;
    // Starts the sweep at 0.2 of its period, so the circle is 0.4 full at first and does not move
    // in step with the bar below.
    sweep->phase = 0.2f;
    engine::UIImage* check = Picture("PopIn Check", panel, {960, 325}, {100, 100}, Art::CheckMark());
    auto* popIn = check->gameObject()->AddComponent<engine::Animator>(engine::AnimatorControllers::PopIn());
    // With no trigger set, the pulse only restarts the machine every 2 seconds, which plays the
    // pop-in again from its default state.
    auto* again = check->gameObject()->AddComponent<TriggerPulse>();
    again->animator = popIn;
    again->period = 2;
    again->restart = true;

    GameObject* dial = Element("SpeedMeter", panel, {0, 0}, {545, 250}, {300, 169});
    dial->AddComponent<engine::UIImage>()->sprite = Art::SpeedMeterDial();
    // Anchored to the middle of the dial's lower edge.
    GameObject* needle = Element("Needle", dial, {0.5f, 0}, {0, 0}, {26, 138});
    needle->AddComponent<engine::UIImage>()->sprite = Art::SpeedMeterNeedle();
    // The name passed here must stay equal to the needle object's name. If the two differ, the
    // lookup finds no bone and the needle stands still.
    dial->AddComponent<engine::Animator>(engine::AnimatorControllers::SpeedMeterNeedle("Needle"));

    // Row 4: a horizontal fill, a popping number and the Turkish letters.
    engine::UIImage* barBack = Picture("Bar Back", panel, {230, 186}, {380, 50}, Art::Bar(), Art::kLightPink);
    barBack->type = engine::UIImage::Type::Sliced;
    // The background and the fill both stretch to the full 380 by 50 box, so their edges line up.
    barBack->preserveAspect = false;
    engine::UIImage* bar = Picture("Bar Fill", panel, {230, 186}, {380, 50}, Art::Bar(), Art::kGreen);
    bar->preserveAspect = false;
    bar->type = engine::UIImage::Type::Filled;
    bar->fillMethod = engine::UIImage::FillMethod::Horizontal;
    auto* barSweep = bar->gameObject()->AddComponent<FillSweep>();
    barSweep->image = bar;
    // Empty at 0 s, full at 1.5 s and empty again at 3 s.
    barSweep->period = 3;
    engine::Text* level = Label("Level Text", panel, {740, 186}, {560, 76}, "Level count küçük", 48, Color::white());
    level->outlineWidth = 4;
    level->outlineColor = Art::kPlum;
    level->shadowOffset = {0, -5};
    (void)level;

    // Row 5: buttons (the pink one bounces as a changed number does) and the name field.
    GameObject* claim = MakeButton(panel, {160, 82}, "Claim", true);
    // The animator is on the button object itself, so a motion of that object carries the text
    // along as its child.
    auto* pop = claim->AddComponent<engine::Animator>(engine::AnimatorControllers::NumberPop());
    auto* popPulse = claim->AddComponent<TriggerPulse>();
    popPulse->animator = pop;
    popPulse->trigger = "Pop";
    // The first pop comes after 1.5 seconds, since the clock has to pass a whole period. Without
    // restart, the machine keeps its state between pops.
    popPulse->period = 1.5f;
    MakeButton(panel, {450, 82}, "İptal et", false);
    GameObject* field = Element("Name Field", panel, {0, 0}, {625, 32}, {360, 100});
    auto* fieldBack = field->AddComponent<engine::UIImage>();
    fieldBack->sprite = Art::WhiteButton();
    fieldBack->type = engine::UIImage::Type::Sliced;
    // Left empty because the input field supplies the text. The box leaves 20 free at either side
    // of the 360 wide field.
    engine::Text* fieldText = Label("Name Text", field, {180, 54}, {320, 86}, "", 42, Art::kPlum);
    fieldText->alignment = engine::TextAnchor::MiddleLeft;
    auto* input = field->AddComponent<engine::InputField>();
    // The text component and the limit are in place before the first text is set; "Player" takes 6
    // of the 12 characters.
    input->textComponent = fieldText;
    input->characterLimit = 12;
    input->SetText("Player");
    input->ActivateInputField();
}

}  // namespace

// The world passed in must also be the current one, because the canvases are created in it and
// everything below the panel's canvas through World::Current().
GameObject* BuildShowcaseWidgets(engine::World& world) {
    GameObject* labels = world.CreateObject("Labels");
    labels->AddComponent<engine::Canvas>()->sortingOrder = 0;
    labels->AddComponent<engine::CanvasScaler>();

    GameObject* ui = world.CreateObject("Showcase UI");
    ui->AddComponent<engine::Canvas>()->sortingOrder = 1;
    ui->AddComponent<engine::CanvasScaler>();
    // Centred on the lower edge of the screen, 12 above it. The rows inside are laid out for
    // exactly this size.
    GameObject* panel = Element("Panel", ui, {0.5f, 0}, {0, 12}, {1052, 616});
    auto* back = panel->AddComponent<engine::UIImage>();
    back->sprite = Art::RoundedPanel();
    back->type = engine::UIImage::Type::Sliced;
    BuildPanel(panel);
    return labels;
}

}  // namespace game
