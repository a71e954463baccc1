#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

// An asset load that completes in a later frame.
template <class T>
class ResourceRequest {
public:
    bool isDone() const { return done_; }
    std::shared_ptr<T> asset() const { return asset_; }
    Event<ResourceRequest&> completed;

private:
    friend class Resources;
    bool done_ = false;
    std::shared_ptr<T> asset_;
};

// Assets by path ("Data/...", "GUI/..."): registered directly or produced by
// loaders registered per type. One per engine; the statics reach the current one.
class Resources {
public:
    using AnyLoader = std::function<std::shared_ptr<void>(const std::string&)>;

    template <class T>
    static void Register(const std::string& path, std::shared_ptr<T> asset) {
        Instance().cache_[{std::type_index(typeid(T)), path}] = std::move(asset);
    }
    // A loader answers a path with an asset, or null when it has none.
    template <class T>
    static void AddLoader(std::function<std::shared_ptr<T>(const std::string&)> loader) {
        Instance().loaders_[std::type_index(typeid(T))].push_back(
            [loader = std::move(loader)](const std::string& p) -> std::shared_ptr<void> { return loader(p); });
    }
    // Null when nothing answers the path.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(Instance().LoadAny(std::type_index(typeid(T)), path));
    }
    template <class T>
    static std::shared_ptr<ResourceRequest<T>> LoadAsync(const std::string& path) {
        auto req = std::make_shared<ResourceRequest<T>>();
        Instance().pending_.push_back({Instance().frame_, [req, path] {
                                           req->asset_ = Load<T>(path);
                                           req->done_ = true;
                                           req->completed.Invoke(*req);
                                       }});
        return req;
    }

    // The engine completes requests of earlier frames once per frame.
    void ProcessPending(long frame);
    static Resources& Instance();

private:
    struct Pending {
        long frame;
        std::function<void()> complete;
    };
    std::shared_ptr<void> LoadAny(std::type_index type, const std::string& path);

    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache_;
    std::map<std::type_index, std::vector<AnyLoader>> loaders_;
    std::vector<Pending> pending_;
    long frame_ = 0;
};

}  // namespace engine
