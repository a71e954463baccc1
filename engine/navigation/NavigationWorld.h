#pragma once
#include <vector>

namespace engine {

class Engine;
class NavMeshAgent;
class NavMeshSurface;

// One engine's navigation: its enabled surfaces (one per loaded level scene)
// and agents. Owned by its engine (Engine::Service); moves the agents once
// per frame in FramePhase::Navigation.
class NavigationWorld {
public:
    NavigationWorld();
    ~NavigationWorld();
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    static NavigationWorld& Current();

    void AddSurface(NavMeshSurface* s);
    void RemoveSurface(NavMeshSurface* s);  // its agents leave it
    // The surface with a built mesh that was enabled last, or null. Queries and new agents use it.
    NavMeshSurface* activeSurface() const;

    void AddAgent(NavMeshAgent* a);
    void RemoveAgent(NavMeshAgent* a);

    void Update(float dt);

private:
    Engine* engine_ = nullptr;
    int hook_ = 0;
    std::vector<NavMeshSurface*> surfaces_;  // in the order they were enabled
    std::vector<NavMeshAgent*> agents_;
};

}  // namespace engine
