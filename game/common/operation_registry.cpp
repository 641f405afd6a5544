/*
 * Looks operations up by name in the table inside RunState, so RunState::Reset() drops whatever
 * was registered and leaves the built-in set.
 */
#include "game/common/operation_registry.h"

#include "game/common/run_state.h"

namespace game {

OperationTable BuiltInOperations() {
    OperationTable table;
    // Showing and hiding objects is the most common scene event of all.
    table["GameObject.SetActive"] = [](engine::GameObject* target, const EventArgument& a) {
        if (!target || a.kind != EventArgument::Kind::Bool) return false;
        target->SetActive(a.boolValue);
        return true;
    };
    return table;
}

namespace {
OperationTable& Table() { return RunState::Current().operations; }
}  // namespace

// Registering a name again replaces its earlier operation.
void OperationRegistry::Register(std::string name, Operation op) { Table()[std::move(name)] = std::move(op); }

bool OperationRegistry::Has(std::string_view name) { return Table().find(name) != Table().end(); }

// False means either an unknown name or an operation that refused its target or argument; Has()
// tells the two apart.
bool OperationRegistry::Invoke(std::string_view name, engine::GameObject* target, const EventArgument& argument) {
    auto it = Table().find(name);
    if (it == Table().end()) return false;
    return it->second(target, argument);
}

}  // namespace game
