// The in-race progress bar: how far the player's bride (and, while a rival
// leads, the leader) has come toward the kiss point.
#pragma once

#include "platform/scene/behaviour.h"

namespace engine {
class RectTransform;
class UIImage;
}  // namespace engine

namespace game {

class LevelController;
class Controller;
class KissPoint;

class RankingBar : public engine::Behaviour {
public:
    LevelController* levelController = nullptr;
    Controller* player = nullptr;
    engine::RectTransform* firstRectTransform = nullptr;   // the leader; the player while she leads
    engine::RectTransform* secondRectTransform = nullptr;  // the player while a rival leads
    float rectTranformWidth = 0;
    engine::UIImage* fillImage = nullptr;   // follows the player
    engine::UIImage* fillImage2 = nullptr;  // follows the leading rival
    float levelLenght = 0;
    float travelledDistancePlayer = 0;
    float travelledDistanceAI = 0;
    KissPoint* kissPoint = nullptr;
    bool active = false;
    engine::RectTransform* refRect = nullptr;

    void OnEnable() override;

    void Activate();
    void DeActivate();  // for scene events
    void CheckRank();
    float GetTravelledDistancePlayer(engine::Transform* _transform);
    float GetTravelledDistanceAI(engine::Transform* _transform);
    void SetRectTransformPosPlayer(engine::RectTransform* rectTransform, float _travelledDistance);
    void SetRectTransformPosAI(engine::RectTransform* rectTransform, float _travelledDistance);

private:
    float DistanceToKiss(engine::Transform* t) const;
    void Place(engine::RectTransform* rect, engine::UIImage* fill, float d);
};

}  // namespace game
