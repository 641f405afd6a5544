#include "game/scenes/level_screen.h"

#include "game/art/ui/ui_art.h"
#include "game/common/ui_controller.h"
#include "game/flow/level_controller.h"
#include "game/flow/touch_down.h"
#include "game/scenes/countdown_label.h"
#include "game/scenes/ui_kit.h"
#include "game/settings/player_name.h"
#include "platform/scene/world.h"
#include "platform/sdk/haptics.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace game {

namespace n = screen_names;
using engine::GameObject;
using engine::Vector2;

const std::vector<std::string>& LevelScreenNames() {
    static const std::vector<std::string> names = {
        n::kLevelController, n::kLevel,         n::kUIController, n::kCanvas,
        n::kStartArea,       n::kPlayButton,    n::kPlayButton2,  n::kShopButton,
        n::kCountdown,       n::kInstruction,   n::kOkButton,     n::kResultBackground,
        n::kLevelCompleted,  n::kClaimx3Button, n::kNextButton,   n::kLevelFail,
        n::kRetryButton,     n::kProgression,   n::kLevelNumber,  n::kLevelCountText,
        n::kNameField,       n::kTapPrompt,     n::kLoseText,     "InstructionText1",
        "InstructionText2",  "InstructionText3"};
    return names;
}

const std::vector<std::string>& InstructionTexts() {
    static const std::vector<std::string> texts = {"Drag left and right to steer your bride!",
                                                   "Jump the gaps: don't fall in the water!",
                                                   "Grab the veil, the dress, the bouquet and the heels!"};
    return texts;
}

namespace {

constexpr Vector2 kTop{0.5f, 1}, kCentre{0.5f, 0.5f}, kBottom{0.5f, 0};

using ui::Hidden;

}  // namespace

LevelScreen BuildLevelScreen(bool isBonusLevel, bool isSwipeControl) {
    engine::World& world = engine::World::Current();
    LevelScreen s;

    auto* lc = world.CreateObject(n::kLevelController)->AddComponent<LevelController>();
    lc->isBonusLevel = isBonusLevel;
    GameObject* uiObject = world.CreateObject(n::kUIController);
    auto* uic = uiObject->AddComponent<UIController>();
    uic->haptic = uiObject->AddComponent<engine::Haptics>();

    GameObject* canvas = ui::Canvas(n::kCanvas);
    engine::Transform* root = canvas->transform();

    // The level's identity before the race: a pink badge with the number,
    // "Level N" under it, the name field below. The start tap hides them
    // (they are the start area's `progress`), so the race and the result
    // panels have the top of the screen to themselves.
    GameObject* info = ui::FullScreen(root, n::kLevelInfo);
    GameObject* badge = ui::Element(info->transform(), "LevelBadge", kTop, {0, -60}, {170, 170});
    auto* badgeImage = badge->AddComponent<engine::UIImage>();
    badgeImage->sprite = engine::UIArt::Circle();
    badgeImage->color = engine::UIArt::kPink;
    lc->currentLevelTxt = ui::Label(badge->transform(), n::kLevelNumber, "1", 86, kCentre, {0, 0}, {170, 170});
    lc->levelCountTxt = ui::Label(info->transform(), n::kLevelCountText, "Level 1", 60, kTop, {0, -245}, {700, 80});

    GameObject* nameObject = ui::Element(info->transform(), n::kNameField, kTop, {0, -345}, {520, 100});
    ui::Panel(nameObject);
    auto* field = nameObject->AddComponent<engine::InputField>();
    field->textComponent = ui::Label(nameObject->transform(), "NameText", "", 52, kCentre, {0, 0}, {500, 100});
    field->textComponent->color = engine::UIArt::kPink;
    field->textComponent->outlineWidth = 0;
    field->characterLimit = player_name::kTypingLimit;
    field->textComponent->wrap = false;
    engine::Text* placeholder =
        ui::Label(nameObject->transform(), "NamePlaceholder", "Your name", 48, kCentre, {0, 0}, {500, 100});
    placeholder->color = engine::UIArt::kLightPink;
    placeholder->outlineWidth = 0;
    field->placeholder = placeholder->gameObject();
    lc->playerNameInput = field;
    // Enter, or a tap anywhere else, confirms the name.
    field->onEndEdit.AddListener([lc](const std::string&) { lc->ChangePlayerName(); });
    // The default name is a stand-in, not a name to edit: a tap clears it for
    // typing, and a blank confirm writes it back.
    field->onSelect.AddListener([field] {
        if (field->text() == player_name::kDefault) field->SetText("");
    });

    GameObject* progression = Hidden(ui::FullScreen(root, n::kProgression));
    lc->progressionPanel = progression;
    uic->progressionPanel = progression;

    // The start area takes a tap anywhere in the lower part of the screen,
    // below the name field even on a squat (3:4) screen.
    GameObject* startObject = ui::Element(root, n::kStartArea, kBottom, {0, 0}, {1080, 980});
    auto* touch = startObject->AddComponent<TouchDown>();
    auto* catcher = startObject->AddComponent<engine::UIImage>();
    catcher->color = engine::Color::clear();
    startObject->AddComponent<engine::Button>()->onClick.AddListener([touch] { touch->StartGame(); });
    touch->isSwipeControl = isSwipeControl;
    touch->progression = progression;
    touch->progress = info;
    // The prompt and the two start buttons go away together at the tap.
    GameObject* prompt = ui::FullScreen(startObject->transform(), n::kTapPrompt);
    touch->thisChild = prompt;
    ui::Label(prompt->transform(), "TapPromptText", "TAP TO START", 84, kBottom, {0, 560}, {1000, 130});
    touch->playBtns[0] =
        Hidden(ui::BigButton(prompt->transform(), n::kPlayButton, "PLAY", true, kBottom, {0, 300}, {640, 200}, [touch] {
                   touch->StartGame();
               })->gameObject());
    touch->playBtns[1] =
        ui::BigButton(prompt->transform(), n::kPlayButton2, "START", true, kBottom, {0, 300}, {640, 200}, [touch] {
            touch->StartGame();
        })->gameObject();

    // Beside the start button, low enough to clear the level bar on a squat screen.
    touch->shopButton =
        ui::BigButton(root, n::kShopButton, "SHOP", false, {0, 0}, {30, 320}, {180, 150}, {})->gameObject();

    GameObject* countdown = Hidden(ui::Element(root, n::kCountdown, kCentre, {0, 200}, {700, 420}));
    auto* countdownLabel = countdown->AddComponent<CountdownLabel>();
    countdownLabel->label = ui::Label(countdown->transform(), "CountdownText", "3", 320, kCentre, {0, 0}, {700, 420});
    countdownLabel->seconds = touch->countdownSeconds();
    touch->countdown = countdown;

    // The result: a veil over the game, then the complete or the fail panel.
    lc->bg = Hidden(ui::FullScreen(root, n::kResultBackground));
    ui::Shade(lc->bg, 0.45f);

    GameObject* complete = Hidden(ui::Element(root, n::kLevelCompleted, kBottom, kResultPanelAt, kResultPanelSize));
    ui::Panel(complete);
    engine::Text* title =
        ui::Label(complete->transform(), "CompleteTitle", "LEVEL COMPLETE!", 88, kTop, {0, -40}, {900, 140});
    title->color = engine::UIArt::kPink;
    title->outlineColor = engine::Color::white();
    lc->claimx3_BTN = Hidden(
        ui::BigButton(complete->transform(), n::kClaimx3Button, "CLAIM x3", true, kBottom, {0, 195}, {720, 160}, {})
            ->gameObject());
    ui::BigButton(complete->transform(), n::kNextButton, "NEXT", false, kBottom, {0, 30}, {560, 150},
                  [lc] { lc->NextLevel(); });
    lc->levelCompleted = complete;

    GameObject* fail = Hidden(ui::Element(root, n::kLevelFail, kBottom, kResultPanelAt, kResultPanelSize));
    ui::Panel(fail);
    lc->loseTxt = ui::Label(fail->transform(), n::kLoseText, "LEVEL FAILED", 88, kTop, {0, -40}, {900, 140});
    lc->loseTxt->color = engine::UIArt::kPink;
    lc->loseTxt->outlineColor = engine::Color::white();
    // Retry shares the bottom row with the skip video (the wallet screen's).
    ui::BigButton(fail->transform(), n::kRetryButton, "RETRY", true, kBottom, {-235, 30}, {430, 150},
                  [lc] { lc->TryAgain(); });
    lc->levelFail = fail;

    // The instruction overlay, over everything; its OK button appears after a moment.
    GameObject* instruction = Hidden(ui::FullScreen(root, n::kInstruction));
    ui::Shade(instruction, 0.55f);
    GameObject* card = ui::Element(instruction->transform(), "InstructionPanel", kCentre, {0, 0}, {920, 720});
    ui::Panel(card);
    for (size_t k = 0; k < InstructionTexts().size(); ++k) {
        engine::Text* t = ui::Label(card->transform(), "InstructionText" + std::to_string(k + 1), InstructionTexts()[k],
                                    66, kCentre, {0, 90}, {820, 420});
        t->color = engine::UIArt::kPink;
        t->outlineColor = engine::Color::white();
        uic->instructionText.push_back(Hidden(t->gameObject()));
    }
    uic->instruction = instruction;
    uic->okButton =
        Hidden(ui::BigButton(card->transform(), n::kOkButton, "OK", true, kBottom, {0, 70}, {420, 160}, [uic] {
                   uic->CloseInstruction();
               })->gameObject());

    s.canvas = canvas;
    s.levelController = lc;
    s.touchDown = touch;
    s.uiController = uic;
    return s;
}

}  // namespace game
