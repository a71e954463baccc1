#include "engine/core/Object.h"

#include <unordered_map>

namespace engine {
namespace {
struct Registry {
    std::unordered_map<int, Object*> live;
    int nextId = 1;
};
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

Object::Object() : id_(registry().nextId++) { registry().live.emplace(id_, this); }

Object::~Object() { registry().live.erase(id_); }

Object* Object::FindById(int id) {
    auto& live = registry().live;
    auto it = live.find(id);
    return it == live.end() ? nullptr : it->second;
}

std::size_t Object::LiveCount() { return registry().live.size(); }

}  // namespace engine
