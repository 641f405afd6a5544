/*
 * Takes synthesised clips from the shared library by name and checks their raw samples for length,
 * loudness and clean ends, then holds the music to its tempo and to the functions that render it.
 * The table feeds two parameterised tests, where looping music is judged by its seam and the other
 * clips by ends close to zero. The seam measure gets a test of its own, with a loop it must
 * reject, and a last group covers side effects and unknown names.
 */
#include "platform/audio/clip_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/music.h"
#include "platform/core/random.h"

using namespace engine;

namespace {

// Lengths are in seconds and both bounds are inclusive.
struct ClipCase {
    std::string_view name;
    float minSeconds, maxSeconds;
};

const ClipCase kClips[] = {
    {clips::kStartTune, 3.0f, 12.0f}, {clips::kRaceMusic, 3.0f, 12.0f}, {clips::kBonusMusic, 3.0f, 12.0f},
    {clips::kSquelch, 0.1f, 1.0f},    {clips::kBump, 0.1f, 1.0f},       {clips::kSplash, 0.3f, 1.5f},
    {clips::kClick, 0.02f, 0.2f},     {clips::kChime, 0.1f, 1.0f},
};

// Squares are summed in double so that small ones are not lost to float rounding over a long clip.
// An empty clip gives 0 instead of a division by zero.
float Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    return static_cast<float>(std::sqrt(sum / std::max<size_t>(1, s.size())));
}

// The step from the last sample back to the first, against the steps the
// clip takes anywhere inside: a click at the seam is a step far above them.
float SeamStepOverTypicalStep(const std::vector<float>& s) {
    std::vector<float> steps;
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    std::sort(steps.begin(), steps.end());
    // The 99th percentile, so a few extreme steps inside the clip cannot hide a bad seam: 22050
    // samples give 22049 steps and index 21828. The clip needs at least two samples for there to
    // be a step.
    float typical = steps[steps.size() * 99 / 100];
    return std::abs(s.front() - s.back()) / std::max(typical, 1e-4f);
}

class SynthesisedClip : public testing::TestWithParam<ClipCase> {};

TEST_P(SynthesisedClip, IsAudibleTheRightLengthAndBelowClipping) {
    const ClipCase& c = GetParam();
    AudioClipRef clip = ClipLibrary::Shared().Get(c.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_GE(clip->length(), c.minSeconds);
    EXPECT_LE(clip->length(), c.maxSeconds);
    const auto& s = clip->data();
    float peak = 0;
    for (float v : s) {
        // Checked per sample because std::max(peak, NaN) keeps the old peak, so a NaN would slip
        // past the limits below.
        ASSERT_TRUE(std::isfinite(v));
        peak = std::max(peak, std::abs(v));
    }
    EXPECT_LT(peak, 0.95f) << "too close to clipping";
    EXPECT_GT(peak, 0.3f);
    EXPECT_GT(Rms(s), 0.02f) << "practically silent";
}

TEST_P(SynthesisedClip, LoopsWithoutAClickOrStartsAndEndsAtRest) {
    const ClipCase& c = GetParam();
    AudioClipRef clip = ClipLibrary::Shared().Get(c.name);
    ASSERT_NE(clip, nullptr);
    const auto& s = clip->data();
    if (ClipLibrary::Shared().isMusic(c.name)) {
        EXPECT_LE(SeamStepOverTypicalStep(s), 1.5f);
    } else {
        EXPECT_LT(std::abs(s.front()), 0.01f);
        EXPECT_LT(std::abs(s.back()), 0.01f);
    }
}

// The clip name becomes the test name, so it must be unique and hold just letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Library, SynthesisedClip, testing::ValuesIn(kClips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClipLibrary, MusicIsAWholeNumberOfBarsAtItsTempo) {
    struct Loop {
        std::string_view name;
        int bpm, bars;
    };
    for (Loop l :
         {Loop{clips::kStartTune, 100, 2}, Loop{clips::kRaceMusic, 150, 4}, Loop{clips::kBonusMusic, 140, 4}}) {
        AudioClipRef clip = ClipLibrary::Shared().Get(l.name);
        ASSERT_NE(clip, nullptr);
        // Four beats to the bar: 2 bars at 100 bpm are 8 beats, or 4.8 s. At 140 bpm the length is
        // no whole number of samples, hence the rounding.
        double expected = l.bars * 4 * 60.0 / l.bpm * clip->frequency();
        EXPECT_EQ(clip->samples(), static_cast<int>(std::lround(expected))) << l.name;
    }
}

TEST(ClipLibrary, TheLibrarysMusicIsTheRenderedLoopAtTheLengthItSaysBeforehand) {
    // Without sound output the library makes its music when first read:
    // what it reads is the loop itself, as long as the library said.
    struct Loop {
        std::string_view name;
        std::vector<float> (*render)();
        int (*frames)();
    };
    for (Loop l : {Loop{clips::kStartTune, music::StartTune, music::StartTuneFrames},
                   Loop{clips::kRaceMusic, music::RaceMusic, music::RaceMusicFrames},
                   Loop{clips::kBonusMusic, music::BonusMusic, music::BonusMusicFrames}}) {
        AudioClipRef clip = ClipLibrary::Shared().Get(l.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->samples(), l.frames()) << l.name;
        // Exact float equality, so rendering the same loop twice must give identical samples.
        EXPECT_EQ(clip->data(), l.render()) << l.name;
    }
}

TEST(ClipLibrary, TheSeamCheckCatchesANaiveLoop) {
    // A sine cut mid-cycle is the click the seam check is there to catch.
    std::vector<float> s(22050);
    // One second holds 443.3 cycles, so the last sample is about 0.49 while the first is 0; steps
    // inside stay near 0.06.
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(2 * 3.14159265f * 443.3f * i / 22050.0f);
    EXPECT_GT(SeamStepOverTypicalStep(s), 1.5f);
}

TEST(ClipLibrary, SynthesisLeavesTheGamesRandomSequenceAlone) {
    Random::InitState(1234);
    int first = Random::Range(0, 1 << 30);
    // Same seed again, so a draw made by the synthesis would shift the next value away from
    // `first`.
    Random::InitState(1234);
    (void)music::RaceMusic();
    EXPECT_EQ(Random::Range(0, 1 << 30), first);
}

TEST(ClipLibrary, UnknownNameIsNull) { EXPECT_EQ(ClipLibrary::Shared().Get("NoSuchClip"), nullptr); }

}  // namespace
