#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

// Scenes by build index. Index 0 is the main scene; level scenes follow.
// Loads and unloads complete at the start of a later frame, never in the frame
// that asked for them. Lives in the engine; the statics reach the current one.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    // Instance side.
    void Register(int buildIndex, std::string name, Builder builder);
    AsyncOperationPtr LoadAsync(int buildIndex, LoadSceneMode mode);
    AsyncOperationPtr UnloadAsync(int buildIndex);
    // Completes requests made in earlier frames (the engine calls this once per frame).
    void ProcessPending(long frame);
    // Builds a scene now, outside the frame order (the app's main scene, tests).
    Scene* LoadNow(int buildIndex, LoadSceneMode mode = LoadSceneMode::Additive);
    void UnloadAll();

    Scene* persistent() { return persistent_.get(); }
    Scene* active() const { return active_; }
    Scene* building() const { return building_; }
    // Where a new root object goes: the scene being built, else the active one
    // (an untitled scene is made when none is loaded).
    Scene* ReceivingScene();
    const std::vector<std::unique_ptr<Scene>>& loaded() const { return loaded_; }

    // Static side, on the current engine.
    static AsyncOperationPtr LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncOperationPtr UnloadSceneAsync(int buildIndex);
    static void RegisterScene(int buildIndex, std::string name, Builder builder);
    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    // The earliest loaded copy of that index, or null.
    static Scene* GetSceneByBuildIndex(int buildIndex);
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    static int sceneCountInBuildSettings();
    static void MoveGameObjectToScene(GameObject* object, Scene* scene);
    static void DontDestroyOnLoad(GameObject* object);

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    struct Request {
        bool load;
        int buildIndex;
        LoadSceneMode mode;
        long frame;
        AsyncOperationPtr op;
    };
    Scene* Build(int buildIndex);
    bool Unload(int buildIndex);
    void DestroyScene(Scene* scene);

    std::vector<std::unique_ptr<Entry>> entries_;  // by build index; null where none registered
    std::vector<std::unique_ptr<Scene>> loaded_;   // in load order
    std::unique_ptr<Scene> persistent_;
    std::deque<Request> pending_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    int nextHandle_ = 1;
};

void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
