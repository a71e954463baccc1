#pragma once
#include <memory>

#include "game/vocabulary/EnumsTarnwick.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

// The frame and banner art of team selection and the role reveal, one look
// per side (seekers warm, hiders cool), drawn on the CPU when a template is
// built. These are decorations of the screens, not pictures of characters or
// weapons (those come from the picture library).
class RoleArtTarnwick {
public:
    // A choice's frame: a rounded panel with a lighter rim, 96 x 96 pixels.
    static std::shared_ptr<engine::Texture2D> Frame(Team team);
    // The reveal's banner: a band fading out at both ends, 256 x 64 pixels.
    static std::shared_ptr<engine::Texture2D> Banner(Team team);
    // A sprite over a whole frame texture, nine-sliced at its corners; null for a null texture.
    static std::shared_ptr<engine::Sprite> FrameSprite(const std::shared_ptr<engine::Texture2D>& frame);

    static constexpr int kFrameSize = 96;
    static constexpr int kFrameCorner = 24;  // pixels kept unstretched at each corner
};
