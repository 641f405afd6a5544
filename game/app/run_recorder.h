// Watches a run for its report: the level results, the scene loads and
// every show and hide of the named panels and buttons (the timeline), and
// at the end the level values, the visible texts, the debug log and the
// events, as one JSON document.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/common/level_result.h"
#include "platform/storage/json_value.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace game {

class RunRecorder {
public:
    explicit RunRecorder(engine::World& world);

    // After every frame.
    void AfterFrame();

    size_t resultCount() const { return state_->results.size(); }
    engine::JsonValue Report() const;

    // The objects whose showing and hiding the timeline records.
    static const std::vector<std::string>& WatchedNames();
    // NAME: TEXT of every visible text widget; the object's path where names repeat.
    static engine::JsonValue VisibleTexts(const engine::World& world);

private:
    // What a result offered, showed and granted of the rewarded videos, by placement.
    struct Videos {
        std::vector<std::string> offered, shown, granted;
    };
    struct State {
        std::vector<LevelResult> results;
        std::vector<Videos> videos;  // one per result
        engine::JsonValue timeline = engine::JsonValue::Array();
        engine::JsonValue shopActions = engine::JsonValue::Array();
    };
    void Listen();
    void ListenToTheShop();
    static engine::JsonValue ResultEntry(const LevelResult& r, const Videos& v);
    engine::JsonValue Shop() const;
    void Note(const std::string& what, const std::string& name);
    void WatchScene();

    engine::World& world_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
    int64_t frames_ = 0;
    int sceneLoads_ = -1;
    bool raceRunning_ = false;
    std::map<std::string, engine::GameObject*> watched_;
    std::map<std::string, bool> shown_;
    // The buttons that offer a video, by object name, and whether each is shown.
    std::map<std::string, engine::GameObject*> offerButtons_;
    std::map<std::string, bool> offerShown_;
};

}  // namespace game
