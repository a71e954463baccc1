/*
 * Builds the object tree of one level in two passes over the same data. The first places geometry,
 * boxes, doors and points with the small helpers below and records what later code needs in the
 * root's LevelMapDataTarnwick. The second adds the MapTarnwick and fills it from that map data,
 * not from the level file, so the lists must be complete before it runs. The navigation mesh comes
 * last and is baked from sources the level file supplies, not from the colliders made here.
 */
#include "content/LevelSceneBuilderTarnwick.h"

#include <string>

#include "content/LevelBlockTarnwick.h"
#include "content/LevelDoorTarnwick.h"
#include "content/LevelFileTarnwick.h"
#include "content/LevelItemPointTarnwick.h"
#include "content/LevelMapDataTarnwick.h"
#include "audio/SoundLibraryTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/navigation/NavMeshDoorArea.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "game/BoxTarnwick.h"
#include "game/CollectableItemTarnwick.h"
#include "game/DoorControllerTarnwick.h"
#include "game/ItemsSpawnTarnwick.h"
#include "game/vocabulary/LayerConstantsTarnwick.h"
#include "game/MapTarnwick.h"
#include "game/vocabulary/TagNamesTarnwick.h"

namespace {

using engine::GameObject;
using Builder = LevelSceneBuilderTarnwick;
constexpr float kSpawnLift = Builder::kSpawnLift;
const char* const kKeyTemplate = Builder::kKeyTemplate;
const char* const kBoxBreakSound = Builder::kBoxBreakSound;

// Hangs the new object under the parent, so positions set on it afterwards are local to that
// parent. The root and its group objects are never moved here, which lets level coordinates be
// used as local ones.
GameObject* Child(GameObject* parent, const std::string& name) { return GameObject::Create(name, &parent->transform()); }

GameObject* Placed(GameObject* parent, const std::string& name, const glm::vec3& position, const glm::vec3& euler) {
    GameObject* g = Child(parent, name);
    g->transform().SetLocalPosition(position);
    g->transform().SetLocalEulerAngles(euler);
    return g;
}

// Sets layer and tag on the object itself, not on the collider: a later SetTag or SetLayer on the
// same object replaces them. The collider is returned so that the caller can shift its centre or
// make it a trigger.
engine::BoxCollider* Collide(GameObject* g, const glm::vec3& size, int layer, const std::string& tag) {
    g->SetLayer(layer);
    g->SetTag(tag);
    auto* c = g->AddComponent<engine::BoxCollider>();
    c->SetSize(size);
    return c;
}

// Places a block and notes its kind, size and solidity on it, whether or not it collides. A block
// that is not solid gets no collider and also keeps the layer and tag it was created with, because
// Collide is what sets them.
GameObject* Block(GameObject* parent, const std::string& name, const LevelFileTarnwick::Block& b,
                  LevelBlockTarnwick::Kind kind, bool solid) {
    GameObject* g = Placed(parent, name, b.position, b.rotation);
    auto* data = g->AddComponent<LevelBlockTarnwick>();
    data->kind = kind;
    data->size = b.size;
    data->solid = solid;
    // Floors and ramps stay on the default layer, untagged; every other kind goes on the obstacle
    // layer with the Wall tag when it is solid.
    const bool obstacle = kind != LevelBlockTarnwick::Kind::Floor && kind != LevelBlockTarnwick::Kind::Ramp;
    if (solid)
        Collide(g, b.size, obstacle ? LayerConstantsTarnwick::OBSTACLE_LAYER : LayerConstantsTarnwick::DEFAULT,
                obstacle ? TagNamesTarnwick::Wall : std::string("Untagged"));
    return g;
}

// Makes a group object, even for an empty list, and one child per point, turned about Y alone. The
// result keeps the order of the input, so index i is the level's point i and its object is named
// with that number, such as HiderSpawn0.
std::vector<engine::Transform*> Points(GameObject* root, const char* group, const char* each,
                                       const std::vector<LevelFileTarnwick::Point>& points) {
    GameObject* g = Child(root, group);
    std::vector<engine::Transform*> out;
    for (std::size_t i = 0; i < points.size(); ++i)
        out.push_back(&Placed(g, each + std::to_string(i), points[i].position, {0, points[i].rotationY, 0})->transform());
    return out;
}

}  // namespace

engine::GameObject* LevelSceneBuilderTarnwick::Build(const LevelFileTarnwick& level) {
    using Kind = LevelBlockTarnwick::Kind;
    GameObject* root = GameObject::Create("Level " + level.name);
    auto* map = root->AddComponent<LevelMapDataTarnwick>();
    map->levelName = level.name;

    GameObject* geometry = Child(root, "Geometry");
    for (std::size_t i = 0; i < level.floors.size(); ++i)
        Block(geometry, "Floor" + std::to_string(i), level.floors[i], Kind::Floor, true);
    for (std::size_t i = 0; i < level.ramps.size(); ++i)
        Block(geometry, "Ramp" + std::to_string(i), level.ramps[i], Kind::Ramp, true);
    for (std::size_t i = 0; i < level.walls.size(); ++i)
        Block(geometry, "Wall" + std::to_string(i), level.walls[i], Kind::Wall, true);
    for (std::size_t i = 0; i < level.obstacles.size(); ++i)
        Block(geometry, "Obstacle" + std::to_string(i), level.obstacles[i], Kind::Obstacle, true);
    // Props are named after the level's own prop name instead of an index, so two props may share
    // an object name. Whether they collide comes from the file, while the other geometry is always
    // solid.
    for (std::size_t i = 0; i < level.props.size(); ++i) {
        const auto& p = level.props[i];
        Block(geometry, "Prop " + p.name, p.block, Kind::Prop, p.solid)->GetComponent<LevelBlockTarnwick>()->propName = p.name;
    }

    GameObject* boxes = Child(root, "Boxes");
    for (std::size_t i = 0; i < level.boxes.size(); ++i) {
        const auto& p = level.boxes[i];
        const float s = LevelFileTarnwick::kBoxSize;
        // The level gives the point a box stands on, but a block is placed by its centre, so it is
        // raised by half its side: with a side of 1 m, a point at height 0 puts the centre at 0.5.
        GameObject* g = Block(boxes, "Box" + std::to_string(i), {p.position + glm::vec3(0, s / 2, 0), glm::vec3(s), {0, p.rotationY, 0}},
                              Kind::Box, true);
        // Replaces the Wall tag that Block has just set, so it has to follow that call. The box
        // stays on the obstacle layer.
        g->SetTag(TagNamesTarnwick::Attackable);
        g->AddComponent<BoxTarnwick>()->breakAudio = SoundLibraryTarnwick::Get(kBoxBreakSound);
        map->boxes.push_back(g);
    }

    GameObject* doors = Child(root, "Doors");
    for (std::size_t i = 0; i < level.doors.size(); ++i) {
        const auto& d = level.doors[i];
        // This object stands at the doorway's centre and does not turn; the parts that turn hang
        // below it on the hinge.
        GameObject* g = Placed(doors, "Door" + std::to_string(i), d.position, {0, d.rotationY, 0});
        auto* door = g->AddComponent<LevelDoorTarnwick>();
        door->checkType = d.checkType;
        door->isReverse = d.isReverse;
        door->size = d.size;
        door->doorIndex = static_cast<int>(i);
        // The leaf turns about its hinge on the doorway's left edge (-x). The hinge carries the
        // controller and its trigger (trigger events reach the behaviours of the trigger's own
        // object, and the controller turns its own object); the solid leaf is the hinge's child.
        GameObject* hinge = Placed(g, "Hinge", {-d.size.x / 2, 0, 0}, {0, 0, 0});
        // The panel is moved back by the half width the hinge was moved out, so a closed leaf is
        // centred on the doorway: for a width of 1.2 the hinge is at x -0.6 and the panel 0.6 from
        // it, which is 0 for the door.
        door->panel = Collide(Placed(hinge, "Panel", {d.size.x / 2, 0, 0}, {0, 0, 0}), d.size,
                              LayerConstantsTarnwick::OBSTACLE_LAYER, TagNamesTarnwick::Wall);
        // Deep enough on both sides that a character walking up is inside it before it touches the leaf.
        door->openCollider = Collide(hinge, d.size + glm::vec3(0, 0, 2.0f), LayerConstantsTarnwick::DEFAULT, "Untagged");
        // A collider on the hinge would be centred on the doorway's edge, so it is shifted by half
        // the width to line up with the panel. The 2 m added to its depth reach 1 m beyond the
        // leaf on either side.
        door->openCollider->SetCenter({d.size.x / 2, 0, 0});
        door->openCollider->SetTrigger(true);
        // The area sits on the door object, not on the hinge, so it stays in the doorway while the
        // leaf turns. Its index is the door's place in level.doors, the same number as
        // LevelDoorTarnwick's doorIndex.
        door->navArea = g->AddComponent<engine::NavMeshDoorArea>();
        door->navArea->doorIndex = static_cast<int>(i);
        auto* controller = hinge->AddComponent<DoorControllerTarnwick>();
        // The controller shares the trigger and navigation area that the door record holds; both
        // must exist by now.
        controller->openCollider = door->openCollider;
        controller->doorCurCheckType = d.checkType;
        controller->isReverse = d.isReverse;
        controller->navArea = door->navArea;
        map->doors.push_back(door);
    }

    map->hiderAvailablePositions = Points(root, "HiderSpawns", "HiderSpawn", level.hiderSpawns);
    map->seekerAvailablePositions = Points(root, "SeekerSpawns", "SeekerSpawn", level.seekerSpawns);
    // Points creates and orders the objects; this adds the item type to them, so boosters and
    // weapons differ only in group, names and type.
    auto items = [&](const char* group, const char* each, const std::vector<LevelFileTarnwick::Point>& points, ItemType type) {
        std::vector<LevelItemPointTarnwick*> out;
        for (engine::Transform* t : Points(root, group, each, points)) {
            auto* p = t->gameObject()->AddComponent<LevelItemPointTarnwick>();
            p->itemType = type;
            out.push_back(p);
        }
        return out;
    };
    map->itemAvailablePositions = items("BoosterPoints", "BoosterPoint", level.boosterPoints, ItemType::Booster);
    map->weaponAvailablePositions = items("WeaponPoints", "WeaponPoint", level.weaponPoints, ItemType::Weapon);
    map->centerViewCFT = &Placed(root, "CenterView", level.centerView.position, level.centerView.rotation)->transform();
    map->allViewCFT = &Placed(root, "AllView", level.allView.position, level.allView.rotation)->transform();

    // The game's map: registers with the game controller when the scene starts.
    auto* game = root->AddComponent<MapTarnwick>();
    // These are the same transforms the map data points to, not a second set, so moving one of
    // them is seen through both components.
    game->centerViewCFT = map->centerViewCFT;
    game->allViewCFT = map->allViewCFT;
    game->hiderAvailablePositions = map->hiderAvailablePositions;
    game->seekerAvailablePositions = map->seekerAvailablePositions;
    // Gives every item point a child with the game's spawn component, in the same order as the
    // points. The points are turned about Y alone, so the child's local offset downwards is also
    // straight down in the level.
    auto spawns = [](const std::vector<LevelItemPointTarnwick*>& points) {
        std::vector<ItemsSpawnTarnwick*> out;
        for (LevelItemPointTarnwick* p : points) {
            // Spawn points make their pick-up kSpawnLift above themselves: this one sits that
            // far below the level's point, so the pick-up stands on the point.
            GameObject* anchor = Placed(p->gameObject(), "ItemSpawn", {0, -kSpawnLift, 0}, {0, 0, 0});
            auto* spawn = anchor->AddComponent<ItemsSpawnTarnwick>();
            spawn->curItemType = p->itemType;
            out.push_back(spawn);
        }
        return out;
    };
    game->itemAvailablePositions = spawns(map->itemAvailablePositions);
    game->weaponAvailablePositions = spawns(map->weaponAvailablePositions);
    // The template has to be registered before the level is built; without it keyPrefab is left as
    // MapTarnwick made it.
    if (engine::GameObject* key = engine::PrefabRegistry::GetTemplate(kKeyTemplate))
        game->keyPrefab = key->GetComponent<CollectableItemTarnwick>();
    map->MiniMapImage = level.miniMap.MiniMapImage;
    map->MiniMapPos = level.miniMap.MiniMapPos;
    map->MiniMapCamPos = level.miniMap.MiniMapCamPos;
    map->MiniMapCamSize = level.miniMap.MiniMapCamSize;

    // All sources must be added before BuildNavMesh is called. As they come from the level file,
    // changing a block in the loops above does not change where agents can walk; NavMeshSources
    // has to be kept in step.
    map->navMesh = root->AddComponent<engine::NavMeshSurface>();
    for (const auto& s : level.NavMeshSources()) map->navMesh->AddSource(s);
    map->navMesh->BuildNavMesh();
    return root;
}
