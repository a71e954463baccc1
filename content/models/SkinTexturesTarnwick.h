#pragma once
#include <memory>
#include <string>

namespace engine {
class Texture2D;
}

// The skins' textures for the model kit: the picture library's skin pictures
// (one source for the shop and the bodies). Built once per name and shared;
// never null.
class SkinTexturesTarnwick {
public:
    // "tex_s01" ... "tex_s12"; any other name gets a pattern of its own from its hash.
    static std::shared_ptr<engine::Texture2D> Get(const std::string& name);
    static constexpr int kSize = 64;
};
