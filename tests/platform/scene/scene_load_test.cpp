/*
 * Checks when a scene switch takes effect, what survives it, and how lookups choose among active
 * objects. Scenes registers two builds that count their runs; a test asks for a load, steps frames
 * and then looks for the markers each build leaves. Service lives on across switches through its
 * static pointer, so that pointer is state shared by all the tests here.
 */
#include <gtest/gtest.h>

#include "recorder.h"

using namespace engine;
using namespace testing_scene;

namespace {

// A single-instance service, as the game's long-lived services are made:
// the first copy survives scene loads, a later scene's copy ends itself.
class Service : public Behaviour {
public:
    static inline Service* Instance = nullptr;
    int counter = 0;
    void Awake() override {
        if (Instance && Instance != this) {
            // The early return leaves Instance with the first copy and keeps this one from being
            // marked to survive.
            Destroy(gameObject());
            return;
        }
        Instance = this;
        World::Current().DontDestroyOnLoad(gameObject());
    }
    void OnDestroy() override {
        // A surplus copy is destroyed too; without this check its end would clear the survivor's
        // pointer.
        if (Instance == this) Instance = nullptr;
    }
};

class Marker : public Behaviour {};

struct Scenes : Fixture {
    int builds[3] = {0, 0, 0};
    Scenes() {
        // The static outlives any one test's world. A pointer left from an earlier test would make
        // the first Service built here destroy itself.
        Service::Instance = nullptr;
        world.scenes().Register(0, "Main", [this] {
            ++builds[0];
            world.CreateObject("service")->AddComponent<Service>();
            world.CreateObject("main-marker")->AddComponent<Marker>();
        });
        world.scenes().Register(1, "1", [this] {
            ++builds[1];
            world.CreateObject("level-marker")->AddComponent<Marker>();
        });
    }
    const std::string activeName() { return world.scenes().activeScene()->name; }
};

TEST(SceneLoad, SwitchHappensAtTheStartOfTheNextFrame) {
    Scenes s;
    s.world.scenes().LoadScene("Main");
    EXPECT_EQ(s.builds[0], 0);
    s.Frames(1);
    EXPECT_EQ(s.builds[0], 1);
    EXPECT_NE(s.world.Find("main-marker"), nullptr);
    s.world.scenes().LoadScene(1);
    EXPECT_NE(s.world.Find("main-marker"), nullptr);
    s.Frames(1);
    EXPECT_EQ(s.world.Find("main-marker"), nullptr);
    EXPECT_NE(s.world.Find("level-marker"), nullptr);
    EXPECT_EQ(s.activeName(), "1");
}

TEST(SceneLoad, UnknownScenesAreRefused) {
    Scenes s;
    s.world.scenes().LoadScene(1);
    s.Frames(1);
    s.world.scenes().LoadScene(99);
    // A refused background load shows as a null operation; the plain load above shows it only by
    // the active scene staying "1".
    EXPECT_EQ(s.world.scenes().LoadSceneAsync("nowhere"), nullptr);
    s.Frames(2);
    EXPECT_EQ(s.activeName(), "1");
}

TEST(SceneLoad, HeldBackgroundLoadReportsAtMostNinetyPercent) {
    Scenes s;
    s.world.scenes().LoadScene("Main");
    s.Frames(1);
    auto op = s.world.scenes().LoadSceneAsync(1);
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    float last = 0;
    // Twenty frames are more than the load needs, so the later ones check that a held load stays
    // at 0.9 and never slips back.
    for (int i = 0; i < 20; ++i) {
        s.Frames(1);
        EXPECT_LE(op->progress(), 0.9f);
        EXPECT_GE(op->progress(), last);
        last = op->progress();
        EXPECT_FALSE(op->isDone());
    }
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_EQ(s.activeName(), "Main");
    op->allowSceneActivation = true;
    s.Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(s.activeName(), "1");
}

TEST(SceneLoad, SurvivorKeepsItsStateAndALaterCopyEndsItself) {
    Scenes s;
    s.world.scenes().LoadScene("Main");
    s.Frames(1);
    Service* first = Service::Instance;
    ASSERT_NE(first, nullptr);
    first->counter = 7;
    s.world.scenes().LoadScene(1);
    s.Frames(1);
    EXPECT_EQ(Service::Instance, first);
    s.world.scenes().LoadScene("Main");
    // The first frame rebuilds "Main", whose new Service asks for its own destruction; the second
    // leaves time for the removal before the count below.
    s.Frames(2);
    EXPECT_EQ(s.builds[0], 2);
    EXPECT_EQ(Service::Instance, first);
    EXPECT_EQ(Service::Instance->counter, 7);
    EXPECT_EQ(s.world.FindObjectsOfType<Service>().size(), 1u);
}

TEST(Find, FirstActiveInCreationOrder) {
    Fixture f;
    GameObject* a = f.world.CreateObject("a");
    a->AddComponent<Marker>();
    GameObject* b = f.world.CreateObject("b");
    auto* mb = b->AddComponent<Marker>();
    a->SetActive(false);
    EXPECT_EQ(f.world.FindObjectOfType<Marker>(), mb);
    a->SetActive(true);
    // Creation order decides, not the order of activation: a wins again although b was active all
    // along.
    EXPECT_EQ(f.world.FindObjectOfType<Marker>()->gameObject(), a);
    EXPECT_EQ(f.world.FindObjectsOfType<Marker>().size(), 2u);
}

}  // namespace
