// The game's public operations that scene events and buttons may call by
// name ("Class.Operation"), each with at most one argument. Scene data can
// only reach what is registered here.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/scene/game_object.h"

namespace game {

struct EventArgument {
    enum class Kind { None, Int, Float, Bool, Text };
    Kind kind = Kind::None;
    int intValue = 0;
    float floatValue = 0;
    bool boolValue = false;
    std::string textValue;

    static EventArgument Int(int v) { return {Kind::Int, v, static_cast<float>(v), v != 0, {}}; }
    static EventArgument Float(float v) { return {Kind::Float, static_cast<int>(v), v, v != 0, {}}; }
    static EventArgument Bool(bool v) { return {Kind::Bool, v ? 1 : 0, v ? 1.0f : 0.0f, v, {}}; }
    static EventArgument Text(std::string v) { return {Kind::Text, 0, 0, false, std::move(v)}; }
};

// Runs an operation on `target`; false (the caller logs) when the target
// lacks the class or the argument's kind does not fit the operation.
using Operation = std::function<bool(engine::GameObject* target, const EventArgument& argument)>;
// The operations by name; the table itself is part of the run state.
using OperationTable = std::map<std::string, Operation, std::less<>>;
// What every run starts with: showing and hiding objects.
OperationTable BuiltInOperations();

class OperationRegistry {
public:
    using Operation = game::Operation;

    static void Register(std::string name, Operation op);
    static bool Has(std::string_view name);
    static bool Invoke(std::string_view name, engine::GameObject* target, const EventArgument& argument);

    // Binds a member operation of a component class: void (T::*)() or
    // void (T::*)(int | float | bool | std::string).
    template <class T>
    static void Bind(std::string name, void (T::*op)()) {
        Register(std::move(name), [op](engine::GameObject* target, const EventArgument& a) {
            T* c = target ? target->GetComponent<T>() : nullptr;
            if (!c || a.kind != EventArgument::Kind::None) return false;
            (c->*op)();
            return true;
        });
    }
    template <class T, class Arg>
    static void Bind(std::string name, void (T::*op)(Arg)) {
        using A = std::remove_cvref_t<Arg>;
        Register(std::move(name), [op](engine::GameObject* target, const EventArgument& a) {
            T* c = target ? target->GetComponent<T>() : nullptr;
            if (!c) return false;
            if constexpr (std::is_same_v<A, int>) {
                if (a.kind != EventArgument::Kind::Int) return false;
                (c->*op)(a.intValue);
            } else if constexpr (std::is_same_v<A, float>) {
                if (a.kind != EventArgument::Kind::Float && a.kind != EventArgument::Kind::Int) return false;
                (c->*op)(a.floatValue);
            } else if constexpr (std::is_same_v<A, bool>) {
                if (a.kind != EventArgument::Kind::Bool) return false;
                (c->*op)(a.boolValue);
            } else {
                static_assert(std::is_same_v<A, std::string>, "operations take int, float, bool or text");
                if (a.kind != EventArgument::Kind::Text) return false;
                (c->*op)(a.textValue);
            }
            return true;
        });
    }
};

}  // namespace game
