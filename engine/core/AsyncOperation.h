#pragma once
#include <memory>

#include "engine/core/Event.h"

namespace engine {

class Scene;

// A scene load or unload that completes in a later frame.
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    // False when the request named nothing that could be loaded or unloaded.
    bool succeeded() const { return succeeded_; }
    // The scene loaded (null for unloads and failures).
    Scene* scene() const { return scene_; }
    Event<AsyncOperation&> completed;

private:
    friend class SceneManager;
    bool done_ = false;
    bool succeeded_ = false;
    Scene* scene_ = nullptr;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
