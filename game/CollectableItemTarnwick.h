#pragma once
#include <functional>

#include "engine/core/Event.h"

#include "foundation/RecylableObject.h"

namespace engine {
class Collider;
}

class CharacterTarnwick;

// Base of every pick-up. The player collects it by walking into its trigger
// volume (on this object); bots, the dead and characters out of play never do.
// A pick-up is taken at most once per spawn, however many enter in one step.
class CollectableItemTarnwick : public FerroExtension::Common::RecylableObject {
public:
    std::function<void()> OnCollect;                               // may be empty
    FerroExtension::Common::RecylableObject* hitEffect = nullptr;  // template; may be null

    void OnSpawn() override;
    void Recyle() override;
    // The base spawns hitEffect here and tells OnCollect; kinds then apply their effect.
    virtual void OnHitCharacter(CharacterTarnwick* character);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;
    // Whether this spawn (or this placed item) has been collected.
    bool IsCollected() const { return collected; }

protected:
    // Recycles a spawned copy; a placed item that was never spawned is hidden instead.
    void RemoveFromPlay();

private:
    void StopListening();
    bool collected = false;
    engine::EventToken recyleToken_ = 0;  // on the controller's OnRecyleItems while spawned
};
