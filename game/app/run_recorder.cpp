/*
 * Collects what happens in a run and gives it as one JSON report. Results, videos, outfit changes,
 * throws, rams and shop actions arrive through listeners set up by the constructor, which write
 * into a shared State. What is not listened for, such as scene loads, the race flag and panels
 * coming and going, is found by AfterFrame, which compares the frame with the one before. Report
 * joins both with values read at that moment from the scene, the stored settings and the logs.
 */
#include "game/app/run_recorder.h"

#include "game/finale/throw_events.h"
#include "game/flow/level_controller.h"
#include "game/persistence/data_manager.h"
#include "game/persistence/stored_keys.h"
#include "game/pickups/outfit_events.h"
#include "game/runners/controller_player.h"
#include "game/scenes/level_screen.h"
#include "game/scenes/reward_panels.h"
#include "game/scenes/shop_screen.h"
#include "game/scenes/wallet_screen.h"
#include "game/shop/shop_model_manager.h"
#include "game/shop/shop_system.h"
#include "game/shop/ui_shop_system.h"
#include "platform/core/debug.h"
#include "platform/core/time.h"
#include "platform/render/material.h"
#include "platform/render/scene_renderer.h"
#include "platform/scene/world.h"
#include "platform/sdk/event_log.h"
#include "platform/ui/text.h"

namespace game {

namespace {

// Walks up from the object and puts each parent's name in front, so a Label under Panel under
// Canvas gives Canvas/Panel/Label.
std::string PathOf(const engine::GameObject* o) {
    std::string path = o->name;
    for (const engine::Transform* t = o->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name + "/" + path;
    return path;
}

// One moment of the timeline, stamped with the real and the scaled clock.
engine::JsonValue TimelineEntry(const std::string& what, const std::string& name) {
    // The steps of the two clocks between entries show the time scale in force: 2 s of `t` against
    // 1 s of `st` is half speed.
    engine::JsonValue entry = engine::JsonValue::Object();
    entry.Set("t", engine::JsonValue(static_cast<float>(engine::Time::realtimeAsDouble())));
    entry.Set("st", engine::JsonValue(engine::Time::time()));
    entry.Set("what", what);
    entry.Set("name", name);
    return entry;
}

}  // namespace

const std::vector<std::string>& RunRecorder::WatchedNames() {
    namespace n = screen_names;
    // Built on the first call and kept. WatchScene matches these names exactly against the scene's
    // objects, so a panel missing here gets no show or hide entry on the timeline.
    static const std::vector<std::string> names = {n::kLevelCompleted, n::kLevelFail,       n::kClaimx3Button,
                                                   n::kCountdown,      n::kInstruction,     n::kOkButton,
                                                   n::kStandings,      n::kUnlockPanel,     n::kLimitedOfferPanel,
                                                   n::kLevelBar,       shop_names::kCanvas, shop_names::kEnoughGem};
    return names;
}

// The listeners capture a weak pointer to State and not `this`: they are handed to lists outside
// the recorder and are not taken off again here, so they must be able to tell that the State is
// gone.
RunRecorder::RunRecorder(engine::World& world) : world_(world) {
    std::weak_ptr<State> state = state_;
    LevelResults().Add([state](const LevelResult& r) {
        auto s = state.lock();
        if (!s) return;
        s->results.push_back(r);
        // Both lists grow together, so videos[k] belongs to results[k]. Report indexes them that
        // way, and the video listener relies on the last entry being the latest result's.
        s->videos.emplace_back();
        s->timeline.Append(TimelineEntry("result", r.complete ? "complete" : "fail"));
    });
    Listen();
    ListenToTheShop();
}

namespace {

// The buttons that offer a rewarded video, and the video each offers.
const std::map<std::string, std::string>& VideoButtons() {
    // WatchScene picks its offer buttons by these keys, so the at() in AfterFrame finds an entry
    // for each name it asks for. Two buttons share kX3, so the placement alone does not tell which
    // of them was on screen.
    static const std::map<std::string, std::string> buttons = {{screen_names::kClaimx3Button, placements::kX3},
                                                               {wallet_names::kFailClaimx3Button, placements::kX3},
                                                               {wallet_names::kSkipButton, placements::kSkip},
                                                               {reward_names::kUnlockVideoButton, placements::kUnlock},
                                                               {reward_names::kOfferVideoButton, placements::kOffer}};
    return buttons;
}

}  // namespace

void RunRecorder::Listen() {
    std::weak_ptr<State> state = state_;
    // A video belongs to the result whose panel offered it: the last one.
    VideoEvents().Add([state](const VideoEvent& e) {
        auto s = state.lock();
        // Before the first result there is no entry to hold a video, and back() on an empty vector
        // is undefined, so the event is dropped. Other values of `what` pass without effect.
        if (!s || s->videos.empty()) return;
        if (e.what == "shown") s->videos.back().shown.push_back(e.placement);
        if (e.what == "granted") s->videos.back().granted.push_back(e.placement);
    });
    // The moments of the outfit, the finale and the rams, into the timeline.
    auto note = [state](engine::JsonValue entry) {
        // Takes a finished entry, since some listeners below add fields of their own first. Each
        // of them holds a copy of this lambda, and with it a weak pointer of its own.
        if (auto s = state.lock()) s->timeline.Append(std::move(entry));
    };
    OutfitEvents().Add([note](const OutfitEvent& e) {
        note(TimelineEntry("outfit", e.item.empty() ? e.what : e.what + " " + e.item));
    });
    ThrowEvents().Add([note](const ThrowEvent& e) {
        engine::JsonValue entry = TimelineEntry("bouquet", e.what);
        // Entries of the other throw events carry no score key, so a reader has to look for it
        // before using it.
        if (e.what == "tap" || e.what == "throw") entry.Set("score", e.score);
        note(std::move(entry));
    });
    RamEvents().Add([note](const RamEvent& e) {
        // The entry is named after the runner who was hit; the one who did it goes under `by`.
        engine::JsonValue entry = TimelineEntry("ram", e.rammed);
        entry.Set("by", e.rammer);
        note(std::move(entry));
    });
}

void RunRecorder::ListenToTheShop() {
    std::weak_ptr<State> state = state_;
    ShopActions().Add([state](const ShopAction& a) {
        auto s = state.lock();
        if (!s) return;
        // Shop actions go into a list of their own and carry the real clock alone, so `t` is what
        // lines them up with the timeline.
        engine::JsonValue entry = engine::JsonValue::Object();
        entry.Set("t", engine::JsonValue(static_cast<float>(engine::Time::realtimeAsDouble())));
        entry.Set("action", a.action);
        entry.Set("item", a.item);
        entry.Set("wallet", a.wallet);
        s->shopActions.Append(std::move(entry));
    });
}

namespace {

// The catalogue item a shop material belongs to ("NAME.dress" → "NAME").
engine::JsonValue ItemOf(const engine::SceneRenderer* r) {
    const engine::Material* m = r ? r->sharedMaterial().get() : nullptr;
    // A missing renderer or material gives a default value, so callers can pass null on without a
    // check. The cut below is at the last dot: `A.B.hair` gives `A.B`, and a name without a dot
    // stays whole.
    if (!m) return {};
    const size_t dot = m->name.rfind('.');
    return engine::JsonValue(dot == std::string::npos ? m->name : m->name.substr(0, dot));
}

// What the player's bride has on from the shop, read off her model: the
// items whose materials her face, her shown dress model and her hair carry.
engine::JsonValue Wearing(const engine::World& world) {
    const ShopModelManager* bride = world.FindObjectOfType<ShopModelManager>();
    // Without a model in the scene the whole answer is a default value, not an object with three
    // of them.
    if (!bride) return {};
    engine::JsonValue wearing = engine::JsonValue::Object();
    wearing.Set("skinTone", ItemOf(bride->faceMesh));
    // The id is checked at both ends because a negative or too large one would read outside the
    // list. The dress then counts as none, and its item comes out as a default value.
    const int id = bride->currentDressID;
    const engine::GameObject* dress =
        id >= 0 && id < static_cast<int>(bride->dresses.size()) ? bride->dresses[id] : nullptr;
    // A dress or hair of her model's own clothes carries its mesh on a child.
    auto meshOf = [](const engine::GameObject* o) {
        return o ? o->GetComponentInChildren<engine::SceneRenderer>(true) : nullptr;
    };
    wearing.Set("weddingDress", ItemOf(meshOf(dress)));
    wearing.Set("hair", ItemOf(meshOf(bride->currentHairObject)));
    return wearing;
}

}  // namespace

// Every shop action with the wallet after it, the equipped item of each
// kind, and what the bride wears.
engine::JsonValue RunRecorder::Shop() const {
    engine::JsonValue shop = engine::JsonValue::Object();
    // Copied out of State, so the recording goes on untouched and a later report holds these
    // actions too.
    shop.Set("actions", state_->shopActions);
    engine::JsonValue equipped = engine::JsonValue::Object();
    // With no DataManager, or one without a shop system, the three kinds are still listed, with
    // default values, so the keys of the report do not change.
    ShopSystem* catalogue = DataManager::Instance() ? DataManager::Instance()->shopSystem : nullptr;
    const std::pair<const char*, ShopItem::Type> kinds[] = {{"skinTone", ShopItem::Type::SkinTone},
                                                            {"weddingDress", ShopItem::Type::WeddingDress},
                                                            {"hair", ShopItem::Type::Hair}};
    for (const auto& [key, type] : kinds) {
        const ShopItem* item = catalogue ? catalogue->Current(type) : nullptr;
        equipped.Set(key, item ? engine::JsonValue(item->itemName) : engine::JsonValue());
    }
    shop.Set("equipped", std::move(equipped));
    // Stands beside `equipped` because the two have different sources, the catalogue's current
    // items and the materials on the model; an item that was equipped but not put on her shows up
    // as a difference.
    shop.Set("wearing", Wearing(world_));
    return shop;
}

void RunRecorder::Note(const std::string& what, const std::string& name) {
    state_->timeline.Append(TimelineEntry(what, name));
}

void RunRecorder::WatchScene() {
    // The old pointers go first, as they belong to the scene before. With shown_ empty, a panel
    // already up in the new scene is noted as a show by the same AfterFrame, while one that was up
    // when the old scene went gets no hide.
    watched_.clear();
    shown_.clear();
    offerButtons_.clear();
    offerShown_.clear();
    for (const auto& o : world_.objects()) {
        if (o->destroyed()) continue;
        for (const std::string& name : WatchedNames())
            if (o->name == name) watched_.emplace(name, o.get());
        // Asked apart from the watched names because the two lists overlap: kClaimx3Button is in
        // both, once for its show and hide and once for its offer.
        if (VideoButtons().count(o->name)) offerButtons_.emplace(o->name, o.get());
    }
    // AfterFrame calls this ahead of its race and panel checks, so the scene's entry comes before
    // those of what appears in it.
    if (const engine::SceneInfo* scene = world_.scenes().activeScene()) Note("scene", scene->name);
}

void RunRecorder::AfterFrame() {
    ++frames_;
    // The load count is compared and not the scene's name, so loading the same level again is
    // noticed as well. Without that the lists would go on pointing at the objects of the earlier
    // load.
    if (world_.scenes().loadCount() != sceneLoads_) {
        sceneLoads_ = world_.scenes().loadCount();
        WatchScene();
    }
    // The race runs from the countdown's end to the finish or the fall.
    if (LevelController::gameRunning != raceRunning_) {
        // The flag is compared once a frame, so a change that is undone between two calls leaves
        // no entry.
        raceRunning_ = LevelController::gameRunning;
        Note("race", raceRunning_ ? "start" : "end");
    }
    for (const auto& [name, object] : watched_) {
        // destroyed() is asked first, so a destroyed object is not questioned further; it counts
        // as hidden, and gets its hide entry if it was up.
        bool shown = !object->destroyed() && object->activeInHierarchy();
        // A name met for the first time starts as false, that is hidden. `was` is a reference, so
        // the assignment at the end of the loop is what the next frame compares with.
        bool& was = shown_[name];
        if (shown != was) Note(shown ? "show" : "hide", name);
        was = shown;
    }
    for (const auto& [name, object] : offerButtons_) {
        bool shown = !object->destroyed() && object->activeInHierarchy();
        bool& was = offerShown_[name];
        // Counted on the change from hidden to shown: a button that stays up for 300 frames is one
        // offer, and one that closes and opens again is two. The offer goes to the latest result,
        // and with none yet it is dropped.
        if (shown && !was && !state_->videos.empty()) state_->videos.back().offered.push_back(VideoButtons().at(name));
        was = shown;
    }
}

engine::JsonValue RunRecorder::VisibleTexts(const engine::World& world) {
    // Two passes are needed, because whether a name is shared is known once the whole scene has
    // been counted.
    std::vector<std::pair<const engine::GameObject*, const engine::Text*>> visible;
    std::map<std::string, int> counts;
    for (const auto& o : world.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        for (const engine::Text* t : o->GetComponents<engine::Text>()) {
            if (!t->enabled()) continue;
            visible.emplace_back(o.get(), t);
            ++counts[o->name];
        }
    }
    engine::JsonValue texts = engine::JsonValue::Object();
    // Two visible texts on objects named Label are keyed by their paths, a single one by its bare
    // name. A key can therefore change its form when another text of that name appears.
    for (const auto& [o, t] : visible) texts.Set(counts[o->name] > 1 ? PathOf(o) : o->name, t->text);
    return texts;
}

// One level's result as the report gives it, with its videos.
engine::JsonValue RunRecorder::ResultEntry(const LevelResult& r, const Videos& v) {
    using engine::JsonValue;
    // Fields without a value are still set, to a default JsonValue, so the results share the same
    // keys and a reader can tell a reward of 0 from no reward.
    JsonValue entry = JsonValue::Object();
    entry.Set("levelIndex", r.levelIndex);
    entry.Set("scene", r.scene);
    entry.Set("outcome", r.complete ? "complete" : "fail");
    // A rank of 0 or less stands for no place.
    entry.Set("rank", r.rank > 0 ? JsonValue(r.rank) : JsonValue());
    entry.Set("reward", r.reward ? JsonValue(*r.reward) : JsonValue());
    entry.Set("boost", r.boost ? JsonValue(*r.boost) : JsonValue());
    JsonValue items = JsonValue::Object();
    items.Set("veil", r.veils);
    items.Set("dress", r.dresses);
    items.Set("bouquet", r.bouquets);
    items.Set("heels", r.heels);
    entry.Set("collected", std::move(items));
    entry.Set("fever", r.feverRan);
    entry.Set("throwScore", r.throwScore ? JsonValue(*r.throwScore) : JsonValue());
    entry.Set("at", JsonValue(static_cast<float>(r.at)));
    auto list = [](const std::vector<std::string>& names) {
        JsonValue a = JsonValue::Array();
        for (const std::string& n : names) a.Append(n);
        return a;
    };
    entry.Set("playerName", r.playerName);
    entry.Set("rivalNames", list(r.rivalNames));
    JsonValue videos = JsonValue::Object();
    videos.Set("offered", list(v.offered));
    videos.Set("shown", list(v.shown));
    videos.Set("granted", list(v.granted));
    entry.Set("videos", std::move(videos));
    // Stays a default value unless the result carries an unlock, whose three fields then go in
    // together.
    JsonValue unlock;
    if (r.unlock) {
        unlock = JsonValue::Object();
        unlock.Set("name", r.unlock->name);
        unlock.Set("percentage", JsonValue(r.unlock->percentage));
        unlock.Set("unlocked", r.unlock->unlocked);
    }
    entry.Set("unlock", std::move(unlock));
    entry.Set("offer", r.offer ? JsonValue(*r.offer) : JsonValue());
    return entry;
}

engine::JsonValue RunRecorder::Report() const {
    using engine::JsonValue;
    using LC = LevelController;
    JsonValue report = JsonValue::Object();
    report.Set("frames", JsonValue(frames_));
    report.Set("seconds", JsonValue(engine::Time::realtimeAsDouble()));
    JsonValue scene = JsonValue::Object();
    const engine::SceneInfo* active = world_.scenes().activeScene();
    scene.Set("name", active ? JsonValue(active->name) : JsonValue());
    scene.Set("number", active ? JsonValue(active->number) : JsonValue());
    report.Set("scene", std::move(scene));
    JsonValue level = JsonValue::Object();
    // These are the counters in memory. The stored ones follow further down under `stored`, so a
    // report shows where the two differ.
    level.Set("playerName", LC::playerName);
    level.Set("currentLevel", LC::currentLevel);
    level.Set("lastLevel", LC::lastLevel);
    level.Set("currentLevelIndex", LC::currentLevelIndex);
    level.Set("levelIndex", LC::levelIndex);
    level.Set("loadBonusLevel", LC::loadBonusLevel);
    level.Set("gameRunning", LC::gameRunning);
    level.Set("restarted", LC::restarted);
    report.Set("level", std::move(level));
    report.Set("timeScale", JsonValue(engine::Time::timeScale()));
    // Where the player's bride stands: a test that steers her reads it.
    JsonValue player;
    // In a scene without her, `player` stays a default value, so a reader has to check it before
    // asking for the position.
    if (const ControllerPlayer* bride = world_.FindObjectOfType<ControllerPlayer>()) {
        engine::Vector3 at = bride->transform()->position();
        player = JsonValue::Object();
        JsonValue position = JsonValue::Array();
        for (float v : {at.x, at.y, at.z}) position.Append(JsonValue(v));
        player.Set("position", std::move(position));
    }
    report.Set("player", std::move(player));
    // The stored level counters and wallet as the store holds them (texts
    // on screen may still be counting up to them).
    JsonValue stored = JsonValue::Object();
    // Read with the key's own default, so a counter that has not been written yet shows that
    // default.
    for (const IntKey& key : {StoredKeys::CurrentLevel, StoredKeys::LastLevel, StoredKeys::CurrentLevelIndex,
                              StoredKeys::LevelIndex, StoredKeys::DiamondCount})
        stored.Set(key.name, engine::StoredSettings::Shared().GetInt(key.name, key.defaultValue));
    report.Set("stored", std::move(stored));
    JsonValue results = JsonValue::Array();
    for (size_t k = 0; k < state_->results.size(); ++k) {
        results.Append(ResultEntry(state_->results[k], state_->videos[k]));
    }
    report.Set("results", std::move(results));
    report.Set("shop", Shop());
    report.Set("texts", VisibleTexts(world_));
    report.Set("timeline", state_->timeline);
    JsonValue log = JsonValue::Array();
    for (const std::string& line : engine::Debug::Lines()) log.Append(line);
    report.Set("debugLog", std::move(log));
    JsonValue events = JsonValue::Array();
    for (const std::string& line : engine::EventLog::Lines()) {
        // A line that parses goes in as a JSON value, which spares the reader a second parse; one
        // that does not is kept as plain text and not lost.
        auto parsed = JsonValue::Parse(line);
        events.Append(parsed ? *parsed : JsonValue(line));
    }
    report.Set("events", std::move(events));
    return report;
}

}  // namespace game
