/*
 * Carries the stored vibration and sound switches over to the haptics component and the audio
 * listener. Start stores a default for each absent key, and DefaultSettings then reads the stored
 * value, sets the switch pictures and applies the state. ChangeSettings writes the flipped value
 * first and takes the same path, so pictures and effects follow what is stored.
 */
#include "game/settings/settings_controller.h"

#include "game/common/show.h"
#include "game/common/ui_controller.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/debug.h"
#include "platform/sdk/consent.h"
#include "platform/sdk/haptics.h"
#include "platform/sdk/web_links.h"
#include "platform/storage/stored_settings.h"

namespace game {

void SettingsController::Start() {
    CheckPrivacyButton();
    auto& stored = engine::StoredSettings::Shared();
    engine::StoredSettings::Batch firstStart(stored);  // the defaults of a first start land together
    for (const SettingsObject& entry : settings) {
        if (!stored.HasKey(entry.prefsName)) {
            stored.SetInt(entry.prefsName, entry.isEnabled);
            DefaultSettings(entry.id);
        }
        DefaultSettings(entry.id);
    }
}

void SettingsController::CheckPrivacyButton() {
    // The button is only ever shown here, not hidden again, so a scene that wants it hidden by
    // default must start with it hidden.
    if (engine::Consent::status() == engine::ConsentStatus::RulesApply) SetShown(privacyBTN, true);
}

bool SettingsController::IsOn(int32_t index) const {
    const SettingsObject& e = settings[index];
    // Vibration reads an absent key as off; the others as their default.
    int fallback = index == kVibration ? 0 : e.isEnabled;
    return engine::StoredSettings::Shared().GetInt(e.prefsName, fallback) != 0;
}

void SettingsController::ShowSwitch(int32_t index, bool on) {
    SetShown(settings[index].switchOn, on);
    SetShown(settings[index].switchOff, !on);
}

void SettingsController::DefaultSettings(int32_t id) {
    // The known ids are 0, 1 and 3, so negative ids end here and the index check further down
    // needs only an upper bound.
    bool known = id == kVibration || id == kSound || id == kNothing;
    if (!known) {
        engine::Debug::Log("id yok");
        return;
    }
    // Must return before the index is used: id 3 has no state to apply and would otherwise land in
    // the sound branch.
    if (id == kNothing) return;
    // The entry with id k stands at index k; a scene without it has nothing to apply.
    if (id >= static_cast<int32_t>(settings.size())) return;
    bool on = IsOn(id);
    ShowSwitch(id, on);
    if (id == kVibration) {
        engine::Haptics* haptic = uiController ? uiController->haptic : nullptr;
        // A stored "on" is not enough by itself: haptics also stay off while this component is
        // disabled.
        if (haptic) haptic->SetEnabled(on ? enabled() : false);
    } else {
        engine::AudioListener::SetVolume(on ? 1.0f : 0.0f);
    }
}

void SettingsController::SetDefaults() {
    for (const SettingsObject& entry : settings) DefaultSettings(entry.id);
}

void SettingsController::OpenSettings() {
    SetShown(settingsPanel, true);
    SetDefaults();
    CheckPrivacyButton();
}

void SettingsController::CloseSettings() { SetShown(settingsPanel, false); }

void SettingsController::ChangeSettings(int32_t id) {
    // A switch wired to an index the panel does not have changes nothing.
    if (id < 0 || id >= static_cast<int32_t>(settings.size())) {
        engine::Debug::Log("id yok");
        return;
    }
    const SettingsObject& e = settings[id];
    auto& stored = engine::StoredSettings::Shared();
    // An absent key counts as the entry's default, so with isEnabled 1 the first tap stores 0. A
    // stored value other than 0 also flips to 0.
    stored.SetInt(e.prefsName, stored.GetInt(e.prefsName, e.isEnabled) != 0 ? 0 : 1);
    DefaultSettings(id);
}

void SettingsController::PrivacyLink() {
    engine::Consent::Show();
    engine::Consent::ShowPrompt(engine::Consent::kPrivacyPrompt);
}

void SettingsController::OpenLink(const std::string& url) { engine::WebLinks::Open(url); }

}  // namespace game
