#pragma once
#include <filesystem>

// Makes the catalog usable on the current engine (pictures and record loaders
// registered) and checks it, printing every problem to stderr.
class CatalogContentCheck {
public:
    // At start. Field, catalog and reference problems are fatal; a registry
    // this build lacks (model kit, animation sets) is only warned about.
    // False: the game must not start.
    static bool PrepareForGame(const std::filesystem::path& contentRoot);
    // --validate-content: the same checks on an engine of its own; returns the
    // exit code (0 clean, 2 problems found).
    static int Validate(const std::filesystem::path& contentRoot);
    // Level scene files (content/levels/*.json); -1 when there are none.
    static int LevelSceneCount(const std::filesystem::path& contentRoot);

private:
    static bool Run(const std::filesystem::path& contentRoot);
};
