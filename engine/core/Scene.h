#pragma once
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: the root objects built for one build index. The same index
// may be loaded more than once; each load is its own Scene.
class Scene {
public:
    Scene(int handle, int buildIndex, std::string name) : handle_(handle), buildIndex_(buildIndex), name_(std::move(name)) {}
    int handle() const { return handle_; }
    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    bool isLoaded() const { return isLoaded_; }
    const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
    std::size_t rootCount() const { return roots_.size(); }

    // The scene that holds objects marked to survive scene loads.
    static constexpr int kPersistentBuildIndex = -1;
    // The empty scene an engine starts with, until a scene is loaded singly.
    static constexpr int kUntitledBuildIndex = -2;

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    friend class Engine;
    int handle_;
    int buildIndex_;
    std::string name_;
    bool isLoaded_ = false;
    std::vector<GameObject*> roots_;
};

}  // namespace engine
