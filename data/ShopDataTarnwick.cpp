/*
 * Passes an item's progress questions to the current DataManagerTarnwick and caches nothing.
 */
#include "data/ShopDataTarnwick.h"

#include "data/DataManagerTarnwick.h"

bool ShopDataTarnwick::IsUnlocked() const {
    auto* store = DataManagerTarnwick::Ins();
    return store && store->IsUnLockSkin(*this);
}

// The choice is stored per Type, so items of different kinds never compete.
bool ShopDataTarnwick::IsSelected() const {
    auto* store = DataManagerTarnwick::Ins();
    return store && store->SelectedEquipmentID(Type) == ID;
}

int ShopDataTarnwick::NumWatched() const {
    auto* store = DataManagerTarnwick::Ins();
    return store ? store->NumWatchSkin(*this) : 0;
}
