#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/CharacterDataTarnwick.h"
#include "data/HatDataTarnwick.h"
#include "data/ListBoosterDataTarnwick.h"
#include "data/ListLevelDataTarnwick.h"
#include "data/ListShopDataTarnwick.h"
#include "data/ListWeaponDataTarnwick.h"
#include "data/PetDataTarnwick.h"
#include "data/SkinDataTarnwick.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/StaticSlot.h"
#include "foundation/DateTime.h"
#include "foundation/Singleton.h"

namespace engine {
class Material;
}

// The player's progress and the way to the catalog. Every value is read from
// and written to the key-value store on each access; only the catalog is kept.
// Record parameters may be null (the call is then ignored or answers "nothing").
class DataManagerTarnwick : public FerroExtension::Common::Singleton<DataManagerTarnwick> {
public:
    // Scene data and catalog, in declaration order.
    bool isHack = false;  // developer setting: every item unlocked, 99999 default coins, ads off
    std::vector<std::shared_ptr<ListShopDataTarnwick>> shopDatas;
    std::shared_ptr<SkinDataTarnwick> defaultSkin;
    int defaultCoin = 0;
    std::vector<std::shared_ptr<CharacterDataTarnwick>> ghostCharacterDatas;
    std::vector<std::string> shopDatasResourcesName;
    std::vector<std::string> listGhostModelDataResourcesName;
    std::shared_ptr<engine::Material> invisibleMaterial;
    std::shared_ptr<ListWeaponDataTarnwick> listWeaponData;
    std::shared_ptr<ListBoosterDataTarnwick> listBoosterData;
    std::shared_ptr<ListLevelDataTarnwick> levelDatas;
    engine::Event<int> OnSpinCountChange;
    engine::Event<> OnChangeSkin;
    engine::Event<> OnCoinChange;
    engine::Event<> OnKeyChange;
    engine::Event<> OnMoveSpeedLevelChange;
    engine::Event<> OnAttackSpeedLevelChange;
    int NumLevelPlay = 0;  // games won in this run; not stored
    std::shared_ptr<ShopDataTarnwick> curSkin;
    bool IsDataLoaded = false;
    const std::string ghostModelDataPath = "Data/ModelData/Ghost/";
    const std::string shopDataResourcesName = "Data/";

    // Tunables of progress, each with the reason for its value.
    // Full-screen ads stay off below this level index: a new player's first three levels run without them.
    static constexpr int kFullAdsFromLevel = 3;
    // Coins of a new player under the developer setting: enough to buy and upgrade anything while testing.
    static constexpr int kDeveloperCoins = 99999;
    // A prize-box draw is a hat in this many of 100 draws, a skin otherwise: hats are the rarer prize.
    static constexpr int kBestPrizeHatPercent = 15;
    // The first locked items of a list are the cheap ones the shop sells; the prize box never gives them.
    static constexpr int kBestPrizeSkippedItems = 2;

    // The ad service, while it exists (set by the main scene when it connects
    // one; empty: no ad service). Scene data: TurnOffAds runs in Start.
    std::function<bool()> AdServiceExists;
    std::function<void()> TurnOffAds;

    // Stored values.
    int Coin() const;
    void SetCoin(int value);
    int Key() const;
    void SetKey(int value);
    int MoveSpeedLevel() const;
    void SetMoveSpeedLevel(int value);
    int AttackSpeedLevel() const;
    void SetAttackSpeedLevel(int value);
    int CurrentLevel() const;
    void SetCurrentLevel(int value);  // clamped to 0..last level index
    // Null when there are no levels; a stored index past the table reads the last level.
    const LevelDataVelmora* CurrentLevelData() const;
    bool CanShowFull() const;
    FerroExtension::Common::DateTime TimeSpineFree() const;
    void SetTimeSpineFree(const FerroExtension::Common::DateTime& value);
    int SpinCount() const;
    void SetSpinCount(int value);  // clamped to 0..MAX_SPIN_COUNT
    int TimeSpinLeft() const;      // seconds; 0 or less: a free spin is ready
    bool CanVibrate() const;
    void SetCanVibrate(bool value);
    // Mouse look on the desktop: how far the view turns per pixel of pointer motion, as drag units
    // (the default turns as a finger's drag of the same length would), and whether up looks down.
    static constexpr float kDefaultMouseSensitivity = 1.0f;
    static constexpr float kMinMouseSensitivity = 0.1f, kMaxMouseSensitivity = 5.0f;
    float MouseSensitivity() const;
    void SetMouseSensitivity(float value);  // clamped to kMin..kMaxMouseSensitivity
    bool MouseInvertY() const;
    void SetMouseInvertY(bool value);
    std::string CurrentRewardSkinID() const;
    void SetCurrentRewardSkinID(const std::string& value);
    std::shared_ptr<ShopDataTarnwick> CurrentSkinRewardData() const;
    int SkinRewardProgress() const;
    void SetSkinRewardProgress(int value);
    const std::shared_ptr<engine::Material>& InvisibleMaterial() const { return invisibleMaterial; }

    // Progress of shop items.
    bool IsUnLockSkin(const ShopDataTarnwick& data) const;
    void UnLockSkin(const std::shared_ptr<ShopDataTarnwick>& data);
    void Equip(const std::shared_ptr<ShopDataTarnwick>& data, bool isPermanent);
    void ResetCurrentSkin();
    std::string SelectedEquipmentID(InventoryType type) const;
    std::shared_ptr<ShopDataTarnwick> CurrentInventory(InventoryType type) const;
    void WatchSkin(const std::shared_ptr<ShopDataTarnwick>& data);
    int NumWatchSkin(const ShopDataTarnwick& data) const;
    std::string GetDefaultSkinID(InventoryType skinType) const;

    // Catalog lookups; null for an id out of range or a draw from an empty list.
    std::shared_ptr<ListShopDataTarnwick> GetListShopData(InventoryType skinType) const;
    std::shared_ptr<WeaponDataTarnwick> GetWeaponData(int id) const;
    std::shared_ptr<WeaponDataTarnwick> GetRandomWeaponData(bool isBot) const;
    std::shared_ptr<ListWeaponDataTarnwick> GetListWeaponData() const { return listWeaponData; }
    std::shared_ptr<BoosterDataTarnwick> GetRandomBoosterData() const;
    std::shared_ptr<CharacterDataTarnwick> GetSeekerCharacterData(int id) const;
    std::shared_ptr<CharacterDataTarnwick> GetRandomSeekerCharacterData() const;
    const std::vector<std::shared_ptr<CharacterDataTarnwick>>& GetListSeekerCharacterData() const {
        return ghostCharacterDatas;
    }
    std::shared_ptr<SkinDataTarnwick> GetRandomSkinData() const;
    std::shared_ptr<HatDataTarnwick> GetRandomHatData() const;
    std::shared_ptr<PetDataTarnwick> GetRandomPetData() const;
    // The locked-item draws store the drawn item's ID as CurrentRewardSkinID,
    // except the prize box's: its draw leaves the win screen's skin-reward
    // target (and so the progress counted towards it) as it was.
    std::shared_ptr<ShopDataTarnwick> GetRandomSkinLocked();
    std::shared_ptr<ShopDataTarnwick> GetRandomBestPrizeLocked();
    std::shared_ptr<ShopDataTarnwick> GetRandomSkinLockedAll();

    // 7200 minus the whole seconds from `lastFreeSpin` to `now` (both taken as
    // UTC instants), in 32-bit arithmetic; the elapsed seconds are clamped to
    // 0..INT_MAX first, so a stored time in the future counts as now.
    static int SecondsUntilFreeSpin(const FerroExtension::Common::DateTime& lastFreeSpin,
                                    const FerroExtension::Common::DateTime& now);
    // Stored key of an item's flag: prefix + type name + ID.
    static std::string ItemKey(const std::string& prefix, const ShopDataTarnwick& data);

    void Start() override;

private:
    engine::Coroutine LoadData();
    // Loads folder + each name in turn, one per completed background load, appending what loads.
    template <class T>
    engine::Coroutine LoadEach(const std::string& folder, const std::vector<std::string>& names,
                               std::vector<std::shared_ptr<T>>& into);
    // An item of pool[minIndex..] drawn uniformly, null when there is none; PickAndRemember also stores its ID.
    static std::shared_ptr<ShopDataTarnwick> Pick(const std::vector<std::shared_ptr<ShopDataTarnwick>>& pool,
                                                  int minIndex);
    std::shared_ptr<ShopDataTarnwick> PickAndRemember(const std::vector<std::shared_ptr<ShopDataTarnwick>>& pool,
                                                      int minIndex);
    std::shared_ptr<ShopDataTarnwick> RandomOfKind(InventoryType type) const;
};
