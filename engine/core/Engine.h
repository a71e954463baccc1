#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/CoroutineScheduler.h"
#include "engine/core/ObjectTable.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

class Behaviour;
class GameObject;

// Places in the frame where the other engine layers plug in.
enum class FramePhase {
    PlatformEvents,  // window and OS events
    Input,           // input state for this frame
    PhysicsStep,     // once per fixed step, after FixedUpdate: step, then trigger events
    Animation,       // animators advance and fire clip events
    Navigation,      // navigation agents move
    Tweens,          // tweens advance
    CameraBlend,     // virtual camera blends, after LateUpdate
    Render,          // draw (nothing headless)
    StoreCommit,     // the key-value store commits the frame's changes
    Count
};

struct EngineOptions {
    std::unique_ptr<Clock> clock;  // null: a virtual clock
    std::uint32_t seed = 0;
};

// One running game world: objects, scenes, time, coroutines, random, assets,
// and the worlds of the other layers (Service). Engines in one process share
// nothing: each owns its objects (its ObjectTable), and its objects reach it
// through Object::engine(), never through the current engine. At most one is
// current at a time (the last constructed, and the one running a frame); only
// the static facades (Time, Random, SceneManager, Resources, Application,
// Physics, NavMesh) reach the current engine.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current() { return current_; }
    static Engine& Get();  // aborts with a message when there is none
    // The live engine with this serial, or null; constant time.
    static Engine* WithSerial(std::uint32_t serial);
    std::uint32_t serial() const { return objectTable_.serial(); }

    // Makes an engine current for a scope (callbacks run with their own engine current).
    class CurrentScope {
    public:
        explicit CurrentScope(Engine& e) : outer_(current_) { current_ = &e; }
        ~CurrentScope() { current_ = outer_; }
        CurrentScope(const CurrentScope&) = delete;
        CurrentScope& operator=(const CurrentScope&) = delete;

    private:
        Engine* outer_;
    };

    // One frame, in the order: platform events, input, time, pending loads,
    // fixed steps (FixedUpdate, physics), Start, Update, coroutines, animation,
    // navigation, tweens, LateUpdate, camera blends, render, end-of-frame
    // coroutines, deferred destruction, store commit.
    void Frame();
    void RunFrames(long n) {
        for (long i = 0; i < n && !app_.quitRequested; ++i) Frame();
    }

    int AddHook(FramePhase phase, std::function<void()> fn);
    void RemoveHook(int id);

    // Destroys every object of every scene and every template; the engine
    // can still run frames afterwards (with an empty untitled scene).
    void Shutdown();

    TimeState& time() { return time_; }
    CoroutineScheduler& coroutines() { return coroutines_; }
    SceneManager& scenes() { return *scenes_; }
    PrefabRegistry& prefabs() { return *prefabs_; }
    Resources& resources() { return resources_; }
    Application& application() { return app_; }
    std::mt19937& random() { return random_; }
    std::uint32_t seed() const { return seed_; }
    void Reseed(std::uint32_t seed);
    Clock& clock() { return *clock_; }

    // Per-engine state of another layer (its physics or navigation world),
    // made on first use as T(*this) and owned by the engine. It is destroyed
    // after every object, so components may still reach it from OnDisable
    // during shutdown.
    template <class T>
    T& Service() {
        static const char tag = 0;
        for (auto& s : services_)
            if (s.tag == &tag) return *static_cast<T*>(s.object.get());
        auto made = std::make_shared<T>(*this);
        T& ref = *made;
        services_.push_back({&tag, std::move(made)});
        return ref;
    }

    ObjectTable& objectTable() { return objectTable_; }

    // Object bookkeeping, for GameObject and Behaviour.
    GameObject* Adopt(std::unique_ptr<GameObject> object);
    void Free(GameObject* object);
    void RegisterBehaviour(Behaviour* b);
    void UnregisterBehaviour(Behaviour* b);
    void QueueStart(Behaviour* b);
    void QueueDestroy(GameObject* object);
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void QueueDestroy(Component* component);
    std::size_t objectCount() const { return objects_.size(); }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // While a construction scope is open, new objects hold their callbacks;
    // when the outermost one closes, Awake and OnEnable run in creation order.
    void BeginConstruction();
    void EndConstruction();
    bool constructing() const { return constructionDepth_ > 0; }
    void NoteConstructed(GameObject* object) { constructed_.push_back(object); }
    // While open, new objects are dormant templates.
    void BeginAssetBuild() { ++assetDepth_; }
    void EndAssetBuild() { --assetDepth_; }
    bool buildingAssets() const { return assetDepth_ > 0; }

    // Tells every active behaviour; used by Application.
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);

    // Behaviours whose callbacks (or coroutines) are running now, innermost
    // last. Kept by CallbackScope around every callback the engine makes.
    bool IsCallbackRunningIn(const GameObject* root) const;
    class CallbackScope {
    public:
        CallbackScope(Engine& e, const Behaviour* b) : e_(e) { e_.running_.push_back(b); }
        ~CallbackScope() { e_.running_.pop_back(); }
        CallbackScope(const CallbackScope&) = delete;
        CallbackScope& operator=(const CallbackScope&) = delete;

    private:
        Engine& e_;
    };

private:
    void AdvanceTime();
    void RunHooks(FramePhase phase);
    void RunStarts();
    void RunDestroys();
    template <class F>
    void ForEachBehaviour(std::vector<Behaviour*>& list, F&& f);
    void CompactLists();

    static Engine* current_;
    ObjectTable objectTable_;  // first in, last out: every object leaves it before it goes
    struct ServiceSlot {
        const void* tag;
        std::shared_ptr<void> object;
    };
    std::vector<ServiceSlot> services_;  // destroyed in reverse order of creation, after Shutdown
    Engine* previous_ = nullptr;

    std::unique_ptr<Clock> clock_;
    TimeState time_;
    std::mt19937 random_;
    std::uint32_t seed_ = 0;
    Application app_;
    Resources resources_;
    CoroutineScheduler coroutines_;
    std::unique_ptr<PrefabRegistry> prefabs_;
    std::unique_ptr<SceneManager> scenes_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;  // every live behaviour, in creation order; null = removed
    std::vector<Behaviour*> updaters_, fixedUpdaters_, lateUpdaters_;
    std::vector<Behaviour*> startQueue_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> destroyComponentQueue_;
    bool listsDirty_ = false;

    struct Hook {
        int id;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks_[static_cast<int>(FramePhase::Count)];
    int nextHook_ = 1;

    int constructionDepth_ = 0;
    std::vector<GameObject*> constructed_;
    int assetDepth_ = 0;
    std::vector<const Behaviour*> running_;
};

// RAII construction scope (see Engine::BeginConstruction).
class ConstructionScope {
public:
    ConstructionScope() : engine_(Engine::Get()) { engine_.BeginConstruction(); }
    ~ConstructionScope() { engine_.EndConstruction(); }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

private:
    Engine& engine_;
};

}  // namespace engine
