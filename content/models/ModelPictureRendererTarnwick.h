#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Texture2D;
}

// Pictures of the model kit's models for the screens: a small CPU rasterizer
// (depth buffer, per-triangle Lambert light plus ambient, the parts' colours,
// vertex colours and base textures, 2 x 2 samples per pixel) over the
// dormant template of the model a picture name stands for, with a dark
// outline and a transparent background. The same on every backend and
// headless, and the same from run to run.
//
// What a name stands for comes from the loaded catalog: a character's
// FullBodyAvatar (its whole body in a three-quarter view) and DefaultAvatar
// (a round head-and-shoulders portrait), a skin's Avatar (the player's hider
// wearing it), a hat's (a portrait of that hider with the hat on), a pet's,
// a weapon's (its pick-up's weapon, side on); and a few fixed names for the
// pick-ups and the prize box (kItemPictures).
class ModelPictureRendererTarnwick {
public:
    enum class Kind { FullBody, Face, Skin, Hat, Pet, Weapon, Item };
    struct Subject {
        Kind kind = Kind::Item;
        std::string model;    // template name
        std::string itemId;   // a skin's or hat's shop ID
        std::string texture;  // a skin's texture name
        int pixels = 0;       // the picture's side; 0: the kind's own size
    };
    struct ItemPicture {
        const char* name;
        const char* model;
    };
    // Pictures of things without a record of their own.
    static constexpr ItemPicture kItemPictures[] = {
        {"icon_coin", "CoinPickup"},
        {"icon_key", "KeyPickup"},
        {"icon_speed", "BoosterPickupSpeed"},
        {"icon_invisible", "BoosterPickupInvisible"},
        {"icon_prizebox", "PrizeBox"},
    };
    // Picture sizes in pixels: full bodies stand in a portrait frame.
    static constexpr int kIconSize = 128;
    static constexpr int kFullBodyWidth = 192, kFullBodyHeight = 256;

    // What the picture shows; none for a name no record or item uses.
    static std::optional<Subject> SubjectOf(const std::string& name);
    // Every name SubjectOf answers for the loaded catalog, in catalog order, without duplicates.
    static std::vector<std::string> Names();
    // Draws the picture of `name`; null when it stands for no model or its
    // template is not registered. Needs a current engine (templates live in it).
    static std::shared_ptr<engine::Texture2D> Render(const std::string& name);
    static std::shared_ptr<engine::Texture2D> Render(const Subject& subject, const std::string& name);
    // Makes the picture library answer model pictures with these renders.
    static void Install();
};
