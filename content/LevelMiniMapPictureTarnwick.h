#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "content/LevelFileTarnwick.h"

namespace engine {
class Texture2D;
}
class ListLevelDataTarnwick;
class LevelDataVelmora;

// A level's mini-map picture: its floor plan seen from above, drawn from the
// level file's own geometry. The picture covers a square of the world (its
// frame); pixel column 0 is the frame's -X edge and row 0 its -Z edge, so laid
// flat like the mini-map sprite (its +Y along world +Z) it sits on the level.
class LevelMiniMapPictureTarnwick {
public:
    // What a pixel shows; the later kinds are drawn over the earlier ones.
    enum class Kind { Outside, Floor, Raised, Ramp, Furniture, Box, Wall, Door };

    // The square of the world a picture covers: centre (world x, z) and side, metres.
    struct Frame {
        glm::vec2 centre{0.0f};
        float side = 1.0f;
    };

    static constexpr int kPixels = 256;            // the picture's side; the mini-map camera's texture is as wide
    static constexpr float kMinWallPixels = 3.0f;  // walls and doors are drawn at least this thick
    static constexpr float kRaisedAbove = 0.5f;    // metres over the lowest floor's top: a raised floor

    // A record's frame: what the mini-map camera sees when it looks at the
    // picture, a square of 2 * MiniMapCamSize centred on MiniMapPos.
    static Frame FrameOf(const LevelDataVelmora& record);
    static glm::vec4 Colour(Kind kind);
    // The kind at each pixel, row by row from row 0; pixels * pixels entries.
    static std::vector<Kind> Plan(const LevelFileTarnwick& level, const Frame& frame, int pixels = kPixels);
    // The plan in colours, named `name`.
    static std::shared_ptr<engine::Texture2D> Draw(const LevelFileTarnwick& level, const Frame& frame,
                                                   const std::string& name, int pixels = kPixels);
    // Draws the picture each level record names, from the level file of its
    // scene (levels[SceneId - 1]), and registers it with the picture library.
    // A record whose scene has no level file gets none (the catalog check
    // reports its picture as missing). A name is drawn once, for its first record.
    static void RegisterAll(const std::vector<LevelFileTarnwick>& levels, const ListLevelDataTarnwick& records);
};
