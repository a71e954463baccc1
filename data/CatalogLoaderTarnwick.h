#pragma once
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/ContentProblemTarnwick.h"
#include "data/CharacterDataTarnwick.h"
#include "data/ListBoosterDataTarnwick.h"
#include "data/ListLevelDataTarnwick.h"
#include "data/ListShopDataTarnwick.h"
#include "data/ListWeaponDataTarnwick.h"
#include "data/SpinRewardDataTarnwick.h"

// Reads catalog records from <content root>/<asset path>.json ("Data/Weapons"
// -> content/Data/Weapons.json) and answers engine::Resources for them. Every
// problem met is kept in issues() and logged, once per file; a bad file loads
// as null, every time it is asked for.
class CatalogLoaderTarnwick {
public:
    explicit CatalogLoaderTarnwick(std::filesystem::path contentRoot);

    // Registers a loader per record type with the current engine's Resources,
    // answering paths under "Data/". The returned loader also lives in them.
    static std::shared_ptr<CatalogLoaderTarnwick> Register(std::filesystem::path contentRoot);
    // `given` when not empty; else content/ next to the executable when it
    // holds Data/; else, for an installed game, ../share/tarnwick/content from
    // the executable's folder; else the source tree's content/.
    static std::filesystem::path ResolveContentRoot(const std::string& given);

    std::shared_ptr<CharacterDataTarnwick> LoadCharacter(const std::string& assetPath);
    std::shared_ptr<ListShopDataTarnwick> LoadShopList(const std::string& assetPath);
    std::shared_ptr<ListWeaponDataTarnwick> LoadWeaponList(const std::string& assetPath);
    std::shared_ptr<ListBoosterDataTarnwick> LoadBoosterList(const std::string& assetPath);
    std::shared_ptr<ListLevelDataTarnwick> LoadLevelList(const std::string& assetPath);
    // Skin slots name their item by shop list and ID, found through Resources.
    std::shared_ptr<SpinRewardDataTarnwick> LoadSpinRewards(const std::string& assetPath);

    const std::filesystem::path& contentRoot() const { return root_; }
    const std::vector<ContentProblemTarnwick>& issues() const { return issues_; }

private:
    template <class T, class Read>
    std::shared_ptr<T> LoadWith(const std::string& assetPath, Read&& read);

    std::filesystem::path root_;
    std::vector<ContentProblemTarnwick> issues_;
    std::set<std::string> failed_;  // asset paths already reported
};
