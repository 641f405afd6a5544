// Which trigger pairs overlap, and handing their contacts to the objects.
#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/detail/physics_scene.h"
#include "platform/scene/game_object.h"

namespace engine {

namespace {

bool IsTrigger(const Collider* c) { return c->isTrigger && c->shape() != Collider::Shape::Controller; }

// Both sides can report: triggers among them, one side that moves (two
// resting colliders never report), on layers that collide, on different
// objects (an object's own colliders never trigger each other).
bool Reports(const ColliderBody& bx, const ColliderBody& by) {
    const Collider* x = bx.collider;
    const Collider* y = by.collider;
    return (IsTrigger(x) || IsTrigger(y)) && (bx.mobile || by.mobile) && x->gameObject() != y->gameObject() &&
           PhysicsScene::Valid(x) && PhysicsScene::Valid(y) && PhysicsScene::LayersCollide(x, y);
}

// Bullet may keep a pair's last contact points for a step after its boxes
// part; a pair whose boxes no longer meet is not touching.
bool Touching(const btPersistentManifold& m) {
    const btBroadphaseProxy* p0 = m.getBody0()->getBroadphaseHandle();
    const btBroadphaseProxy* p1 = m.getBody1()->getBroadphaseHandle();
    if (p0 && p1 && !TestAabbAgainstAabb2(p0->m_aabbMin, p0->m_aabbMax, p1->m_aabbMin, p1->m_aabbMax)) return false;
    for (int i = 0; i < m.getNumContacts(); ++i)
        if (m.getContactPoint(i).getDistance() <= 0) return true;
    return false;
}

void SortUnique(std::vector<TriggerPair>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

// Hands `other` to every live component of self's object while both sides
// stay valid; a handler may hide or destroy either of them.
void Tell(Collider* self, Collider* other) {
    GameObject* o = self->gameObject();
    for (size_t i = 0; i < o->components().size(); ++i) {
        if (!PhysicsScene::Valid(self) || !PhysicsScene::Valid(other)) return;
        Component* c = o->components()[i].get();
        if (c->isActiveAndEnabled()) c->OnTriggerEnter(other);
    }
}

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    explicit OverlapCallback(ColliderBody* s) : self(s) {}
    ColliderBody* self;
    std::vector<TriggerPair> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = PhysicsScene::BodyOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return o && o != self && Reports(*self, *o);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 0) return 0;
        ColliderBody* a = PhysicsScene::BodyOf(w0->getCollisionObject());
        ColliderBody* b = PhysicsScene::BodyOf(w1->getCollisionObject());
        ColliderBody* other = a == self ? b : a;
        if (other && other != self) found.push_back(MakePair(self, other));
        return 0;
    }
};

}  // namespace

std::vector<TriggerPair> PhysicsScene::GatherOverlaps(const std::function<bool(const ColliderBody*)>& changed) {
    std::vector<TriggerPair> now;
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        ColliderBody* x = BodyOf(m->getBody0());
        ColliderBody* y = BodyOf(m->getBody1());
        if (!x || !y || !(x->trigger || y->trigger) || !(changed(x) || changed(y))) continue;
        if (!Touching(*m) || !Reports(*x, *y)) continue;
        now.push_back(MakePair(x, y));
    }
    SortUnique(now);
    return now;
}

std::vector<TriggerPair> PhysicsScene::NewTriggerContacts(ColliderBody& b) {
    if (!b.inBullet) return {};
    OverlapCallback callback(&b);
    world.contactTest(b.object.get(), callback);
    SortUnique(callback.found);
    return pairs.ReplaceFor(&b, std::move(callback.found));
}

void PhysicsScene::DeliverTriggerContacts(const std::vector<TriggerPair>& entered) {
    // Copy the colliders out first: a handler may remove any of these bodies.
    std::vector<std::pair<Collider*, Collider*>> contacts;
    contacts.reserve(entered.size());
    for (const TriggerPair& p : entered) contacts.emplace_back(p.a->collider, p.b->collider);
    for (auto [a, b] : contacts) {
        if (!Valid(a) || !Valid(b)) continue;
        Tell(a, b);
        Tell(b, a);
    }
}

}  // namespace engine
