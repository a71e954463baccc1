/*
 * Turns asset paths such as "Data/Weapons" into catalog records: a JSON file under the content
 * root is parsed, then handed to the matching reader of CatalogJsonTarnwick. Register installs one
 * loading function per record type in engine::Resources, and all of them share one loader object
 * with its problem list and set of failed paths. Spin rewards go back through engine::Resources
 * for shop lists, so they need the shop list loader registered too.
 */
#include "data/CatalogLoaderTarnwick.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "data/CatalogJsonTarnwick.h"
#include "data/JsonDocumentTarnwick.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

#ifndef TARNWICK_SOURCE_CONTENT_DIR
// Used when the build names no folder; being relative, it is resolved against the working
// directory.
#define TARNWICK_SOURCE_CONTENT_DIR "content"
#endif

namespace fs = std::filesystem;

namespace {
constexpr const char* kDataPrefix = "Data/";

// Asset paths come from data: only plain relative names under Data/ are read.
bool IsSafeAssetPath(const std::string& p) {
    // Searching backwards from position 0 can match only at the start: "Data/Hats" passes,
    // "Other/Data/Hats" does not.
    if (p.rfind(kDataPrefix, 0) != 0) return false;
    const fs::path path(p);
    if (path.is_absolute()) return false;
    // Compares whole components, so "Data/../x" is refused while a name like "Data/a..b" is kept.
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}
}  // namespace

CatalogLoaderTarnwick::CatalogLoaderTarnwick(fs::path contentRoot) : root_(std::move(contentRoot)) {}

fs::path CatalogLoaderTarnwick::ResolveContentRoot(const std::string& given) {
    if (!given.empty()) return given;
    std::error_code ec;
    // This overload reports failure in ec instead of throwing; both places near the executable are
    // then skipped.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path beside = exe.parent_path() / "content";
        // Tests for Data inside the folder, so a content folder without it does not hide the later
        // choices.
        if (fs::is_directory(beside / "Data", ec)) return beside;
        // An installed game: PREFIX/bin/tarnwick with PREFIX/share/tarnwick/content.
        const fs::path installed = exe.parent_path().parent_path() / "share" / "tarnwick" / "content";
        if (fs::is_directory(installed / "Data", ec)) return installed;
    }
    return TARNWICK_SOURCE_CONTENT_DIR;
}

// Calls read only if parsing succeeded. A null from either step puts the path in failed_, which is
// never cleared, so a corrected file needs a new loader object. Good records are not kept here:
// another call parses the file again.
template <class T, class Read>
std::shared_ptr<T> CatalogLoaderTarnwick::LoadWith(const std::string& assetPath, Read&& read) {
    // A file found faulty is reported once: later requests for it get null quietly.
    if (failed_.count(assetPath)) return nullptr;
    const std::string file = assetPath + ".json";
    const std::size_t before = issues_.size();
    std::shared_ptr<T> result;
    nlohmann::json doc;
    if (JsonDocumentTarnwick::Load(root_ / file, file, doc, issues_)) result = read(doc, file, issues_);
    if (!result) failed_.insert(assetPath);
    for (std::size_t i = before; i < issues_.size(); ++i) engine::Debug::LogError(issues_[i].ToString());
    return result;
}

std::shared_ptr<CharacterDataTarnwick> CatalogLoaderTarnwick::LoadCharacter(const std::string& assetPath) {
    return LoadWith<CharacterDataTarnwick>(assetPath, &CatalogJsonTarnwick::ReadCharacter);
}
std::shared_ptr<ListShopDataTarnwick> CatalogLoaderTarnwick::LoadShopList(const std::string& assetPath) {
    return LoadWith<ListShopDataTarnwick>(assetPath, &CatalogJsonTarnwick::ReadShopList);
}
std::shared_ptr<ListWeaponDataTarnwick> CatalogLoaderTarnwick::LoadWeaponList(const std::string& assetPath) {
    return LoadWith<ListWeaponDataTarnwick>(assetPath, &CatalogJsonTarnwick::ReadWeaponList);
}
std::shared_ptr<ListBoosterDataTarnwick> CatalogLoaderTarnwick::LoadBoosterList(const std::string& assetPath) {
    return LoadWith<ListBoosterDataTarnwick>(assetPath, &CatalogJsonTarnwick::ReadBoosterList);
}
std::shared_ptr<ListLevelDataTarnwick> CatalogLoaderTarnwick::LoadLevelList(const std::string& assetPath) {
    return LoadWith<ListLevelDataTarnwick>(assetPath, &CatalogJsonTarnwick::ReadLevelList);
}

std::shared_ptr<SpinRewardDataTarnwick> CatalogLoaderTarnwick::LoadSpinRewards(const std::string& assetPath) {
    return LoadWith<SpinRewardDataTarnwick>(assetPath, [](const nlohmann::json& d, const std::string& f,
                                                          CatalogJsonTarnwick::Issues& issues) {
        // Resolves a slot's item: list "Hats" is loaded as "Data/Hats", and the first item with
        // the ID is taken.
        auto find = [](const std::string& list, const std::string& id) -> std::shared_ptr<ShopDataTarnwick> {
            auto shop = engine::Resources::Load<ListShopDataTarnwick>(kDataPrefix + list);
            if (!shop) return nullptr;
            for (const auto& item : shop->datas)
                if (item->ID == id) return item;
            return nullptr;
        };
        return CatalogJsonTarnwick::ReadSpinRewards(d, f, issues, find);
    });
}

std::shared_ptr<CatalogLoaderTarnwick> CatalogLoaderTarnwick::Register(fs::path contentRoot) {
    auto loader = std::make_shared<CatalogLoaderTarnwick>(std::move(contentRoot));
    // T is deduced from the method's return type. Each registered function holds its own shared
    // pointer, which keeps the loader alive after Register returns.
    auto add = [&loader]<class T>(std::shared_ptr<T> (CatalogLoaderTarnwick::*load)(const std::string&)) {
        engine::Resources::AddLoader<T>([loader, load](const std::string& path) -> std::shared_ptr<T> {
            // Refused before LoadWith runs, so such a path leaves no entry in issues_ or failed_.
            if (!IsSafeAssetPath(path)) return nullptr;
            return ((*loader).*load)(path);
        });
    };
    add(&CatalogLoaderTarnwick::LoadCharacter);
    add(&CatalogLoaderTarnwick::LoadShopList);
    add(&CatalogLoaderTarnwick::LoadWeaponList);
    add(&CatalogLoaderTarnwick::LoadBoosterList);
    add(&CatalogLoaderTarnwick::LoadLevelList);
    add(&CatalogLoaderTarnwick::LoadSpinRewards);
    return loader;
}
