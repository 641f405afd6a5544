// The settings panel of a level scene: the vibration and sound switches,
// whose state lives in the stored settings and is applied again in every
// level scene before its first frame, the privacy button shown where
// consent rules apply, and the buttons that open web pages. The entry with
// id k stands at index k of `settings`.
#pragma once

#include <string>
#include <vector>

#include "game/settings/settings_object.h"
#include "platform/scene/behaviour.h"

namespace game {

class UIController;

class SettingsController : public engine::Behaviour {
public:
    static constexpr int32_t kVibration = 0, kSound = 1, kNothing = 3;

    std::vector<SettingsObject> settings;
    UIController* uiController = nullptr;  // holds the haptics component
    engine::GameObject* settingsPanel = nullptr;
    engine::GameObject* privacyBTN = nullptr;

    void Start() override;

    void CheckPrivacyButton();
    void DefaultSettings(int32_t id);
    void SetDefaults();
    void OpenSettings();                    // button
    void CloseSettings();                   // button
    void ChangeSettings(int32_t id);        // a switch's button: the entry at index `id`
    void PrivacyLink();                     // button
    void OpenLink(const std::string& url);  // button; http and https only

private:
    bool IsOn(int32_t index) const;
    void ShowSwitch(int32_t index, bool on);
};

}  // namespace game
