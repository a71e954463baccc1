#include "engine/ui/UiMesh.h"

namespace engine {

std::uint32_t UiMesh::AddVertex(glm::vec2 p, glm::vec2 uv, const glm::vec4& color) {
    vertices.push_back({p, uv, color});
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

void UiMesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

void UiMesh::AddQuad(const glm::vec2 pos[4], const glm::vec2 uv[4], const glm::vec4& color) {
    const std::uint32_t i = AddVertex(pos[0], uv[0], color);
    for (int k = 1; k < 4; ++k) AddVertex(pos[k], uv[k], color);
    AddTriangle(i, i + 1, i + 2);
    AddTriangle(i, i + 2, i + 3);
}

void UiMesh::AddRect(glm::vec2 mn, glm::vec2 mx, glm::vec2 uvMin, glm::vec2 uvMax, const glm::vec4& color) {
    const glm::vec2 p[4] = {mn, {mn.x, mx.y}, mx, {mx.x, mn.y}};
    const glm::vec2 uv[4] = {uvMin, {uvMin.x, uvMax.y}, uvMax, {uvMax.x, uvMin.y}};
    AddQuad(p, uv, color);
}

}  // namespace engine
