#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Engine;

// Plays every top-level tween of the current engine, once per frame in the
// engine's tween phase (after coroutines, before LateUpdate): game-time tweens
// by Time::deltaTime, real-time ones by Time::unscaledDeltaTime. Tweens made
// during the phase start on the next frame. Created on first use; a test
// world's static reset drops it.
class TweenManager {
public:
    static TweenManager& Get();
    ~TweenManager();

    void Add(TweenPtr tween);
    // One frame: advances every playing tween and drops killed ones.
    void Update(float gameDelta, float realDelta);

    // Each returns how many tweens it killed.
    int KillById(std::int64_t id, bool complete = false);
    int KillByTarget(const void* target, bool complete = false);
    int KillAll(bool complete = false);
    int CompleteById(std::int64_t id);
    bool IsTweening(const void* target) const;
    bool IsTweeningId(std::int64_t id) const;
    // Live top-level tweens (playing, paused or waiting for their delay).
    std::size_t ActiveCount() const;

private:
    explicit TweenManager(Engine* owner);
    Engine* owner_;
    int hookId_;
    std::vector<TweenPtr> tweens_;
};

}  // namespace engine
