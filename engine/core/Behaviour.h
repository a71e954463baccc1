#pragma once
#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace engine {

class Collider;

// Base of every script component. Callbacks never run while the object is
// inactive in the hierarchy or (except Awake and OnDestroy) while disabled.
// Order for one component: Awake (once, when first active in the hierarchy),
// OnEnable, Start (once, before its first Update), then Update / FixedUpdate /
// LateUpdate each frame, OnDisable, OnDestroy (only if Awake ran).
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}

    // Runs the coroutine with this behaviour as its host, at once up to its
    // first wait. Refused (with an error line, returning an empty handle) when
    // the object is inactive. Deactivating the object or destroying the
    // behaviour ends every coroutine it hosts; disabling it does not.
    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

    bool IsBehaviour() const final { return true; }

    // Lifecycle flags, for the engine and tests.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

private:
    friend class GameObject;
    friend class Engine;
    friend class CoroutineScheduler;

    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledState_ = false;  // OnEnable has run and OnDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    int coroutineCount_ = 0;
    // Which per-frame callbacks the concrete class overrides (set by AddComponent).
    bool hasUpdate_ = true, hasFixedUpdate_ = true, hasLateUpdate_ = true;
    // Positions in the engine's lists (all, update, fixed, late); kNone when absent.
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t listIndex_[4] = {kNone, kNone, kNone, kNone};
};

}  // namespace engine
