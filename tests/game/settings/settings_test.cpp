// The settings panel: the switches' stored state, sound through the global
// listener volume, vibration through the level's haptics component, the
// privacy button and the link buttons.
#include "game/common/ui_controller.h"
#include "game/scenes/level_scene.h"
#include "game/settings/settings_controller.h"
#include "platform/audio/audio_listener.h"
#include "platform/sdk/consent.h"
#include "platform/sdk/haptics.h"
#include "platform/sdk/web_links.h"
#include "tests/game/level_fixture.h"

using namespace game;
using namespace game::testing;
using engine::GameObject;

namespace {

// Puts a small settings panel together by hand and checks that the stored integers, the on and off
// objects, the listener volume and the haptics component agree after set-up, after a toggle and
// after the panel is opened. A test normally calls Make, which builds the panel and runs one
// frame, then calls the controller and reads the outcome through the small helpers. Values stored
// before Make stand for an earlier session. The last test loads a whole level scene instead, to
// check the real wiring. Volume and launcher are static, so the fixture puts them back for the
// next test.
struct SettingsTest : GameTest {
    UIController* ui = nullptr;
    SettingsController* settings = nullptr;
    GameObject* panel = nullptr;
    GameObject* privacy = nullptr;

    // The volume is static and may carry over from whatever ran before in the process. From a
    // known 1, a later reading of 0 can only come from the test itself.
    SettingsTest() { engine::AudioListener::SetVolume(1); }
    ~SettingsTest() override {
        engine::AudioListener::SetVolume(1);
        // The launcher set by the link test captures a local vector by reference, so it must not
        // outlive that test.
        engine::WebLinks::SetLauncher({});
        engine::Haptics::Reset();
    }

    // The key also names the two switch objects: "Sound" gives "SoundOn" and "SoundOff". Neither
    // is hidden here, so it is the controller that has to leave just one of them showing.
    // `isEnabled` is the default, which counts only while the key is not stored yet.
    SettingsObject Entry(const std::string& key, int id, int isEnabled) {
        SettingsObject e;
        e.switchOn = world.CreateObject(key + "On");
        e.switchOff = world.CreateObject(key + "Off");
        e.prefsName = key;
        e.id = id;
        e.isEnabled = isEnabled;
        return e;
    }
    // The panel as a level scene holds it; `extra` entries follow vibration and sound.
    void Make(int vibrationDefault = 1, int soundDefault = 1, std::vector<SettingsObject> extra = {}) {
        // The controller's references are assigned after AddComponent has returned, so the panel
        // is assembled between BeginBuild and EndBuild, and a frame runs before any test looks at
        // it.
        world.BeginBuild();
        GameObject* u = world.CreateObject("UIController");
        ui = u->AddComponent<UIController>();
        ui->haptic = u->AddComponent<engine::Haptics>();
        settings = world.CreateObject("SettingsController")->AddComponent<SettingsController>();
        settings->uiController = ui;
        // Position and id match here, 0 for vibration and 1 for sound; On and Off take the
        // position, ChangeSettings the id.
        settings->settings = {Entry("Vibration", 0, vibrationDefault), Entry("Sound", 1, soundDefault)};
        for (auto& e : extra) settings->settings.push_back(e);
        panel = world.CreateObject("SettingsPanel");
        // Hidden from the start, as is the privacy button below, so that finding either one active
        // later proves OpenSettings showed it.
        panel->SetActive(false);
        privacy = world.CreateObject("PrivacyButton");
        privacy->SetActive(false);
        settings->settingsPanel = panel;
        settings->privacyBTN = privacy;
        world.EndBuild();
        Frames(1);
    }
    // The fallback of -1 keeps a key that was never stored apart from a stored 0 or 1.
    int Stored(const std::string& key) { return engine::StoredSettings::Shared().GetInt(key, -1); }
    bool On(int index) { return settings->settings[index].switchOn->activeSelf(); }
    bool Off(int index) { return settings->settings[index].switchOff->activeSelf(); }
    long Count(const std::string& line) {
        auto lines = LogLines();
        return std::count(lines.begin(), lines.end(), line);
    }
};

TEST_F(SettingsTest, AFreshInstallStoresTheDefaultsAndTurnsBothOn) {
    Make();
    EXPECT_EQ(Stored("Vibration"), 1);
    EXPECT_EQ(Stored("Sound"), 1);
    EXPECT_TRUE(On(0));
    EXPECT_FALSE(Off(0));
    EXPECT_TRUE(On(1));
    EXPECT_FALSE(Off(1));
    EXPECT_TRUE(ui->haptic->enabled());
    // The fixture already set 1, so this shows that set-up does not mute the sound, not that it
    // raised the volume.
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
}

// An entry whose id controls nothing known says so each time it is applied,
// which shows how often the set-up applies an entry.
TEST_F(SettingsTest, AnEntryJustStoredIsAppliedTwiceAndAStoredOneOnce) {
    SettingsObject odd = Entry("Odd", 2, 1);
    Make(1, 1, {odd});
    EXPECT_EQ(Count("id yok"), 2);
    EXPECT_EQ(Stored("Odd"), 1);
    Make(1, 1, {odd});  // the next level scene: the key exists now
    // The log is not cleared between the two panels, so this is the 2 lines from before plus 1
    // from the new controller. Storing the default again would have made it 4.
    EXPECT_EQ(Count("id yok"), 3);
}

TEST_F(SettingsTest, DefaultsOffAreStoredAndApplied) {
    Make(0, 0);
    EXPECT_EQ(Stored("Vibration"), 0);
    EXPECT_EQ(Stored("Sound"), 0);
    EXPECT_TRUE(Off(0));
    EXPECT_TRUE(Off(1));
    EXPECT_FALSE(ui->haptic->enabled());
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0);
}

TEST_F(SettingsTest, TheSoundSwitchTogglesTheStoredValueAndTheListenerVolume) {
    Make();
    settings->ChangeSettings(SettingsController::kSound);
    EXPECT_EQ(Stored("Sound"), 0);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0);
    EXPECT_TRUE(Off(1));
    EXPECT_FALSE(On(1));
    // The same call a second time must undo the first, 1 to 0 and back to 1, which tells a toggle
    // from a plain mute.
    settings->ChangeSettings(SettingsController::kSound);
    EXPECT_EQ(Stored("Sound"), 1);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
    EXPECT_TRUE(On(1));
    EXPECT_TRUE(ui->haptic->enabled()) << "sound leaves vibration alone";
}

TEST_F(SettingsTest, WithVibrationOffNothingVibrates) {
    Make();
    EXPECT_TRUE(ui->haptic->PlaySuccess());
    settings->ChangeSettings(SettingsController::kVibration);
    EXPECT_EQ(Stored("Vibration"), 0);
    EXPECT_FALSE(ui->haptic->enabled());
    EXPECT_FALSE(ui->haptic->PlaySuccess());
    // The one play counted is from before the switch was turned off; the refused one adds nothing.
    EXPECT_EQ(ui->haptic->playCount(), 1);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1) << "vibration leaves sound alone";
}

TEST_F(SettingsTest, TheSwitchesStateCarriesIntoTheNextScene) {
    // Both keys are written before Make, and with 0 where the defaults are 1, so set-up that
    // overwrote them would be noticed.
    engine::StoredSettings::Shared().SetInt("Sound", 0);
    engine::StoredSettings::Shared().SetInt("Vibration", 0);
    Make();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0);
    EXPECT_FALSE(ui->haptic->enabled());
    EXPECT_EQ(Stored("Sound"), 0) << "a stored value is not reset to the default";
}

TEST_F(SettingsTest, ASwitchOutsideTheEntriesOnlySaysIdYok) {
    Make();
    // 2 is the first id past the two entries, -1 lies below them and 7 well beyond.
    for (int id : {2, -1, 7}) {
        settings->ChangeSettings(id);
        EXPECT_EQ(Count("id yok"), 1) << id;
        // Emptying the log lets each id be checked for exactly one line, and leaves none behind
        // for the final check for 0.
        engine::Debug::Clear();
    }
    EXPECT_EQ(Stored("Vibration"), 1);
    EXPECT_EQ(Stored("Sound"), 1);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
    settings->DefaultSettings(3);  // controls nothing, silently
    EXPECT_EQ(Count("id yok"), 0);
}

TEST_F(SettingsTest, OpeningThePanelReappliesAndShowsPrivacyWhereConsentRulesApply) {
    Make();
    EXPECT_FALSE(privacy->activeSelf());
    engine::AudioListener::SetVolume(0.3f);  // changed behind the panel's back
    // The status changes only after set-up, so the button can appear only if OpenSettings asks for
    // it afresh.
    engine::Consent::SetStatus(engine::ConsentStatus::RulesApply);
    settings->OpenSettings();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(privacy->activeSelf());
    // The stored sound value is still 1, and applying it again replaces the 0.3.
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
    engine::Consent::SetStatus(engine::ConsentStatus::RulesDoNotApply);
    settings->CloseSettings();
    settings->OpenSettings();
    EXPECT_TRUE(privacy->activeSelf()) << "the button is never hidden again";
    settings->CloseSettings();
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(SettingsTest, ThePrivacyButtonOpensTheConsentPrivacyScreen) {
    Make();
    settings->PrivacyLink();
    EXPECT_EQ(engine::Consent::showCount(), 1);
    EXPECT_EQ(engine::Consent::promptCount(), 1);
}

TEST_F(SettingsTest, LinksOpenOnlyWebAddressesAndNeverThroughAShell) {
    Make();
    std::vector<std::vector<std::string>> launched;
    engine::WebLinks::SetLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    settings->OpenLink("https://example.com/terms");
    settings->OpenLink("file:///etc/passwd");
    settings->OpenLink("https://example.com/a; rm -rf ~");
    // Of three addresses only the first is launched: the second is not a web address, and the
    // third starts like one but holds spaces and a semicolon. This is an ASSERT because the next
    // line reads element 0.
    ASSERT_EQ(launched.size(), 1u);
    // The address travels as one argument of its own, not as part of a command line.
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://example.com/terms"}));
}

TEST_F(SettingsTest, TheLevelScreenHasThePanelWiredToItsSwitches) {
    // The scene is filled by the callback registered below, so it must not be read until the load
    // and the two frames are done.
    LevelScene scene;
    LevelFile file = TestLevel(R"("links":[{"label":"Terms","url":"https://example.com/terms"}],)");
    world.scenes().Register(0, "Main", [] {});
    world.scenes().Register(1, "Level1", [&] { scene = BuildLevelScene(file); });
    world.scenes().LoadScene(1);
    Frames(2);
    EXPECT_EQ(Stored("Vibration"), 1);
    EXPECT_EQ(Stored("Sound"), 1);
    SettingsController* s = scene.wallet.settings;
    ASSERT_EQ(s->settings.size(), 2u);
    EXPECT_EQ(s->settings[0].id, 0);
    EXPECT_EQ(s->settings[1].id, 1);
    // Both must point at the same component, or the switch would silence one while the level
    // played another.
    EXPECT_EQ(s->uiController->haptic, scene.screen.uiController->haptic);
    // The panel is hidden, so look among hidden objects too.
    auto named = [&](const std::string& name) {
        // Counting instead of finding also exposes a button built twice. Destroyed objects may
        // still be in the list and are left out.
        return std::count_if(world.objects().begin(), world.objects().end(),
                             [&](const auto& o) { return o->name == name && !o->destroyed(); });
    };
    // The level file has one link and the buttons are numbered from 1, so LinkButton2 must not
    // exist.
    EXPECT_EQ(named("LinkButton1"), 1);
    EXPECT_EQ(named("LinkButton2"), 0);
    EXPECT_EQ(named("PrivacyButton"), 1);
}

}  // namespace
