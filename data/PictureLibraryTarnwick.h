#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture2D;
}

// The game's pictures. Names that stand for a model (a character's face or
// body, a shop item, a weapon, a pick-up) are renders of that model, made by
// the model pictures hook on first use and kept with the current engine (its
// resources); the rest (skin textures, and every name while no hook is set) are
// drawn procedurally and registered with engine::Resources as Texture2D under
// "Pictures/" + name. Pictures drawn elsewhere (the levels' mini-maps, drawn
// from their floor plans by the content layer) are registered beside them.
class PictureLibraryTarnwick {
public:
    static inline const std::string kPathPrefix = "Pictures/";

    // What makes model pictures. `has` answers cheaply whether a name stands
    // for a model; `render` draws it (null when it cannot: the procedural
    // picture is used instead).
    struct ModelPictures {
        std::function<bool(const std::string&)> has;
        std::function<std::shared_ptr<engine::Texture2D>(const std::string&)> render;
        std::function<std::vector<std::string>()> names;  // every model picture of the loaded catalog
    };
    // Replaces the hook (empty functions: none) and forgets the renders made so far.
    static void SetModelPictures(ModelPictures hook);

    // Registers every procedural picture with the current engine (again: replaces them).
    static void RegisterAll();
    // Registers a picture drawn elsewhere under `name` with the current engine (replacing one of that name).
    static void Register(const std::string& name, std::shared_ptr<engine::Texture2D> picture);
    // The model's render for a model picture, else the registered picture, or null.
    static std::shared_ptr<engine::Texture2D> Get(const std::string& name);
    // Whether the name is a picture of the library (a model picture or a
    // registered one), without drawing anything.
    static bool Has(const std::string& name);
    // Whether the name is a model picture of the current hook.
    static bool IsModelPicture(const std::string& name);
    // Every model picture name of the current hook (empty without one).
    static std::vector<std::string> ModelPictureNames();
    // The names of the procedural pictures.
    static std::vector<std::string> Names();
    // Draws the named picture afresh; null for a name the library does not know.
    static std::shared_ptr<engine::Texture2D> Make(const std::string& name);
    // The model's render, else the registered picture, else one drawn once
    // and kept for the run; null for a name the library does not know. Skin textures ("tex_s01" ...)
    // come from here for the shop and the models alike.
    static std::shared_ptr<engine::Texture2D> Texture(const std::string& name);
    // A skin-like texture for a name outside the library, picked by `seed`.
    static std::shared_ptr<engine::Texture2D> SkinLook(std::size_t seed, const std::string& name, int size);
};
