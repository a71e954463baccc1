#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

// A graphic's geometry in its own local space (canvas units), built only when
// the graphic changes and placed on screen every frame.
class UiMesh {
public:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;  // multiplied by the graphic's colour when drawn
    };
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // Corners in order bottom left, top left, top right, bottom right.
    void AddQuad(const glm::vec2 pos[4], const glm::vec2 uv[4], const glm::vec4& color = glm::vec4(1));
    void AddRect(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, const glm::vec4& color = glm::vec4(1));
    std::uint32_t AddVertex(glm::vec2 p, glm::vec2 uv, const glm::vec4& color = glm::vec4(1));
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

}  // namespace engine
