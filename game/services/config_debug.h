// The long-lived owner of the remote A/B record. The first one made in a run
// creates the record with its defaults and asks the advertising service to
// fill it from the remote values once it is initialized; a later scene's
// copy destroys itself.
#pragma once

#include <memory>

#include "game/services/player_config.h"
#include "platform/scene/behaviour.h"

namespace game {

class ConfigDebug : public engine::Behaviour {
public:
    // The first copy made in the run (held in the run state, so a run that
    // ends without its scene calls is cleaned up by the run state's reset).
    static ConfigDebug* Instance();

    // Absent until the service first starts. Shared with the pending
    // remote fill, so the fill never writes into a record that is gone.
    std::shared_ptr<PlayerConfig> playerConfig;
    bool isGameStarted = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The record the game plays by: the instance's, or the defaults when no
    // service runs (a scene started on its own).
    static const PlayerConfig& Current();
};

}  // namespace game
