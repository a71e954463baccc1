#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "data/ContentProblemTarnwick.h"

// The one entry point that checks a content folder, for the game's start and
// for --validate-content alike: every level file (fields, then that each
// point stands on the level's navigation mesh) and the catalog (fields, what
// the game needs across records, references by name). Every fault is one
// ContentProblemTarnwick, reported once; nothing in the content can make the
// check throw.
class ContentCheckTarnwick {
public:
    struct Result {
        // Paths relative to the content folder ("levels/01_house.json", "Data/Weapons.json").
        std::vector<ContentProblemTarnwick> errors;
        std::vector<std::string> warnings;  // registries this build lacks
        std::size_t levelFiles = 0;         // sound level files
        bool ok() const { return errors.empty(); }
    };

    // On the current engine: registers the picture library and the catalog
    // loaders (records stay loadable afterwards), reads every level file and
    // checks the catalog. With registerLevelScenes and no error, the levels
    // become scenes 1..N, given their renderers as they load when dressLevels
    // is set. The model kit must be registered before (the catalog names its
    // templates).
    static Result Run(const std::filesystem::path& contentRoot, bool registerLevelScenes, bool dressLevels = false);
    // Warnings and errors to stderr, one a line, then the count of errors.
    static void Print(const Result& result, const std::filesystem::path& contentRoot);

    // At start: Run with the level scenes, printed. False: the game must not
    // start (exit code 2).
    static bool PrepareForGame(const std::filesystem::path& contentRoot, bool dressLevels = false);
    // --validate-content, on an engine of its own: prints the problems, or the
    // "levels OK" and "content OK" lines when there are none; returns the exit
    // code, 0 or 2.
    static int Validate(const std::filesystem::path& contentRoot);
};
