// The long-lived services: one instance each for the whole run, the A/B
// record filled from the remote values, the relays to the social and
// attribution services, and the sound player.
#include <unistd.h>

#include <filesystem>

#include "game/scenes/services_prefab.h"
#include "platform/audio/audio_source.h"
#include "platform/sdk/analytics.h"
#include "platform/sdk/social.h"
#include "platform/storage/files.h"
#include "tests/game/game_fixture.h"

using namespace game;
using namespace game::testing;

namespace {

// Runs the services against a private data folder and a remote values file written by the test.
// Options prepares that folder's settings for an SdkServices module, and Scene builds the
// services' objects directly in the world, without a registered scene. GoogleTest makes a new
// fixture for each test, so each begins with a folder holding no remote file, and the process id
// keeps parallel runs apart. A test that adds its local module to the world must remove it again
// before returning.
struct ServicesTest : GameTest {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("altar-services-" + std::to_string(::getpid()));
    ServicesTest() { std::filesystem::create_directories(folder); }
    ~ServicesTest() override { std::filesystem::remove_all(folder); }

    // With an empty argument the path is still passed on, but no file exists there. The write is
    // checked with EXPECT because ASSERT returns without a value and cannot be used in a function
    // that returns one.
    engine::SdkOptions Options(const std::string& remote) {
        engine::SdkOptions o;
        o.dataFolder = folder.string();
        std::string path = (folder / "remote.json").string();
        if (!remote.empty()) {
            EXPECT_TRUE(engine::Files::WriteAllText(path, remote).ok());
        }
        o.remoteConfigFile = path;
        return o;
    }
    void Scene() {
        world.BeginBuild();
        BuildServices();
        world.EndBuild();
    }
};

TEST_F(ServicesTest, ARemoteValueChangesOnlyItsField) {
    engine::SdkServices sdk(Options(R"({"fever":2,"unknown":5})"));
    // The module goes in before the scene is built, so its values can be there when the services'
    // object starts.
    world.AddModule(&sdk);
    Scene();
    Frames(1);
    ASSERT_NE(ConfigDebug::Instance(), nullptr);
    // The local advertising service is ready before the first frame: the
    // record is filled as the services' object starts.
    EXPECT_EQ(ConfigDebug::Current().fever, 2);
    Seconds(1);
    EXPECT_EQ(ConfigDebug::Current().fever, 2);
    // Fields the remote file does not name keep their defaults, and its unknown key disturbs
    // nothing.
    EXPECT_EQ(ConfigDebug::Current().obstacle, 0);
    EXPECT_EQ(ConfigDebug::Current().ab_experiment_group, "");
    // The module is a local of this test, so the world must let go of it before it is destroyed.
    world.RemoveModule(&sdk);
}

TEST_F(ServicesTest, ALaterScenesCopiesDestroyThemselves) {
    world.scenes().Register(0, "A", [] { BuildServices(); });
    world.scenes().Register(1, "B", [] { BuildServices(); });
    world.scenes().LoadScene(0);
    Frames(2);
    ConfigDebug* config = ConfigDebug::Instance();
    SfxManager* sound = SfxManager::Instance();
    auto record = config->playerConfig;
    world.scenes().LoadScene(1);
    Frames(2);
    EXPECT_EQ(ConfigDebug::Instance(), config);
    EXPECT_EQ(SfxManager::Instance(), sound);
    EXPECT_EQ(ConfigDebug::Instance()->playerConfig, record);
    // The instance checks above would still pass if a second copy lingered beside the first;
    // counting the objects rules that out.
    EXPECT_EQ(world.FindObjectsOfType<ConfigDebug>().size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<SfxManager>().size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<SdkFirstInit>().size(), 1u);
}

TEST_F(ServicesTest, EventsAreRelayedOnlyOnceTheSocialServiceIsReady) {
    engine::SdkServices sdk(Options(""));
    world.AddModule(&sdk);
    SdkFirstInit::OnGameStart();
    // Logged before any simulated time has passed, so the social service is not ready yet.
    engine::Analytics::LogEvent("early", "p", engine::JsonValue(1));
    Seconds(1);
    EXPECT_TRUE(engine::Social::IsInitialized());
    engine::Analytics::LogEvent("late", "p", engine::JsonValue(2));
    engine::Analytics::LogLevelComplete(3, 0.0f);
    std::vector<std::string> social, attribution;
    for (const std::string& line : engine::EventLog::Lines()) {
        auto v = engine::JsonValue::Parse(line);
        // Each log line is a JSON object whose "sdk" field says which service received it. Social
        // entries are told apart by "name", attribution entries by "token"; lines of other
        // services are skipped.
        std::string sdkName = v->Find("sdk")->stringValue();
        if (sdkName == "social") social.push_back(v->Find("name")->stringValue());
        if (sdkName == "attribution") attribution.push_back(v->Find("token")->stringValue());
    }
    // "early" is missing even though the service became ready later: events are dropped, not held
    // back and replayed. The completed level reaches both services, the plain event only the
    // social one.
    EXPECT_EQ(social, (std::vector<std::string>{"late", "level_complete"}));
    EXPECT_EQ(attribution, (std::vector<std::string>{"level_complete"}));
    world.RemoveModule(&sdk);
}

TEST_F(ServicesTest, MusicReplacesMusicAndEffectsMixOnTop) {
    Scene();
    Frames(1);
    SfxManager* sound = SfxManager::Instance();
    ASSERT_NE(sound, nullptr);
    sound->PlayMusic(SfxManager::kStartMusic);
    EXPECT_EQ(sound->musicPlayer->clip, sound->musicClips[1]);
    // Lets the first track run on for a while, so a time near zero below shows that the new clip
    // restarted and did not take over the old position.
    Frames(30);
    sound->PlayMusic(SfxManager::kRaceMusic);
    EXPECT_EQ(sound->musicPlayer->clip, sound->musicClips[0]);
    EXPECT_LT(sound->musicPlayer->time(), 0.05f) << "from its start";
    sound->PlaySFX(0);
    sound->PlaySFX(2);
    // Both effects count as playing at once, so the second did not cut off the first.
    EXPECT_EQ(sound->source->oneShotsPlaying(), 2);
    size_t lines = engine::Debug::Lines().size();
    sound->PlaySFX(99);
    sound->PlayMusic(-1);
    // One line for the index past the end and one for the negative index make the two.
    EXPECT_EQ(engine::Debug::Lines().size(), lines + 2) << "a clip the scene did not fill is refused with a line";
}

}  // namespace
