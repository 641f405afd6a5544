#include <gtest/gtest.h>

#include "recorder.h"

using namespace engine;
using namespace testing_scene;

namespace {

Journal Filter(const Journal& j, const std::string& prefix) {
    Journal out;
    for (auto& s : j)
        if (s.rfind(prefix, 0) == 0) out.push_back(s);
    return out;
}

class SequenceNoter : public Behaviour {
public:
    explicit SequenceNoter(Journal* j) : journal(j) {}
    Journal* journal;
    void Start() override { StartSequence(Loop()); }
    void Update() override { journal->push_back("Update"); }
    void LateUpdate() override { journal->push_back("LateUpdate"); }
    Sequence Loop() {
        for (;;) {
            co_await NextFrame{};
            journal->push_back("Sequence");
        }
    }
};

TEST(FrameOrder, CallsComeInTheEngineOrder) {
    Fixture f;
    Journal j;
    World& w = f.world;
    w.BeginBuild();
    GameObject* a = w.CreateObject("a");
    a->AddComponent<Recorder>(&j, "a");
    w.EndBuild();
    // Built objects are created and enabled before any frame runs.
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
    j.clear();
    // A frame of 0.05 s owes two physics steps, before the frame's updates.
    w.Frame(0.05);
    EXPECT_EQ(j, (Journal{"a.Start", "a.FixedUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    j.clear();
    // A frame shorter than a step owes none (0.01 of 0.05 is left over, + 0.005).
    w.Frame(0.005);
    EXPECT_EQ(j, (Journal{"a.Update", "a.LateUpdate"}));
}

TEST(FrameOrder, SequencesResumeAfterUpdateAndBeforeLateUpdate) {
    Fixture f;
    Journal j;
    f.world.CreateObject("s")->AddComponent<SequenceNoter>(&j);
    f.Frames(3);
    EXPECT_EQ(
        j, (Journal{"Update", "LateUpdate", "Update", "Sequence", "LateUpdate", "Update", "Sequence", "LateUpdate"}));
}

TEST(FrameOrder, RuntimeComponentsAreCreatedAtOnceAndStartNextFrame) {
    Fixture f;
    Journal j;
    GameObject* o = f.world.CreateObject("o");
    o->AddComponent<Recorder>(&j, "o");
    EXPECT_EQ(j, (Journal{"o.Awake", "o.OnEnable"}));
    f.world.Frame(0.001);
    EXPECT_EQ(Filter(j, "o.S"), (Journal{"o.Start"}));
}

// Makes a recorded object at one point of a frame: in its physics step, its
// update, or its sequence (which resumes after the updates).
class Spawner : public Behaviour {
public:
    enum class When { FixedUpdate, Update, Sequence };
    Spawner(Journal* j, When w) : journal(j), when(w) {}
    Journal* journal;
    When when;
    bool armed = false;  // spawn in the next frame's call
    void Start() override {
        if (when == When::Sequence) StartSequence(Wait());
    }
    void FixedUpdate() override {
        if (when == When::FixedUpdate) Spawn();
    }
    void Update() override {
        if (when == When::Update) Spawn();
    }
    Sequence Wait() {
        while (!armed) co_await NextFrame{};
        Spawn();
    }
    void Spawn() {
        if (!armed) return;
        armed = false;
        journal->push_back("spawn");
        gameObject()->world()->CreateObject("n")->AddComponent<Recorder>(journal, "n");
    }
};

// However late in a frame it is made, a new component is only created and
// enabled in that frame: the rest of the frame's calls (the updates after a
// physics step, the late updates after an update or a sequence) skip it, and
// its first Start, FixedUpdate, Update and LateUpdate come in the next frame.
TEST(FrameOrder, ComponentsCreatedDuringAFrameFirstUpdateInTheNext) {
    struct Case {
        const char* what;
        Spawner::When when;
    };
    for (const Case& c :
         {Case{"in a physics step", Spawner::When::FixedUpdate}, Case{"in an update", Spawner::When::Update},
          Case{"in a sequence", Spawner::When::Sequence}}) {
        SCOPED_TRACE(c.what);
        Fixture f;
        Journal j;
        auto* spawner = f.world.CreateObject("s")->AddComponent<Spawner>(&j, c.when);
        f.Frames(2);
        spawner->armed = true;
        f.world.Frame(0.025);  // one physics step is owed
        EXPECT_EQ(j, (Journal{"spawn", "n.Awake", "n.OnEnable"}));
        j.clear();
        f.world.Frame(0.02);  // again one step
        EXPECT_EQ(j, (Journal{"n.Start", "n.FixedUpdate", "n.Update", "n.LateUpdate"}));
    }
}

TEST(FrameOrder, InactiveObjectsWaitForTheirFirstShowing) {
    Fixture f;
    Journal j;
    World& w = f.world;
    w.BeginBuild();
    GameObject* parent = w.CreateObject("p");
    GameObject* child = w.CreateObject("c", parent->transform());
    child->AddComponent<Recorder>(&j, "c");
    parent->SetActive(false);
    w.EndBuild();
    f.Frames(2);
    EXPECT_TRUE(j.empty());
    parent->SetActive(true);
    EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(j.back(), "c.OnDisable");
    // Start is owed only once it is enabled again.
    f.Frames(1);
    EXPECT_EQ(Filter(j, "c.Start"), Journal{});
    parent->SetActive(true);
    f.Frames(1);
    EXPECT_EQ(Filter(j, "c.Start"), (Journal{"c.Start"}));
}

// Kinds with some of the frame calls, one inheriting its parent's: each gets
// the calls its class has, every frame, whatever its neighbours lack.
class OnlyUpdate : public Component {
public:
    explicit OnlyUpdate(Journal* j) : journal(j) {}
    Journal* journal;
    void Update() override { journal->push_back("OnlyUpdate.Update"); }
};
class InheritsUpdate : public OnlyUpdate {
public:
    using OnlyUpdate::OnlyUpdate;
    void LateUpdate() override { journal->push_back("InheritsUpdate.LateUpdate"); }
};
class OnlyFixed : public Behaviour {
public:
    explicit OnlyFixed(Journal* j) : journal(j) {}
    Journal* journal;
    void FixedUpdate() override { journal->push_back("OnlyFixed.FixedUpdate"); }
};

TEST(FrameOrder, EachKindGetsTheFrameCallsItHasEveryFrame) {
    Fixture f;
    Journal j;
    GameObject* o = f.world.CreateObject("o");
    o->AddComponent<Component>();
    o->AddComponent<OnlyUpdate>(&j);
    o->AddComponent<InheritsUpdate>(&j);
    o->AddComponent<OnlyFixed>(&j);
    o->AddComponent<Component>();
    const Journal frame = {"OnlyFixed.FixedUpdate", "OnlyUpdate.Update", "OnlyUpdate.Update",
                           "InheritsUpdate.LateUpdate"};
    for (int i = 0; i < 3; ++i) {
        j.clear();
        f.world.Frame(0.025);  // one physics step each
        EXPECT_EQ(j, frame) << "frame " << i;
    }
}

TEST(FrameOrder, DisabledComponentsGetNoFrameCalls) {
    Fixture f;
    Journal j;
    auto* r = f.world.CreateObject("o")->AddComponent<Recorder>(&j, "o");
    f.Frames(1);
    r->SetEnabled(false);
    j.clear();
    f.Frames(2, 0.05);
    EXPECT_TRUE(j.empty());
    r->SetEnabled(true);
    EXPECT_EQ(j, (Journal{"o.OnEnable"}));
}

TEST(FrameOrder, DestroyedObjectsEndAtTheEndOfTheFrameWithTheirChildren) {
    Fixture f;
    Journal j;
    World& w = f.world;
    GameObject* p = w.CreateObject("p");
    p->AddComponent<Recorder>(&j, "p");
    GameObject* c = w.CreateObject("c", p->transform());
    c->AddComponent<Recorder>(&j, "c");
    f.Frames(1);
    j.clear();
    w.Destroy(p);
    EXPECT_TRUE(p->destroyed() && c->destroyed());
    EXPECT_TRUE(j.empty());  // nothing yet: removal is at the end of the frame
    f.Frames(1);
    EXPECT_EQ(j, (Journal{"p.OnDisable", "p.OnDestroy", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(w.Find("p"), nullptr);
    EXPECT_EQ(w.objects().size(), 0u);
}

TEST(Time, FrameTimeIsCappedAndScaledAndRealTimeIsNot) {
    Fixture f;
    struct Case {
        double real;
        float scale;
        float expectDelta;
    } cases[] = {{0.01, 1, 0.01f}, {1.0, 1, 1.0f / 3.0f}, {0.02, 0.5f, 0.01f}, {0.02, 0, 0}, {0.5, 2, 2.0f / 3.0f}};
    double real = 0;
    for (auto c : cases) {
        Time::SetTimeScale(c.scale);
        f.world.Frame(c.real);
        real += c.real;
        EXPECT_NEAR(Time::deltaTime(), c.expectDelta, 1e-6f);
        EXPECT_NEAR(Time::realtimeSinceStartup(), real, 1e-5);
    }
    Time::SetTimeScale(1);
    EXPECT_EQ(Time::frameCount(), 5);
}

}  // namespace
