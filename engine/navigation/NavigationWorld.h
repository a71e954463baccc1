#pragma once
#include <vector>

namespace engine {

class Engine;
class NavMeshAgent;
class NavMeshSurface;
class Object;

// One engine's navigation: its enabled surfaces (one per loaded level scene)
// and agents. Owned by its engine (Engine::Service); moves the agents once
// per frame in FramePhase::Navigation.
class NavigationWorld {
public:
    // Moves owner's agents each frame; made by owner.Service<NavigationWorld>().
    explicit NavigationWorld(Engine& owner);
    ~NavigationWorld();
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    // The current engine's world (for the static facade NavMesh).
    static NavigationWorld& Current();
    // The world of the engine this object belongs to (the current one for an object of no engine).
    static NavigationWorld& Of(const Object& o);

    void AddSurface(NavMeshSurface* s);
    void RemoveSurface(NavMeshSurface* s);  // its agents leave it
    // The surface with a built mesh that was enabled last, or null. Queries and new agents use it.
    NavMeshSurface* activeSurface() const;

    void AddAgent(NavMeshAgent* a);
    void RemoveAgent(NavMeshAgent* a);

    void Update(float dt);

private:
    Engine& engine_;
    int hook_ = 0;
    std::vector<NavMeshSurface*> surfaces_;  // in the order they were enabled
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshAgent*> pass_;  // the agents of the running Update (kept for its capacity)
};

}  // namespace engine
