#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "data/ContentProblemTarnwick.h"
#include "data/CharacterDataTarnwick.h"
#include "data/ListBoosterDataTarnwick.h"
#include "data/ListLevelDataTarnwick.h"
#include "data/ListShopDataTarnwick.h"
#include "data/ListWeaponDataTarnwick.h"
#include "data/SpinRewardDataTarnwick.h"

// Catalog records from their JSON documents. Every reader checks each field
// (presence, type, range, unknown members, the top-level "Kind") and returns
// null when the document has any issue; `path` names the file in the issues.
class CatalogJsonTarnwick {
public:
    using Issues = std::vector<ContentProblemTarnwick>;
    // The shop item `id` of the list asset "Data/" + `list`, or null.
    using ShopItemFinder = std::function<std::shared_ptr<ShopDataTarnwick>(const std::string& list, const std::string& id)>;

    static std::shared_ptr<CharacterDataTarnwick> ReadCharacter(const nlohmann::json& doc, const std::string& path,
                                                                Issues& issues);
    static std::shared_ptr<ListShopDataTarnwick> ReadShopList(const nlohmann::json& doc, const std::string& path,
                                                              Issues& issues);
    static std::shared_ptr<ListWeaponDataTarnwick> ReadWeaponList(const nlohmann::json& doc, const std::string& path,
                                                                  Issues& issues);
    static std::shared_ptr<ListBoosterDataTarnwick> ReadBoosterList(const nlohmann::json& doc, const std::string& path,
                                                                    Issues& issues);
    // apiKey is taken from TARNWICK_SHEETS_API_KEY; a key written in the file is refused.
    static std::shared_ptr<ListLevelDataTarnwick> ReadLevelList(const nlohmann::json& doc, const std::string& path,
                                                                Issues& issues);
    static std::shared_ptr<SpinRewardDataTarnwick> ReadSpinRewards(const nlohmann::json& doc, const std::string& path,
                                                                   Issues& issues, const ShopItemFinder& findItem);
};
