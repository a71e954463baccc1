/*
 * Registers the pictures and record loaders, checks the catalog against what the engine's
 * registries hold, and prints the findings to stderr. Both ways in end in Run and differ in
 * set-up: Validate builds an engine and registers the model kit itself, while PrepareForGame
 * counts on its caller having done so. The check asks its questions through callbacks, so the
 * registries must be filled before it starts.
 */
#include "app/CatalogContentCheck.h"

#include <algorithm>
#include <cstdio>

#include "data/CatalogCheckTarnwick.h"
#include "data/CatalogLoaderTarnwick.h"
#include "data/PictureLibraryTarnwick.h"
#include "engine/animation/AnimatorControllerRegistry.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/Debug.h"
#include "content/LevelScenesTarnwick.h"
#include "content/models/ModelKitTarnwick.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"

namespace fs = std::filesystem;

int CatalogContentCheck::LevelSceneCount(const fs::path& contentRoot) {
    const auto files = LevelScenesTarnwick::Files((contentRoot / "levels").string());
    // Never gives 0: three files give 3, an empty list gives -1.
    return files.empty() ? -1 : static_cast<int>(files.size());
}

bool CatalogContentCheck::Run(const fs::path& contentRoot) {
    PictureLibraryTarnwick::RegisterAll();
    auto loader = CatalogLoaderTarnwick::Register(contentRoot);
    CatalogCheckTarnwick::Registries registries;
    const auto& presets = engine::AudioSynth::PresetNames();
    // Holds presets by reference, so registries must not be used after Run returns.
    registries.hasSound = [&presets](const std::string& n) {
        return std::find(presets.begin(), presets.end(), n) != presets.end();
    };
    // Templates and animation sets are the model kit's (registered before this runs).
    registries.hasModel = [](const std::string& n) { return engine::PrefabRegistry::Get(n) != nullptr; };
    registries.hasAnimator = [](const std::string& n) { return engine::AnimatorControllerRegistry::Has(n); };
    registries.levelSceneCount = LevelSceneCount(contentRoot);

    // The loader logs each problem as it meets it; the check prints them once, here.
    const bool wasLogging = engine::Debug::enabled();
    // The switch is shared by the whole engine, so its earlier state is put back afterwards:
    // logging that was already off stays off.
    engine::Debug::SetEnabled(false);
    const auto result = CatalogCheckTarnwick::Check(*loader, registries);
    engine::Debug::SetEnabled(wasLogging);
    for (const auto& w : result.warnings) std::fprintf(stderr, "tarnwick: content warning: %s\n", w.c_str());
    for (const auto& e : result.errors) std::fprintf(stderr, "tarnwick: content error: %s\n", e.ToString().c_str());
    if (!result.ok())
        std::fprintf(stderr, "tarnwick: %zu content error(s) in %s\n", result.errors.size(), contentRoot.c_str());
    return result.ok();
}

bool CatalogContentCheck::PrepareForGame(const fs::path& contentRoot) { return Run(contentRoot); }

int CatalogContentCheck::Validate(const fs::path& contentRoot) {
    // Declared first so that it exists before the model kit registers and outlives the whole
    // check.
    engine::Engine engine;
    ModelKitTarnwick::RegisterAll();
    const bool ok = Run(contentRoot);
    if (ok) std::printf("content OK: %s\n", contentRoot.c_str());
    return ok ? 0 : 2;
}
