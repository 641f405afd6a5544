// What the run's report sees: visible texts by name (by path where names
// repeat) and the timeline of the watched panels.
#include "game/app/run_recorder.h"

#include "game/finale/throw_events.h"
#include "game/pickups/outfit_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/game/game_fixture.h"

using namespace game;
using namespace game::testing;

namespace {

// Adds a named object holding a text; a null parent puts it at the top of the world.
engine::Text* AddText(engine::World& world, const char* name, engine::GameObject* parent, const char* text) {
    engine::GameObject* o = world.CreateObject(name, parent ? parent->transform() : nullptr);
    o->AddComponent<engine::RectTransform>();
    auto* t = o->AddComponent<engine::Text>();
    t->text = text;
    return t;
}

// Title occurs once and goes by its name alone, while the two Labels need their full paths from
// GameUI to stay apart as keys.
TEST_F(GameTest, VisibleTextsGoByNameOrByPathWhereNamesRepeat) {
    engine::GameObject* ui = world.CreateObject("GameUI");
    engine::GameObject* a = world.CreateObject("PanelA", ui->transform());
    engine::GameObject* b = world.CreateObject("PanelB", ui->transform());
    AddText(world, "Title", ui, "Hello");
    AddText(world, "Label", a, "one");
    AddText(world, "Label", b, "two");
    engine::GameObject* hidden = world.CreateObject("Hidden", ui->transform());
    AddText(world, "Secret", hidden, "x");
    // Only the parent is switched off; Secret itself stays active, yet must be missing from the
    // result.
    hidden->SetActive(false);
    EXPECT_EQ(RunRecorder::VisibleTexts(world).Dump(),
              R"({"Title":"Hello","GameUI/PanelA/Label":"one","GameUI/PanelB/Label":"two"})");
}

// Three frames are recorded, with events raised between them. Events enter the timeline as they
// are invoked, whereas a panel's change is noticed at the next AfterFrame.
TEST_F(GameTest, TheTimelineNotesScenesResultsAndWatchedPanels) {
    engine::GameObject* panel = nullptr;
    // The builder fills panel through the captured reference when the scene loads, so panel is
    // null until then.
    world.scenes().Register(1, "Level1", [&] {
        panel = world.CreateObject("LevelCompleted");
        panel->SetActive(false);
        world.CreateObject("Unwatched");
    });
    // Created before the load and the events, so that it is there to note them.
    RunRecorder recorder(world);
    world.scenes().LoadScene(1);
    Frames(1);
    recorder.AfterFrame();
    // Switched on before the events below, yet "show LevelCompleted" is expected after the result,
    // because AfterFrame is what finds it.
    panel->SetActive(true);
    OutfitEvents().Invoke({"picked", "veil"});
    OutfitEvents().Invoke({"fever start", ""});
    ThrowEvents().Invoke({"tap", 7});
    RamEvents().Invoke({"Ada", "Bea"});
    // These four values come back in the report as levelIndex 3, scene 1, outcome "complete" and
    // at 0.5.
    LevelResult result{3, 1, true, 0.5};
    result.veils = 2;
    result.heels = 1;
    result.feverRan = true;
    result.throwScore = 7;
    LevelResults().Invoke(result);
    Frames(1);
    recorder.AfterFrame();
    // Hidden in the same frame as the panel, but the expected timeline has no entry for it: only
    // watched names count.
    world.Find("Unwatched")->SetActive(false);
    panel->SetActive(false);
    Frames(1);
    recorder.AfterFrame();
    std::vector<std::string> seen;
    engine::JsonValue report = recorder.Report();
    for (const engine::JsonValue& e : report.Find("timeline")->items())
        seen.push_back(e.Find("what")->stringValue() + " " + e.Find("name")->stringValue());
    EXPECT_EQ(seen,
              (std::vector<std::string>{"scene Level1", "outfit picked veil", "outfit fever start", "bouquet tap",
                                        "ram Bea", "result complete", "show LevelCompleted", "hide LevelCompleted"}));
    // The rammed runner is the entry's name, the bouquet carrier who rammed her its "by".
    EXPECT_EQ(report.Find("timeline")->items()[4].Find("by")->stringValue(), "Ada");
    EXPECT_EQ(recorder.resultCount(), 1u);
    // Counts left unset, such as dress, are reported as 0, while facts this run never supplied,
    // such as rank and reward, are null.
    EXPECT_EQ(report.Find("results")->Dump(),
              R"([{"levelIndex":3,"scene":1,"outcome":"complete","rank":null,"reward":null,"boost":null,)"
              R"("collected":{"veil":2,"dress":0,"bouquet":0,"heels":1},"fever":true,"throwScore":7,"at":0.5,)"
              R"("playerName":"","rivalNames":[],"videos":{"offered":[],"shown":[],"granted":[]},)"
              R"("unlock":null,"offer":null}])");
    // One for each of the three rounds of Frames(1) and AfterFrame above.
    EXPECT_EQ(report.Find("frames")->intValue(), 3);
}

// The race runs while the level controller says the game is running: from
// the countdown's end to the finish.
TEST_F(GameTest, TheTimelineNotesTheRaceStartAndEnd) {
    world.scenes().Register(1, "Level1", [] {});
    RunRecorder recorder(world);
    world.scenes().LoadScene(1);
    Frames(1);
    recorder.AfterFrame();
    // Set between frames, so the recorder first sees it in the second AfterFrame, which dates the
    // start to frame 2.
    LevelController::gameRunning = true;
    Frames(1);
    recorder.AfterFrame();
    // A frame with the flag unchanged: it must add no second "race start".
    Frames(1);
    recorder.AfterFrame();
    // Noticed in the fourth AfterFrame; it also leaves the static flag off for whatever runs next.
    LevelController::gameRunning = false;
    Frames(1);
    recorder.AfterFrame();
    std::vector<std::string> seen;
    engine::JsonValue report = recorder.Report();
    // Turns each time in seconds into a frame number at 60 frames a second. Adding 0.5 before the
    // cast rounds to the nearest, so a time just under 2/60 still reads 2, not 1.
    for (const engine::JsonValue& e : report.Find("timeline")->items())
        seen.push_back(e.Find("what")->stringValue() + " " + e.Find("name")->stringValue() + " " +
                       std::to_string(static_cast<int>(e.Find("t")->realValue() * 60 + 0.5)));
    EXPECT_EQ(seen, (std::vector<std::string>{"scene Level1 1", "race start 2", "race end 4"}));
}

}  // namespace
