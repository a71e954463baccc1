#pragma once
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"

// A new object at pos on layer with a box collider of size (metres).
inline engine::BoxCollider* BoxAt(const char* name, glm::vec3 pos, glm::vec3 size, int layer = 0) {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->SetLayer(layer);
    g->transform().SetPosition(pos);
    auto* b = g->AddComponent<engine::BoxCollider>();
    b->SetSize(size);
    return b;
}
