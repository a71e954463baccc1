/*
 * Converts a reward to and from a positional list whose second entry depends on the first: an int
 * for coins, a shop record otherwise. Reading stops at a bad type, since the second entry could
 * not be interpreted without it.
 */
#include "screens/args/RewardGUIArgsTarnwick.h"

#include "data/HatDataTarnwick.h"
#include "data/PetDataTarnwick.h"
#include "data/ShopDataTarnwick.h"
#include "data/SkinDataTarnwick.h"
#include "game/vocabulary/GUINamesTarnwick.h"

namespace {
// A shop record of any of the kinds, as the base record; null for anything else.
std::shared_ptr<ShopDataTarnwick> ShopRecordAt(const GUIParamsTarnwick::Params& params, std::size_t index) {
    const std::any& v = params[index];
    // any_cast matches the exact stored type, not a base class, so a record stored as a skin, hat
    // or pet pointer needs its own attempt before converting to the base pointer.
    if (auto* p = std::any_cast<std::shared_ptr<ShopDataTarnwick>>(&v)) return *p;
    if (auto* p = std::any_cast<std::shared_ptr<SkinDataTarnwick>>(&v)) return *p;
    if (auto* p = std::any_cast<std::shared_ptr<HatDataTarnwick>>(&v)) return *p;
    if (auto* p = std::any_cast<std::shared_ptr<PetDataTarnwick>>(&v)) return *p;
    return nullptr;
}
}  // namespace

RewardGUIArgsTarnwick::Params RewardGUIArgsTarnwick::Write() const {
    Params p{std::any(type)};
    if (type == RewardTypeTarnwick::Coin) p.emplace_back(coin);
    else p.emplace_back(item);
    // Position 1 is filled in both branches, so this flag lands at 2; 50 coins without it give
    // just {Coin, 50}.
    if (mustUnlock) p.emplace_back(*mustUnlock);
    return p;
}

RewardGUIArgsTarnwick RewardGUIArgsTarnwick::Read(const Params* params) {
    const GUIParamsTarnwick list(GUINamesTarnwick::Reward, params);
    RewardGUIArgsTarnwick args;
    const RewardTypeTarnwick* type = list.Get<RewardTypeTarnwick>(0, "a RewardTypeTarnwick");
    if (!type) return args;
    args.type = *type;
    if (args.type == RewardTypeTarnwick::Coin) {
        args.coin = list.GetOr<int>(1, "the coins (int)", 0);
    } else if (list.Has(1)) {
        // Has(1) is false for a null list, so params can be dereferenced here.
        args.item = ShopRecordAt(*params, 1);
        // A null pointer stored as the base record type passes this check and logs nothing.
        if (!args.item) list.Get<std::shared_ptr<ShopDataTarnwick>>(1, "a shop record");  // logs what it holds
    } else {
        list.Get<std::shared_ptr<ShopDataTarnwick>>(1, "a shop record");
    }
    if (const bool* b = list.GetOptional<bool>(2, "a bool (must unlock)")) args.mustUnlock = *b;
    return args;
}
