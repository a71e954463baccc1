/*
 * Finds the level files of a folder, reads and checks them, and registers a scene builder for each
 * level. Files fixes the order, LoadAll keeps the levels without problems, and Register turns a
 * level's position into its build index. Nothing is built at registration: the stored function
 * builds the scene when the engine runs it.
 */
#include "content/LevelScenesTarnwick.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>

#include "content/LevelFileTarnwick.h"
#include "content/LevelGeometryCheckTarnwick.h"
#include "content/LevelSceneBuilderTarnwick.h"
#include "content/models/LevelDressingTarnwick.h"
#include "engine/core/SceneManager.h"

#ifndef TARNWICK_SOURCE_CONTENT_DIR
// Used when the build does not define the folder; being relative, it then depends on the working
// directory.
#define TARNWICK_SOURCE_CONTENT_DIR "content"
#endif

std::string LevelScenesTarnwick::DefaultDirectory() { return std::string(TARNWICK_SOURCE_CONTENT_DIR) + "/levels"; }

std::vector<std::string> LevelScenesTarnwick::Files(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    // The error-code forms do not throw: a folder that cannot be opened gives an empty list, and
    // an error midway ends the loop with the names found so far. The extension test is
    // case-sensitive, so .JSON is passed over.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".json") continue;
        // Folders are skipped; an entry whose type cannot be found (a symbolic-link
        // loop) is kept, so that reading it reports why.
        std::error_code typeError;
        if (!it->is_directory(typeError)) out.push_back(it->path().string());
    }
    // Directory order is unspecified, and scene numbers follow this list. Names compare as text,
    // so level10.json comes before level2.json; number files with leading zeros to keep them in
    // order.
    std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
        return std::filesystem::path(a).filename() < std::filesystem::path(b).filename();
    });
    return out;
}

std::vector<LevelFileTarnwick> LevelScenesTarnwick::LoadAll(const std::string& dir, std::vector<LevelProblemTarnwick>& problems) {
    std::vector<LevelFileTarnwick> levels;
    const std::vector<std::string> files = Files(dir);
    if (files.empty()) {
        std::error_code ec;
        const bool folder = std::filesystem::is_directory(dir, ec);
        problems.push_back({dir, "", ec ? "cannot be listed: " + ec.message()
                                     : folder ? "holds no level file (*.json)" : "is not a folder"});
    }
    for (const std::string& f : files) {
        // Counting from here judges a file by its own problems, not by those already in the list.
        // A level that was read but failed a check is left out, which moves the later ones down a
        // place.
        const std::size_t before = problems.size();
        auto level = LevelFileTarnwick::Load(f, problems);
        if (level) LevelGeometryCheckTarnwick::Check(*level, f, problems);
        if (level && problems.size() == before) levels.push_back(std::move(*level));
    }
    return levels;
}

int LevelScenesTarnwick::Register(const std::string& dir, std::vector<LevelProblemTarnwick>& problems) {
    const std::size_t before = problems.size();
    std::vector<LevelFileTarnwick> levels = LoadAll(dir, problems);
    // One bad file stops them all, so that scene numbers cannot shift against the files. Problems
    // the caller had before the call do not count.
    if (problems.size() != before) return 0;
    return Register(std::move(levels));
}

int LevelScenesTarnwick::Register(std::vector<LevelFileTarnwick> levels, bool dress) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // The scene function outlives this call and may run again on a reload, so it shares
        // ownership of an unchanging level instead of referring to the vector.
        auto level = std::make_shared<const LevelFileTarnwick>(std::move(levels[i]));
        engine::SceneManager::RegisterScene(static_cast<int>(i) + 1, level->name, [level, dress](engine::Scene&) {
            engine::GameObject* root = LevelSceneBuilderTarnwick::Build(*level);
            if (dress && root) LevelDressingTarnwick::Dress(*root, false);
        });
    }
    return static_cast<int>(levels.size());
}
