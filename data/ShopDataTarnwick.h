#pragma once
#include <string>

#include "game/vocabulary/EnumsTarnwick.h"

// A shop item (hat, skin or pet). Shared and read-only once loaded; its
// progress lives in the store and is read afresh by every derived property.
class ShopDataTarnwick {
public:
    virtual ~ShopDataTarnwick() = default;

    std::string ID;  // unique over every shop list; stored keys and the equipped value use it
    InventoryType Type = InventoryType::Skin;
    ::UnlockType UnlockType = ::UnlockType::Unlock;
    int Price = 0;      // coins, for UnlockType::Unlock
    int NumWatch = 0;   // rewarded ads to watch
    std::string Avatar;  // picture name (PictureLibraryTarnwick)

    // Answered by the progress store; false / 0 when there is none.
    bool IsUnlocked() const;
    bool IsSelected() const;
    int NumWatched() const;
};
