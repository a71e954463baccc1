#include "engine/render/PngFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include "engine/render/Texture2D.h"

namespace engine {

bool PngFile::Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return false;
    // PNG rows run top to bottom: start at the last row and step backwards.
    const std::uint8_t* last = rgba.data() + static_cast<std::size_t>(width) * 4 * (height - 1);
    return stbi_write_png(path.c_str(), width, height, 4, last, -width * 4) != 0;
}

bool PngFile::Write(const std::string& path, const Texture2D& texture) {
    return Write(path, texture.width(), texture.height(), texture.data());
}

}  // namespace engine
