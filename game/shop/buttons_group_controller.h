// A group of buttons with the states idle, hover and active: every child
// of the group's node is one button, reporting its pointer events through
// its ClickableObject. Optionally exclusive (activating one idles the
// others) and optionally keeping one button active at all times.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/sprite.h"

namespace game {

enum class ButtonStatus : int32_t { Idle = 0, Hover = 1, Active = 2 };

class ButtonsGroupController : public engine::Behaviour {
public:
    bool bIsExclusive = true;
    bool bEnforceOneActive = false;
    bool bFirstButtonActive = false;
    engine::SpritePtr deActiveSprite;  // Idle and Hover
    engine::SpritePtr activeSprite;

    void Start() override;
    void RegisterElements();
    void SetColorButtons();
    void NotifySelection(int idButton);
    void NotifyHovering(int idButton);
    void NotifyStoppedHovering(int idButton);
    std::vector<bool> GetListActiveButtons() const;
    int GetNumberActive() const;

    const std::vector<ButtonStatus>& statuses() const { return _mStatuses; }

private:
    bool Known(int idButton) const;

    std::vector<engine::GameObject*> _mButtons;
    std::vector<ButtonStatus> _mStatuses;
    int _mNumberButtons = 0;
};

// One button of a group: its index in the group and its pointer events.
class ClickableObject : public engine::Behaviour,
                        public engine::IPointerClickHandler,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler {
public:
    int mIdObject = 0;

    void Start() override;
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

private:
    ButtonsGroupController* _mButtonsGroupController = nullptr;
};

}  // namespace game
