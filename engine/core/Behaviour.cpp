#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Behaviour::~Behaviour() {
    if (Engine* e = Engine::Current()) {
        if (coroutineCount_ > 0) e->coroutines().StopAll(this);
        e->UnregisterBehaviour(this);
    }
}

void Behaviour::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (GameObject* go = gameObject()) go->RefreshBehaviour(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine) {
    return Engine::Get().coroutines().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(CoroutineHandle handle) {
    if (handle) Engine::Get().coroutines().Stop(this, handle);
}

void Behaviour::StopAllCoroutines() {
    if (coroutineCount_ > 0) Engine::Get().coroutines().StopAll(this);
}

}  // namespace engine
