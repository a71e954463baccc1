/*
 * Keeps animation sets by name in the current engine's registry, building them lazily. Register
 * stores either a finished set or a builder, and Get turns a builder into a set on first request,
 * then hands out that same shared set.
 */
#include "engine/animation/AnimatorControllerRegistry.h"

#include "engine/animation/AnimatorController.h"
#include "engine/core/Engine.h"

namespace engine {

AnimatorControllerRegistry& AnimatorControllerRegistry::Current() {
    return Engine::Get().Service<AnimatorControllerRegistry>();
}

void AnimatorControllerRegistry::Register(const std::string& name, std::shared_ptr<const AnimatorController> controller) {
    // Replaces any earlier entry of that name; holders of the old set keep it alive through their
    // own pointer.
    Current().entries_[name] = Entry{std::move(controller), {}};
}

void AnimatorControllerRegistry::Register(const std::string& name, Builder builder) {
    Current().entries_[name] = Entry{nullptr, std::move(builder)};
}

std::shared_ptr<const AnimatorController> AnimatorControllerRegistry::Get(const std::string& name) {
    auto& entries = Current().entries_;
    auto it = entries.find(name);
    if (it == entries.end()) return nullptr;
    Entry& e = it->second;
    if (!e.controller && e.builder) {
        // The builder is taken out before it runs, so it runs at most once, even if it returns
        // null, and a nested Get of the same name returns null instead of recursing.
        Builder b = std::move(e.builder);
        e.builder = nullptr;
        e.controller = b();
    }
    return e.controller;
}

bool AnimatorControllerRegistry::Has(const std::string& name) {
    auto& entries = Current().entries_;
    auto it = entries.find(name);
    // An entry whose builder returned null counts as absent here, though Names still lists it.
    return it != entries.end() && (it->second.controller || it->second.builder);
}

std::vector<std::string> AnimatorControllerRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [name, e] : Current().entries_) out.push_back(name);
    return out;
}

void AnimatorControllerRegistry::Clear() { Current().entries_.clear(); }

}  // namespace engine
