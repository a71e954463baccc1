#include "content/models/SkinTexturesTarnwick.h"

#include <functional>
#include <map>

#include "data/PictureLibraryTarnwick.h"
#include "engine/render/Texture2D.h"

std::shared_ptr<engine::Texture2D> SkinTexturesTarnwick::Get(const std::string& name) {
    // The skins' pictures are the picture library's, so the shop shows what the bodies wear.
    if (auto picture = PictureLibraryTarnwick::Texture(name)) return picture;
    static std::map<std::string, std::shared_ptr<engine::Texture2D>> others;
    auto& t = others[name];
    if (!t) t = PictureLibraryTarnwick::SkinLook(std::hash<std::string>{}(name), name, kSize);
    return t;
}
