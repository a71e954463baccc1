/*
 * Builds scenes from registered builders and destroys them, with delayed requests kept in one
 * queue that ProcessPending works through in the order they were made. The loaded_ list owns the
 * ordinary scenes, and active_ and building_ are plain pointers into it. The persistent scene sits
 * outside that list, so a Single load leaves its objects alone.
 */
#include "engine/core/SceneManager.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

SceneManager::SceneManager() {
    // Takes handle 0; nextHandle_ starts at 1, so later scenes get other handles.
    persistent_ = std::make_unique<Scene>(0, Scene::kPersistentBuildIndex, "DontDestroyOnLoad");
    persistent_->isLoaded_ = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    if (buildIndex < 0) {
        Debug::LogError("Scene '{}' needs a build index of 0 or more, not {}", name, buildIndex);
        return;
    }
    // Registering index 5 first makes six entries, with 0 to 4 null; LoadNow refuses those, but
    // sceneCountInBuildSettings counts them.
    if (entries_.size() <= static_cast<std::size_t>(buildIndex)) entries_.resize(buildIndex + 1);
    entries_[buildIndex] = std::make_unique<Entry>(Entry{std::move(name), std::move(builder)});
}

Scene* SceneManager::ReceivingScene() {
    if (building_) return building_;
    if (active_) return active_;
    // The untitled scene is an ordinary member of loaded_, so the next Single load destroys it.
    auto s = std::make_unique<Scene>(nextHandle_++, Scene::kUntitledBuildIndex, "Untitled");
    s->isLoaded_ = true;
    active_ = s.get();
    loaded_.push_back(std::move(s));
    return active_;
}

AsyncOperationPtr SceneManager::LoadAsync(int buildIndex, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    pending_.push_back({true, buildIndex, mode, Engine::Get().time().frameCount, op});
    return op;
}

AsyncOperationPtr SceneManager::UnloadAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    pending_.push_back({false, buildIndex, LoadSceneMode::Additive, Engine::Get().time().frameCount, op});
    return op;
}

void SceneManager::ProcessPending(long frame) {
    // Requests are appended in frame order, so the first one that is too new ends the loop. One
    // stamped 10 runs once frame is 11, and one queued by a callback during this loop waits for a
    // later frame.
    while (!pending_.empty() && pending_.front().frame < frame) {
        // Taken off the queue before it runs, because builders and callbacks may change pending_.
        Request r = std::move(pending_.front());
        pending_.pop_front();
        if (r.load) {
            r.op->scene_ = LoadNow(r.buildIndex, r.mode);
            r.op->succeeded_ = r.op->scene_ != nullptr;
        } else {
            r.op->succeeded_ = Unload(r.buildIndex);
        }
        r.op->done_ = true;
        r.op->completed.Invoke(*r.op);
    }
}

Scene* SceneManager::LoadNow(int buildIndex, LoadSceneMode mode) {
    // Checked before anything is destroyed, so a bad index in Single mode leaves the loaded scenes
    // in place.
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= entries_.size() || !entries_[buildIndex]) {
        Debug::LogError("Scene with build index {} cannot be loaded: no scene is registered under it", buildIndex);
        return nullptr;
    }
    if (mode == LoadSceneMode::Single) {
        while (!loaded_.empty()) DestroyScene(loaded_.back().get());
        active_ = nullptr;
    }
    return Build(buildIndex);
}

Scene* SceneManager::Build(int buildIndex) {
    Entry& entry = *entries_[buildIndex];
    loaded_.push_back(std::make_unique<Scene>(nextHandle_++, buildIndex, entry.name));
    // Stays valid when loaded_ grows during the build, since the vector moves the owning pointers
    // and not the scenes.
    Scene* scene = loaded_.back().get();
    // Saved because a builder may load another scene; when that inner build ends, new roots go to
    // the outer scene again.
    Scene* outer = building_;
    building_ = scene;
    {
        // Closes while building_ still points here, so roots created by work done at its end join
        // this scene.
        ConstructionScope scope;
        if (entry.builder) entry.builder(*scene);
    }
    building_ = outer;
    // Until this point Unload, SetActiveScene and GetSceneByBuildIndex pass over the scene.
    scene->isLoaded_ = true;
    if (!active_) active_ = scene;
    return scene;
}

bool SceneManager::Unload(int buildIndex) {
    for (auto& s : loaded_)
        if (s->buildIndex_ == buildIndex && s->isLoaded_) {
            DestroyScene(s.get());
#if defined(__GLIBC__)
            // The scene's objects are freed: give the allocator's free pages
            // back, so resident memory follows what lives now rather than the
            // largest set of levels and copies seen so far.
            malloc_trim(0);
#endif
            // The loop must end here, because DestroyScene has erased an element of the vector it
            // walks.
            return true;
        }
    Debug::LogWarning("Unloading scene {} did nothing: no copy of it is loaded", buildIndex);
    return false;
}

void SceneManager::DestroyScene(Scene* scene) {
    // Cleared first so that callbacks run by the destruction no longer find the scene by index or
    // make it active.
    scene->isLoaded_ = false;
    // Roots may change while callbacks run: take them one at a time.
    while (!scene->roots_.empty()) DestroyImmediate(scene->roots_.back());
    // Searched only now, since callbacks may have changed loaded_ in the meantime.
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](auto& p) { return p.get() == scene; });
    if (it != loaded_.end()) loaded_.erase(it);
    // The scene is already freed, so only its address is compared. The earliest remaining scene
    // takes over: with A and B loaded and A active, unloading A makes B active.
    if (active_ == scene) active_ = loaded_.empty() ? nullptr : loaded_.front().get();
    if (building_ == scene) building_ = nullptr;
}

void SceneManager::UnloadAll() {
    pending_.clear();
    while (!loaded_.empty()) DestroyScene(loaded_.back().get());
    while (!persistent_->roots_.empty()) DestroyImmediate(persistent_->roots_.back());
    active_ = nullptr;
}

// Static side.

AsyncOperationPtr SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    return Engine::Get().scenes().LoadAsync(buildIndex, mode);
}
AsyncOperationPtr SceneManager::UnloadSceneAsync(int buildIndex) {
    return Engine::Get().scenes().UnloadAsync(buildIndex);
}
void SceneManager::RegisterScene(int buildIndex, std::string name, Builder builder) {
    Engine::Get().scenes().Register(buildIndex, std::move(name), std::move(builder));
}
// During a build this is the scene being built, and with nothing loaded it creates the untitled
// scene, so the result is not null.
Scene* SceneManager::GetActiveScene() { return Engine::Get().scenes().ReceivingScene(); }
bool SceneManager::SetActiveScene(Scene* scene) {
    auto& sm = Engine::Get().scenes();
    // Compares addresses before reading anything, so a pointer to a destroyed scene is not
    // dereferenced. The persistent scene is not in this list and cannot become active.
    for (auto& s : sm.loaded_)
        if (s.get() == scene && s->isLoaded_) {
            sm.active_ = scene;
            return true;
        }
    return false;
}
Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (auto& s : Engine::Get().scenes().loaded_)
        if (s->buildIndex_ == buildIndex && s->isLoaded_) return s.get();
    return nullptr;
}
int SceneManager::sceneCount() { return static_cast<int>(Engine::Get().scenes().loaded_.size()); }
Scene* SceneManager::GetSceneAt(int index) {
    auto& l = Engine::Get().scenes().loaded_;
    return index >= 0 && static_cast<std::size_t>(index) < l.size() ? l[index].get() : nullptr;
}
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Engine::Get().scenes().entries_.size()); }

void SceneManager::MoveGameObjectToScene(GameObject* object, Scene* scene) {
    if (!object || !scene || object->isAsset()) return;
    if (object->transform().parent()) {
        Debug::LogError("Only root objects can be moved to another scene ('{}' has a parent)", object->name());
        return;
    }
    if (object->scene_ == scene) return;
    if (Scene* old = object->scene_) {
        auto& v = old->roots_;
        // Removed from the old list before joining the new one, so a root is listed by one scene
        // at a time.
        v.erase(std::remove(v.begin(), v.end(), object), v.end());
    }
    scene->roots_.push_back(object);
    object->SetSceneOfSubtree(scene);
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->isAsset()) return;
    // Only roots can move between scenes, so marking a child keeps its whole tree.
    GameObject* root = object->transform().root()->gameObject();
    MoveGameObjectToScene(root, Engine::Get().scenes().persistent());
}

void DontDestroyOnLoad(GameObject* object) { SceneManager::DontDestroyOnLoad(object); }

}  // namespace engine
