#include "content/LevelFileTarnwick.h"

#include <cmath>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"

namespace {

using nlohmann::json;

// Reads fields out of the JSON tree, noting each fault by its field path.
class Reader {
public:
    Reader(std::string path, std::vector<LevelProblemTarnwick>& problems) : path_(std::move(path)), problems_(problems) {}

    void Fault(const std::string& field, const std::string& reason) { problems_.push_back({path_, field, reason}); ++faults_; }
    int faults() const { return faults_; }

    // Reports keys of o not in known.
    void OnlyKnown(const json& o, const std::string& at, std::initializer_list<const char*> known) {
        for (auto it = o.begin(); it != o.end(); ++it) {
            bool ok = false;
            for (const char* k : known) ok = ok || it.key() == k;
            if (!ok) Fault(Join(at, it.key()), "unknown field");
        }
    }
    static std::string Join(const std::string& at, const std::string& key) { return at.empty() ? key : at + "." + key; }

    const json* Member(const json& o, const std::string& at, const char* key, bool required) {
        auto it = o.find(key);
        if (it == o.end()) {
            if (required) Fault(Join(at, key), "is missing");
            return nullptr;
        }
        return &*it;
    }

    bool Number(const json& o, const std::string& at, const char* key, float* out, bool required, float lo, float hi,
                bool loOpen = false) {
        const json* v = Member(o, at, key, required);
        if (!v) return !required;
        if (!v->is_number()) return Fault(Join(at, key), "must be a number"), false;
        const double d = v->get<double>();
        if (!std::isfinite(d) || d > hi || d < lo || (loOpen && d <= lo)) {
            std::ostringstream r;
            r << "must be " << (loOpen ? "greater than " : "at least ") << lo << " and at most " << hi << ", got " << d;
            return Fault(Join(at, key), r.str()), false;
        }
        *out = static_cast<float>(d);
        return true;
    }

    bool Vec3(const json& o, const std::string& at, const char* key, glm::vec3* out, bool required, float lo, float hi,
              bool loOpen = false) {
        const json* v = Member(o, at, key, required);
        if (!v) return !required;
        const std::string field = Join(at, key);
        if (!v->is_array() || v->size() != 3) return Fault(field, "must be an array of 3 numbers"), false;
        bool ok = true;
        for (int i = 0; i < 3; ++i) {
            const json& e = (*v)[static_cast<std::size_t>(i)];
            const std::string ef = field + "[" + std::to_string(i) + "]";
            if (!e.is_number()) {
                Fault(ef, "must be a number");
                ok = false;
                continue;
            }
            const double d = e.get<double>();
            if (!std::isfinite(d) || d > hi || d < lo || (loOpen && d <= lo)) {
                std::ostringstream r;
                r << "must be " << (loOpen ? "greater than " : "at least ") << lo << " and at most " << hi << ", got " << d;
                Fault(ef, r.str());
                ok = false;
                continue;
            }
            (*out)[i] = static_cast<float>(d);
        }
        return ok;
    }

    bool Bool(const json& o, const std::string& at, const char* key, bool* out) {
        const json* v = Member(o, at, key, false);
        if (!v) return true;
        if (!v->is_boolean()) return Fault(Join(at, key), "must be true or false"), false;
        *out = v->get<bool>();
        return true;
    }

    bool String(const json& o, const std::string& at, const char* key, std::string* out, bool required) {
        const json* v = Member(o, at, key, required);
        if (!v) return !required;
        if (!v->is_string() || v->get<std::string>().empty() || v->get<std::string>().size() > 64)
            return Fault(Join(at, key), "must be a text of 1 to 64 characters"), false;
        *out = v->get<std::string>();
        return true;
    }

    // Calls each(element, fieldPath) for each element of the array o[key].
    template <class F>
    void List(const json& o, const char* key, std::size_t minimum, F each) {
        const json* v = Member(o, "", key, minimum > 0);
        if (!v) return;
        if (!v->is_array()) return Fault(key, "must be an array");
        if (v->size() < minimum) Fault(key, "must have at least " + std::to_string(minimum) + " entries");
        if (v->size() > LevelFileTarnwick::kMaxEntries)
            return Fault(key, "must have at most " + std::to_string(LevelFileTarnwick::kMaxEntries) + " entries");
        for (std::size_t i = 0; i < v->size(); ++i) {
            const std::string at = std::string(key) + "[" + std::to_string(i) + "]";
            if (!(*v)[i].is_object()) {
                Fault(at, "must be an object");
                continue;
            }
            each((*v)[i], at);
        }
    }

    LevelFileTarnwick::Block Block(const json& o, const std::string& at, std::initializer_list<const char*> extra = {}) {
        LevelFileTarnwick::Block b;
        std::vector<const char*> known = {"position", "size", "rotation"};
        known.insert(known.end(), extra.begin(), extra.end());
        for (auto it = o.begin(); it != o.end(); ++it)
            if (std::find_if(known.begin(), known.end(), [&](const char* k) { return it.key() == k; }) == known.end())
                Fault(Join(at, it.key()), "unknown field");
        Vec3(o, at, "position", &b.position, true, -LevelFileTarnwick::kMaxCoordinate, LevelFileTarnwick::kMaxCoordinate);
        Vec3(o, at, "size", &b.size, true, 0.0f, LevelFileTarnwick::kMaxSize, true);
        Vec3(o, at, "rotation", &b.rotation, false, -360.0f, 360.0f);
        return b;
    }

    LevelFileTarnwick::Point Point(const json& o, const std::string& at) {
        LevelFileTarnwick::Point p;
        OnlyKnown(o, at, {"position", "rotationY"});
        Vec3(o, at, "position", &p.position, true, -LevelFileTarnwick::kMaxCoordinate, LevelFileTarnwick::kMaxCoordinate);
        Number(o, at, "rotationY", &p.rotationY, false, -360.0f, 360.0f);
        return p;
    }

    LevelFileTarnwick::View View(const json& root, const char* key) {
        LevelFileTarnwick::View v;
        const json* o = Member(root, "", key, true);
        if (!o) return v;
        if (!o->is_object()) return Fault(key, "must be an object"), v;
        OnlyKnown(*o, key, {"position", "rotation"});
        Vec3(*o, key, "position", &v.position, true, -LevelFileTarnwick::kMaxCoordinate, LevelFileTarnwick::kMaxCoordinate);
        Vec3(*o, key, "rotation", &v.rotation, false, -360.0f, 360.0f);
        return v;
    }

private:
    std::string path_;
    std::vector<LevelProblemTarnwick>& problems_;
    int faults_ = 0;
};

glm::mat4 Placement(const glm::vec3& position, const glm::vec3& eulerDegrees) {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(engine::EulerToQuat(eulerDegrees));
}

}  // namespace

std::optional<LevelFileTarnwick> LevelFileTarnwick::Parse(const std::string& text, const std::string& path,
                                                          std::vector<LevelProblemTarnwick>& problems) {
    Reader r(path, problems);
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        r.Fault("", std::string("is not valid JSON: ") + e.what());
        return std::nullopt;
    }
    if (!root.is_object()) {
        r.Fault("", "must hold a JSON object");
        return std::nullopt;
    }
    r.OnlyKnown(root, "", {"name", "floors", "ramps", "walls", "obstacles", "boxes", "doors", "hiderSpawns",
                           "seekerSpawns", "boosterPoints", "weaponPoints", "centerView", "allView", "miniMap", "props"});
    LevelFileTarnwick level;
    r.String(root, "", "name", &level.name, true);
    auto blocks = [&](const char* key, std::size_t minimum, std::vector<Block>& out) {
        r.List(root, key, minimum, [&](const json& o, const std::string& at) { out.push_back(r.Block(o, at)); });
    };
    blocks("floors", 1, level.floors);
    blocks("ramps", 0, level.ramps);
    blocks("walls", 0, level.walls);
    blocks("obstacles", 0, level.obstacles);
    auto points = [&](const char* key, std::size_t minimum, std::vector<Point>& out) {
        r.List(root, key, minimum, [&](const json& o, const std::string& at) { out.push_back(r.Point(o, at)); });
    };
    points("boxes", 0, level.boxes);
    points("hiderSpawns", 1, level.hiderSpawns);
    points("seekerSpawns", 1, level.seekerSpawns);
    points("boosterPoints", 1, level.boosterPoints);
    points("weaponPoints", 1, level.weaponPoints);
    r.List(root, "doors", 0, [&](const json& o, const std::string& at) {
        Door d;
        r.OnlyKnown(o, at, {"position", "size", "rotationY", "checkType", "isReverse"});
        r.Vec3(o, at, "position", &d.position, true, -kMaxCoordinate, kMaxCoordinate);
        r.Vec3(o, at, "size", &d.size, true, 0.0f, kMaxSize, true);
        r.Number(o, at, "rotationY", &d.rotationY, false, -360.0f, 360.0f);
        std::string check;
        if (r.String(o, at, "checkType", &check, true) && !check.empty()) {
            if (auto t = EnumFromName<CheckType>(check))
                d.checkType = *t;
            else
                r.Fault(at + ".checkType", "must be \"X\" or \"Z\", got \"" + check + "\"");
        }
        r.Bool(o, at, "isReverse", &d.isReverse);
        level.doors.push_back(d);
    });
    if (level.doors.size() > static_cast<std::size_t>(engine::NavMesh::kMaxDoors))
        r.Fault("doors", "must have at most " + std::to_string(engine::NavMesh::kMaxDoors) + " entries");
    r.List(root, "props", 0, [&](const json& o, const std::string& at) {
        Prop p;
        p.block = r.Block(o, at, {"name", "solid"});
        r.String(o, at, "name", &p.name, true);
        r.Bool(o, at, "solid", &p.solid);
        level.props.push_back(p);
    });
    level.centerView = r.View(root, "centerView");
    level.allView = r.View(root, "allView");
    if (const json* m = r.Member(root, "", "miniMap", true)) {
        if (!m->is_object()) {
            r.Fault("miniMap", "must be an object");
        } else {
            r.OnlyKnown(*m, "miniMap", {"MiniMapImage", "MiniMapPos", "MiniMapCamPos", "MiniMapCamSize"});
            r.String(*m, "miniMap", "MiniMapImage", &level.miniMap.MiniMapImage, true);
            r.Vec3(*m, "miniMap", "MiniMapPos", &level.miniMap.MiniMapPos, true, -kMaxCoordinate, kMaxCoordinate);
            r.Vec3(*m, "miniMap", "MiniMapCamPos", &level.miniMap.MiniMapCamPos, true, -kMaxCoordinate, kMaxCoordinate);
            r.Number(*m, "miniMap", "MiniMapCamSize", &level.miniMap.MiniMapCamSize, true, 0.0f, kMaxSize, true);
        }
    }
    if (r.faults() > 0) return std::nullopt;
    return level;
}

std::optional<LevelFileTarnwick> LevelFileTarnwick::Load(const std::string& path,
                                                         std::vector<LevelProblemTarnwick>& problems) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problems.push_back({path, "", "cannot be read"});
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, problems);
}

std::vector<engine::NavMeshBuildSource> LevelFileTarnwick::NavMeshSources() const {
    using Kind = engine::NavMeshBuildSource::Kind;
    std::vector<engine::NavMeshBuildSource> out;
    auto add = [&](Kind kind, const Block& b, int door = 0) { out.push_back({kind, Placement(b.position, b.rotation), b.size, door}); };
    for (const Block& b : floors) add(Kind::Walkable, b);
    for (const Block& b : ramps) add(Kind::Walkable, b);
    for (const Block& b : walls) add(Kind::Obstacle, b);
    for (const Block& b : obstacles) add(Kind::Obstacle, b);
    for (const Prop& p : props)
        if (p.solid) add(Kind::Obstacle, p.block);
    for (const Point& p : boxes)
        add(Kind::Obstacle, {p.position + glm::vec3(0, kBoxSize / 2, 0), glm::vec3(kBoxSize), {0, p.rotationY, 0}});
    for (std::size_t i = 0; i < doors.size(); ++i) {
        const Door& d = doors[i];
        // The door area reaches a little past both faces so the doorway's floor is all of it.
        add(Kind::Door, {d.position, d.size + glm::vec3(0, 0, 0.6f), {0, d.rotationY, 0}}, static_cast<int>(i));
    }
    return out;
}
