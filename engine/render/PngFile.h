#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

// Writes 8-bit RGBA pixels (bottom row first, as GL and Texture2D keep them) as a PNG.
class PngFile {
public:
    static bool Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
    static bool Write(const std::string& path, const Texture2D& texture);
};

}  // namespace engine
