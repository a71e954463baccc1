#pragma once
#include <vector>

namespace engine {

class Animator;
class Engine;

// One engine's animators. Owned by its engine (Engine::Service); advances
// every enabled animator once per frame in FramePhase::Animation, in the
// order they were enabled.
class AnimationWorld {
public:
    // Steps with owner's frames; made by owner.Service<AnimationWorld>().
    explicit AnimationWorld(Engine& owner);
    ~AnimationWorld();
    AnimationWorld(const AnimationWorld&) = delete;
    AnimationWorld& operator=(const AnimationWorld&) = delete;

    static AnimationWorld& Current();

    void Add(Animator* a);
    void Remove(Animator* a);
    std::size_t count() const { return animators_.size(); }

    void Update(float dt);

private:
    Engine* engine_ = nullptr;
    int hook_ = 0;
    std::vector<Animator*> animators_;
    std::vector<Animator*> snapshot_;
};

}  // namespace engine
