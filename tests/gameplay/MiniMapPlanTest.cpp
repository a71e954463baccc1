// The mini-map of a real game: each shipped level's picture under its camera,
// and the characters' markers over it.
#include <cmath>
#include <glm/vec4.hpp>
#include <map>
#include <string>

#include "content/LevelMiniMapPictureTarnwick.h"
#include "data/PictureLibraryTarnwick.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "tests/gameplay/GameWorldFixture.h"

namespace gameplay_test {
namespace {
using Kind = LevelMiniMapPictureTarnwick::Kind;

// Checks the mini-map by projecting world points through its camera onto the level picture and
// comparing the texture pixel found there with the colour of an expected kind of ground. Seen does
// the projection and yields a colour, and Shows decides whether that colour stands for a given
// kind; both tests are built on this pair. Seen reads the camera and picture of the game's current
// level, so a level has to be loaded before it is called. One test walks a table of plan points
// and the start points in each level scene, the other looks at the characters' markers during
// play.
class MiniMapPlanTest : public GameWorldTest {
protected:
    // The first record of each level scene.
    static std::map<int, int> FirstRecordOfEachScene() {
        std::map<int, int> first;
        const auto& records = Data()->levelDatas->Datas;
        // emplace leaves an existing key alone, so the lowest record index wins for a scene.
        // Records with SceneId 2, 2, 1 give {1: 2, 2: 0}, and the map then iterates by scene
        // number rather than by record order.
        for (int i = 0; i < static_cast<int>(records.size()); ++i) first.emplace(records[i].SceneId, i);
        return first;
    }

    // What the mini-map shows at a world point: found the way the picture reaches the
    // screen, through the camera's view onto the laid-flat sprite and into its texture.
    // False when the point is outside the camera's view or misses the picture.
    static bool Seen(const glm::vec3& world, glm::vec4& colour, std::string& why) {
        // On failure only why is written and colour keeps its former value, so callers must check
        // the result before using the colour.
        engine::Camera* cam = Game()->miniMapCamera.Get();
        engine::SpriteRenderer* rada = Game()->mapRada.Get();
        if (!cam || !rada || !rada->sprite()) {
            why = "no mini-map camera or picture";
            return false;
        }
        const glm::vec3 screen = cam->WorldToScreenPoint(world);
        // Points exactly on the view's edge still count as inside. The z part is the depth from
        // the camera, so anything nearer or farther than the clip planes is refused as well.
        if (screen.x < 0 || screen.y < 0 || screen.x > cam->pixelWidth() || screen.y > cam->pixelHeight() ||
            screen.z < cam->nearClipPlane || screen.z > cam->farClipPlane) {
            why = "outside the camera's view";
            return false;
        }
        glm::vec3 origin, direction;
        // Going back from the screen point to a ray finds the part of the picture drawn at that
        // pixel, even though the world point and the picture may lie at different heights.
        cam->ScreenPointToRay({screen.x, screen.y}, origin, direction);
        const glm::vec3 normal = rada->transform().TransformDirection({0, 0, -1});
        // Ray and plane intersection: with the camera 10 above the picture looking straight down
        // and the normal up, this is -10 / -1 = 10 along the ray. The normal's sign cancels out,
        // but the ray must not run parallel to the picture.
        const float along = glm::dot(rada->transform().position() - origin, normal) / glm::dot(direction, normal);
        const glm::vec3 local = rada->transform().InverseTransformPoint(origin + along * direction);
        // The sprite is centred on its own origin, so dividing by its size gives -0.5 to 0.5 and
        // the added half moves that to 0 to 1. For a width of 40, local x 10 becomes 0.75, which
        // is column 300 of a texture 400 pixels wide.
        const glm::vec2 uv = glm::vec2(local.x, local.y) / rada->size + 0.5f;
        const auto& tex = rada->sprite();
        // floor matters just off the left or lower edge: a plain cast would turn -0.3 into pixel 0
        // and accept a point that misses the picture.
        const int px = static_cast<int>(std::floor(uv.x * tex->width())), py = static_cast<int>(std::floor(uv.y * tex->height()));
        if (px < 0 || py < 0 || px >= tex->width() || py >= tex->height()) {
            why = "off the picture";
            return false;
        }
        colour = tex->GetPixel(px, py);
        return true;
    }

    static bool Shows(const glm::vec4& colour, Kind kind) {
        const glm::vec4 want = LevelMiniMapPictureTarnwick::Colour(kind);
        // All four channels must agree, alpha included. The tolerance lets through a difference of
        // one 8-bit step from rounding, while two steps already count as another colour.
        for (int k = 0; k < 4; ++k)
            if (std::abs(colour[k] - want[k]) > 1.5f / 255.0f) return false;
        return true;
    }
};

// x and z are world ground coordinates, looked up at height 0; scene is compared with a record's
// SceneId, and what names the place in failure messages.
struct PlanPoint {
    int scene;
    float x, z;
    Kind kind;
    const char* what;
};

// Points of each shipped level that tell a turned or mirrored picture from a true one.
constexpr PlanPoint kPlanPoints[] = {
    {1, -4, 2, Kind::Floor, "house: west room, on the rug"},
    {1, 4, -3, Kind::Floor, "house: east room"},
    {1, -4, -2, Kind::Furniture, "house: the west room's table"},
    {1, -4, 3.5f, Kind::Floor, "house: across from the table"},
    {1, 0, 0, Kind::Door, "house: the door between the rooms"},
    {1, 0, -3.5f, Kind::Wall, "house: the middle wall's south part"},
    {1, 0, 5, Kind::Floor, "house: the open gap at the middle wall's north end"},
    {1, -8.2f, 0, Kind::Wall, "house: the west wall"},
    {2, -10, -5, Kind::Floor, "building: south-west room"},
    {2, -10, 5, Kind::Furniture, "building: the north-west room's bench"},
    {2, 10, -5, Kind::Furniture, "building: the south-east room's table"},
    {2, 12, 4, Kind::Floor, "building: north-east room"},
    {2, -5, -5, Kind::Door, "building: the south-west door"},
    {2, 5, -5, Kind::Floor, "building: the open doorway opposite it"},
    {2, 5, 5, Kind::Door, "building: the north-east door"},
    {2, -5, 5, Kind::Floor, "building: the open doorway opposite it"},
    {3, 15, 15, Kind::Raised, "grounds: the north-east platform"},
    {3, -20, -20, Kind::Raised, "grounds: the south-west block"},
    {3, 20, -20, Kind::Floor, "grounds: open ground south-east"},
    {3, -10, 15, Kind::Floor, "grounds: inside the walled yard"},
    {3, -10, 10, Kind::Door, "grounds: the yard's gate"},
    {3, -10, 20, Kind::Wall, "grounds: the yard's north wall"},
    {3, 0, 0, Kind::Furniture, "grounds: the middle block"},
    {3, 4.07f, 15, Kind::Ramp, "grounds: the ramp up the platform's west side"},
    {4, 17.5f, 7, Kind::Door, "school: the store room's door"},
    {4, 8, 7, Kind::Door, "school: the gym's north door"},
    {4, 8, -7, Kind::Floor, "school: the gym's open south way"},
    {4, 15, 10, Kind::Wall, "school: the store room's west wall"},
    {4, 19.3f, 9.6f, Kind::Furniture, "school: the store room's shelf"},
    {4, -15.5f, 0, Kind::Floor, "school: the corridor"},
    {5, 18.5f, -4, Kind::Furniture, "warehouse: the lorry"},
    {5, 10, 12.5f, Kind::Door, "warehouse: the office's door from the aisles"},
    {5, 10, -10, Kind::Floor, "warehouse: the south opening into the bay"},
    {5, 10, -5, Kind::Wall, "warehouse: the bay wall"},
    {5, -18, 8.5f, Kind::Furniture, "warehouse: the north-west rack"},
    {6, 10, 5, Kind::Raised, "villa: upstairs"},
    {6, 17.6f, -6, Kind::Raised, "villa: the balcony"},
    {6, 0, -14, Kind::Floor, "villa: the porch"},
    {6, -1.5f, -12.2f, Kind::Door, "villa: the front door"},
    {6, 0, -1.5f, Kind::Ramp, "villa: the stairs"},
    {7, 0, 0, Kind::Furniture, "garden: the pond"},
    {7, 16.5f, 12.5f, Kind::Door, "garden: the shed's door"},
    {7, -19.25f, -19.25f, Kind::Furniture, "garden: the south-west tree"},
    {7, 20.5f, 16.5f, Kind::Furniture, "garden: the shed's east planks"},
    {8, 20, 4, Kind::Door, "supermarket: the cold room's door"},
    {8, -14, 14, Kind::Door, "supermarket: the store room's door"},
    {8, -18, -10.5f, Kind::Furniture, "supermarket: the west checkout"},
    {8, 14, 12, Kind::Wall, "supermarket: the cold room's west wall"},
    {8, 0, -16, Kind::Floor, "supermarket: the entrance"},
};

TEST_F(MiniMapPlanTest, EachLevelsPictureShowsItsOwnPlanUnderTheMiniMapCamera) {
    const auto scenes = FirstRecordOfEachScene();
    // The count matches the scenes 1 to 8 covered by kPlanPoints, so a ninth scene fails here
    // until the table and this number are extended.
    ASSERT_EQ(scenes.size(), 8u) << "a level scene without its points here";
    for (const auto& [scene, record] : scenes) {
        SCOPED_TRACE("level scene " + std::to_string(scene));
        LoadLevelRecord(record);
        ASSERT_EQ(Game()->CurrentLevelData->SceneId, scene);
        // Makes sure the renderer holds the picture named by this level's record, so the colours
        // below cannot come from a previously loaded level.
        ASSERT_EQ(Game()->mapRada->sprite(), PictureLibraryTarnwick::Get(Game()->CurrentLevelData->MiniMapImage));
        for (const PlanPoint& p : kPlanPoints) {
            if (p.scene != scene) continue;
            glm::vec4 colour;
            std::string why;
            // A point that cannot be seen has no colour to judge, so this ends the whole test,
            // later scenes included. A wrong colour is only recorded, and the remaining points are
            // still checked.
            ASSERT_TRUE(Seen({p.x, 0, p.z}, colour, why)) << p.what << ": " << why;
            EXPECT_TRUE(Shows(colour, p.kind)) << p.what;
        }
        // Every place a character starts is open floor on the picture (an upper storey's is raised floor).
        for (const auto* points : {&Map()->hiderAvailablePositions, &Map()->seekerAvailablePositions})
            for (engine::Transform* t : *points) {
                glm::vec4 colour;
                std::string why;
                // Unlike the plan points, a start point is projected from its own height.
                const glm::vec3 at = t->position();
                ASSERT_TRUE(Seen(at, colour, why)) << at.x << ", " << at.z << ": " << why;
                EXPECT_TRUE(Shows(colour, Kind::Floor) || Shows(colour, Kind::Raised))
                    << "a start point at " << at.x << ", " << at.z;
            }
    }
}

TEST_F(MiniMapPlanTest, ThePlayersArrowAndTheAlliesMarkersShowOverRoomsAndEnemiesStayHidden) {
    const auto& records = Data()->levelDatas->Datas;
    int withAllies = -1;
    // Takes the first record with both allies and enemies, since the loops at the end need bots on
    // each side. The index stays -1 if there is none, and the assertion stops the test before it
    // is used.
    for (int i = 0; i < static_cast<int>(records.size()) && withAllies < 0; ++i)
        if (records[i].NumOfAlly > 0 && records[i].NumOfEnemy > 0) withAllies = i;
    ASSERT_GE(withAllies, 0);
    LoadLevelRecord(withAllies);
    StartAs(records[withAllies].PlayerTeam);
    FerroExtension::GUI::GUIController::Ins()->ShowGUI(GUINamesTarnwick::MiniMap);
    world.Step(2);
    engine::Camera* cam = Game()->miniMapCamera.Get();
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->enabled()) << "the mini-map screen turns its camera on";

    // A marker the camera draws over a spot where one can stand.
    auto overRoom = [&](engine::Renderer& marker, const std::string& who) {
        EXPECT_TRUE(marker.enabled() && marker.gameObject()->activeInHierarchy()) << who;
        // The culling mask holds one bit per layer: a marker on layer 5 needs bit 32 set to be
        // drawn.
        EXPECT_NE(cam->cullingMask & (1u << marker.gameObject()->layer()), 0u) << who << " is on a layer the camera skips";
        EXPECT_GT(marker.transform().position().y, Game()->mapRada->transform().position().y) << who << " under the picture";
        glm::vec4 colour;
        std::string why;
        // Inside the lambda a failed assertion returns from the lambda alone, so the test carries
        // on with the next marker.
        ASSERT_TRUE(Seen(marker.transform().position(), colour, why)) << who << ": " << why;
        // Only walls and the outside are refused; a marker over a door, a ramp or furniture passes
        // too.
        EXPECT_FALSE(Shows(colour, Kind::Wall) || Shows(colour, Kind::Outside)) << who << " is not over a room";
    };
    auto* arrow = engine::GameObject::Find("PlayerMiniMapIcon");
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(arrow->GetComponent<engine::SpriteRenderer>(), nullptr);
    overRoom(*arrow->GetComponent<engine::SpriteRenderer>(), "the player's arrow");

    const Team mine = Game()->GetCurTeam();
    // Without these two checks an empty list would let the loops below pass having looked at no
    // marker at all.
    ASSERT_FALSE(LivingBots(mine).empty());
    ASSERT_FALSE(LivingBots(Opponents()).empty());
    for (CharacterTarnwick* c : LivingBots(mine)) {
        // LivingBots hands out the character base type, while the marker is reached through
        // BotTarnwick, hence the cast and its null check.
        auto* bot = dynamic_cast<BotTarnwick*>(c);
        ASSERT_NE(bot, nullptr);
        ASSERT_NE(bot->miniMapIcon, nullptr);
        overRoom(*bot->miniMapIcon, "ally " + bot->gameObject()->name());
    }
    for (CharacterTarnwick* c : LivingBots(Opponents())) {
        auto* bot = dynamic_cast<BotTarnwick*>(c);
        ASSERT_NE(bot, nullptr);
        ASSERT_NE(bot->miniMapIcon, nullptr);
        // An enemy must still own a marker; it is the renderer's enabled flag that has to be off.
        EXPECT_FALSE(bot->miniMapIcon->enabled()) << "enemy " << bot->gameObject()->name() << " shows on the mini-map";
    }
}

}  // namespace
}  // namespace gameplay_test
