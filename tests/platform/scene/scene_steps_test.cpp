// Scenes built in steps: a background load makes one step a frame while the
// old scene runs on, the new objects asleep and out of sight until the
// switch; a load that is cancelled or replaced leaves nothing behind.
#include <gtest/gtest.h>

#include <algorithm>

#include "recorder.h"

using namespace engine;
using namespace testing_scene;

namespace {

class Survivor : public Behaviour {
public:
    void Awake() override { World::Current().DontDestroyOnLoad(gameObject()); }
};

// What a step could see while it ran.
struct Sight {
    bool earlierPart = false, oldScene = false, survivor = false;
};

// Begins each test with "Main" active and an empty journal, so whatever is recorded later comes
// from the load under test or from "old" running on. Scene 1 is given as three steps, each making
// one recorded object, and stepsRun counts them over all loads.
struct Stepped : Fixture {
    Journal journal;
    int stepsRun = 0;
    Sight second;
    Stepped() {
        world.scenes().Register(0, "Main", [this] {
            world.CreateObject("survivor")->AddComponent<Survivor>();
            world.CreateObject("old")->AddComponent<Recorder>(&journal, "old");
        });
        world.scenes().RegisterSteps(1, "Stepped", [this] {
            BuildSteps steps;
            // Only the list is made here; no object exists until a step is run. Each step copies
            // k, so it keeps its own number after the loop ends.
            for (int k = 1; k <= 3; ++k)
                steps.push_back([this, k] {
                    ++stepsRun;
                    std::string name = "part" + std::to_string(k);
                    world.CreateObject(name)->AddComponent<Recorder>(&journal, name);
                    // Step 2 is the first with an earlier part to look for. The lookups must run
                    // inside the step, since Find answers differently there than it does for the
                    // running scene.
                    if (k == 2)
                        second = {world.Find("part1") != nullptr, world.Find("old") != nullptr,
                                  world.Find("survivor") != nullptr};
                });
            return steps;
        });
        world.scenes().LoadScene("Main");
        Frames(1);
        journal.clear();
    }
    // Walks the raw object list because Find passes over sleeping objects. One marked destroyed
    // but not yet removed counts as gone.
    bool Exists(const std::string& name) const {
        return std::any_of(world.objects().begin(), world.objects().end(),
                           [&](const auto& o) { return o->name == name && !o->destroyed(); });
    }
    bool PartsHeardOf() const {
        return std::any_of(journal.begin(), journal.end(),
                           [](const std::string& e) { return e.rfind("part", 0) == 0; });
    }
    std::vector<std::string> PartEntries() const {
        std::vector<std::string> out;
        for (const std::string& e : journal)
            if (e.rfind("part", 0) == 0) out.push_back(e);
        return out;
    }
};

TEST(SceneSteps, BackgroundLoadMakesOneStepAFrameAndWakesThemAtTheSwitch) {
    Stepped s;
    auto op = s.world.scenes().LoadSceneAsync(1);
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    // Three steps share the 0.9 that loading may reach, 0.3 for each frame's step; the last two
    // frames have no step left and wait for permission to switch.
    const float expected[] = {0.3f, 0.6f, 0.9f, 0.9f, 0.9f};
    for (float p : expected) {
        s.Frames(1);
        EXPECT_FLOAT_EQ(op->progress(), p);
        EXPECT_FALSE(op->isDone());
    }
    EXPECT_EQ(s.stepsRun, 3);
    // Made, but asleep and out of every lookup while the old scene runs.
    EXPECT_TRUE(s.Exists("part3"));
    EXPECT_EQ(s.world.Find("part3"), nullptr);
    // The one found belongs to "old"; the three parts have recorders too, but asleep.
    EXPECT_EQ(s.world.FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_FALSE(s.PartsHeardOf());
    EXPECT_NE(s.world.Find("old"), nullptr);
    EXPECT_EQ(s.world.scenes().activeScene()->name, "Main");
    // A step sees what a build after the switch would.
    EXPECT_TRUE(s.second.earlierPart);
    // "old" was still alive when step 2 ran, yet hidden from it because the switch will remove it.
    // The survivor stays visible because it will outlast the switch.
    EXPECT_FALSE(s.second.oldScene);
    EXPECT_TRUE(s.second.survivor);

    op->allowSceneActivation = true;
    s.Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(s.world.scenes().activeScene()->name, "Stepped");
    EXPECT_EQ(s.world.Find("old"), nullptr);
    EXPECT_NE(s.world.Find("survivor"), nullptr);
    EXPECT_NE(s.world.Find("part3"), nullptr);
    std::vector<std::string> parts = s.PartEntries();
    ASSERT_GE(parts.size(), 6u);
    // Woken in creation order, as at the end of one build, then started.
    EXPECT_EQ(std::vector<std::string>(parts.begin(), parts.begin() + 6),
              (std::vector<std::string>{"part1.Awake", "part1.OnEnable", "part2.Awake", "part2.OnEnable", "part3.Awake",
                                        "part3.OnEnable"}));
    // The first Start follows only after the last part is enabled, and within the same single
    // frame as the switch.
    EXPECT_EQ(parts[6], "part1.Start");
    // Still three: the switch wakes the objects already made instead of building them again.
    EXPECT_EQ(s.stepsRun, 3);
}

TEST(SceneSteps, PlainLoadMakesEveryStepInOneFrame) {
    Stepped s;
    // The same registered steps serve both kinds of load; without a background operation they all
    // run in the frame that switches.
    s.world.scenes().LoadScene(1);
    s.Frames(1);
    EXPECT_EQ(s.stepsRun, 3);
    EXPECT_EQ(s.world.scenes().activeScene()->name, "Stepped");
    for (const char* name : {"part1", "part2", "part3"}) EXPECT_NE(s.world.Find(name), nullptr) << name;
}

TEST(SceneSteps, CancelledOrReplacedLoadLeavesNothingBehind) {
    struct Case {
        const char* what;
        bool plain;  // a plain load of "Main", else a background one
    };
    for (const Case& c : {Case{"plain load", true}, Case{"background load", false}}) {
        Stepped s;
        auto op = s.world.scenes().LoadSceneAsync(1);
        op->allowSceneActivation = false;
        // Two frames make part1 and part2 and leave the third step unrun, so the load is stopped
        // halfway with objects to clear away.
        s.Frames(2);
        ASSERT_TRUE(s.Exists("part2")) << c.what;
        if (c.plain)
            s.world.scenes().LoadScene("Main");
        else
            s.world.scenes().LoadSceneAsync("Main");
        s.Frames(4);
        EXPECT_EQ(s.world.scenes().activeScene()->name, "Main") << c.what;
        for (const char* name : {"part1", "part2", "part3"}) EXPECT_FALSE(s.Exists(name)) << c.what << " " << name;
        // The parts were never woken, so even their removal must write nothing, not an OnDisable
        // or OnDestroy.
        EXPECT_FALSE(s.PartsHeardOf()) << c.what;
        // A count of 3 would mean the replaced load had gone on stepping during the four frames
        // above.
        EXPECT_EQ(s.stepsRun, 2) << c.what;
    }
}

}  // namespace
