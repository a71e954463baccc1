#pragma once
#include <functional>
#include <vector>

#include "engine/core/Random.h"

namespace FerroExtension {

// List chores for any element type.
class ListExtension {
public:
    // A new list with the same elements in the same order (pointers stay shared).
    template <class T>
    static std::vector<T> Clone(const std::vector<T>& list) {
        return list;
    }

    // One element chosen uniformly among those meeting condition (all when it is
    // empty); T{} (null for pointers) when there is none. Draws from engine::Random.
    template <class T>
    static T RandomElement(const std::vector<T>& list, const std::function<bool(const T&)>& condition = {}) {
        if (list.empty()) return T{};
        if (!condition) return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
        std::vector<const T*> candidates;
        for (const T& e : list)
            if (condition(e)) candidates.push_back(&e);
        if (candidates.empty()) return T{};
        return *candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    }
};

}  // namespace FerroExtension
