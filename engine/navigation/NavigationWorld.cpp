/*
 * Keeps raw, non-owning pointers to the enabled surfaces and the agents, and steps them from an
 * engine hook. A step runs the agents' PreStep, then the crowd of each surface, then the agents'
 * PostStep, so the crowds advance between the two agent passes.
 */
#include "engine/navigation/NavigationWorld.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshSurface.h"

namespace engine {

NavigationWorld::NavigationWorld(Engine& owner) : engine_(owner) {
    hook_ = engine_.AddHook(FramePhase::Navigation, [this] { Update(static_cast<float>(engine_.time().deltaTime)); });
}

// The hook's lambda captures this, so it must not outlive the object.
NavigationWorld::~NavigationWorld() { engine_.RemoveHook(hook_); }

NavigationWorld& NavigationWorld::Current() { return Engine::Get().Service<NavigationWorld>(); }

NavigationWorld& NavigationWorld::Of(const Object& o) {
    return o.engine() ? o.engine()->Service<NavigationWorld>() : Current();
}

void NavigationWorld::AddSurface(NavMeshSurface* s) {
    if (std::find(surfaces_.begin(), surfaces_.end(), s) == surfaces_.end()) surfaces_.push_back(s);
}

void NavigationWorld::RemoveSurface(NavMeshSurface* s) {
    // The loop walks agents_ itself, not a copy, so Detach must not add or remove agents here.
    for (NavMeshAgent* a : agents_)
        if (a->surface() == s) a->Detach();
    surfaces_.erase(std::remove(surfaces_.begin(), surfaces_.end(), s), surfaces_.end());
}

NavMeshSurface* NavigationWorld::activeSurface() const {
    // Searches from the newest: with A and B built and C enabled last but not built, C is skipped
    // and B returned.
    for (auto it = surfaces_.rbegin(); it != surfaces_.rend(); ++it)
        if ((*it)->data().built()) return *it;
    return nullptr;
}

void NavigationWorld::AddAgent(NavMeshAgent* a) {
    if (std::find(agents_.begin(), agents_.end(), a) == agents_.end()) agents_.push_back(a);
}

void NavigationWorld::RemoveAgent(NavMeshAgent* a) { agents_.erase(std::remove(agents_.begin(), agents_.end(), a), agents_.end()); }

void NavigationWorld::Update(float dt) {
    // The negated test turns away a NaN step as well as zero and negative ones.
    if (!(dt > 0)) return;
    // Agents may enable or disable others from nowhere inside this pass; iterate a copy.
    pass_.assign(agents_.begin(), agents_.end());
    for (NavMeshAgent* a : pass_) a->PreStep();
    for (NavMeshSurface* s : surfaces_) s->data().UpdateCrowd(dt);
    for (NavMeshAgent* a : pass_) a->PostStep(dt);
}

}  // namespace engine
