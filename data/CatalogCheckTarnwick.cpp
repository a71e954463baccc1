/*
 * Loads the content assets named in the manifest and reports what is wrong between them, which the
 * reading of a single file cannot see. The work runs in stages that share one result: load, copy
 * the loader's fresh problems, test the rules that span records, then look up names. An asset that
 * did not load is null, and each later stage passes over it, so one bad file does not hide the
 * problems of the others. Name lookups go through one checker per kind of name, which adds errors
 * at once but its warning only when it goes out of scope.
 */
#include "data/CatalogCheckTarnwick.h"

#include <map>
#include <memory>
#include <string>

#include "data/CatalogLoaderTarnwick.h"
#include "data/CatalogManifestTarnwick.h"
#include "data/PetDataTarnwick.h"
#include "data/PictureLibraryTarnwick.h"
#include "data/SkinDataTarnwick.h"
#include "engine/core/Resources.h"

namespace {
using Result = CatalogCheckTarnwick::Result;
using Registries = CatalogCheckTarnwick::Registries;

// Builds the field path used in reports: list "listWeapon", index 2 and field "Avatar" give
// "listWeapon[2].Avatar". Indices count from 0, as in the JSON array.
std::string Indexed(const std::string& list, std::size_t i, const std::string& field) {
    return list + "[" + std::to_string(i) + "]." + field;
}

// Collects references of one kind and resolves them against one registry.
class RefCheck {
public:
    // Keeps a reference to the result and the bare pointer to `what`, so both must outlive the
    // checker; the callers pass string literals and a local declared further out.
    RefCheck(const char* what, CatalogCheckTarnwick::NameExists exists, Result& result)
        : what_(what), exists_(std::move(exists)), result_(result) {}
    // Looks the name up at once, so errors keep the order of the calls. An empty registry only
    // raises the counter, because calling an empty std::function would throw.
    void Need(const std::string& file, const std::string& field, const std::string& name) {
        if (!exists_) {
            ++unchecked_;
            return;
        }
        if (!exists_(name)) result_.errors.push_back({file, field, "no " + std::string(what_) + " \"" + name + "\""});
    }
    // Reports the skipped lookups as one warning with their count: 14 sounds without a registry
    // give one line, not 14. Since this runs at the end of the scope, the result must still be
    // alive and not yet returned.
    ~RefCheck() {
        if (unchecked_ == 0) return;
        result_.warnings.push_back(std::to_string(unchecked_) + " " + what_ +
                                   " references not checked: none are registered in this build");
    }

private:
    const char* what_;
    CatalogCheckTarnwick::NameExists exists_;
    Result& result_;
    int unchecked_ = 0;
};
}  // namespace

CatalogCheckTarnwick::Result CatalogCheckTarnwick::Check(const CatalogLoaderTarnwick& loader,
                                                         const Registries& registries) {
    using engine::Resources;
    using M = CatalogManifestTarnwick;
    Result result;
    // Taken before the first load, so that only problems added by the loads below are copied. If
    // the loader already held 2 issues and ends with 5, entries 2, 3 and 4 are reported.
    const std::size_t issuesBefore = loader.issues().size();

    const auto weapons = Resources::Load<ListWeaponDataTarnwick>(M::Weapons);
    const auto boosters = Resources::Load<ListBoosterDataTarnwick>(M::Boosters);
    const auto levels = Resources::Load<ListLevelDataTarnwick>(M::Levels);
    std::vector<std::pair<std::string, std::shared_ptr<ListShopDataTarnwick>>> shops;
    // The path is kept beside the pointer because reports need it even where the pointer alone
    // says nothing about its file.
    for (const auto& name : M::ShopLists) shops.emplace_back("Data/" + name, Resources::Load<ListShopDataTarnwick>("Data/" + name));
    const auto wheel = Resources::Load<SpinRewardDataTarnwick>(M::SpinRewards);
    std::vector<std::pair<std::string, std::shared_ptr<CharacterDataTarnwick>>> characters;
    int seekers = 0;  // seeker records that loaded
    for (const auto& name : M::Ghosts) {
        const std::string path = "Data/ModelData/Ghost/" + name;
        characters.emplace_back(path, Resources::Load<CharacterDataTarnwick>(path));
        // Counts only records that loaded, so a listed seeker with a faulty file does not fill a
        // team selection slot: 5 listed with 2 failing leaves 3, one short.
        seekers += characters.back().second ? 1 : 0;
    }
    // The hider records join the same list for the name lookups but are left out of the seeker
    // count.
    for (const auto& path : {M::HiderPlayer, M::HiderBot})
        characters.emplace_back(path, Resources::Load<CharacterDataTarnwick>(path));

    // Field problems first: the loader kept them.
    for (std::size_t i = issuesBefore; i < loader.issues().size(); ++i) result.errors.push_back(loader.issues()[i]);
    // An empty field makes the problem one of the whole file, or of a folder as with the seekers.
    auto fail = [&result](const std::string& file, const std::string& field, const std::string& why) {
        result.errors.push_back({file, field, why});
    };

    // What other parts of the game rely on across records.
    const std::string weaponsFile = M::Weapons + ".json";
    if (weapons) {
        // Melee and ranged split the weapons between them, while the bot count overlaps both: one
        // weapon can satisfy two of the rules below.
        int melee = 0, ranged = 0, botUsable = 0;
        for (const auto& w : weapons->listWeapon) {
            (w->IsMeele ? melee : ranged)++;
            botUsable += w->BotCanUse ? 1 : 0;
        }
        // A weapon's id is its position in the list, so the list must be longer than the id. For
        // id 4, four weapons (0 to 3) fail and five pass.
        if (static_cast<int>(weapons->listWeapon.size()) <= ListWeaponDataTarnwick::TUTORIAL_WEAPON_ID)
            fail(weaponsFile, "listWeapon", "needs a weapon with id 4, the tutorial weapon");
        if (melee < 1) fail(weaponsFile, "listWeapon", "needs at least one melee weapon (team selection); has none");
        if (ranged < 3)
            fail(weaponsFile, "listWeapon",
                 "needs at least three ranged weapons (team selection); has " + std::to_string(ranged));
        if (botUsable < 1) fail(weaponsFile, "listWeapon", "needs at least one weapon with BotCanUse");
    }
    if (boosters && boosters->listBooster.empty()) fail(M::Boosters + ".json", "listBooster", "needs at least one booster");
    // Team selection shows four seekers, one melee and three ranged weapons: every slot must be fillable.
    if (seekers < 4)
        fail("Data/ModelData/Ghost", "", "needs at least four seeker characters (team selection); " +
                                             std::to_string(seekers) + " loaded");

    std::map<std::string, std::string> idOwner;  // ID -> file, over every shop list
    std::map<InventoryType, int> kinds;
    for (const auto& [path, list] : shops) {
        if (!list) continue;
        const std::string file = path + ".json";
        // A new map entry starts at 0, so the first list of a kind makes it 1 and passes; a second
        // makes it 2 and is reported, against the later file.
        if (++kinds[list->Type] > 1) fail(file, "Type", "a second list of kind " + ToString(list->Type));
        if (list->datas.empty()) fail(file, "datas", "needs at least one item");
        for (std::size_t i = 0; i < list->datas.size(); ++i) {
            const auto& id = list->datas[i]->ID;
            // emplace leaves an existing entry alone, so the first file to use an ID stays its
            // owner, and later files are reported against it.
            auto [it, fresh] = idOwner.emplace(id, file);
            // A repeat inside one file is passed over here because the shop list reader already
            // reports it as used twice.
            if (!fresh && it->second != file)
                fail(file, Indexed("datas", i, "ID"), "\"" + id + "\" is also an item of " + it->second);
        }
    }
    const auto defaultSkins = Resources::Load<ListShopDataTarnwick>("Data/" + M::DefaultSkinList);
    bool defaultFound = false;
    if (defaultSkins)
        for (const auto& item : defaultSkins->datas) defaultFound |= item->ID == M::DefaultSkinId;
    // Silent when the list itself is null, so a failed load is not also reported as a missing
    // skin.
    if (defaultSkins && !defaultFound)
        fail("Data/" + M::DefaultSkinList + ".json", "datas", "has no default skin \"" + M::DefaultSkinId + "\"");

    // References by name.
    {
        // This inner scope must close before the result is returned: the checkers add their
        // warnings as they are destroyed. Pictures have a built-in lookup and so never go
        // unchecked, unlike the three kinds taken from the registries.
        RefCheck pictures("picture", [](const std::string& n) { return PictureLibraryTarnwick::Has(n); },
                          result);
        RefCheck models("template", registries.hasModel, result);
        RefCheck sounds("sound preset", registries.hasSound, result);
        RefCheck animators("animation set", registries.hasAnimator, result);

        if (weapons) {
            for (std::size_t i = 0; i < weapons->listWeapon.size(); ++i) {
                const auto& w = *weapons->listWeapon[i];
                pictures.Need(weaponsFile, Indexed("listWeapon", i, "Avatar"), w.Avatar);
                models.Need(weaponsFile, Indexed("listWeapon", i, "ItemPrefab"), w.ItemPrefab);
                animators.Need(weaponsFile, Indexed("listWeapon", i, "HandRunAnimator"), w.HandRunAnimator);
                animators.Need(weaponsFile, Indexed("listWeapon", i, "FullBRunAnimator"), w.FullBRunAnimator);
                sounds.Need(weaponsFile, Indexed("listWeapon", i, "AttackClip"), w.AttackClip);
            }
        }
        if (boosters)
            for (std::size_t i = 0; i < boosters->listBooster.size(); ++i)
                models.Need(M::Boosters + ".json", Indexed("listBooster", i, "ItemPrefab"),
                            boosters->listBooster[i]->ItemPrefab);
        for (const auto& [path, list] : shops) {
            if (!list) continue;
            const std::string file = path + ".json";
            for (std::size_t i = 0; i < list->datas.size(); ++i) {
                const auto& item = list->datas[i];
                pictures.Need(file, Indexed("datas", i, "Avatar"), item->Avatar);
                // The object's class decides which extra names it has: a skin adds its texture, a
                // pet its model, and a hat has only the avatar.
                if (auto skin = std::dynamic_pointer_cast<SkinDataTarnwick>(item))
                    pictures.Need(file, Indexed("datas", i, "Texture"), skin->Texture);
                if (auto pet = std::dynamic_pointer_cast<PetDataTarnwick>(item))
                    models.Need(file, Indexed("datas", i, "Model"), pet->Model);
            }
        }
        for (const auto& [path, c] : characters) {
            if (!c) continue;
            const std::string file = path + ".json";
            pictures.Need(file, "FullBodyAvatar", c->FullBodyAvatar);
            pictures.Need(file, "DefaultAvatar", c->DefaultAvatar);
            models.Need(file, "FullBodyPrefab", c->FullBodyPrefab);
            models.Need(file, "ArmPrefab", c->ArmPrefab);
            sounds.Need(file, "BaseAttackClip", c->BaseAttackClip);
            sounds.Need(file, "BaseMoveClip", c->BaseMoveClip);
            for (std::size_t i = 0; i < c->BaseDieClip.size(); ++i)
                sounds.Need(file, "BaseDieClip[" + std::to_string(i) + "]", c->BaseDieClip[i]);
        }
        if (levels) {
            const std::string file = M::Levels + ".json";
            // One error stands for all records when the pictures share a cause, and the loop below
            // then skips their lookup; SceneId is still tested for each record.
            if (!registries.miniMapsMissingBecause.empty() && !levels->Datas.empty())
                fail(file, "Datas[*].MiniMapImage",
                     "the mini-map pictures of the " + std::to_string(levels->Datas.size()) +
                         " records cannot be checked: " + registries.miniMapsMissingBecause);
            for (std::size_t i = 0; i < levels->Datas.size(); ++i) {
                const auto& level = levels->Datas[i];
                if (registries.miniMapsMissingBecause.empty())
                    pictures.Need(file, Indexed("Datas", i, "MiniMapImage"), level.MiniMapImage);
                // Scenes are numbered from 1, so with 12 scenes SceneId 12 passes and 13 fails.
                // The lower bound is kept by the level reader. A count of 0 still checks and fails
                // every level; only a negative count turns the test off.
                if (registries.levelSceneCount >= 0 && level.SceneId > registries.levelSceneCount)
                    fail(file, Indexed("Datas", i, "SceneId"),
                         std::to_string(level.SceneId) + " is past the last level scene (" +
                             std::to_string(registries.levelSceneCount) + ")");
            }
            // Placed after the loop so that it is added once, however many levels there are.
            if (registries.levelSceneCount < 0)
                result.warnings.push_back("level scene indices not checked: no level scenes in this build");
        }
    }
    (void)wheel;  // its references were resolved while loading
    return result;
}
