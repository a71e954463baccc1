/*
 * Finds levels whose fields read well but whose geometry cannot be played on. The solid pieces are
 * first turned into a list of oriented boxes, which serves both the search for buried floors and
 * ramps and the test of each spawn and item point. The navigation mesh is then built from the
 * level's own sources, and points clear of every solid are looked up on it. All faults are
 * appended to the caller's list, and one fault does not stop the later checks.
 */
#include "content/LevelGeometryCheckTarnwick.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "content/LevelFileTarnwick.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshData.h"

namespace {

// The message for a point off the mesh spells this distance out as 1 m, so the two must change
// together.
constexpr float kPointOnMeshDistance = 1.0f;  // metres from a point to the walkable surface below it
// With a floor top at y = 0, a point sunk to -0.05 is tested at 0.05 and still counts as clear of
// the floor.
constexpr float kStandLift = 0.1f;            // metres above a point that must be open: feet rest on a top face
// Holds compares strictly, so a floor 4 m wide in a block 4 m wide has corners at 2 < 2, which
// fails; with the slack it is 2 < 2.001. It must stay well below kStandLift, or floors with level
// tops would bury each other.
constexpr float kFaceSlack = 1e-3f;           // metres: a floor face flush with a block's face counts as inside it

// One solid block of the level, as the world sees it.
struct Solid {
    std::string name;  // "walls[2]"
    // Undoes a rotation and a move without scale, so local distances are still metres and compare
    // directly with half.
    glm::mat4 toLocal;
    glm::vec3 half;

    // Inside the box grown by slack on every side (negative slack shrinks it).
    bool Holds(const glm::vec3& p, float slack) const {
        const glm::vec3 l(toLocal * glm::vec4(p, 1.0f));
        return std::abs(l.x) < half.x + slack && std::abs(l.y) < half.y + slack && std::abs(l.z) < half.z + slack;
    }
};

std::string Indexed(const char* key, std::size_t i) { return std::string(key) + "[" + std::to_string(i) + "]"; }

glm::mat4 Placement(const LevelFileTarnwick::Block& b) {
    return glm::translate(glm::mat4(1.0f), b.position) * glm::mat4_cast(engine::EulerToQuat(b.rotation));
}

std::vector<Solid> Solids(const LevelFileTarnwick& level) {
    std::vector<Solid> out;
    auto add = [&](const std::string& name, const LevelFileTarnwick::Block& b) {
        out.push_back({name, glm::inverse(Placement(b)), b.size * 0.5f});
    };
    auto blocks = [&](const char* key, const std::vector<LevelFileTarnwick::Block>& list) {
        for (std::size_t i = 0; i < list.size(); ++i) add(Indexed(key, i), list[i]);
    };
    blocks("floors", level.floors);
    blocks("ramps", level.ramps);
    blocks("walls", level.walls);
    blocks("obstacles", level.obstacles);
    for (std::size_t i = 0; i < level.props.size(); ++i)
        if (level.props[i].solid) add(Indexed("props", i), level.props[i].block);
    // Boxes are placed by their base, as in NavMeshSources; the two must agree, or points would be
    // tested against solids that the mesh puts elsewhere.
    const float s = LevelFileTarnwick::kBoxSize;
    for (std::size_t i = 0; i < level.boxes.size(); ++i)
        add(Indexed("boxes", i), {level.boxes[i].position + glm::vec3(0, s / 2, 0), glm::vec3(s), {0, level.boxes[i].rotationY, 0}});
    return out;
}

// A floor or ramp whose whole top face is inside one other solid block.
void CheckBuriedFloors(const char* key, const std::vector<LevelFileTarnwick::Block>& list, const std::vector<Solid>& solids,
                       const std::string& path, std::vector<LevelProblemTarnwick>& problems) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string self = Indexed(key, i);
        const glm::mat4 place = Placement(list[i]);
        const glm::vec3 h = list[i].size * 0.5f;
        // A box is convex, so if it holds the four corners it holds the whole face. Bit 0 of k
        // picks the x side and bit 1 the z side; the lift runs along the block's own up axis, so
        // it follows a ramp's tilt.
        glm::vec3 top[4];
        for (int k = 0; k < 4; ++k)
            top[k] = glm::vec3(place * glm::vec4((k & 1) ? h.x : -h.x, h.y + kStandLift, (k & 2) ? h.z : -h.z, 1.0f));
        for (const Solid& s : solids) {
            if (s.name == self) continue;
            bool all = true;
            for (const glm::vec3& p : top) all = all && s.Holds(p, kFaceSlack);
            if (all) {
                problems.push_back({path, self, "lies wholly inside " + s.name + ", a solid block: nothing can stand on it"});
                // One enclosing block is enough: each floor or ramp is reported once, however many
                // solids cover it.
                break;
            }
        }
    }
}

}  // namespace

void LevelGeometryCheckTarnwick::Check(const LevelFileTarnwick& level, const std::string& path,
                                       std::vector<LevelProblemTarnwick>& problems) {
    const std::vector<Solid> solids = Solids(level);
    CheckBuriedFloors("floors", level.floors, solids, path, problems);
    CheckBuriedFloors("ramps", level.ramps, solids, path, problems);

    engine::NavMeshData mesh;
    const bool built = mesh.Build(level.NavMeshSources(), {});
    // The run goes on without a mesh, since the test against solids does not need one. Only the
    // mesh lookup is skipped, which would otherwise blame the points for the floors' fault.
    if (!built) problems.push_back({path, "floors", "give no navigation mesh: " + mesh.error()});
    auto check = [&](const char* key, const std::vector<LevelFileTarnwick::Point>& points) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            const std::string field = Indexed(key, i) + ".position";
            const glm::vec3 p = points[i].position;
            // The first solid in list order that holds the point is the one named. A point inside
            // a solid is not looked up on the mesh as well, so it gets one problem at most.
            const Solid* in = nullptr;
            for (const Solid& s : solids)
                if (!in && s.Holds(p + glm::vec3(0, kStandLift, 0), 0.0f)) in = &s;
            if (in)
                problems.push_back({path, field, "is inside " + in->name + ", a solid block: nothing can stand there"});
            else if (built && !mesh.SamplePosition(p, nullptr, kPointOnMeshDistance, engine::NavMesh::AllAreas))
                problems.push_back({path, field, "is not on the navigation mesh (no walkable point within 1 m)"});
        }
    };
    check("hiderSpawns", level.hiderSpawns);
    check("seekerSpawns", level.seekerSpawns);
    check("boosterPoints", level.boosterPoints);
    check("weaponPoints", level.weaponPoints);
}
