#include "platform/scene/component_cast.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/world.h"

using namespace engine;

namespace {

// Kinds laid out as components may be: plain, derived, beside an interface
// (the interface at an offset), behind an interface (the component itself
// at an offset), with a virtual base, and with a base met twice (the
// runtime's cast refuses it as ambiguous).
struct Handler {
    virtual ~Handler() = default;
    int handled = 0;
};
struct Shared {
    virtual ~Shared() = default;
    int shared = 0;
};
struct Left : virtual Shared {};
struct Right : virtual Shared {};
struct Tag {
    virtual ~Tag() = default;
};
struct TagA : Tag {};
struct TagB : Tag {};

class Plain : public Component {};
class Base : public Component {};
class Derived : public Base {};
class Beside : public Component, public Handler {};
class Behind : public Handler, public Component {};
class Diamond : public Component, public Left, public Right {};
class Twice : public Component, public TagA, public TagB {};

struct Case {
    std::string name;
    std::function<std::unique_ptr<Component>()> make;
};

// Every kind asked of every object must give what dynamic_cast gives, on
// the first ask (which remembers it) and on later asks of other objects of
// the same class at other addresses.
template <class T>
void ExpectSameAsRuntimeFor(Component* c, const std::string& what) {
    EXPECT_EQ(ComponentCast<T>(c), dynamic_cast<T*>(c)) << what << ", as " << typeid(T).name();
}
template <class... Kinds>
void ExpectSameAsRuntime(Component* c, const std::string& what) {
    (ExpectSameAsRuntimeFor<Kinds>(c, what), ...);
}

}  // namespace

TEST(ComponentCast, GivesWhatTheRuntimesCastGivesForEveryLayout) {
    const std::vector<Case> cases = {
        {"plain", [] { return std::make_unique<Plain>(); }},
        {"base", [] { return std::make_unique<Base>(); }},
        {"derived", [] { return std::make_unique<Derived>(); }},
        {"beside an interface", [] { return std::make_unique<Beside>(); }},
        {"behind an interface", [] { return std::make_unique<Behind>(); }},
        {"with a virtual base", [] { return std::make_unique<Diamond>(); }},
        {"with a base met twice", [] { return std::make_unique<Twice>(); }},
    };
    for (int round = 0; round < 3; ++round) {
        for (const Case& k : cases) {
            std::unique_ptr<Component> c = k.make();
            const std::string what = k.name + ", round " + std::to_string(round);
            ExpectSameAsRuntime<Component, Plain, Base, Derived, Handler, Beside, Behind, Shared, Left, Diamond, Tag,
                                TagB>(c.get(), what);
        }
    }
    EXPECT_EQ(ComponentCast<Plain>(nullptr), nullptr);
}

TEST(ComponentCast, TheInterfaceFoundIsTheObjectsOwn) {
    // Writing through what was found reaches the object it was found on,
    // not the first object of its class.
    Behind first, second;
    ComponentCast<Handler>(&first)->handled = 1;
    ComponentCast<Handler>(&second)->handled = 2;
    Diamond d1, d2;
    ComponentCast<Shared>(&d1)->shared = 3;
    ComponentCast<Shared>(&d2)->shared = 4;
    EXPECT_EQ(first.handled, 1);
    EXPECT_EQ(second.handled, 2);
    EXPECT_EQ(d1.shared, 3);
    EXPECT_EQ(d2.shared, 4);
}

TEST(ComponentCast, GetComponentFindsByKindAndInterfaceOnAnObject) {
    World world;
    GameObject* o = world.CreateObject("o");
    auto* plain = o->AddComponent<Plain>();
    auto* derived = o->AddComponent<Derived>();
    auto* behind = o->AddComponent<Behind>();
    auto* beside = o->AddComponent<Beside>();
    EXPECT_EQ(o->GetComponent<Plain>(), plain);
    EXPECT_EQ(o->GetComponent<Base>(), derived);
    EXPECT_EQ(o->GetComponent<Handler>(), static_cast<Handler*>(behind));
    EXPECT_EQ(o->GetComponents<Handler>(),
              (std::vector<Handler*>{static_cast<Handler*>(behind), static_cast<Handler*>(beside)}));
    EXPECT_EQ(o->GetComponent<Diamond>(), nullptr);
    world.Destroy(behind);
    EXPECT_EQ(o->GetComponent<Handler>(), static_cast<Handler*>(beside));
}
