/*
 * Checks that sounds keep the same timing whether or not a device plays them. The fixture runs
 * each of its tests with OpenAL's null driver, in silent mode and with a missing device; playback
 * state and clock must agree in all three, while voices, device gain and rendered samples are
 * expected just where there is output. World frames drive the time, so lengths are counted in
 * frames of 1/60 s. The tests at the end cover clips alone and a source in a world without a
 * mixer.
 */
#include "platform/audio/audio_source.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/debug.h"
#include "platform/core/time.h"
#include "platform/scene/world.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A constant level in one channel; Tone(0.5f) holds 11025 samples at 22050 per second.
AudioClipRef Tone(float seconds) {
    std::vector<float> s(static_cast<size_t>(seconds * 22050), 0.25f);
    return std::make_shared<const AudioClip>("tone", 1, 22050, std::move(s));
}

enum class Output { NullDriver, SilentRun, NoDevice };

struct OutputCase {
    const char* name;
    Output output;
};

AudioSettings SettingsFor(Output o) {
    AudioSettings s;
    if (o == Output::SilentRun) s.silent = true;
    // No such device exists on any machine: the honest way to have none.
    if (o == Output::NoDevice) s.deviceName = "no such audio device";
    return s;
}

// A world with the audio module and one object holding a source.
class AudioFixture : public testing::TestWithParam<OutputCase> {
protected:
    void SetUp() override {
        // Has to come before the mixer opens its device, as OpenAL Soft reads the variable when it
        // starts up. The final 0 keeps a driver already chosen in the environment.
        setenv("ALSOFT_DRIVERS", "null", 0);
        Time::Reset();
        Debug::Clear();
        mixer = std::make_unique<AudioMixer>(SettingsFor(GetParam().output));
        world.AddModule(mixer.get());
        object = world.CreateObject("player");
        source = object->AddComponent<AudioSource>();
    }
    void TearDown() override {
        // The world holds a plain pointer to the mixer, and members are destroyed in reverse
        // order, mixer before world. Removing it here keeps the world from being left with a
        // dangling pointer.
        world.RemoveModule(mixer.get());
        // The listener's volume is shared by the whole program, so a changed value would carry
        // over into the next test.
        AudioListener::SetVolume(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }
    bool audible() const { return GetParam().output == Output::NullDriver; }

    World world;
    std::unique_ptr<AudioMixer> mixer;
    GameObject* object = nullptr;
    AudioSource* source = nullptr;
};

TEST_P(AudioFixture, OutputIsWhatWasAskedFor) {
    EXPECT_EQ(mixer->hasOutput(), audible());
    int lines = 0;
    // Adds 1 for each line that starts with "audio:".
    for (auto& l : Debug::Lines()) lines += l.rfind("audio:", 0) == 0;
    EXPECT_EQ(lines, audible() ? 0 : 1) << "a silent mixer says so once";
}

TEST_P(AudioFixture, AClipPlaysOnceForItsLengthThenStops) {
    source->clip = Tone(0.5f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(mixer->audibleVoices(), audible() ? 1 : 0);
    Frames(15);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25f - kFrame, 0.02);  // its first frame is the one after the start
    // Together 35 frames, about 0.58 s, which is past the clip's 0.5 s.
    Frames(20);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_EQ(mixer->audibleVoices(), 0);
}

TEST_P(AudioFixture, AClipMadeWhenFirstReadIsMadeOnlyForSoundThatIsHeard) {
    // Played where there is output, its samples are made for the device; in
    // a silent run they never are, yet it plays for its length all the same.
    int renders = 0;
    // The clip is given its sample count and a function that makes the samples. Its length, 11025
    // / 22050 = 0.5 s, is therefore known before anything is rendered.
    source->clip = std::make_shared<const AudioClip>("later", 1, 22050, 11025, [&renders] {
        ++renders;
        return std::vector<float>(11025, 0.25f);
    });
    EXPECT_EQ(source->clip->length(), 0.5f);
    source->Play();
    EXPECT_EQ(mixer->audibleVoices(), audible() ? 1 : 0);
    Frames(35);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(renders, audible() ? 1 : 0);
}

TEST_P(AudioFixture, ALoopedClipWrapsAndKeepsPlaying) {
    source->clip = Tone(0.5f);
    source->loop = true;
    source->Play();
    // About 1.67 s, so the half-second clip has wrapped three times.
    Frames(100);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(source->time(), 0.5f);
    EXPECT_EQ(mixer->audibleVoices(), audible() ? 1 : 0);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(mixer->audibleVoices(), 0);
}

TEST_P(AudioFixture, OneShotsOverlapOnOneSourceAndEndOnTheirOwn) {
    auto shortOne = Tone(0.2f), longOne = Tone(0.6f);
    source->PlayOneShot(longOne);
    Frames(3);
    source->PlayOneShot(shortOne, 0.5f);
    source->PlayOneShot(shortOne);
    EXPECT_EQ(source->oneShotsPlaying(), 3);
    EXPECT_EQ(mixer->audibleVoices(), audible() ? 3 : 0);
    // The short sounds have now run about 0.25 s of their 0.2 s and are over; the long one is at
    // about 0.3 s of 0.6 s.
    Frames(15);
    EXPECT_EQ(source->oneShotsPlaying(), 1);
    EXPECT_TRUE(source->isPlaying());
    Frames(30);
    EXPECT_FALSE(source->isPlaying());
}

TEST_P(AudioFixture, PlayReplacesTheMusicAndStopEndsEverything) {
    source->clip = Tone(2.0f);
    source->loop = true;
    source->Play();
    source->PlayOneShot(Tone(1.0f));
    // Half a second in, the one-shot still has half its length left. It is the second voice
    // counted after the music is replaced.
    Frames(30);
    source->clip = Tone(3.0f);
    source->Play();
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_EQ(mixer->audibleVoices(), audible() ? 2 : 0) << "the old music voice is gone";
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(mixer->audibleVoices(), 0);
}

TEST_P(AudioFixture, MutedMusicKeepsItsClockAndPausedTimeDoesNotStopIt) {
    source->clip = Tone(2.0f);
    source->Play();
    source->mute = true;
    Time::SetTimeScale(0);  // the game freezes for an instruction; music goes on
    Frames(30);
    Time::SetTimeScale(1);
    EXPECT_TRUE(source->isPlaying());
    // The clock ran through 30 frames at time scale 0, the first of which does not count, so it
    // stands near 0.48 s.
    EXPECT_NEAR(source->time(), 29 * kFrame, 0.02);
}

TEST_P(AudioFixture, HidingTheObjectStopsItsSource) {
    source->clip = Tone(2.0f);
    source->Play();
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(mixer->audibleVoices(), 0);
}

TEST_P(AudioFixture, ListenerVolumeRoundTripsAndReachesTheDevice) {
    for (float v : {0.0f, 1.0f, 0.5f}) {
        AudioListener::SetVolume(v);
        EXPECT_EQ(AudioListener::volume(), v);
        if (audible()) {
            // Starts at a value no volume can have, so a read that failed would not pass for a
            // match.
            float gain = -1;
            alGetListenerf(AL_GAIN, &gain);
            EXPECT_FLOAT_EQ(gain, v);
        }
    }
    // Values outside 0 to 1 are brought to the nearer end.
    AudioListener::SetVolume(3);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    AudioListener::SetVolume(-1);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
}

TEST_P(AudioFixture, EmptyOrMissingClipsAreIgnored) {
    // No clip has been set on the source at this point.
    source->Play();
    source->PlayOneShot(nullptr);
    source->PlayOneShot(std::make_shared<const AudioClip>("empty", 1, 22050, std::vector<float>{}));
    EXPECT_FALSE(source->isPlaying());
    // Frames after the ignored calls show that they left nothing behind that breaks an update.
    Frames(2);
}

INSTANTIATE_TEST_SUITE_P(Outputs, AudioFixture,
                         testing::Values(OutputCase{"NullDriver", Output::NullDriver},
                                         OutputCase{"SilentRun", Output::SilentRun},
                                         OutputCase{"NoDevice", Output::NoDevice}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AudioClip, AMalformedClipIsEmpty) {
    Debug::Clear();
    // Three values cannot be shared evenly between two channels, and a rate of 0 gives no length.
    // Each clip logs one line and ends up empty.
    AudioClip torn("torn", 2, 22050, std::vector<float>(3, 0.1f));
    AudioClip noRate("noRate", 1, 0, std::vector<float>(10, 0.1f));
    EXPECT_EQ(torn.samples(), 0);
    EXPECT_EQ(noRate.samples(), 0);
    EXPECT_EQ(Debug::Lines().size(), 2u);
}

TEST(AudioClip, AClipMadeWhenFirstReadKeepsTheLengthItPromised) {
    // Made once, on the first read; samples of another length are cut or
    // padded to the promised one, which callers already went by.
    struct Case {
        const char* name;
        size_t made;
        size_t lines;
    };
    for (Case c : {Case{"as promised", 100, 0}, Case{"short", 60, 1}, Case{"long", 150, 1}}) {
        Debug::Clear();
        int renders = 0;
        // Promises 50 samples in each of 2 channels, so 100 values in all. The short case makes 60
        // and gets 40 zeros added; the long one makes 150 and loses the last 50.
        AudioClip clip(c.name, 2, 22050, 50, [&renders, &c] {
            ++renders;
            return std::vector<float>(c.made, 0.5f);
        });
        EXPECT_EQ(clip.samples(), 50) << c.name;
        EXPECT_EQ(renders, 0) << c.name;
        ASSERT_EQ(clip.data().size(), 100u) << c.name;
        // Looks at the last value that was really made and kept: index 59 for the short case, 99
        // for the other two.
        EXPECT_EQ(clip.data()[std::min<size_t>(c.made, 100) - 1], 0.5f) << c.name;
        if (c.made < 100) EXPECT_EQ(clip.data().back(), 0.0f) << c.name;
        EXPECT_EQ(renders, 1) << c.name;
        EXPECT_EQ(AudioClip(clip).data(), clip.data()) << c.name;  // a copy has the same samples
        EXPECT_EQ(renders, 1) << c.name;
        EXPECT_EQ(Debug::Lines().size(), c.lines) << c.name;
    }
    // Without a function to make them, the 10 promised samples count as none.
    AudioClip nothing("nothing", 1, 22050, 10, nullptr);
    EXPECT_EQ(nothing.samples(), 0);
}

TEST(AudioSource, WorksWithNoMixerAtAll) {
    Time::Reset();
    World world;
    AudioSource* s = world.CreateObject("lonely")->AddComponent<AudioSource>();
    s->clip = Tone(0.1f);
    s->Play();
    // Ten frames are about 0.17 s, enough for the 0.1 s clip to end by the source's own clock.
    for (int i = 0; i < 10; ++i) world.Frame(kFrame);
    EXPECT_FALSE(s->isPlaying());
}

}  // namespace
