#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture2D;
}

// The game's pictures (icons, skin textures, mini-maps), drawn procedurally
// and registered with engine::Resources as Texture2D under "Pictures/" + name.
class PictureLibraryTarnwick {
public:
    static inline const std::string kPathPrefix = "Pictures/";

    // Registers every picture with the current engine (again: replaces them).
    static void RegisterAll();
    // The registered picture, or null.
    static std::shared_ptr<engine::Texture2D> Get(const std::string& name);
    static std::vector<std::string> Names();
    // Draws the named picture afresh; null for a name the library does not know.
    static std::shared_ptr<engine::Texture2D> Make(const std::string& name);
    // The registered picture, else one drawn once and kept for the run; null
    // for a name the library does not know. Skin textures ("tex_s01" ...)
    // come from here for the shop and the models alike.
    static std::shared_ptr<engine::Texture2D> Texture(const std::string& name);
    // A skin-like texture for a name outside the library, picked by `seed`.
    static std::shared_ptr<engine::Texture2D> SkinLook(std::size_t seed, const std::string& name, int size);
};
