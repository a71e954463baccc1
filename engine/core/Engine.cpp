/*
 * Drives an engine's frame in a fixed order and keeps the ownership and lifecycle of its game
 * objects. Adopt stores objects, behaviours are listed by the callbacks they have, and Frame walks
 * those lists between hooks, coroutine passes and the destroy queue. An unregistered behaviour
 * leaves a null in its lists, so that a walk can go on by index, and CompactLists closes the gaps
 * at the end of the frame. QueueDestroy defers destruction to RunDestroys, while DestroyNow
 * carries it out at once. During a frame and during teardown this engine is the current one.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/Contract.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
// Engine bookkeeping, not game state: the engines that exist, in order of creation.
std::vector<Engine*> g_liveEngines;

// Limit: blocks from this size up are mapped apart and unmapped when freed.
// glibc raises its own threshold after the first such block is freed, and
// the large scratch buffers made now and then (a picture's render, a level's
// navigation build) then stay resident in the heap long after they are gone.
constexpr int kMapApartBytes = 128 * 1024;
}  // namespace

Engine* Engine::current_ = nullptr;

// The engine makes itself current before it creates the registries, so anything in their
// constructors that asks for the current engine gets this one. The one that was current before is
// remembered for the destructor.
Engine::Engine(EngineOptions options)
    : objectTable_(*this),
      clock_(options.clock ? std::move(options.clock) : std::make_unique<VirtualClock>()),
      random_(options.seed),
      seed_(options.seed),
      coroutines_(*this) {
#if defined(__GLIBC__)
    // Setting the threshold by hand also turns off glibc's own adjustment of it. It holds for the
    // whole process, not for one engine.
    mallopt(M_MMAP_THRESHOLD, kMapApartBytes);
#endif
    previous_ = current_;
    current_ = this;
    g_liveEngines.push_back(this);
    prefabs_ = std::make_unique<PrefabRegistry>();
    scenes_ = std::make_unique<SceneManager>();
}

// Objects go first, while coroutines, scenes, prefabs and services still exist for their
// callbacks. Services are then popped from the back, so one made later can still use an earlier
// one as it goes.
Engine::~Engine() {
    {
        CurrentScope scope(*this);  // OnDisable and OnDestroy reach this engine's facades
        Shutdown();
        coroutines_.StopEverything();
        scenes_.reset();
        prefabs_.reset();
        while (!services_.empty()) services_.pop_back();
    }
    std::erase(g_liveEngines, this);
    // Engines may end out of order (one made beside another): never leave a dead one current.
    if (current_ == this) current_ = previous_;
    // The remembered engine may itself be gone. With A, B and C made in that order, if B ends and
    // then C, C hands back to B, which is no longer in the list, so A becomes current.
    if (std::find(g_liveEngines.begin(), g_liveEngines.end(), current_) == g_liveEngines.end())
        current_ = g_liveEngines.empty() ? nullptr : g_liveEngines.back();
}

Engine& Engine::Get() {
    if (!current_)
        Contract::Abort(__FILE__, __LINE__, __func__, "Engine::Current() != nullptr",
                        "no engine is running (create an engine::Engine first)");
    return *current_;
}

Engine* Engine::WithSerial(std::uint32_t serial) { return ObjectTable::OwnerOf(serial); }

// Climbs from each running behaviour's object through its parents, so the answer is true for a
// callback on `root` itself or anywhere below it. Null entries come from ForEachBehaviour's
// placeholder.
bool Engine::IsCallbackRunningIn(const GameObject* root) const {
    for (const Behaviour* b : running_)
        for (const GameObject* g = b ? b->gameObject() : nullptr; g;) {
            if (g == root) return true;
            const Transform* p = g->transform().parent();
            g = p ? p->gameObject() : nullptr;
        }
    return false;
}

void Engine::Reseed(std::uint32_t seed) {
    seed_ = seed;
    random_.seed(seed);
}

void Engine::Shutdown() {
    scenes_->UnloadAll();
    // Templates and anything left without a scene.
    while (!objects_.empty()) {
        // Starting from the root takes the whole tree in one DestroyNow, so each OnDisable in it
        // runs before the first OnDestroy.
        GameObject* g = objects_.back().get();
        while (g->transform_.parent_) g = g->transform_.parent_->gameObject_;
        DestroyNow(g);
    }
    coroutines_.StopEverything();
    destroyQueue_.clear();
    destroyComponentQueue_.clear();
    startQueue_.clear();
    CompactLists();
}

// Ids are unique across all phases, which is why RemoveHook needs no phase. Hooks of one phase run
// in the order they were added.
int Engine::AddHook(FramePhase phase, std::function<void()> fn) {
    int id = nextHook_++;
    hooks_[static_cast<int>(phase)].push_back({id, std::move(fn)});
    return id;
}

// Blanks the function but keeps the slot, so a RunHooks loop in progress doesn't lose its place.
// An unknown id changes nothing.
void Engine::RemoveHook(int id) {
    for (auto& list : hooks_)
        for (auto& h : list)
            if (h.id == id) h.fn = nullptr;
}

// The size is read again at each step, so a hook added to this phase by a hook still runs in the
// same pass. Because a copy is called, changes to state captured by value are lost after the call;
// lasting state must be captured by reference or pointer.
void Engine::RunHooks(FramePhase phase) {
    auto& list = hooks_[static_cast<int>(phase)];
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].fn) {
            auto fn = list[i].fn;  // the hook may remove itself
            fn();
        }
}

// The cap applies before the scale, and only to game time. With maximumDeltaTime 0.1 and timeScale
// 2, a raw step of 0.5 gives a deltaTime of 0.2, while the unscaled clocks advance by 0.5. A
// negative step counts as zero, but the frame is still counted.
void Engine::AdvanceTime() {
    TimeState& t = time_;
    double raw = clock_->NextFrameDelta(t.targetFrameRate);
    if (raw < 0) raw = 0;
    t.frameCount += 1;
    t.realtimeSinceStartup += raw;
    t.unscaledDeltaTime = raw;
    t.unscaledTime += raw;
    t.deltaTime = std::min(raw, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;
}

// Calls f on the started and enabled behaviours that were in the list at the beginning; those
// added meanwhile wait for the next walk. Each entry is read from the list afresh, since a
// callback may have blanked it or made the list grow. One slot in running_ serves the whole walk
// and is reached by index, because nested scopes may reallocate that vector.
template <class F>
void Engine::ForEachBehaviour(std::vector<Behaviour*>& list, F&& f) {
    const std::size_t n = list.size();
    if (n == 0) return;
    running_.push_back(nullptr);
    const std::size_t top = running_.size() - 1;
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        if (b && b->started_ && b->enabledState_) {
            running_[top] = b;
            f(b);
        }
    }
    running_.pop_back();
}

void Engine::Frame() {
    Engine* outer = current_;
    current_ = this;

    RunHooks(FramePhase::PlatformEvents);
    RunHooks(FramePhase::Input);
    AdvanceTime();
    scenes_->ProcessPending(time_.frameCount);
    resources_.ProcessPending(time_.frameCount);
    // Behaviours queued since the last frame get Start ahead of their first FixedUpdate.
    RunStarts();

    // Leftover time carries over. With a fixed step of 0.02 and a deltaTime of 0.05, the first
    // frame makes two steps and keeps 0.01, and the next has 0.06 and makes three. The 1e-9 keeps
    // rounding from delaying a step that is due, and a fixed step of zero or less makes none, as
    // the loop could not end otherwise.
    time_.fixedAccumulator += time_.deltaTime;
    while (time_.fixedAccumulator + 1e-9 >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0) {
        time_.fixedAccumulator -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedTimeStep = true;
        ForEachBehaviour(fixedUpdaters_, [](Behaviour* b) { b->FixedUpdate(); });
        RunHooks(FramePhase::PhysicsStep);
        time_.inFixedTimeStep = false;
    }

    // Behaviours queued during the fixed steps get Start before this frame's Update.
    RunStarts();
    ForEachBehaviour(updaters_, [](Behaviour* b) { b->Update(); });
    coroutines_.ResumeFramePass();
    RunHooks(FramePhase::Animation);
    RunHooks(FramePhase::Navigation);
    RunHooks(FramePhase::Tweens);
    ForEachBehaviour(lateUpdaters_, [](Behaviour* b) { b->LateUpdate(); });
    RunHooks(FramePhase::CameraBlend);
    RunHooks(FramePhase::Render);
    coroutines_.ResumeEndOfFramePass();
    // Runs after the end-of-frame coroutines, so they still find objects queued for destruction in
    // this frame.
    RunDestroys();
    RunHooks(FramePhase::StoreCommit);
    CompactLists();

    current_ = outer;
}

// Takes the queue as a batch, so whatever a Start queues waits for the next call. A behaviour that
// is disabled by its turn loses its place without being started and has to be queued again.
void Engine::RunStarts() {
    if (startQueue_.empty()) return;
    std::vector<Behaviour*> batch;
    batch.swap(startQueue_);
    for (Behaviour* b : batch) {
        if (!b) continue;
        b->startQueued_ = false;
        if (b->enabledState_ && !b->started_) {
            b->started_ = true;
            CallbackScope running(*this, b);
            b->Start();
        }
    }
}

// OnDisable and OnDestroy may queue more destruction, so this goes round until both queues are
// empty. In each round components go before objects.
void Engine::RunDestroys() {
    while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
        std::vector<Component*> comps;
        comps.swap(destroyComponentQueue_);
        for (Component* c : comps) DestroyComponentNow(c);
        std::vector<GameObject*> objs;
        objs.swap(destroyQueue_);
        for (GameObject* g : objs) DestroyNow(g);
    }
}

GameObject* Engine::Adopt(std::unique_ptr<GameObject> object) {
    objectTable_.Add(*object);
    // Remembering the position lets Free remove the object without a search.
    object->storeIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    return objects_.back().get();
}

// Releases memory only; the callbacks are DestroyNow's work. Children go before their parent, over
// a copy of the child list.
void Engine::Free(GameObject* object) {
    std::vector<Transform*> kids = object->transform_.children_;
    for (Transform* k : kids) Free(k->gameObject_);
    object->transform_.children_.clear();
    object->transform_.parent_ = nullptr;
    // Forget pending destroys of this object and its components.
    std::replace(destroyQueue_.begin(), destroyQueue_.end(), object, static_cast<GameObject*>(nullptr));
    for (auto& c : object->components_)
        std::replace(destroyComponentQueue_.begin(), destroyComponentQueue_.end(), c.get(),
                     static_cast<Component*>(nullptr));
    // Read only now, because freeing the children may have moved this object. The last object
    // fills the gap: freeing index 2 of 5 moves the one at 4 to 2, so objects_ does not keep
    // creation order.
    std::size_t i = object->storeIndex_;
    if (i != objects_.size() - 1) {
        std::swap(objects_[i], objects_.back());
        objects_[i]->storeIndex_ = i;
    }
    objects_.pop_back();
}

// The slot numbers 0 to 3 must match the order of `lists` in UnregisterBehaviour and CompactLists.
void Engine::RegisterBehaviour(Behaviour* b) {
    auto add = [&](std::vector<Behaviour*>& list, int slot) {
        b->listIndex_[slot] = list.size();
        list.push_back(b);
    };
    add(behaviours_, 0);
    if (b->hasUpdate_) add(updaters_, 1);
    if (b->hasFixedUpdate_) add(fixedUpdaters_, 2);
    if (b->hasLateUpdate_) add(lateUpdaters_, 3);
}

void Engine::UnregisterBehaviour(Behaviour* b) {
    std::vector<Behaviour*>* lists[4] = {&behaviours_, &updaters_, &fixedUpdaters_, &lateUpdaters_};
    for (int s = 0; s < 4; ++s) {
        std::size_t i = b->listIndex_[s];
        // The entry is blanked only if it really is this behaviour, so an outdated index can't
        // remove another one.
        if (i != Behaviour::kNone && i < lists[s]->size() && (*lists[s])[i] == b) {
            (*lists[s])[i] = nullptr;
            listsDirty_ = true;
        }
        b->listIndex_[s] = Behaviour::kNone;
    }
    if (b->startQueued_) std::replace(startQueue_.begin(), startQueue_.end(), b, static_cast<Behaviour*>(nullptr));
}

// Keeps the order and renews the stored indices: [A, null, C] becomes [A, C] and C's index goes
// from 2 to 1. It must not run during a walk over these lists, which would then skip entries.
void Engine::CompactLists() {
    if (!listsDirty_) return;
    std::vector<Behaviour*>* lists[4] = {&behaviours_, &updaters_, &fixedUpdaters_, &lateUpdaters_};
    for (int s = 0; s < 4; ++s) {
        auto& l = *lists[s];
        l.erase(std::remove(l.begin(), l.end(), nullptr), l.end());
        for (std::size_t i = 0; i < l.size(); ++i) l[i]->listIndex_[s] = i;
    }
    listsDirty_ = false;
}

void Engine::QueueStart(Behaviour* b) {
    b->startQueued_ = true;
    startQueue_.push_back(b);
}

// Marking the components too makes a later QueueDestroy on any of them do nothing. Children are
// not marked here; DestroyNow gathers them.
void Engine::QueueDestroy(GameObject* object) {
    if (object->destroyed_ || object->destroyPending_) return;
    object->destroyPending_ = true;
    for (auto& c : object->components_) c->destroyPending_ = true;
    object->ForgetFound();
    destroyQueue_.push_back(object);
}

void Engine::QueueDestroy(Component* component) {
    if (component->destroyPending_) return;
    component->destroyPending_ = true;
    if (GameObject* owner = component->gameObject()) owner->ForgetFound();
    destroyComponentQueue_.push_back(component);
}

void Engine::DestroyComponentNow(Component* c) {
    if (!c) return;
    GameObject* g = c->gameObject_;
    // Once the owner is marked destroyed, DestroyNow runs the callbacks and frees the components
    // itself.
    if (!g || g->destroyed_) return;
    if (c->IsBehaviour()) {
        auto* b = static_cast<Behaviour*>(c);
        CallbackScope running(*this, b);
        if (b->enabledState_) {
            b->enabledState_ = false;
            b->OnDisable();
        }
        if (b->coroutineCount_ > 0) coroutines_.StopAll(b);
        if (b->awoken_ && !b->destroyed_) {
            b->destroyed_ = true;
            b->OnDestroy();
        }
        b->destroyed_ = true;
    }
    // The component is looked up after the callbacks, which may have changed the list. Erasing it
    // frees it, so `c` must not be used afterwards.
    auto& v = g->components_;
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it->get() == c) {
            v.erase(it);
            g->ForgetFound();
            break;
        }
}

void Engine::BeginConstruction() { ++constructionDepth_; }

// Only the outermost scope does the work. The batch is swapped out first, so objects built by
// callbacks form a new one, and each constructing_ flag is cleared before the first callback runs.
void Engine::EndConstruction() {
    if (--constructionDepth_ > 0) return;
    std::vector<GameObject*> built;
    built.swap(constructed_);
    std::vector<ObjectId> ids;
    ids.reserve(built.size());
    for (GameObject* g : built) {
        g->constructing_ = false;
        ids.push_back(g->objectId());
    }
    // Callbacks may destroy objects of the batch: look each up again by id.
    for (ObjectId id : ids)
        if (auto* g = static_cast<GameObject*>(objectTable_.Resolve(id))) g->RefreshLifecycle(false);
}

// Reaches enabled behaviours even before their Start. Those registered by a callback are told too,
// since the size is read again at each step.
void Engine::BroadcastPause(bool paused) {
    for (std::size_t i = 0; i < behaviours_.size(); ++i)
        if (Behaviour* b = behaviours_[i]; b && b->enabledState_) {
            CallbackScope running(*this, b);
            b->OnApplicationPause(paused);
        }
}

void Engine::BroadcastFocus(bool focused) {
    for (std::size_t i = 0; i < behaviours_.size(); ++i)
        if (Behaviour* b = behaviours_[i]; b && b->enabledState_) {
            CallbackScope running(*this, b);
            b->OnApplicationFocus(focused);
        }
}

// Destroys an object and all below it in separate passes: gather, mark, disable, destroy, free. A
// root with children A and B, where A has a child A1, is visited as root, A, A1, B, because
// children are pushed in reverse.
void Engine::DestroyNow(GameObject* object) {
    if (!object || object->destroyed_) return;
    Engine& e = *this;
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (g->destroyed_) continue;
        tree.push_back(g);
        for (auto it = g->transform_.children_.rbegin(); it != g->transform_.children_.rend(); ++it)
            stack.push_back((*it)->gameObject_);
    }
    // The whole tree is marked before any callback, so a nested DestroyNow on one of these objects
    // returns at once.
    for (GameObject* g : tree) g->destroyed_ = true;
    // Destroyed inside a construction scope (a builder folding parts away): the
    // scope's end must not visit them.
    if (!constructed_.empty())
        std::erase_if(constructed_, [](GameObject* g) { return g->destroyed_; });
    // Gives a separate list, so a callback that changes components_ doesn't disturb the loop.
    auto behaviours = [](GameObject* g) {
        std::vector<Behaviour*> out;
        for (auto& c : g->components_)
            if (c->IsBehaviour()) out.push_back(static_cast<Behaviour*>(c.get()));
        return out;
    };
    for (GameObject* g : tree)
        for (Behaviour* b : behaviours(g)) {
            CallbackScope running(*this, b);
            if (b->enabledState_) {
                b->enabledState_ = false;
                b->OnDisable();
            }
            if (b->coroutineCount_ > 0) e.coroutines().StopAll(b);
        }
    for (GameObject* g : tree)
        for (Behaviour* b : behaviours(g)) {
            CallbackScope running(*this, b);
            if (b->awoken_ && !b->destroyed_) {
                b->destroyed_ = true;
                b->OnDestroy();
            }
            b->destroyed_ = true;
            // Checked again for coroutines started since the first pass.
            if (b->coroutineCount_ > 0) e.coroutines().StopAll(b);
        }
    // Free clears parent_ without touching the parent's child list, so the object has to leave its
    // parent first.
    object->transform_.DetachFromParent();
    e.Free(object);
}

}  // namespace engine
