#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace FerroExtension::Common {

// Base of everything the pool holds. Overrides of OnSpawn and Recyle call the
// base first.
class RecylableObject : public engine::Behaviour {
public:
    // Template data: recycle by itself timeAutoRecyle seconds (game time) after each spawn.
    bool isAutoRecyle = false;
    float timeAutoRecyle = 0;

    bool IsAvailable() const { return isAvailabe; }
    void SetIsAvailable(bool value) { isAvailabe = value; }
    const std::string& OriginalName() const { return originalName; }
    void SetOriginalName(std::string name) { originalName = std::move(name); }

    virtual void OnSpawn();
    // Back to the pool; does nothing unless spawned since the last recycle.
    virtual void Recyle();

protected:
    std::string originalName;
    bool isAvailabe = false;

private:
    engine::Coroutine AutoRecyle();
};

}  // namespace FerroExtension::Common
