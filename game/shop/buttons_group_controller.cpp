/*
 * Keeps one status per child button and repaints the group after a change. RegisterElements gives
 * each ClickableObject its child position as id, which is also its index in the button and status
 * lists; pointer events come back through the Notify methods with that id. Children added or
 * reordered later need another RegisterElements call, which also resets the statuses.
 */
#include "game/shop/buttons_group_controller.h"

#include <algorithm>

#include "platform/core/debug.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/ui_image.h"

namespace game {

void ButtonsGroupController::Start() { RegisterElements(); }

void ButtonsGroupController::RegisterElements() {
    _mButtons.clear();
    _mStatuses.clear();
    int i = 0;
    for (engine::Transform* child : transform()->children()) {
        // A child without a ClickableObject still takes up an index, so ids keep matching the
        // child order.
        if (auto* clickable = child->gameObject()->GetComponent<ClickableObject>()) clickable->mIdObject = i;
        _mButtons.push_back(child->gameObject());
        _mStatuses.push_back(ButtonStatus::Idle);
        ++i;
    }
    _mNumberButtons = i;
    if (!_mStatuses.empty()) {
        _mStatuses[0] = bFirstButtonActive ? ButtonStatus::Active : ButtonStatus::Idle;
        // Enforcing one active button overrides bFirstButtonActive, so such a group starts with
        // button 0 active even when that flag is false.
        if (bEnforceOneActive) _mStatuses[0] = ButtonStatus::Active;
    }
    SetColorButtons();
}

void ButtonsGroupController::SetColorButtons() {
    for (size_t i = 0; i < _mButtons.size(); ++i)
        if (auto* image = _mButtons[i]->GetComponent<engine::UIImage>())
            image->SetSprite(_mStatuses[i] == ButtonStatus::Active ? activeSprite : deActiveSprite);
}

// Guards the unchecked list access in the Notify methods. Before registration the count is 0, so
// every id is refused.
bool ButtonsGroupController::Known(int idButton) const {
    if (idButton >= 0 && idButton < _mNumberButtons) return true;
    engine::Debug::Log("ButtonsGroupController: no button " + std::to_string(idButton));
    return false;
}

void ButtonsGroupController::NotifySelection(int idButton) {
    if (!Known(idButton)) return;
    ButtonStatus& status = _mStatuses[idButton];
    if (status != ButtonStatus::Active) {
        // This idles the clicked button too, which is why it is set active afterwards. The
        // reference stays valid because fill does not resize the list.
        if (bIsExclusive) std::fill(_mStatuses.begin(), _mStatuses.end(), ButtonStatus::Idle);
        status = ButtonStatus::Active;
    } else {
        // The count includes the clicked button, so below 2 means it is the only active one. With
        // two active in a non-exclusive group, one can still be switched off.
        if (bEnforceOneActive && GetNumberActive() < 2) return;  // the last active one stays
        status = ButtonStatus::Idle;
    }
    SetColorButtons();
}

void ButtonsGroupController::NotifyHovering(int idButton) {
    if (!Known(idButton)) return;
    // Only an idle button turns to hover, so pointing at an active one does not deactivate it.
    if (_mStatuses[idButton] == ButtonStatus::Idle) _mStatuses[idButton] = ButtonStatus::Hover;
    SetColorButtons();
}

void ButtonsGroupController::NotifyStoppedHovering(int idButton) {
    if (!Known(idButton)) return;
    if (_mStatuses[idButton] != ButtonStatus::Active) _mStatuses[idButton] = ButtonStatus::Idle;
    SetColorButtons();
}

std::vector<bool> ButtonsGroupController::GetListActiveButtons() const {
    std::vector<bool> out;
    for (ButtonStatus s : _mStatuses) out.push_back(s == ButtonStatus::Active);
    return out;
}

int ButtonsGroupController::GetNumberActive() const {
    return static_cast<int>(std::count(_mStatuses.begin(), _mStatuses.end(), ButtonStatus::Active));
}

void ClickableObject::Start() {
    // Only the direct parent is searched; without a group there, the pointer events do nothing.
    engine::Transform* parent = transform()->parent();
    _mButtonsGroupController = parent ? parent->gameObject()->GetComponent<ButtonsGroupController>() : nullptr;
}

void ClickableObject::OnPointerClick(engine::PointerEventData&) {
    if (_mButtonsGroupController) _mButtonsGroupController->NotifySelection(mIdObject);
}

void ClickableObject::OnPointerEnter(engine::PointerEventData&) {
    if (_mButtonsGroupController) _mButtonsGroupController->NotifyHovering(mIdObject);
}

void ClickableObject::OnPointerExit(engine::PointerEventData&) {
    if (_mButtonsGroupController) _mButtonsGroupController->NotifyStoppedHovering(mIdObject);
}

}  // namespace game
