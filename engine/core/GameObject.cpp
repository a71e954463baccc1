/*
 * Creates scene objects, owns their components and turns changes of active state into Awake,
 * OnEnable and OnDisable calls. Create hands the object to an engine and links it under a parent
 * or as a scene root. Attach and SetActive both lead to RefreshBehaviour, which compares the state
 * wanted with the state already reached. activeInHierarchy_ is a stored value, so a subtree's
 * flags are recomputed before its callbacks run.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() {
    // Components go last-added first, like a stack of dependencies.
    while (!components_.empty()) {
        ForgetFound();  // a going component's destructor may still ask for its siblings
        components_.pop_back();
    }
    // The last component's destructor may have stored answers again after the loop cleared them.
    ForgetFound();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    // The parent's engine wins over the current one, so a child joins the same engine as its
    // parent.
    Engine& e = parent && parent->gameObject()->engine() ? *parent->gameObject()->engine() : Engine::Get();
    GameObject* go = e.Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
    if (parent) {
        GameObject* p = parent->gameObject();
        go->isAsset_ = p->isAsset_;
        go->transform_.parent_ = parent;
        parent->children_.push_back(&go->transform_);
        go->scene_ = p->scene_;
    } else if (e.buildingAssets()) {
        go->isAsset_ = true;
    } else {
        Scene* s = e.scenes().ReceivingScene();
        go->scene_ = s;
        s->roots_.push_back(go);
    }
    // The member default is true, which would be wrong for a child created under an inactive
    // parent.
    go->activeInHierarchy_ = go->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    if (e.constructing()) {
        // While this is set RefreshBehaviour returns at once, so components attached during
        // construction get no Awake yet.
        go->constructing_ = true;
        e.NoteConstructed(go);
    }
    return go;
}

Scene* GameObject::scene() const { return scene_; }

namespace {
std::uint64_t g_layerChanges = 0;
std::uint64_t g_hierarchyChanges = 0;
}  // namespace

std::uint64_t GameObject::layerChanges() { return g_layerChanges; }
std::uint64_t GameObject::hierarchyChanges() { return g_hierarchyChanges; }
void GameObject::CountHierarchyChange() { ++g_hierarchyChanges; }

void GameObject::SetLayer(int layer) {
    ENGINE_FAIL_IF(layer < 0 || layer > 31, "layer {} of '{}' is outside 0..31; it stays {}", layer, name_, layer_);
    // Setting the layer it already has is not counted, so readers comparing two counts see no
    // false change.
    if (layer != layer_) ++g_layerChanges;
    layer_ = layer;
}

void GameObject::SetCallbackFlags(Behaviour* b, bool update, bool fixedUpdate, bool lateUpdate) {
    b->hasUpdate_ = update;
    b->hasFixedUpdate_ = fixedUpdate;
    b->hasLateUpdate_ = lateUpdate;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    Engine& e = *engine();
    // Joining the table gives the component its engine and id; with gameObject_ set next, Awake
    // can use all three.
    e.objectTable().Add(*raw);
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    // Must come before Awake: a null stored earlier for this type would hide the new component
    // from GetComponent.
    ForgetFound();
    if (raw->IsBehaviour()) {
        auto* b = static_cast<Behaviour*>(raw);
        e.RegisterBehaviour(b);
        Engine::CurrentScope scope(e);  // Awake and OnEnable run in this object's engine
        RefreshBehaviour(b);
    }
}

void GameObject::SetActive(bool active) {
    if (destroyed_ || activeSelf_ == active) return;
    activeSelf_ = active;
    CountHierarchyChange();
    // Flags of the whole subtree are settled first, so a callback that reads a descendant's state
    // sees the new one.
    RecomputeActive();
    Engine::CurrentScope scope(*engine());
    RefreshLifecycle(true);
}

void GameObject::RecomputeActive() {
    Transform* p = transform_.parent_;
    // Reads the parent's stored flag, so the walk goes top down. A child with activeSelf_ true
    // under an inactive parent gets false, and so do its own children.
    activeInHierarchy_ = activeSelf_ && (!p || p->gameObject_->activeInHierarchy_);
    for (Transform* c : transform_.children_) c->gameObject_->RecomputeActive();
}

void GameObject::SetSceneOfSubtree(Scene* scene) {
    scene_ = scene;
    for (Transform* c : transform_.children_) c->gameObject_->SetSceneOfSubtree(scene);
}

// Safe to repeat, since callbacks run only on a difference. On an inactive object nothing runs;
// activating it gives Awake, then a queued start and OnEnable; clearing enabled_ later gives
// OnDisable alone, and setting it again gives OnEnable without a second Awake.
void GameObject::RefreshBehaviour(Behaviour* b) {
    if (b->destroyed_ || constructing_ || isAsset_ || destroyed_) return;
    Engine& e = *engine();
    Engine::CallbackScope running(e, b);
    if (activeInHierarchy_ && !b->awoken_) {
        // Set before the call, so a refresh triggered from inside Awake does not run Awake again.
        b->awoken_ = true;
        b->Awake();
        if (b->destroyed_ || destroyed_) return;
    }
    // Worked out after Awake, which may itself have changed the active or enabled flag.
    bool want = activeInHierarchy_ && b->enabled_ && b->awoken_;
    if (want && !b->enabledState_) {
        b->enabledState_ = true;
        if (!b->started_ && !b->startQueued_) e.QueueStart(b);
        b->OnEnable();
    } else if (!want && b->enabledState_) {
        b->enabledState_ = false;
        b->OnDisable();
    }
    // Coroutines stop when the object goes inactive; disabling just the behaviour leaves them
    // running.
    if (!activeInHierarchy_ && b->coroutineCount_ > 0) e.coroutines().StopAll(b);
}

void GameObject::RefreshLifecycle(bool deep) {
    if (isAsset_ || destroyed_) return;
    // Index loops: callbacks may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->IsBehaviour()) RefreshBehaviour(static_cast<Behaviour*>(c));
        if (destroyed_) return;
    }
    if (!deep) return;
    std::vector<Transform*> kids = transform_.children_;
    for (Transform* k : kids) {
        // A callback may have moved or destroyed the child; only refresh those still ours.
        if (k->parent_ == &transform_) k->gameObject_->RefreshLifecycle(true);
    }
}

GameObject* GameObject::Find(const std::string& name) {
    // A linear scan in the order of the engine's object list, not of the hierarchy, so duplicates
    // resolve by that order.
    for (auto& o : Engine::Get().objects())
        if (!o->isAsset_ && !o->destroyed_ && o->activeInHierarchy() && o->name_ == name) return o.get();
    return nullptr;
}

void Destroy(GameObject* object) {
    if (object && object->engine()) object->engine()->QueueDestroy(object);
}

void Destroy(Component* component) {
    if (component && component->engine()) component->engine()->QueueDestroy(component);
}

void DestroyImmediate(GameObject* object) {
    if (!object || object->destroyed_ || !object->engine()) return;
    Engine& e = *object->engine();
    const bool running = e.IsCallbackRunningIn(object);
    ENGINE_ASSERT(!running, "'{}' cannot be destroyed at once while its own callback or coroutine runs",
                  object->name());
    if (running) {
        Contract::Fail(__FILE__, __LINE__, __func__, "!IsCallbackRunningIn(object)",
                       fmt::format("'{}' cannot be destroyed at once while its own callback or coroutine runs; "
                                   "it goes at the end of the frame",
                                   object->name()));
        e.QueueDestroy(object);
        return;
    }
    Engine::CurrentScope scope(e);
    e.DestroyNow(object);
}

}  // namespace engine
