/*
 * Plays effects and music by clip index, each on its own audio source. Awake claims the run-wide
 * slot and Start looks up the effects source, which PlaySFX needs before it can play. Requests
 * that cannot be met are logged and dropped.
 */
#include "game/settings/sfx_manager.h"

#include <string>

#include "game/common/run_state.h"
#include "platform/audio/audio_source.h"
#include "platform/core/debug.h"
#include "platform/scene/world.h"

namespace game {

namespace {
SfxManager*& TheInstance() { return RunState::Current().sfxManager; }
}  // namespace

SfxManager* SfxManager::Instance() { return TheInstance(); }

void SfxManager::Awake() {
    if (TheInstance() && TheInstance() != this) {
        engine::Destroy(gameObject());
        return;
    }
    TheInstance() = this;
}

void SfxManager::Start() {
    source = GetComponent<engine::AudioSource>();
    gameObject()->world()->DontDestroyOnLoad(gameObject());
}

void SfxManager::OnDestroy() {
    // A duplicate's destruction must not clear the slot of the surviving copy.
    if (TheInstance() == this) TheInstance() = nullptr;
}

void SfxManager::PlaySFX(int i) {
    // A clip index the scene did not fill would read past the array.
    if (i < 0 || i >= static_cast<int>(sfx.size()) || !source) {
        engine::Debug::Log("SfxManager: no effect " + std::to_string(i));
        return;
    }
    source->PlayOneShot(sfx[i]);
}

void SfxManager::PlayMusic(int i) {
    // Returning before the player is touched leaves the current music as it was.
    if (i < 0 || i >= static_cast<int>(musicClips.size()) || !musicPlayer) {
        engine::Debug::Log("SfxManager: no music " + std::to_string(i));
        return;
    }
    // The clip has to be in place before Play, which starts the one the player holds.
    musicPlayer->clip = musicClips[i];
    musicPlayer->Play();
}

}  // namespace game
