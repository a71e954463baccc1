#include "engine/core/Statics.h"

#include <map>

namespace engine {
namespace {
struct Table {
    std::map<int, std::function<void()>> resets;  // ordered: resets run in registration order
    int next = 1;
};
Table& table() {
    static Table t;
    return t;
}
}  // namespace

int Statics::Register(std::function<void()> reset) {
    int id = table().next++;
    table().resets.emplace(id, std::move(reset));
    return id;
}

void Statics::Unregister(int id) { table().resets.erase(id); }

void Statics::ResetAll() {
    // Copy first: a reset may register or unregister others.
    auto copy = table().resets;
    for (auto& [id, fn] : copy)
        if (fn) fn();
}

}  // namespace engine
