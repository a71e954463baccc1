#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

class Texture2D;

// What a UI backend draws in one frame: indexed triangles in screen pixels
// (origin bottom left, y up), grouped into batches that share a texture and a
// clip rectangle, in back-to-front order. Blend with straight alpha
// (src alpha, one minus src alpha), no depth test, no face culling (mirrored
// and rotated quads may wind either way).
class UiDrawList {
public:
    struct Vertex {
        glm::vec2 position;  // screen pixels
        glm::vec2 uv;        // 0..1, v up (row 0 of the texture is v = 0)
        glm::vec4 color;     // straight RGBA 0..1, multiplies the texel
    };
    struct Batch {
        const Texture2D* texture;  // null: solid white
        bool clipped;
        glm::vec4 clip;            // x, y, w, h in screen pixels, when clipped
        std::uint32_t firstIndex;
        std::uint32_t indexCount;
    };

    void Clear();
    // Starts or continues a batch for this texture and clip; returns the index
    // of the first vertex to add.
    std::uint32_t Begin(const Texture2D* texture, bool clipped, const glm::vec4& clip);
    void AddVertex(const Vertex& v) { vertices.push_back(v); }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Batch> batches;
};

}  // namespace engine
