// The standard clips on the rigs the models really have: every bone a clip
// drives must exist there, and the poses must come out as drawn (hands up
// in the flight, legs apart in the run...). A rig built in another rest pose
// or with other bone names passes the animator's own tests and still looks
// wrong on screen; these catch that.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/art/anim/animator_controllers.h"
#include "game/art/anim/procedural_clips.h"
#include "game/art/models/catalogue.h"
#include "platform/render/geometry/skinning.h"

using namespace engine;

namespace {

// A clip's sample applied to a skeleton: offsets over the rest pose, then
// model-space positions and rotations through the parent chain.
class SkeletonPose : public PoseWriter {
public:
    // The skeleton is kept by reference, so the model it belongs to must outlive the pose; both
    // tests declare the model first.
    explicit SkeletonPose(const SkeletonData& s) : skeleton_(s) {}

    // Turns for one bone multiply in the order they arrive, so a later offset acts in the axes the
    // earlier ones left. A bone's first offset is stored as it comes.
    void Rotate(std::string_view bone, Quaternion offset) override {
        Note(bone);
        rotations_[std::string(bone)] =
            rotations_.count(std::string(bone)) ? rotations_[std::string(bone)] * offset : offset;
    }
    void Move(std::string_view bone, Vector3 offset) override {
        Note(bone);
        moves_[std::string(bone)] += offset;
    }
    // A scale is checked for its bone's name and then dropped, so a pose case cannot judge a clip
    // by what it scales. Value curves are ignored altogether.
    void Scale(std::string_view bone, Vector3) override { Note(bone); }
    void Value(std::string_view, float) override {}

    const std::set<std::string>& unknown() const { return unknown_; }

    // Walks the bones once from first to last, so a parent must stand before its children in the
    // list: its finished pose is read from out. With a parent at (0,1,0) turned 90 degrees about
    // y, a child at (0,0,1) lands at (1,1,0).
    std::vector<BonePose> ModelSpace() const {
        std::vector<BonePose> out(skeleton_.bones.size());
        for (size_t i = 0; i < out.size(); ++i) {
            const auto& b = skeleton_.bones[i];
            Quaternion local = b.localRotation;
            Vector3 at = b.localPosition;
            // The offset goes on the right of the rest rotation, so it turns in the bone's own
            // rest axes. A move is added in the parent's space, where the bone's own turn does not
            // bend it.
            if (auto it = rotations_.find(b.name); it != rotations_.end()) local = local * it->second;
            if (auto it = moves_.find(b.name); it != moves_.end()) at += it->second;
            if (b.parent < 0) {
                out[i] = {at, local};
            } else {
                const BonePose& p = out[b.parent];
                out[i] = {p.position + p.rotation * at, p.rotation * local};
            }
        }
        return out;
    }
    // A bone the rig lacks fails the test, yet zero comes back so that the remaining checks still
    // run. The whole chain is worked out anew on each call, so the result always follows the
    // latest samples.
    Vector3 At(const std::string& bone) const {
        int i = skeleton_.Find(bone);
        EXPECT_GE(i, 0) << bone;
        return i >= 0 ? ModelSpace()[i].position : Vector3::zero();
    }
    Quaternion Turn(const std::string& bone) const {
        int i = skeleton_.Find(bone);
        EXPECT_GE(i, 0) << bone;
        return i >= 0 ? ModelSpace()[i].rotation : Quaternion::identity();
    }

private:
    // An empty name is not counted as a missing bone. Anything else the skeleton cannot find is
    // collected rather than failed at once, which lets a test sample many clips before it looks.
    void Note(std::string_view bone) {
        if (!bone.empty() && skeleton_.Find(std::string(bone)) < 0) unknown_.insert(std::string(bone));
    }
    const SkeletonData& skeleton_;
    std::map<std::string, Quaternion> rotations_;
    std::map<std::string, Vector3> moves_;
    std::set<std::string> unknown_;
};

// A name the catalogue cannot build fails the test but still gives an empty model, since a
// function that returns a value cannot use ASSERT. Further failures about missing bones then
// follow from the first.
ModelData Model(const std::string& name) {
    auto m = BuildModel(name);
    EXPECT_TRUE(m.has_value()) << name;
    return m ? *m : ModelData{};
}

TEST(ClipsOnModelRigs, EveryBoneTheControllersDriveExists) {
    struct Case {
        ControllerPtr controller;
        const char* model;
    };
    // The groom's controller appears twice because the father is driven by it too, so both rigs
    // must carry the bones it names.
    const Case cases[] = {
        {AnimatorControllers::Bride(), "Bride"},  {AnimatorControllers::Groom(), "Groom"},
        {AnimatorControllers::Groom(), "Father"}, {AnimatorControllers::Catcher(), "BouquetCatcher"},
        {AnimatorControllers::Horse(), "Horse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        ModelData model = Model(c.model);
        SkeletonPose pose(model.skeleton);
        // One pose takes the samples of all layers and states, so their offsets pile up into a
        // meaningless posture. That does no harm here, as only the names in unknown() are read.
        // States without a clip are skipped.
        for (const auto& layer : c.controller->layers())
            for (const auto& state : layer.states)
                if (state.clip)
                    for (float t : {0.0f, 0.3f, 0.9f}) state.clip->Sample(t, pose);
        // The message is built only on failure, when the set has at least one name for begin() to
        // point at.
        EXPECT_TRUE(pose.unknown().empty()) << "first missing bone: " << *pose.unknown().begin();
    }
}

// One clip sampled at one moment on one model, with the condition its posture must meet.
struct PoseCase {
    const char* what;
    const char* model;
    ClipPtr clip;
    float time;
    std::function<bool(const SkeletonPose&)> holds;
};

TEST(ClipsOnModelRigs, PosesComeOutAsDrawn) {
    namespace C = ProceduralClips;
    // The inner lambda copies its captures because it is called after this one has returned. The
    // comparison is strict: with by at 0, the first bone must still be higher than the second.
    auto above = [](const char* a, const char* b, float by) {
        return [=](const SkeletonPose& p) { return p.At(a).y > p.At(b).y + by; };
    };
    // Heights are y and forward is +z, in model space. The run is sampled at 0.15, a quarter of
    // its cycle, so a run clip of another length needs another time here for the feet to be
    // furthest apart.
    const PoseCase cases[] = {
        {"flight: both hands over the head", "Bride", C::Fly(), 0.3f,
         [&](const SkeletonPose& p) { return above("Hand.L", "Head", 0.1f)(p) && above("Hand.R", "Head", 0.1f)(p); }},
        {"run: a quarter cycle in, the left foot well ahead", "Bride", C::Run(), 0.15f,
         [](const SkeletonPose& p) { return p.At("Foot.L").z > p.At("Foot.R").z + 0.3f; }},
        {"run: the hands swing the other way", "Bride", C::Run(), 0.15f,
         [](const SkeletonPose& p) { return p.At("Hand.R").z > p.At("Hand.L").z + 0.2f; }},
        {"idle: hands hang by the hips", "Bride", C::Idle(), 0.0f,
         [](const SkeletonPose& p) { return p.At("Hand.L").y < p.At("Hips").y && std::abs(p.At("Hand.L").x) < 0.35f; }},
        {"cry: hands at the face", "Bride", C::Cry(), 0.5f,
         [](const SkeletonPose& p) {
             return Vector3::Distance(p.At("Hand.L"), p.At("Head")) < 0.25f &&
                    Vector3::Distance(p.At("Hand.R"), p.At("Head")) < 0.25f;
         }},
        {"attack: both arms pushed forward", "Bride", C::Attack(), 0.25f,
         [](const SkeletonPose& p) { return p.At("Hand.L").z > 0.35f && p.At("Hand.R").z > 0.35f; }},
        {"throw ready: the bouquet hand up high", "Bride", C::ThrowReady(), 0.0f, above("Hand.R", "Head", 0.0f)},
        {"angel: the wings swing", "Bride", C::Angel(), 0.2f,
         [](const SkeletonPose& p) { return Quaternion::Angle(p.Turn("Wing.L"), Quaternion::identity()) > 15; }},
        {"clapping: hands together in front", "Groom", C::Clapping(), 0.0f,
         [](const SkeletonPose& p) {
             return Vector3::Distance(p.At("Hand.L"), p.At("Hand.R")) < 0.3f && p.At("Hand.L").z > 0.15f;
         }},
        {"catch: arms up", "BouquetCatcher", C::Catch(), 0.4f, above("Hand.L", "Head", 0.0f)},
        {"horse gallop: a foreleg reaches forward", "Horse", C::HorseRun(), 0.125f,
         [](const SkeletonPose& p) { return p.At("FrontFoot.L").z > 0.37f + 0.25f; }},
    };
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(c.what);
        ModelData model = Model(c.model);
        // A fresh pose for each case, since offsets left from another clip would add to this one.
        SkeletonPose pose(model.skeleton);
        c.clip->Sample(c.time, pose);
        EXPECT_TRUE(c.holds(pose));
    }
}

}  // namespace
