#include "game/shop/ui_shop_widgets.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace game {

void PageGrid::Place(engine::GameObject* tile, int index) const {
    auto* rt = tile ? tile->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt || columns <= 0) return;
    const int row = index / columns, column = index % columns;
    const float x = (static_cast<float>(column) - static_cast<float>(columns - 1) / 2) * cell.x;
    const float y = -top - (static_cast<float>(row) + 0.5f) * cell.y;
    rt->AnchorAt({0.5f, 1}, {x, y}, rt->sizeDelta);
    // AnchorAt pivots at the anchor; the tile is centred on its cell instead.
    rt->pivot = {0.5f, 0.5f};
}

void CountingText::Show(int value) {
    if (text) text->SetText(std::to_string(value));
}

float CountingText::Eased() const {
    const float u = seconds > 0 ? std::min(elapsed_ / seconds, 1.0f) : 1.0f;
    return 1 - (1 - u) * (1 - u);  // fast first, settling on the value
}

void CountingText::CountTo(int value, bool animate) {
    if (!animate) {
        counting_ = false;
        target_ = value;
        Show(value);
        return;
    }
    // From what is on screen now, so a second purchase mid-count carries on smoothly.
    from_ = counting_ ? from_ + (static_cast<float>(target_) - from_) * Eased() : static_cast<float>(target_);
    target_ = value;
    elapsed_ = 0;
    counting_ = seconds > 0;
    if (!counting_) Show(value);
}

void CountingText::Update() {
    if (!counting_) return;
    elapsed_ += engine::Time::unscaledDeltaTime();
    Show(static_cast<int>(std::lround(from_ + (static_cast<float>(target_) - from_) * Eased())));
    if (elapsed_ >= seconds) counting_ = false;
}

void PopNotice::OnEnable() {
    elapsed_ = 0;
    transform()->localScale = engine::Vector3::one() * 0.7f;
}

void PopNotice::Update() {
    elapsed_ += engine::Time::unscaledDeltaTime();
    const float u = popSeconds > 0 ? std::min(elapsed_ / popSeconds, 1.0f) : 1.0f;
    // A little overshoot, then rest at full size.
    const float scale = 0.7f + 0.3f * u + 0.08f * std::sin(u * 3.14159f);
    transform()->localScale = engine::Vector3::one() * scale;
    if (elapsed_ >= seconds) gameObject()->SetActive(false);
}

}  // namespace game
