// Small widgets of the shop screen: the grid a page lays its tiles on, and
// a number that counts to its new value instead of jumping.
#pragma once

#include "platform/core/vector.h"
#include "platform/scene/behaviour.h"

namespace engine {
class Text;
}

namespace game {

// On a page's root: places tile k of the page in row k / columns, column
// k % columns, rows from the top, the grid centred across the page.
class PageGrid : public engine::Behaviour {
public:
    int columns = 3;
    engine::Vector2 cell{330, 330};  // one tile's step, in reference units
    float top = 0;                   // from the page's top edge to the first row

    void Place(engine::GameObject* tile, int index) const;
};

// Shows a whole number in `text`; CountTo with `animate` runs the shown
// value to the new one over `seconds` of real time (a purchase should be
// seen to cost), without it the number changes at once.
class CountingText : public engine::Behaviour {
public:
    engine::Text* text = nullptr;
    float seconds = 0.6f;

    void CountTo(int value, bool animate);
    int target() const { return target_; }
    void Update() override;

private:
    void Show(int value);
    float Eased() const;
    int target_ = 0;
    float from_ = 0;
    float elapsed_ = 0;
    bool counting_ = false;
};

// A notice that pops in each time it is shown and goes by itself after
// `seconds` of real time: hiding and showing it again replays it.
class PopNotice : public engine::Behaviour {
public:
    float seconds = 1.6f;
    float popSeconds = 0.18f;

    void OnEnable() override;
    void Update() override;

private:
    float elapsed_ = 0;
};

}  // namespace game
