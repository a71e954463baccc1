#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/Engine.h"

namespace engine {
namespace {
// Process-wide on purpose: instance ids stay unique across engines, and the
// leak check counts every object. Neither is reset.
std::atomic<int> g_nextInstanceId{1};
std::atomic<std::size_t> g_liveObjects{0};
}  // namespace

Object::Object() : id_(g_nextInstanceId++) { ++g_liveObjects; }

Object::~Object() {
    if (engine_) engine_->objectTable().Remove(*this);
    --g_liveObjects;
}

void Object::BumpGeneration() {
    if (engine_) engine_->objectTable().Bump(*this);
}

Object* Object::Resolve(ObjectId id) { return ObjectTable::Find(id); }

std::size_t Object::LiveCount() { return g_liveObjects.load(); }

}  // namespace engine
