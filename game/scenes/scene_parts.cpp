#include "game/scenes/scene_parts.h"

#include "game/art/models/bride.h"
#include "game/common/run_state.h"
#include "platform/core/debug.h"
#include "platform/scene/world.h"

namespace game::scene_parts {

const engine::ModelData& BrideModel() {
    static const engine::ModelData model = engine::BuildBride();
    return model;
}

engine::GameObject* FindBelow(engine::GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    for (engine::Transform* child : root->transform()->children()) {
        if (child->gameObject()->name == name) return child->gameObject();
        if (engine::GameObject* found = FindBelow(child->gameObject(), name)) return found;
    }
    return nullptr;
}

engine::GameObject* FindPart(engine::GameObject* root, const std::string& name) {
    if (engine::GameObject* found = FindBelow(root, name)) return found;
    std::string line = "part " + name + " missing below " + (root ? root->name : std::string("nothing"));
    if (RunState::Current().missingNamesSaid.insert(line).second) engine::Debug::Log(line);
    return nullptr;
}

engine::GameObject* Child(const std::string& name, engine::GameObject* parent, engine::Vector3 at) {
    engine::GameObject* o = engine::World::Current().CreateObject(name, parent ? parent->transform() : nullptr);
    o->transform()->localPosition = at;
    return o;
}

}  // namespace game::scene_parts
