/*
 * Turns a level's JSON into a LevelFileTarnwick, and a filled level into the boxes its navigation
 * mesh is built from. Load fetches the text and hands it to Parse, which walks the root object
 * through one field reader, with the Read helpers each filling one nested shape. A bad field does
 * not end the walk: problems gather in the caller's list, so one pass can name several, and the
 * level is given back only if that list has not grown. NavMeshSources works on the filled lists
 * alone and keeps their order.
 */
#include "content/LevelFileTarnwick.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "data/JsonDocumentTarnwick.h"
#include "data/JsonFieldReaderTarnwick.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"

namespace {

using nlohmann::json;
using Reader = JsonFieldReaderTarnwick;
using Need = Reader::Need;
using Bounds = Reader::Bounds;

constexpr Bounds kPosition{-LevelFileTarnwick::kMaxCoordinate, LevelFileTarnwick::kMaxCoordinate};
constexpr Bounds kSize{0.0, LevelFileTarnwick::kMaxSize, true};
constexpr Bounds kAngle{-360.0, 360.0};

// The fields of a block; the caller rejects unknown members once it has read its own.
LevelFileTarnwick::Block ReadBlock(Reader& r) {
    LevelFileTarnwick::Block b;
    r.Vec3("position", b.position, kPosition);
    r.Vec3("size", b.size, kSize);
    r.Vec3("rotation", b.rotation, kAngle, Need::Optional);
    return b;
}

LevelFileTarnwick::Point ReadPoint(Reader& r) {
    LevelFileTarnwick::Point p;
    r.Vec3("position", p.position, kPosition);
    r.Float("rotationY", p.rotationY, kAngle, Need::Optional);
    // A point has no members beyond these two, so unknown ones can be rejected here. ReadBlock
    // cannot do the same, because a prop keeps its name and solid flag in the same object as its
    // block.
    r.RejectUnknown();
    return p;
}

LevelFileTarnwick::View ReadView(Reader& root, const char* key) {
    LevelFileTarnwick::View v;
    root.Object(key, [&](Reader& r) {
        r.Vec3("position", v.position, kPosition);
        r.Vec3("rotation", v.rotation, kAngle, Need::Optional);
        r.RejectUnknown();
    });
    return v;
}

// The rotation applies first, about the block's own centre, and the move second; swapped, a turned
// block would swing around the world origin. Size is left out because the mesh builder takes it
// separately.
glm::mat4 Placement(const glm::vec3& position, const glm::vec3& eulerDegrees) {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(engine::EulerToQuat(eulerDegrees));
}

}  // namespace

std::optional<LevelFileTarnwick> LevelFileTarnwick::Parse(const std::string& text, const std::string& path,
                                                          std::vector<LevelProblemTarnwick>& problems) {
    json root;
    if (!JsonDocumentTarnwick::Parse(text, path, root, problems)) return std::nullopt;
    // The caller's list may already hold problems of other files, so success is judged by growth
    // from this count and not by the list being empty.
    const std::size_t before = problems.size();
    Reader r(root, path, "", problems);
    if (!r.IsObject()) return std::nullopt;
    LevelFileTarnwick level;
    r.String("name", level.name);
    // Lists with a minimum of 0 may be left out.
    auto list = [&](const char* key, std::size_t minimum, const Reader::ReadElement& read) {
        // The minimum also decides whether the key is needed: floors, with 1, must be present,
        // while ramps, with 0, may be absent. The upper limit is the same for every list.
        r.Each(key, read, minimum > 0 ? Need::Required : Need::Optional, minimum, kMaxEntries);
    };
    auto blocks = [&](const char* key, std::size_t minimum, std::vector<Block>& out) {
        list(key, minimum, [&](Reader& e, std::size_t) {
            out.push_back(ReadBlock(e));
            e.RejectUnknown();
        });
    };
    blocks("floors", 1, level.floors);
    blocks("ramps", 0, level.ramps);
    blocks("walls", 0, level.walls);
    blocks("obstacles", 0, level.obstacles);
    auto points = [&](const char* key, std::size_t minimum, std::vector<Point>& out) {
        list(key, minimum, [&](Reader& e, std::size_t) { out.push_back(ReadPoint(e)); });
    };
    points("boxes", 0, level.boxes);
    points("hiderSpawns", 1, level.hiderSpawns);
    points("seekerSpawns", 1, level.seekerSpawns);
    points("boosterPoints", 1, level.boosterPoints);
    points("weaponPoints", 1, level.weaponPoints);
    list("doors", 0, [&](Reader& e, std::size_t) {
        Door d;
        e.Vec3("position", d.position, kPosition);
        e.Vec3("size", d.size, kSize);
        e.Float("rotationY", d.rotationY, kAngle, Need::Optional);
        e.Enum("checkType", d.checkType);
        e.Bool("isReverse", d.isReverse, Need::Optional);
        e.RejectUnknown();
        level.doors.push_back(d);
    });
    // This limit belongs to the navigation mesh, which is handed each door's index as its door
    // number. Reporting it here adds a problem, so the level is refused at the end of Parse.
    if (level.doors.size() > static_cast<std::size_t>(engine::NavMesh::kMaxDoors))
        r.Report("doors", "must have at most " + std::to_string(engine::NavMesh::kMaxDoors) + " entries");
    list("props", 0, [&](Reader& e, std::size_t) {
        Prop p;
        p.block = ReadBlock(e);
        e.String("name", p.name);
        e.Bool("solid", p.solid, Need::Optional);
        e.RejectUnknown();
        level.props.push_back(p);
    });
    level.centerView = ReadView(r, "centerView");
    level.allView = ReadView(r, "allView");
    r.Object("miniMap", [&](Reader& m) {
        m.String("MiniMapImage", level.miniMap.MiniMapImage);
        m.Vec3("MiniMapPos", level.miniMap.MiniMapPos, kPosition);
        m.Vec3("MiniMapCamPos", level.miniMap.MiniMapCamPos, kPosition);
        m.Float("MiniMapCamSize", level.miniMap.MiniMapCamSize, kSize);
        m.RejectUnknown();
    });
    r.RejectUnknown();
    if (problems.size() != before) return std::nullopt;
    return level;
}

std::optional<LevelFileTarnwick> LevelFileTarnwick::Load(const std::string& path,
                                                         std::vector<LevelProblemTarnwick>& problems) {
    std::string text;
    if (!JsonDocumentTarnwick::ReadFile(path, path, text, problems)) return std::nullopt;
    return Parse(text, path, problems);
}

std::vector<engine::NavMeshBuildSource> LevelFileTarnwick::NavMeshSources() const {
    using Kind = engine::NavMeshBuildSource::Kind;
    std::vector<engine::NavMeshBuildSource> out;
    // Only the door loop passes a number. The first door also has number 0, so it is the kind, not
    // the number, that tells a door from the rest.
    auto add = [&](Kind kind, const Block& b, int door = 0) { out.push_back({kind, Placement(b.position, b.rotation), b.size, door}); };
    for (const Block& b : floors) add(Kind::Walkable, b);
    for (const Block& b : ramps) add(Kind::Walkable, b);
    for (const Block& b : walls) add(Kind::Obstacle, b);
    for (const Block& b : obstacles) add(Kind::Obstacle, b);
    for (const Prop& p : props)
        if (p.solid) add(Kind::Obstacle, p.block);
    // A box's position is the middle of its base, while a source is placed by its centre, hence
    // the lift by half an edge: a box at y = 0 is centred at 0.5 and fills 0 to 1.
    for (const Point& p : boxes)
        add(Kind::Obstacle, {p.position + glm::vec3(0, kBoxSize / 2, 0), glm::vec3(kBoxSize), {0, p.rotationY, 0}});
    // The extra 0.6 m is shared by both faces along the door's own z, 0.3 m each: a door 0.2 m
    // thick gives an area 0.8 m deep. Width and height stay as they are.
    for (std::size_t i = 0; i < doors.size(); ++i) {
        const Door& d = doors[i];
        // The door area reaches a little past both faces so the doorway's floor is all of it.
        add(Kind::Door, {d.position, d.size + glm::vec3(0, 0, 0.6f), {0, d.rotationY, 0}}, static_cast<int>(i));
    }
    return out;
}
