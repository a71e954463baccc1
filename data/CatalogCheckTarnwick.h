#pragma once
#include <functional>
#include <string>
#include <vector>

#include "data/ContentProblemTarnwick.h"

class CatalogLoaderTarnwick;

// Checks the shipped catalog as a whole: loads every asset the manifest names
// through engine::Resources (the catalog loaders and the picture library must
// be registered), checks what the game relies on across records (counts,
// unique IDs, the default skin) and resolves every reference by name. A name
// missing from a registry is an error; a registry this build does not have yet
// is one warning naming how many references went unchecked.
class CatalogCheckTarnwick {
public:
    using NameExists = std::function<bool(const std::string&)>;
    struct Registries {
        NameExists hasModel;     // templates; empty: this build has no model kit
        NameExists hasSound;     // synthesiser presets; empty: none in this build
        NameExists hasAnimator;  // animation sets; empty: none in this build
        int levelSceneCount = -1;  // level scenes (build indices 1..N); below 0: none in this build
        // Why the levels' mini-map pictures cannot exist (they are drawn from the level files, and those
        // did not all load); empty when they can. Set, the pictures are not looked up record by record:
        // one problem names the cause instead.
        std::string miniMapsMissingBecause;
    };
    struct Result {
        std::vector<ContentProblemTarnwick> errors;
        std::vector<std::string> warnings;
        bool ok() const { return errors.empty(); }
    };

    static Result Check(const CatalogLoaderTarnwick& loader, const Registries& registries);
};
