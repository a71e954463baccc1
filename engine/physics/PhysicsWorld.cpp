#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <set>
#include <unordered_map>
#include <utility>

#include "engine/core/Contract.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsDebugDraw.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

// The world's record of one collider.
struct Body {
    Collider* collider = nullptr;
    int colliderId = 0;
    std::size_t index = 0;  // position in Impl::bodies
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody when rigid is set
    btRigidBody* rigid = nullptr;
    Rigidbody* rb = nullptr;
    bool dynamic = false;  // simulated, writes its transform back
    bool controller = false;
    bool moved = false;    // its transform moved after it joined
    bool detect = true;
    int layer = 0;
    std::uint64_t version = 0;
    // The trigger pass before which its pose or make-up last changed: a pair
    // of two bodies unchanged since the last pass touches as it did then.
    std::uint64_t changedPass = 0;
    glm::vec3 scale{1.0f};

    bool trigger() const { return collider->isTrigger(); }
    bool mobile() const { return rb != nullptr || controller || moved; }
};

Body* BodyOf(const btCollisionObject* o) { return o ? static_cast<Body*>(o->getUserPointer()) : nullptr; }
Body* BodyOf(const btBroadphaseProxy* p) {
    return p ? BodyOf(static_cast<const btCollisionObject*>(p->m_clientObject)) : nullptr;
}

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, int mask) : ClosestRayResultCallback(from, to), mask(mask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Body* b = BodyOf(proxy);
        return b && (mask & (1 << b->layer));
    }
    int mask;
};

// Collects the bodies touching one probe object.
struct TouchCallback : btCollisionWorld::ContactResultCallback {
    TouchCallback(const btCollisionObject* self, std::function<bool(const Body&)> accept)
        : self(self), accept(std::move(accept)) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Body* b = BodyOf(proxy);
        return b && b->object.get() != self && accept(*b);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 1e-4f) return 0;
        const btCollisionObject* other = w0->getCollisionObject() == self ? w1->getCollisionObject() : w0->getCollisionObject();
        if (Body* b = BodyOf(other)) touched.insert(b);
        return 0;
    }
    const btCollisionObject* self;
    std::function<bool(const Body&)> accept;
    std::set<Body*> touched;
};

// The bodies one trigger touches this pass. A candidate that, like the
// trigger, has not changed since the last pass is not tested again: it
// touches now exactly when its pair was on record (contact tests keep no
// state, so the same poses give the same answer).
struct TriggerCallback : btCollisionWorld::ContactResultCallback {
    TriggerCallback(const Body& trigger, int mask, std::uint64_t pass, const std::vector<std::pair<int, int>>& before,
                    std::vector<std::pair<int, int>>& now)
        : trigger(trigger), mask(mask), pass(pass), before(before), now(now) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Body* o = BodyOf(proxy);
        if (!o || o == &trigger || !o->detect || !(mask & (1 << o->layer)) || !(trigger.mobile() || o->mobile()))
            return false;
        if (trigger.changedPass < pass && o->changedPass < pass) {
            const std::pair<int, int> key = std::minmax(trigger.colliderId, o->colliderId);
            if (std::binary_search(before.begin(), before.end(), key)) now.push_back(key);
            return false;
        }
        return true;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 1e-4f) return 0;
        const btCollisionObject* self = trigger.object.get();
        const btCollisionObject* other = w0->getCollisionObject() == self ? w1->getCollisionObject() : w0->getCollisionObject();
        if (const Body* b = BodyOf(other)) now.push_back(std::minmax(trigger.colliderId, b->colliderId));
        return 0;
    }
    const Body& trigger;
    int mask;
    std::uint64_t pass;
    const std::vector<std::pair<int, int>>& before;  // sorted
    std::vector<std::pair<int, int>>& now;           // in any order, repeats allowed
};

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, const Body* self, int mask)
        : ClosestConvexResultCallback(from, to), self(self), mask(mask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Body* b = BodyOf(proxy);
        return b && b != self && !b->trigger() && b->detect && (mask & (1 << b->layer));
    }
    const Body* self;
    int mask;
};

class DebugDrawAdapter : public btIDebugDraw {
public:
    explicit DebugDrawAdapter(PhysicsDebugDraw* target) : target_(target) {}
    void drawLine(const btVector3& from, const btVector3& to, const btVector3& colour) override {
        target_->DrawLine(ToGlm(from), ToGlm(to), ToGlm(colour));
    }
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
    void reportErrorWarning(const char*) override {}
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int mode) override { mode_ = mode; }
    int getDebugMode() const override { return mode_; }

private:
    PhysicsDebugDraw* target_;
    int mode_ = DBG_DrawWireframe;
};

std::unique_ptr<btCollisionShape> MakeShape(const Collider& c, const glm::vec3& scale) {
    const glm::vec3 s = glm::abs(scale);
    const glm::vec3 d = c.dimensions();
    switch (c.shape()) {
        case Collider::Shape::Box: {
            const glm::vec3 half = glm::max(d * s * 0.5f, glm::vec3(0.0005f));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // Bullet keeps the margin inside the box; thin boxes need a thin margin.
            box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
            return box;
        }
        case Collider::Shape::Sphere:
            return std::make_unique<btSphereShape>(std::max(0.0005f, d.x * std::max({s.x, s.y, s.z})));
        case Collider::Shape::Capsule: {
            const float r = std::max(0.0005f, d.x * std::max(s.x, s.z));
            const float h = std::max(0.0f, d.y * s.y - 2.0f * r);
            return std::make_unique<btCapsuleShape>(r, h);
        }
    }
    return nullptr;
}

// How hard a joint's limit pushes back against motion past it, in (0, 1]:
// below 1 a limb that swings into a limit stops there instead of bouncing off.
constexpr float kLimitRelaxation = 0.5f;

// The world's record of one joint; constraint is null while it cannot be made.
struct JointRecord {
    Joint* joint = nullptr;
    std::size_t index = 0;  // position in Impl::joints
    std::unique_ptr<btTypedConstraint> constraint;
    const btRigidBody* a = nullptr;
    const btRigidBody* b = nullptr;
};

int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

// Any unit vector perpendicular to the unit vector v.
glm::vec3 Perpendicular(const glm::vec3& v) {
    return glm::normalize(std::fabs(v.y) < 0.9f ? glm::cross(v, glm::vec3(0, 1, 0)) : glm::cross(v, glm::vec3(1, 0, 0)));
}

btTransform ColliderPose(const Collider& c) {
    const Transform& t = c.transform();
    const glm::vec3 p = t.TransformPoint(c.center());
    return btTransform(ToBt(t.rotation()), ToBt(p));
}

}  // namespace

// Contacts are kept only where a simulated body takes part: the world's
// responses, islands and sleep come from those alone, and trigger events and
// queries are tested apart (contactTest, ray and sweep tests). A pair of two
// static or script-moved shapes (a character's hit boxes against a wall) would
// cost a narrow-phase test every step for a contact nothing reads.
class DynamicPairDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    DynamicPairDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<Body>> bodies;
    // Trigger pairs by collider instance id, smaller id first, sorted and
    // unique; `next` is the pass's scratch list (kept for its capacity).
    std::vector<std::pair<int, int>> pairs, next;
    std::uint64_t triggerPass = 1;        // the number of the next trigger pass
    std::vector<std::unique_ptr<JointRecord>> joints;
    bool jointsPending = false;  // some joint may be linkable now
    std::vector<Body*> writeOrder;  // dynamic bodies, parents before children
    bool orderDirty = true;
    btSphereShape probeShape{1.0f};
    btCollisionObject probe;
    // The transform stamp and layer count the last full sync saw; while both
    // hold, every body already matches its collider (a body added or rebuilt
    // in between takes its collider's state then).
    bool synced = false;
    std::uint64_t syncedVersion = 0;
    std::uint64_t syncedLayers = 0;

    void Insert(Body& b, int group, int mask) {
        if (b.rigid)
            world.addRigidBody(b.rigid, group, mask);
        else
            world.addCollisionObject(b.object.get(), group, mask);
    }
    void Unlink(JointRecord& r) {
        if (r.constraint) world.removeConstraint(r.constraint.get());
        r.constraint.reset();
        r.a = r.b = nullptr;
        jointsPending = true;
    }
    // Before a simulated body goes away: its constraints must not outlive it.
    void UnlinkBody(const btRigidBody* rigid) {
        for (auto& r : joints)
            if (r->constraint && (r->a == rigid || r->b == rigid)) Unlink(*r);
    }
    void Extract(Body& b) {
        if (b.rigid)
            world.removeRigidBody(b.rigid);
        else
            world.removeCollisionObject(b.object.get());
    }
};

PhysicsWorld::PhysicsWorld(Engine& owner) : impl_(std::make_unique<Impl>()), engine_(owner) {
    std::fill(std::begin(matrix_), std::end(matrix_), -1);
    impl_->world.setGravity(ToBt(gravity_));
    // Bounds of what sleeps (every still shape, every resting body) stay as
    // they are; whatever moves has its bounds updated where it is moved.
    impl_->world.setForceUpdateAllAabbs(false);
    hook_ = engine_.AddHook(FramePhase::PhysicsStep,
                            [this] { Step(static_cast<float>(engine_.time().fixedDeltaTime)); });
}

PhysicsWorld::~PhysicsWorld() {
    engine_.RemoveHook(hook_);
    while (!impl_->joints.empty()) RemoveJoint(impl_->joints.back()->joint);
    while (!impl_->bodies.empty()) Remove(impl_->bodies.back()->collider);
}

PhysicsWorld& PhysicsWorld::Current() { return Engine::Get().Service<PhysicsWorld>(); }

PhysicsWorld& PhysicsWorld::Of(const Object& o) {
    return o.engine() ? o.engine()->Service<PhysicsWorld>() : Current();
}

int PhysicsWorld::CollisionMaskOf(int layer) const {
    ENGINE_FAIL_IF_V(layer < 0 || layer > 31, 0, "layer {} is outside 0..31", layer);
    return matrix_[layer];
}

std::size_t PhysicsWorld::colliderCount() const { return impl_->bodies.size(); }

void PhysicsWorld::Add(Collider* c) {
    if (!c || c->world_) return;
    auto owned = std::make_unique<Body>();
    Body& b = *owned;
    b.collider = c;
    b.colliderId = c->GetInstanceID();
    b.index = impl_->bodies.size();
    b.controller = dynamic_cast<CharacterController*>(c) != nullptr;
    impl_->bodies.push_back(std::move(owned));
    c->world_ = this;
    c->body_ = &b;
    Rebuild(c);
}

void PhysicsWorld::Remove(Collider* c) {
    if (!c || c->world_ != this) return;
    Body* b = static_cast<Body*>(c->body_);
    if (b->rigid) impl_->UnlinkBody(b->rigid);
    if (b->object) WakeAround(b->object.get());
    if (b->object) impl_->Extract(*b);
    impl_->orderDirty = true;
    // Pairs of a collider that leaves end without an exit event.
    const int id = b->colliderId;
    std::erase_if(impl_->pairs, [id](const auto& p) { return p.first == id || p.second == id; });
    auto& list = impl_->bodies;
    const std::size_t i = b->index;
    std::swap(list[i], list.back());
    list[i]->index = i;
    list.pop_back();
    c->world_ = nullptr;
    c->body_ = nullptr;
}

void PhysicsWorld::Rebuild(Collider* c) {
    if (!c || c->world_ != this) return;
    Body& b = *static_cast<Body*>(c->body_);
    if (b.rigid) impl_->UnlinkBody(b.rigid);
    if (b.object) impl_->Extract(b);
    impl_->orderDirty = true;
    impl_->jointsPending = true;
    b.object.reset();
    b.rigid = nullptr;
    b.rb = nullptr;
    b.dynamic = false;

    Transform& t = c->transform();
    b.scale = t.lossyScale();
    b.shape = MakeShape(*c, b.scale);
    b.layer = c->gameObject()->layer();
    b.version = t.worldVersion();
    b.changedPass = impl_->triggerPass;

    Rigidbody* rb = c->GetComponent<Rigidbody>();
    // Only the first collider of an object carries its rigid body; later ones follow the transform.
    if (rb && rb->live_ && !b.controller && c->GetComponent<Collider>() == c) {
        b.rb = rb;
        b.dynamic = !rb->isKinematic();
        btVector3 inertia(0, 0, 0);
        const float mass = b.dynamic ? rb->mass() : 0.0f;
        if (b.dynamic && !rb->freezeRotation()) b.shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.shape.get(), inertia);
        info.m_startWorldTransform = ColliderPose(*c);
        auto body = std::make_unique<btRigidBody>(info);
        b.rigid = body.get();
        b.object = std::move(body);
        b.rigid->setFlags(b.rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.rigid->setGravity(rb->useGravity() && b.dynamic ? ToBt(gravity_) : btVector3(0, 0, 0));
        b.rigid->setDamping(rb->drag(), rb->angularDrag());
        b.rigid->setRollingFriction(rb->rollingFriction());
        if (b.dynamic) {
            // Swept against the world when a step moves it more than a fifth
            // of its thinnest half: a fast limb or ball stops at a floor
            // instead of sinking into it (or passing through a thin one).
            btVector3 lo, hi;
            b.shape->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 half = (hi - lo) * 0.5f;
            const float thin = std::min({half.x(), half.y(), half.z()});
            b.rigid->setCcdMotionThreshold(0.2f * thin);
            b.rigid->setCcdSweptSphereRadius(0.9f * thin);
            b.rigid->setLinearVelocity(ToBt(rb->velocity_));
            b.rigid->setAngularVelocity(ToBt(rb->angularVelocity_));
        } else {
            b.rigid->setCollisionFlags(b.rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        }
        if (b.dynamic && rb->sleepSpeed() > 0 && rb->sleepAngularSpeed() > 0) {
            b.rigid->setSleepingThresholds(rb->sleepSpeed(), rb->sleepAngularSpeed());
            b.rigid->setActivationState(ACTIVE_TAG);
        } else {
            b.rigid->setActivationState(DISABLE_DEACTIVATION);
        }
    } else {
        b.object = std::make_unique<btCollisionObject>();
        b.object->setCollisionShape(b.shape.get());
        b.object->setWorldTransform(ColliderPose(*c));
        // Static by default; those that move are kinematic so contacts with dynamic bodies update.
        b.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        // One that has never moved is asleep, so the bodies lying on it may sleep too;
        // moved, it wakes what it touches.
        b.object->forceActivationState(b.moved ? ACTIVE_TAG : ISLAND_SLEEPING);
    }
    if (c->isTrigger())
        b.object->setCollisionFlags(b.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    b.object->setUserPointer(&b);
    b.detect = !rb || !b.rb || rb->detectCollisions();
    impl_->Insert(b, b.detect ? (1 << b.layer) : 0, b.detect ? matrix_[b.layer] : 0);
}

void PhysicsWorld::RebuildAll(const Rigidbody* rb) {
    if (!rb) return;
    for (Collider* c : rb->gameObject()->GetComponents<Collider>()) Rebuild(c);
}

void PhysicsWorld::RefreshFilters() {
    for (auto& b : impl_->bodies) {
        b->changedPass = impl_->triggerPass;  // which layers meet changed
        impl_->Extract(*b);
        impl_->Insert(*b, b->detect ? (1 << b->layer) : 0, b->detect ? matrix_[b->layer] : 0);
    }
}

void PhysicsWorld::SyncTransforms() {
    // Queries come in bursts (an attacker's rays, a step's sweeps) with
    // nothing moved in between: skip the walk over every body then.
    const std::uint64_t stamp = Transform::latestVersion();
    const std::uint64_t layers = GameObject::layerChanges();
    if (impl_->synced && stamp == impl_->syncedVersion && layers == impl_->syncedLayers) return;
    for (std::size_t i = 0; i < impl_->bodies.size(); ++i) {
        Body& b = *impl_->bodies[i];
        Collider* c = b.collider;
        if (c->gameObject()->layer() != b.layer) {
            Rebuild(c);
            continue;
        }
        const std::uint64_t v = c->transform().worldVersion();
        if (v == b.version) continue;
        b.version = v;
        b.moved = true;
        b.changedPass = impl_->triggerPass;
        const glm::vec3 scale = c->transform().lossyScale();
        if (scale != b.scale) {
            Rebuild(c);
            continue;
        }
        b.object->setWorldTransform(ColliderPose(*c));
        if (b.rigid)
            b.rigid->activate(true);
        else
            b.object->forceActivationState(ACTIVE_TAG);
        impl_->world.updateSingleAabb(b.object.get());
    }
    impl_->synced = true;
    impl_->syncedVersion = stamp;
    impl_->syncedLayers = layers;
}

void PhysicsWorld::Step(float dt) {
    SyncTransforms();
    SyncJoints();
    if (dt > 0) {
        // With bodies to simulate, two half steps: a fast body (a falling
        // ragdoll's limb) sinks half as far into what it lands on. Bullet
        // forgets forces after each, so the step's forces go into every one.
        const int steps = impl_->orderDirty || !impl_->writeOrder.empty() ? kSubsteps : 1;
        for (int i = 0; i < steps; ++i) {
            for (auto& b : impl_->bodies) {
                if (!b->dynamic) continue;
                const glm::vec3 f = b->rb->pendingForce_;
                if (f == glm::vec3(0.0f)) continue;
                b->rigid->activate(true);
                b->rigid->applyCentralForce(ToBt(f));
            }
            impl_->world.stepSimulation(dt / steps, 0, dt / steps);
        }
    }
    for (auto& b : impl_->bodies)
        if (b->rb) b->rb->pendingForce_ = glm::vec3(0.0f);
    WriteBack();

    // Trigger pairs: a trigger touching another collider whose layer it meets, one of the two moving.
    std::vector<std::pair<int, int>>& current = impl_->next;
    current.clear();
    const std::uint64_t pass = impl_->triggerPass++;
    for (auto& tb : impl_->bodies) {
        Body& t = *tb;
        if (!t.trigger() || !t.detect) continue;
        TriggerCallback cb(t, matrix_[t.layer], pass, impl_->pairs, current);
        impl_->world.contactTest(t.object.get(), cb);
    }
    std::sort(current.begin(), current.end());
    current.erase(std::unique(current.begin(), current.end()), current.end());
    if (current == impl_->pairs) return;  // no event this step
    std::vector<std::pair<std::pair<int, int>, bool>> events;  // pair, entered: exits first, each list in pair order
    for (auto& p : impl_->pairs)
        if (!std::binary_search(current.begin(), current.end(), p)) events.push_back({p, false});
    for (auto& p : current)
        if (!std::binary_search(impl_->pairs.begin(), impl_->pairs.end(), p)) events.push_back({p, true});
    impl_->pairs.swap(current);

    if (events.empty()) return;
    // Callbacks may destroy colliders: each is looked up again, through its handle, before it is told.
    std::unordered_map<int, Handle<Collider>> handles;
    for (auto& b : impl_->bodies) handles.emplace(b->colliderId, Handle<Collider>(b->collider));
    auto live = [this, &handles](int id) -> Collider* {
        auto it = handles.find(id);
        Collider* c = it == handles.end() ? nullptr : it->second.Get();
        return c && c->world_ == this ? c : nullptr;
    };
    auto tell = [this](Collider& self, Collider& other, bool entered) {
        for (Behaviour* b : self.gameObject()->GetComponents<Behaviour>()) {
            if (!b->isActiveAndEnabled()) continue;
            Engine::CallbackScope running(engine_, b);
            if (entered)
                b->OnTriggerEnter(other);
            else
                b->OnTriggerExit(other);
        }
    };
    for (auto& [pair, entered] : events) {
        Collider* a = live(pair.first);
        Collider* b = live(pair.second);
        if (!a || !b) continue;
        tell(*a, *b, entered);
        if ((a = live(pair.first)) && (b = live(pair.second))) tell(*b, *a, entered);
    }
}

void PhysicsWorld::WriteBack() {
    auto& order = impl_->writeOrder;
    if (impl_->orderDirty) {
        // A body's transform moves the bodies below it in the hierarchy: parents
        // are written first, so each child's own pose is the one that stays.
        order.clear();
        for (auto& b : impl_->bodies)
            if (b->dynamic) order.push_back(b.get());
        std::vector<std::pair<int, Body*>> ranked;
        ranked.reserve(order.size());
        for (Body* b : order) ranked.push_back({Depth(b->collider->transform()), b});
        std::stable_sort(ranked.begin(), ranked.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        for (std::size_t i = 0; i < ranked.size(); ++i) order[i] = ranked[i].second;
        impl_->orderDirty = false;
    }
    for (Body* b : order) {
        if (b->rigid->getActivationState() == ISLAND_SLEEPING && b->version == b->collider->transform().worldVersion()) {
            b->rb->velocity_ = b->rb->angularVelocity_ = glm::vec3(0.0f);
            continue;  // asleep where it was written last
        }
        const btTransform& w = b->rigid->getWorldTransform();
        Transform& t = b->collider->transform();
        const glm::quat r = ToGlm(w.getRotation());
        const glm::vec3 offset = r * (b->collider->center() * b->scale);
        t.SetPositionAndRotation(ToGlm(w.getOrigin()) - offset, r);
        b->version = t.worldVersion();
        b->changedPass = impl_->triggerPass;
        b->rb->velocity_ = ToGlm(b->rigid->getLinearVelocity());
        b->rb->angularVelocity_ = ToGlm(b->rigid->getAngularVelocity());
    }
}

void PhysicsWorld::AddJoint(Joint* j) {
    if (!j || j->world_) return;
    auto owned = std::make_unique<JointRecord>();
    owned->joint = j;
    owned->index = impl_->joints.size();
    j->world_ = this;
    j->record_ = owned.get();
    impl_->joints.push_back(std::move(owned));
    impl_->jointsPending = true;
}

void PhysicsWorld::RemoveJoint(Joint* j) {
    if (!j || j->world_ != this) return;
    JointRecord* r = static_cast<JointRecord*>(j->record_);
    impl_->Unlink(*r);
    auto& list = impl_->joints;
    const std::size_t i = r->index;
    std::swap(list[i], list.back());
    list[i]->index = i;
    list.pop_back();
    j->world_ = nullptr;
    j->record_ = nullptr;
}

void PhysicsWorld::JointChanged(Joint* j) {
    if (!j || j->world_ != this) return;
    impl_->Unlink(*static_cast<JointRecord*>(j->record_));
}

bool PhysicsWorld::JointConnected(const Joint* j) const {
    return j && j->world_ == this && static_cast<const JointRecord*>(j->record_)->constraint != nullptr;
}

std::size_t PhysicsWorld::jointCount() const { return impl_->joints.size(); }

void PhysicsWorld::SyncJoints() {
    if (!impl_->jointsPending) return;
    impl_->jointsPending = false;
    auto rigidOf = [this](const Rigidbody* rb) -> btRigidBody* {
        if (!rb || !rb->live_) return nullptr;
        for (Collider* c : rb->gameObject()->GetComponents<Collider>()) {
            if (c->world_ != this) continue;
            const Body& b = *static_cast<Body*>(c->body_);
            if (b.rb == rb && b.rigid) return b.rigid;
        }
        return nullptr;
    };
    for (auto& owned : impl_->joints) {
        JointRecord& r = *owned;
        if (r.constraint) continue;
        Joint& j = *r.joint;
        btRigidBody* own = rigidOf(j.GetComponent<Rigidbody>());
        if (!own) continue;
        btRigidBody* other = nullptr;
        if (j.hasConnected_) {
            other = rigidOf(j.connected_.Get());
            if (!other || other == own) continue;
        }
        if (own->isStaticOrKinematicObject() && (!other || other->isStaticOrKinematicObject())) continue;
        btRigidBody& otherBody = other ? *other : btTypedConstraint::getFixedBody();
        const btTransform otherPose = other ? other->getWorldTransform() : btTransform::getIdentity();

        // The joint's frame in world space on each side, as it is at rest:
        // the own side where the own object is now, the other where it holds it.
        glm::mat3 basis;
        float twistMid = 0.0f;
        if (j.kind() == Joint::Kind::Character) {
            const auto& cj = static_cast<const CharacterJoint&>(j);
            basis = cj.LimitFrame();
            twistMid = glm::radians(0.5f * (cj.lowTwistLimit() + cj.highTwistLimit()));
        } else {
            const glm::vec3 z = j.axis();
            const glm::vec3 x = Perpendicular(z);
            basis = glm::mat3(x, glm::cross(z, x), z);
        }
        const glm::quat local = glm::quat_cast(basis);
        const glm::quat ownFrame = j.transform().rotation() * local;
        const glm::quat otherFrame = j.ConnectedRotation() * j.restRotation_ * local;
        const btTransform ownWorld(ToBt(ownFrame), ToBt(j.anchorWorld()));
        const btTransform otherWorld(ToBt(otherFrame), ToBt(j.connectedAnchorWorld()));
        const btTransform inOwn = own->getWorldTransform().inverse() * ownWorld;
        const btTransform inOther = otherPose.inverse() * otherWorld;

        if (j.kind() == Joint::Kind::Character) {
            // Bullet's cone holds the second body's axis inside a cone of the
            // first's frame: the first is the other side, so the cone stays put
            // against the parent. Its twist span is symmetric: an uneven range
            // turns the other side's frame by the range's middle.
            const auto& cj = static_cast<const CharacterJoint&>(j);
            const btTransform otherTurned = inOther * btTransform(btQuaternion(btVector3(1, 0, 0), twistMid));
            auto cone = std::make_unique<btConeTwistConstraint>(otherBody, *own, otherTurned, inOwn);
            const float twistHalf = glm::radians(0.5f * (cj.highTwistLimit() - cj.lowTwistLimit()));
            cone->setLimit(glm::radians(cj.swing1Limit()), glm::radians(cj.swing2Limit()), std::max(twistHalf, 0.01f), 1.0f,
                           0.3f, kLimitRelaxation);
            r.constraint = std::move(cone);
        } else {
            const auto& hj = static_cast<const HingeJoint&>(j);
            auto hinge = std::make_unique<btHingeConstraint>(*own, otherBody, inOwn, inOther, false);
            if (hj.useLimits())
                hinge->setLimit(glm::radians(hj.minAngle()), glm::radians(hj.maxAngle()), 0.9f, 0.3f, kLimitRelaxation);
            r.constraint = std::move(hinge);
        }
        r.a = own;
        r.b = other;
        impl_->world.addConstraint(r.constraint.get(), !j.enableCollision());
    }
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                           RaycastHit* hit) {
    const float len = glm::length(direction);
    if (!(len > 1e-8f) || !std::isfinite(len) || !(maxDistance > 0)) return false;
    maxDistance = std::min(maxDistance, 1e6f);  // an infinite reach means "as far as the world goes"
    SyncTransforms();
    const glm::vec3 dir = direction / len;
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    RayCallback cb(from, to, layerMask);
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    if (hit) {
        hit->collider = BodyOf(cb.m_collisionObject)->collider;
        hit->point = ToGlm(cb.m_hitPointWorld);
        hit->normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
        hit->distance = cb.m_closestHitFraction * maxDistance;
    }
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& centre, float radius, int layerMask) {
    std::vector<Collider*> out;
    if (!(radius >= 0) || !std::isfinite(radius)) return out;
    SyncTransforms();
    impl_->probeShape.setUnscaledRadius(std::max(radius, 1e-4f));
    impl_->probe.setCollisionShape(&impl_->probeShape);
    impl_->probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    TouchCallback cb(&impl_->probe, [layerMask](const Body& o) { return (layerMask & (1 << o.layer)) != 0; });
    impl_->world.contactTest(&impl_->probe, cb);
    for (Body* b : cb.touched) out.push_back(b->collider);
    // Creation order, so callers see a stable order whatever the broadphase does.
    std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return out;
}

bool PhysicsWorld::MayMeet(const glm::vec3& origin, const std::vector<glm::vec3>& directions, float maxDistance,
                           int layerMask, const std::function<bool(Collider&)>& accept) {
    if (!accept) return true;
    // The box of every segment Raycast would test, ends worked out as it does.
    glm::vec3 lo = origin, hi = origin;
    bool any = false;
    if (maxDistance > 0) {
        const float reach = std::min(maxDistance, 1e6f);
        for (const glm::vec3& direction : directions) {
            const float len = glm::length(direction);
            if (!(len > 1e-8f) || !std::isfinite(len)) continue;  // a ray Raycast refuses meets nothing
            const glm::vec3 end = origin + direction / len * reach;
            lo = glm::min(lo, end);
            hi = glm::max(hi, end);
            any = true;
        }
    }
    if (!any) return false;
    if (!std::isfinite(lo.x + lo.y + lo.z + hi.x + hi.y + hi.z)) return true;
    SyncTransforms();
    struct Tester : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            Body* b = BodyOf(proxy);
            if (!found && b && (mask & (1 << b->layer)) && (*accept)(*b->collider)) found = true;
            return true;
        }
        int mask = 0;
        const std::function<bool(Collider&)>* accept = nullptr;
        bool found = false;
    } tester;
    tester.mask = layerMask;
    tester.accept = &accept;
    // A ray test looks only at shapes whose broadphase leaves cross its
    // segment, and every segment lies in this box (grown for rounding).
    const glm::vec3 slack = glm::vec3(1e-3f) + 1e-6f * glm::max(glm::abs(lo), glm::abs(hi));
    impl_->broadphase.aabbTest(ToBt(lo - slack), ToBt(hi + slack), tester);
    return tester.found;
}

int PhysicsWorld::MoveCharacter(Collider* controller, const glm::vec3& offset, float slopeLimitDegrees, bool* grounded) {
    if (grounded) *grounded = false;
    if (!controller || controller->world_ != this) return CollisionFlags::None;
    SyncTransforms();
    Body& self = *static_cast<Body*>(controller->body_);
    const auto* shape = static_cast<const btConvexShape*>(self.shape.get());
    const int mask = matrix_[self.layer];
    const float groundCos = std::cos(glm::radians(std::clamp(slopeLimitDegrees, 0.0f, 90.0f)));
    const btQuaternion rot = self.object->getWorldTransform().getRotation();
    btVector3 pos = self.object->getWorldTransform().getOrigin();
    btVector3 remaining = ToBt(offset);
    constexpr float kSkin = 0.005f;
    int flags = CollisionFlags::None;
    for (int iteration = 0; iteration < 4 && remaining.length2() > 1e-12f; ++iteration) {
        const btTransform from(rot, pos), to(rot, pos + remaining);
        SweepCallback cb(pos, pos + remaining, &self, mask);
        impl_->world.convexSweepTest(shape, from, to, cb, 0.0f);
        if (!cb.hasHit()) {
            pos += remaining;
            break;
        }
        const btVector3 n = cb.m_hitNormalWorld.normalized();
        const btScalar frac = cb.m_closestHitFraction;
        pos += remaining * frac + n * kSkin;
        if (n.y() >= groundCos)
            flags |= CollisionFlags::Below;
        else if (n.y() <= -0.7f)
            flags |= CollisionFlags::Above;
        else
            flags |= CollisionFlags::Sides;
        btVector3 rest = remaining * (1 - frac);
        const btScalar into = rest.dot(n);
        if (into < 0) rest -= n * into;
        remaining = rest;
    }
    Transform& t = controller->transform();
    const glm::vec3 centreOffset = t.rotation() * (controller->center() * self.scale);
    t.SetPosition(ToGlm(pos) - centreOffset);
    self.object->setWorldTransform(btTransform(rot, pos));
    impl_->world.updateSingleAabb(self.object.get());
    self.version = t.worldVersion();
    self.changedPass = impl_->triggerPass;
    if (grounded) *grounded = (flags & CollisionFlags::Below) != 0;
    return flags;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    ENGINE_FAIL_IF(a < 0 || a > 31 || b < 0 || b > 31, "layers {} and {}: a layer is 0..31", a, b);
    if (ignore) {
        matrix_[a] &= ~(1 << b);
        matrix_[b] &= ~(1 << a);
    } else {
        matrix_[a] |= 1 << b;
        matrix_[b] |= 1 << a;
    }
    RefreshFilters();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    ENGINE_FAIL_IF_V(a < 0 || a > 31 || b < 0 || b > 31, false, "layers {} and {}: a layer is 0..31", a, b);
    return (matrix_[a] & (1 << b)) == 0;
}

void PhysicsWorld::SetGravity(const glm::vec3& g) {
    gravity_ = g;
    impl_->world.setGravity(ToBt(g));
    for (auto& b : impl_->bodies)
        if (b->dynamic) {
            b->rigid->setGravity(b->rb->useGravity() ? ToBt(g) : btVector3(0, 0, 0));
            b->rigid->activate(true);
        }
}

bool PhysicsWorld::ReadVelocity(const Rigidbody* rb, glm::vec3* linear, glm::vec3* angular) const {
    for (Collider* c : rb->gameObject()->GetComponents<Collider>()) {
        if (c->world_ != this) continue;
        const Body& b = *static_cast<Body*>(c->body_);
        if (b.rb != rb || !b.dynamic) continue;
        *linear = ToGlm(b.rigid->getLinearVelocity());
        *angular = ToGlm(b.rigid->getAngularVelocity());
        return true;
    }
    return false;
}

void PhysicsWorld::WriteVelocity(const Rigidbody* rb, const glm::vec3& linear, const glm::vec3& angular) {
    for (Collider* c : rb->gameObject()->GetComponents<Collider>()) {
        if (c->world_ != this) continue;
        Body& b = *static_cast<Body*>(c->body_);
        if (b.rb != rb || !b.dynamic) continue;
        b.rigid->setLinearVelocity(ToBt(linear));
        b.rigid->setAngularVelocity(ToBt(angular));
        b.rigid->activate(true);
    }
}

bool PhysicsWorld::IsSleeping(const Rigidbody* rb) const {
    for (Collider* c : rb->gameObject()->GetComponents<Collider>()) {
        if (c->world_ != this) continue;
        const Body& b = *static_cast<Body*>(c->body_);
        if (b.rb == rb && b.dynamic) return b.rigid->getActivationState() == ISLAND_SLEEPING;
    }
    return false;
}

void PhysicsWorld::WakeAround(const void* leaving) {
    // What slept on a shape that leaves must fall.
    const auto* gone = static_cast<const btCollisionObject*>(leaving);
    btVector3 lo, hi;
    gone->getCollisionShape()->getAabb(gone->getWorldTransform(), lo, hi);
    const btVector3 slack(0.05f, 0.05f, 0.05f);
    lo -= slack;
    hi += slack;
    for (auto& b : impl_->bodies) {
        if (!b->dynamic || b->object.get() == gone || b->rigid->isActive()) continue;
        btVector3 blo, bhi;
        b->rigid->getAabb(blo, bhi);
        if (blo.x() <= hi.x() && bhi.x() >= lo.x() && blo.y() <= hi.y() && bhi.y() >= lo.y() && blo.z() <= hi.z() &&
            bhi.z() >= lo.z())
            b->rigid->activate(true);
    }
}

void PhysicsWorld::DrawDebug() {
    if (!debugDraw_) return;
    SyncTransforms();
    DebugDrawAdapter adapter(debugDraw_);
    impl_->world.setDebugDrawer(&adapter);
    impl_->world.debugDrawWorld();
    impl_->world.setDebugDrawer(nullptr);
}

}  // namespace engine
