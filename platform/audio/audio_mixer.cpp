/*
 * Plays clips through OpenAL by pairing pooled sources with buffers cached by clip id. StartVoice
 * uploads a clip on first use, takes a source and returns a handle, which the caller passes to
 * UpdateVoice and StopVoice; EndFrame collects voices that have ended. The newest mixer is the
 * current one, and the static calls go to it. With no context, StartVoice returns 0 and the voice
 * table stays empty, so the other calls have nothing to act on.
 */
#include "platform/audio/audio_mixer.h"

#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#endif

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_listener.h"
#include "platform/core/debug.h"

namespace engine {

namespace {
AudioMixer* gCurrent = nullptr;
// OpenAL Soft mixes up to 256 sources; a few dozen is plenty for a runner
// and keeps the mixing cost small on a phone.
constexpr size_t kMaxDeviceVoices = 48;
}  // namespace

// Holds the OpenAL objects of one mixer. A source is either in voices or in idleSources, and
// sourceCount counts both, so the limit covers idle ones too.
struct AudioMixer::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    struct Voice {
        ALuint source = 0;
        AudioClipRef clip;  // keeps the buffer's clip alive while it plays
    };
    std::unordered_map<uint64_t, Voice> voices;
    std::unordered_map<uint64_t, ALuint> buffers;  // by clip id
    std::vector<ALuint> idleSources;
    size_t sourceCount = 0;
    uint64_t nextHandle = 1;
    bool warnedFull = false;

    // Returns the clip's buffer, uploading it on first use, or 0 if OpenAL refuses. A failed
    // upload is not cached, so the next start tries again. Reading data() here is also what
    // renders a clip whose samples are still pending.
    ALuint Buffer(const AudioClip& clip) {
        auto it = buffers.find(clip.id());
        if (it != buffers.end()) return it->second;
        std::vector<int16_t> pcm(clip.data().size());
        std::transform(clip.data().begin(), clip.data().end(), pcm.begin(), [](float s) {
            // Scaling by 32767 keeps both ends inside 16 bits: 1.0 gives 32767, -1.0 gives -32767
            // and 0.5 gives 16384. Values beyond the range are clamped, as the cast would
            // otherwise not hold them.
            return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        });
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip.frequency());
        if (alGetError() != AL_NO_ERROR) {
            if (buffer) alDeleteBuffers(1, &buffer);
            return 0;
        }
        buffers.emplace(clip.id(), buffer);
        return buffer;
    }

    // Reuses an idle source before making a new one; 0 means the limit is reached or OpenAL has no
    // more.
    ALuint TakeSource() {
        if (!idleSources.empty()) {
            ALuint s = idleSources.back();
            idleSources.pop_back();
            return s;
        }
        if (sourceCount >= kMaxDeviceVoices) return 0;
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) return 0;
        ++sourceCount;
        return s;
    }

    // The buffer is detached before the clip is let go. Dropping the last reference destroys the
    // clip, which deletes its buffer through ForgetClip, and OpenAL refuses to delete a buffer
    // still attached to a source. Callers erase the voice themselves.
    void Release(Voice& v) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        idleSources.push_back(v.source);
        v.clip.reset();
    }

    void Close() {
        // Voices are released first, which makes every source idle and frees the buffers for
        // deletion. Sources and buffers need the context, so it goes after them, and the device
        // last.
        for (auto& [handle, v] : voices) Release(v);
        voices.clear();
        for (ALuint s : idleSources) alDeleteSources(1, &s);
        idleSources.clear();
        for (auto& [id, b] : buffers) alDeleteBuffers(1, &b);
        buffers.clear();
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
        context = nullptr;
        device = nullptr;
    }
};

AudioMixer::AudioMixer(const AudioSettings& settings) : device_(std::make_unique<Device>()), previous_(gCurrent) {
    // Becomes current even when silent, so sources find a mixer that declines their voices. The
    // destructor puts the previous one back.
    gCurrent = this;
    if (settings.silent) {
        Debug::Log("audio: silent run, no output device");
        return;
    }
    ALCdevice* dev = alcOpenDevice(settings.deviceName.empty() ? nullptr : settings.deviceName.c_str());
    ALCcontext* ctx = dev ? alcCreateContext(dev, nullptr) : nullptr;
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        // A partial success is undone here, so device_ holds either both device and context or
        // neither.
        if (ctx) alcDestroyContext(ctx);
        if (dev) alcCloseDevice(dev);
        Debug::Log("audio: no output device, running silent");
        return;
    }
    device_->device = dev;
    device_->context = ctx;
    // A volume set before this mixer existed is applied now.
    ApplyListenerVolume();
}

AudioMixer::~AudioMixer() {
    device_->Close();
    if (gCurrent == this) gCurrent = previous_;
}

AudioMixer* AudioMixer::Current() { return gCurrent; }

bool AudioMixer::hasOutput() const { return device_->context != nullptr; }

uint64_t AudioMixer::StartVoice(const AudioClipRef& clip, bool loop, float gain, float offsetSeconds) {
    if (!hasOutput() || !clip || clip->samples() == 0) return 0;
    ALuint buffer = device_->Buffer(*clip);
    if (!buffer) return 0;
    ALuint source = device_->TakeSource();
    if (!source) {
        if (!device_->warnedFull) Debug::Log("audio: every output voice is busy, a sound is dropped");
        // Never reset, so a full pool is logged once per mixer and not for each dropped sound.
        device_->warnedFull = true;
        return 0;
    }
    // A pooled source still has the settings of its last voice, so each one used here is set
    // again.
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);  // the game's sound is not positional
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcef(source, AL_GAIN, std::max(0.0f, gain));
    alSourcef(source, AL_SEC_OFFSET, std::clamp(offsetSeconds, 0.0f, clip->length()));
    alSourcePlay(source);
    uint64_t handle = device_->nextHandle++;
    // Storing the clip keeps it, and so its buffer, alive until the voice is released.
    device_->voices[handle] = Device::Voice{source, clip};
    return handle;
}

void AudioMixer::UpdateVoice(uint64_t handle, float gain, bool loop) {
    auto it = device_->voices.find(handle);
    // Handle 0 and handles of ended voices are not in the table and end here, so callers need not
    // check whether a voice still sounds.
    if (it == device_->voices.end()) return;
    alSourcef(it->second.source, AL_GAIN, std::max(0.0f, gain));
    alSourcei(it->second.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioMixer::StopVoice(uint64_t handle) {
    auto it = device_->voices.find(handle);
    if (it == device_->voices.end()) return;
    device_->Release(it->second);
    device_->voices.erase(it);
}

int AudioMixer::audibleVoices() const { return static_cast<int>(device_->voices.size()); }

void AudioMixer::ApplyListenerVolume() {
    if (hasOutput()) alListenerf(AL_GAIN, AudioListener::volume());
}

// Called from the clip's destructor. A playing voice holds a reference to its clip, so by then no
// voice uses the buffer. A clip that was never played has no entry.
void AudioMixer::ForgetClip(uint64_t clipId) {
    if (!gCurrent || !gCurrent->hasOutput()) return;
    Device& d = *gCurrent->device_;
    auto it = d.buffers.find(clipId);
    if (it == d.buffers.end()) return;
    alDeleteBuffers(1, &it->second);
    d.buffers.erase(it);
}

void AudioMixer::EndFrame() {
    if (!hasOutput()) return;
    for (auto it = device_->voices.begin(); it != device_->voices.end();) {
        ALint state = AL_STOPPED;
        alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
        // A looping source does not reach this state by itself, so it stays until StopVoice or
        // until looping is switched off.
        if (state == AL_STOPPED) {
            device_->Release(it->second);
            it = device_->voices.erase(it);
        } else {
            ++it;
        }
    }
#if defined(ALC_CONNECTED)
    // Only OpenAL Soft tells of a lost device; the browser's WebAudio
    // output cannot be unplugged.
    if (alcIsExtensionPresent(device_->device, "ALC_EXT_disconnect")) {
        ALCint connected = 1;
        alcGetIntegerv(device_->device, ALC_CONNECTED, 1, &connected);
        if (!connected) {
            Debug::Log("audio: output device lost, running silent");
            // Clears the context, so hasOutput() is false from here on and handles still held by
            // sources match nothing.
            device_->Close();
        }
    }
#endif
}

}  // namespace engine
