/*
 * Switches a script component on and off and passes its coroutine calls to the scheduler of its
 * own engine. A zero coroutineCount_ lets the destructor and StopAllCoroutines skip that
 * scheduler.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

// Hosted coroutines keep a raw pointer to this behaviour, so they have to end before it is gone.
Behaviour::~Behaviour() {
    if (Engine* e = engine()) {
        if (coroutineCount_ > 0) e->coroutines().StopAll(this);
        e->UnregisterBehaviour(this);
    }
}

void Behaviour::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    GameObject::CountHierarchyChange();
    if (GameObject* go = gameObject()) go->RefreshBehaviour(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine) {
    Engine* e = engine();
    if (!e) return Engine::Get().coroutines().Start(this, std::move(routine));  // refused there, with its error line
    Engine::CurrentScope scope(*e);  // it runs up to its first wait now, in its host's engine
    return e->coroutines().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(CoroutineHandle handle) {
    // The empty handle that a refused start returns is ignored here.
    if (Engine* e = engine(); e && handle) e->coroutines().Stop(this, handle);
}

void Behaviour::StopAllCoroutines() {
    if (Engine* e = engine(); e && coroutineCount_ > 0) e->coroutines().StopAll(this);
}

}  // namespace engine
