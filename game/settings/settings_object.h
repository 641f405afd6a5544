// One entry of the settings panel: its two switch pictures, its label, the
// stored-settings key that holds its state, what it controls and the value
// stored when the key is absent.
#pragma once

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

struct SettingsObject {
    engine::GameObject* switchOn = nullptr;
    engine::GameObject* switchOff = nullptr;
    engine::Text* settingText = nullptr;
    std::string prefsName;
    int32_t id = 0;         // 0 vibration, 1 sound, 3 nothing
    int32_t isEnabled = 1;  // stored when the key is absent: 1 on, 0 off
};

}  // namespace game
