#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
}

// Routes the named events of a model's animation clips ("Attack",
// "EndAttack") to the game logic registered for them: it listens to the
// model's animator and patches each clip event through by name.
class AnimationEventTriggerTarnwick : public engine::Behaviour {
public:
    std::map<std::string, engine::Event<>> events;
    // Raised at the end of ClearEvents, so that a part of the model that
    // needs its own handlers can register them again.
    engine::Event<> OnEventsCleared;

    // Returns the token that UnregisterEvent takes.
    engine::EventToken RegisterEvent(const std::string& name, std::function<void()> callback);
    void UnregisterEvent(const std::string& name, engine::EventToken token);
    void ClearEvents();
    // What a clip calls: runs the name's callbacks, if any.
    void PatchEvent(const std::string& name);

    // Listens to the animator of this model (the first at or below it); none: events come only by PatchEvent.
    void Listen(engine::Animator* animator);
    engine::Animator* listened() const;

    void Awake() override;

private:
    engine::Handle<engine::Animator> animator_;
    engine::EventToken token_ = 0;
};
