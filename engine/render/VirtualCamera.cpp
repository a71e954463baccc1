/*
 * Keeps a list of enabled camera set-ups, picks the live one and works out where it puts the
 * camera. OnEnable adds a set-up with a rising activation number, OnDisable and the destructor
 * take it out, and Live compares priority first and that number second. The list holds plain
 * pointers, so a set-up must leave it before it is gone.
 */
#include "engine/render/VirtualCamera.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
std::uint64_t g_activations = 0;
std::vector<VirtualCamera*>& enabledSetups() {
    static std::vector<VirtualCamera*> list;
    static const int resetId = Statics::Register([] {
        list.clear();
        // Counting can restart because the list is emptied in the same step, leaving no older
        // numbers to compare with.
        g_activations = 0;
    });
    (void)resetId;
    return list;
}
}  // namespace

VirtualCamera::~VirtualCamera() {
    auto& l = enabledSetups();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

Transform* VirtualCamera::follow() const {
    GameObject* g = follow_.Get();
    return g ? &g->transform() : nullptr;
}
void VirtualCamera::SetFollow(Transform* t) { follow_ = t ? t->gameObject() : nullptr; }
Transform* VirtualCamera::lookAt() const {
    GameObject* g = lookAt_.Get();
    return g ? &g->transform() : nullptr;
}
void VirtualCamera::SetLookAt(Transform* t) { lookAt_ = t ? t->gameObject() : nullptr; }

void VirtualCamera::ComputeState(glm::vec3& position, glm::quat& rotation) const {
    const Transform* base = follow();
    if (!base) base = &transform();
    // The offset turns with the target but is not scaled: (0, 2, -5) on a target turned 180
    // degrees about y becomes (0, 2, 5).
    position = base->position() + base->rotation() * followOffset;
    rotation = base->rotation();
    if (const Transform* target = lookAt()) {
        glm::vec3 d = target->position() - position;
        // Within about a millimetre there is no usable direction, and normalising zero would give
        // NaN, so the base rotation stays.
        if (glm::dot(d, d) > 1e-6f) rotation = LookRotation(glm::normalize(d));
    }
}

void VirtualCamera::OnEnable() {
    activation_ = ++g_activations;
    enabledSetups().push_back(this);
}

void VirtualCamera::OnDisable() {
    auto& l = enabledSetups();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

VirtualCamera* VirtualCamera::Live() {
    VirtualCamera* best = nullptr;
    // Of priorities 10, 20 and 20, the 20 enabled last wins; list order plays no part.
    for (VirtualCamera* v : enabledSetups())
        if (!best || v->priority > best->priority || (v->priority == best->priority && v->activation_ > best->activation_))
            best = v;
    return best;
}

}  // namespace engine
