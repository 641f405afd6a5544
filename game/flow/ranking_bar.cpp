/*
 * Turns each runner's straight-line distance to the kiss point into a fill amount and a marker
 * position. OnEnable measures the full length, Activate opens the bar, and CheckRank, run from the
 * level controller's sort pass, places the markers by who leads.
 */
#include "game/flow/ranking_bar.h"

#include "game/common/show.h"
#include "game/finale/markers.h"
#include "game/flow/level_controller.h"
#include "game/runners/controller.h"
#include "game/runners/controller_player.h"
#include "platform/scene/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"

namespace game {

using engine::Vector3;

void RankingBar::OnEnable() {
    kissPoint = engine::FindObjectOfType<KissPoint>();
    auto* runner = engine::FindObjectOfType<ControllerPlayer>();
    // Measured from where the player stands at this moment, so the bar has to be enabled before
    // the runner sets off. A missing runner or kiss point gives 0, which Place treats as no
    // progress.
    levelLenght = runner && kissPoint ? DistanceToKiss(runner->transform()) : 0;
    rectTranformWidth = refRect ? refRect->sizeDelta.x : 0;
}

float RankingBar::DistanceToKiss(engine::Transform* t) const {
    if (!t || !kissPoint) return 0;
    return Vector3::Distance(t->position(), kissPoint->transform()->position());
}

void RankingBar::Activate() {
    active = true;
    if (firstRectTransform) SetShown(firstRectTransform->gameObject(), true);
    if (secondRectTransform) SetShown(secondRectTransform->gameObject(), true);
}

void RankingBar::DeActivate() { active = false; }

void RankingBar::CheckRank() {
    if (!active || !player) return;
    const Controller* first = levelController ? levelController->firstPlayer : nullptr;
    // The first marker belongs to the leader. When a rival leads, the player moves to the second;
    // otherwise the second is hidden.
    if (first && first->IsRival()) {
        SetRectTransformPosPlayer(secondRectTransform, GetTravelledDistancePlayer(player->transform()));
        SetRectTransformPosAI(firstRectTransform, GetTravelledDistanceAI(first->transform()));
        if (secondRectTransform) SetShown(secondRectTransform->gameObject(), true);
    } else {
        SetRectTransformPosPlayer(firstRectTransform, GetTravelledDistancePlayer(player->transform()));
        if (secondRectTransform) SetShown(secondRectTransform->gameObject(), false);
    }
}

// Both keep the last measurement: a bride thrown back keeps her marker for one update.
float RankingBar::GetTravelledDistancePlayer(engine::Transform* _transform) {
    float d = DistanceToKiss(_transform);
    // With 40 stored and 42 measured, this returns 40 and stores 42; a next reading of 41 returns
    // 41.
    float result = d < travelledDistancePlayer ? d : travelledDistancePlayer;
    travelledDistancePlayer = d;
    return result;
}

float RankingBar::GetTravelledDistanceAI(engine::Transform* _transform) {
    float d = DistanceToKiss(_transform);
    // One stored value serves whichever rival leads, so after a change of leader the comparison is
    // with the earlier rival's distance.
    float result = d < travelledDistanceAI ? d : travelledDistanceAI;
    travelledDistanceAI = d;
    return result;
}

void RankingBar::Place(engine::RectTransform* rect, engine::UIImage* fill, float d) {
    float amount = levelLenght > 0 ? 1 - d / levelLenght : 0;
    if (fill) {
        fill->SetFillAmount(amount);
        // Read back so the marker follows the value the image actually holds.
        amount = fill->fillAmount();
    }
    if (!rect) return;
    // Positions run from minus half the width to plus half. With a length of 200, a distance of 50
    // and a width of 400, the amount is 0.75 and x is 100.
    rect->SetAnchoredX(amount * rectTranformWidth - 0.5f * rectTranformWidth);
}

void RankingBar::SetRectTransformPosPlayer(engine::RectTransform* rectTransform, float _travelledDistance) {
    // At 0.2 or less the marker stays where it was, which also covers the 0 returned when nothing
    // could be measured.
    if (_travelledDistance > 0.2f) Place(rectTransform, fillImage, _travelledDistance);
}

void RankingBar::SetRectTransformPosAI(engine::RectTransform* rectTransform, float _travelledDistance) {
    if (_travelledDistance > 0) Place(rectTransform, fillImage2, _travelledDistance);
}

}  // namespace game
