// The layout of one level scene as content gives it (`content/levels/NN.json`):
// where the track, the water, the start, the finish, the groom and the other
// scene nodes are, the scripted events, the level's name and whether it is a
// bonus level. docs/levels.md describes the format.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/common/operation_registry.h"
#include "game/runners/controller_type.h"
#include "game/scenes/level_file_diamonds.h"
#include "game/scenes/level_file_onboarding.h"
#include "platform/core/status.h"
#include "platform/core/vector.h"

namespace game {

// A placed thing: where it stands and how it is turned about the vertical.
struct Placement {
    engine::Vector3 position;
    float rotationY = 0;  // degrees
};

struct TrackPiece {
    std::string model;  // TrackStraight, TrackPlatform, TrackRamp or TrackEdge
    Placement at;
    float length = 0, width = 0;  // 0: the model's own size
    float rise = kRampRise;       // TrackRamp only: how much higher its far end is (negative: lower)

    static constexpr float kRampRise = 1.2f;

    // The walkable deck, width (x) by length (z), as its model is built: a
    // platform is square, the others 4 wide; 4 long, an edge 2.
    engine::Vector2 DeckSize() const;
};

struct PlacedModel {
    std::string name;   // object name; empty: the model's name
    std::string model;  // a model of the catalogue
    Placement at;
};

struct Generator {
    std::string name;
    std::string kind;  // "items" or "obstacles"
    Placement at;
    int count = 0;  // waypoints along its forward axis, `spacing` apart, from its own position
    float spacing = 0;
    int range = 2;                          // an object at every `range`-th waypoint; above 0
    std::vector<std::string> templates;     // models drawn from (an obstacle line's outside the default variant)
    std::vector<std::string> newObstacles;  // an obstacle line's models in the default variant
};

struct EventEntry {
    std::string target;     // object name in the level scene
    std::string operation;  // a registered operation, e.g. "UIController.CheckInstruction"
    EventArgument argument;
    float delay = 0;
};

struct TriggerVolume {
    std::string name;
    engine::Vector3 position, size{1, 1, 1};
    std::vector<EventEntry> events;
};

// One rival bride: which mover drives her and her sideways offset from the waypoints.
struct RivalEntry {
    ControllerType controllerType = ControllerType::NavMeshController;
    int posOffset = 0;
};

struct CameraMark {
    engine::Vector3 position, lookAt;
};

// The lane of the bouquet throw, past the altar: where the winner stands to
// throw, where the camera watches from, where the bouquet lands before the
// score moves it, and the three people of the throw.
struct BouquetLane {
    Placement throwPoint;
    CameraMark camera;
    engine::Vector3 landing;
    Placement catcher, father, groom;
};

struct LevelFile {
    std::string path;  // where it came from, for messages
    std::string levelName;
    bool isBonusLevel = false;
    bool isSwipeControl = false;
    // The bride's running speed on this level; unset, the game's standard one.
    std::optional<float> brideSpeed;
    std::vector<TrackPiece> track;
    float waterHeight = -1.5f;
    float waterSize = 200;
    // Where the water's middle lies (x, z); unset, at the first piece's x and z 0.
    std::optional<engine::Vector2> waterCenter;
    std::vector<engine::Vector3> starts;  // four: the player's first, then the rivals'
    Placement finish;
    float finishWidth = 5;
    Placement groom;
    engine::Vector3 kissPoint;
    std::vector<engine::Vector3> crySpots;
    std::vector<Generator> generators;
    std::vector<PlacedModel> pickups;
    std::vector<PlacedModel> obstacles;
    std::vector<PlacedModel> props;
    std::vector<engine::Vector3> waypoints;  // entry k is the waypoint with id k
    // Three when the file names none: two walked by the agent, one carried by the mover.
    std::vector<RivalEntry> rivals{{ControllerType::NavMeshController, -1},
                                   {ControllerType::CharacterController, 1},
                                   {ControllerType::NavMeshController, 0}};
    CameraMark introCamera, followCamera;
    std::vector<EventEntry> levelStartEvents, levelEndEvents, setLevelEndEvents;
    std::vector<TriggerVolume> triggers;
    LevelDiamonds diamonds;  // diamond runs and fields, and the settings panel's links
    LevelOnboarding onboarding;  // the shortcut demonstration and the flight hint, on the levels that teach them
    // Any level can end with the throw by its number, so shipped levels all carry one.
    std::optional<BouquetLane> bouquetLane;
};

// Parses and validates; the error names the file and the field
// ("content/levels/01.json: track[2].model: unknown track piece 'Foo'").
// Event targets must be objects of the level screen (`screenNames`) or
// named in the file; operations must be registered.
engine::Result<LevelFile> ParseLevelFile(const std::string& path, const std::string& text,
                                         const std::vector<std::string>& screenNames);
// A level file is at most this large (the shipped ones are a few tens of KB).
engine::Result<LevelFile> LoadLevelFile(const std::string& path, const std::vector<std::string>& screenNames);
inline constexpr size_t kMaxLevelFileBytes = size_t{4} << 20;

}  // namespace game
