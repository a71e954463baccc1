#include "content/ContentCheckTarnwick.h"

#include <algorithm>
#include <cstdio>

#include "content/LevelMiniMapPictureTarnwick.h"
#include "content/LevelScenesTarnwick.h"
#include "content/models/ModelKitTarnwick.h"
#include "data/CatalogCheckTarnwick.h"
#include "data/CatalogLoaderTarnwick.h"
#include "data/CatalogManifestTarnwick.h"
#include "data/HouseAdInventoryTarnwick.h"
#include "data/ListLevelDataTarnwick.h"
#include "data/PictureLibraryTarnwick.h"
#include "data/TextsTarnwick.h"
#include "engine/animation/AnimatorControllerRegistry.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"

namespace fs = std::filesystem;

ContentCheckTarnwick::Result ContentCheckTarnwick::Run(const fs::path& contentRoot, bool registerLevelScenes,
                                                      bool dressLevels) {
    Result result;
    const std::string levelDir = (contentRoot / "levels").string();
    std::vector<LevelFileTarnwick> levels = LevelScenesTarnwick::LoadAll(levelDir, result.errors);
    // Level files are named like catalog files: relative to the content folder.
    for (auto& p : result.errors) {
        const fs::path relative = fs::path(p.path).lexically_relative(contentRoot);
        if (!relative.empty() && *relative.begin() != "..") p.path = relative.string();
    }
    result.levelFiles = levels.size();
    const std::size_t levelFiles = LevelScenesTarnwick::Files(levelDir).size();

    PictureLibraryTarnwick::RegisterAll();
    auto loader = CatalogLoaderTarnwick::Register(contentRoot);
    // The loader logs each problem as it meets it; they are printed once, by Print.
    const bool wasLogging = engine::Debug::enabled();
    engine::Debug::SetEnabled(false);
    CatalogCheckTarnwick::Registries registries;
    // The mini-maps are drawn from the level files the records name, so a
    // picture is there only when its level is: the check below stays truthful.
    // The level records load here already; what their loading found counts below.
    if (levels.size() == levelFiles && levelFiles > 0) {
        if (auto records = engine::Resources::Load<ListLevelDataTarnwick>(CatalogManifestTarnwick::Levels))
            LevelMiniMapPictureTarnwick::RegisterAll(levels, *records);
    } else {
        registries.miniMapsMissingBecause =
            levelFiles == 0 ? "they are drawn from the level files, and levels/ holds none that can be read"
                            : "they are drawn from the level files, and " + std::to_string(levelFiles - levels.size()) +
                                  " of the " + std::to_string(levelFiles) + " level files did not load";
    }
    const std::vector<ContentProblemTarnwick> earlyIssues = loader->issues();
    const auto& presets = engine::AudioSynth::PresetNames();
    registries.hasSound = [&presets](const std::string& n) {
        return std::find(presets.begin(), presets.end(), n) != presets.end();
    };
    // Templates and animation sets are the model kit's (registered before this runs).
    registries.hasModel = [](const std::string& n) { return engine::PrefabRegistry::Get(n) != nullptr; };
    registries.hasAnimator = [](const std::string& n) { return engine::AnimatorControllerRegistry::Has(n); };
    registries.levelSceneCount = levelFiles == 0 ? -1 : static_cast<int>(levelFiles);

    auto catalog = CatalogCheckTarnwick::Check(*loader, registries);
    engine::Debug::SetEnabled(wasLogging);
    // Problems of the records loaded before the check (the level list) are in the verdict too.
    result.errors.insert(result.errors.end(), earlyIssues.begin(), earlyIssues.end());
    result.errors.insert(result.errors.end(), catalog.errors.begin(), catalog.errors.end());
    result.warnings = std::move(catalog.warnings);
    // The house ad network's cards: their pictures are the game's own.
    const HouseAdInventoryTarnwick ads = HouseAdInventoryTarnwick::Load(
        contentRoot, result.errors, [](const std::string& n) { return PictureLibraryTarnwick::Has(n); });
    // The English texts: one entry for every text of the game (the cards' among them), read into the table in use.
    std::vector<std::string> cardTexts;
    for (const HouseAdCardTarnwick& card : ads.cards) {
        cardTexts.push_back(card.Title);
        cardTexts.push_back(card.Body);
    }
    TextsTarnwick::LoadEnglish(contentRoot, result.errors, result.warnings, cardTexts);

    if (registerLevelScenes && result.ok()) LevelScenesTarnwick::Register(std::move(levels), dressLevels);
    return result;
}

void ContentCheckTarnwick::Print(const Result& result, const fs::path& contentRoot) {
    for (const auto& w : result.warnings) std::fprintf(stderr, "tarnwick: content warning: %s\n", w.c_str());
    for (const auto& e : result.errors) std::fprintf(stderr, "tarnwick: content error: %s\n", e.ToString().c_str());
    if (!result.ok())
        std::fprintf(stderr, "tarnwick: %zu content error(s) in %s\n", result.errors.size(), contentRoot.c_str());
}

bool ContentCheckTarnwick::PrepareForGame(const fs::path& contentRoot, bool dressLevels) {
    const Result result = Run(contentRoot, true, dressLevels);
    Print(result, contentRoot);
    return result.ok();
}

int ContentCheckTarnwick::Validate(const fs::path& contentRoot) {
    engine::Engine engine;
    ModelKitTarnwick::RegisterAll();
    const Result result = Run(contentRoot, false);
    Print(result, contentRoot);
    if (!result.ok()) return 2;
    std::printf("levels OK: %zu level files in %s\n", result.levelFiles, (contentRoot / "levels").c_str());
    std::printf("content OK: %s\n", contentRoot.c_str());
    return 0;
}
