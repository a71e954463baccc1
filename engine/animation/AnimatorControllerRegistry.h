#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AnimatorController;
class Engine;
class Object;

// Animation sets by name ("FullBodyPistol"), as data refers to them. One per
// engine (Engine::Service); the statics reach the current engine's. A set is
// registered either ready-made or as a builder that runs on first use.
class AnimatorControllerRegistry {
public:
    // Made by its engine: owner.Service<AnimatorControllerRegistry>().
    explicit AnimatorControllerRegistry(class Engine&) {}

    using Builder = std::function<std::shared_ptr<const AnimatorController>()>;

    static void Register(const std::string& name, std::shared_ptr<const AnimatorController> controller);
    static void Register(const std::string& name, Builder builder);
    // Null when the name is unknown (or its builder made nothing).
    static std::shared_ptr<const AnimatorController> Get(const std::string& name);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();  // sorted
    static void Clear();

    static AnimatorControllerRegistry& Current();
    // The registry of the object's own engine (the current one for an object of none).
    static AnimatorControllerRegistry& Of(const Object& o);
    // The same lookups on this registry.
    std::shared_ptr<const AnimatorController> Find(const std::string& name);
    bool Contains(const std::string& name) const;

private:
    struct Entry {
        std::shared_ptr<const AnimatorController> controller;
        Builder builder;
    };
    std::map<std::string, Entry> entries_;
};

}  // namespace engine
