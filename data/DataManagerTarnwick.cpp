/*
 * Keeps the player's progress in PlayerPrefs and answers catalog lookups and random draws from
 * lists held in memory. Setters write straight to the store, and some then raise an event so that
 * listeners can read the new value back. Start makes sure the default skin is owned, then runs a
 * coroutine that appends the seeker characters and shop lists one by one. Until IsDataLoaded is
 * true, lookups and draws on those lists may see only part of them.
 */
#include "data/DataManagerTarnwick.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/PlayerPrefsKeysTarnwick.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/PlayerPrefsExtension.h"
#include "game/vocabulary/ConstantsTarnwick.h"

using FerroExtension::Common::DateTime;
using FerroExtension::Common::PlayerPrefsExtension;
using Keys = PlayerPrefsKeysTarnwick;
using engine::PlayerPrefs;

namespace {
// Null for an empty list. The size is passed as the upper bound, so Range must exclude it: three
// elements give index 0, 1 or 2.
template <class T>
std::shared_ptr<T> PickUniform(const std::vector<std::shared_ptr<T>>& list) {
    if (list.empty()) return nullptr;
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}
}  // namespace

// ---- stored values ----

namespace {
// Stores before raising, so a listener that calls the getter sees the new value. The event is
// raised even when the value is the same as before.
void StoreAndRaise(const std::string& key, int value, const engine::Event<>& changed) {
    PlayerPrefs::SetInt(key, value);
    changed.Invoke();
}
}  // namespace

// defaultCoin counts only until a coin value is stored; changing it later does not affect a player
// who has one.
int DataManagerTarnwick::Coin() const { return PlayerPrefs::GetInt(Keys::COIN, defaultCoin); }
void DataManagerTarnwick::SetCoin(int value) { StoreAndRaise(Keys::COIN, value, OnCoinChange); }
int DataManagerTarnwick::Key() const { return PlayerPrefs::GetInt(Keys::KEY, 0); }
void DataManagerTarnwick::SetKey(int value) { StoreAndRaise(Keys::KEY, value, OnKeyChange); }
int DataManagerTarnwick::MoveSpeedLevel() const { return PlayerPrefs::GetInt(Keys::MoveSpeedLevelKey, 0); }
void DataManagerTarnwick::SetMoveSpeedLevel(int value) {
    StoreAndRaise(Keys::MoveSpeedLevelKey, value, OnMoveSpeedLevelChange);
}
int DataManagerTarnwick::AttackSpeedLevel() const { return PlayerPrefs::GetInt(Keys::AttackSpeedLevelKey, 0); }
void DataManagerTarnwick::SetAttackSpeedLevel(int value) {
    StoreAndRaise(Keys::AttackSpeedLevelKey, value, OnAttackSpeedLevelChange);
}

int DataManagerTarnwick::CurrentLevel() const { return PlayerPrefs::GetInt(Keys::CURRENT_LEVEL, 0); }
void DataManagerTarnwick::SetCurrentLevel(int value) {
    // With no levels, max(0, -1) keeps the upper bound at 0, since std::clamp needs a low bound
    // not above the high one. With 10 levels, 12 is stored as 9.
    const int count = levelDatas ? static_cast<int>(levelDatas->Datas.size()) : 0;
    // A negative index would point before the table: keep it at the first level.
    PlayerPrefs::SetInt(Keys::CURRENT_LEVEL, std::clamp(value, 0, std::max(0, count - 1)));
}

// Clamps again on reading, because the stored index may not fit the present table. The pointer
// leads into levelDatas->Datas, so it is valid only while that vector lives and is not
// reallocated.
const LevelDataVelmora* DataManagerTarnwick::CurrentLevelData() const {
    if (!levelDatas || levelDatas->Datas.empty()) return nullptr;
    const int last = static_cast<int>(levelDatas->Datas.size()) - 1;
    return &levelDatas->Datas[static_cast<std::size_t>(std::clamp(CurrentLevel(), 0, last))];
}

bool DataManagerTarnwick::CanShowFull() const {
    if (CurrentLevel() < kFullAdsFromLevel) return false;
    // Calling an empty std::function throws, hence the test before the call.
    return AdServiceExists && AdServiceExists();
}

DateTime DataManagerTarnwick::TimeSpineFree() const {
    return PlayerPrefsExtension::GetDateTime(Keys::FREE_SPIN_TIME_KEY, DateTime{});
}
void DataManagerTarnwick::SetTimeSpineFree(const DateTime& value) {
    PlayerPrefsExtension::SetDateTime(Keys::FREE_SPIN_TIME_KEY, value);
}

int DataManagerTarnwick::SpinCount() const { return PlayerPrefs::GetInt(Keys::SPIN_COUNT, 0); }
void DataManagerTarnwick::SetSpinCount(int value) {
    const int stored = std::clamp(value, 0, ConstantsTarnwick::MAX_SPIN_COUNT);
    PlayerPrefs::SetInt(Keys::SPIN_COUNT, stored);
    // Listeners receive the clamped count, not the requested one.
    OnSpinCountChange.Invoke(stored);
}

// With a delay of 7200, a spin taken 3000 seconds ago gives 4200, one taken 7205 seconds ago gives
// -5, and one stored in the future gives the full 7200.
int DataManagerTarnwick::SecondsUntilFreeSpin(const DateTime& lastFreeSpin, const DateTime& now) {
    // Instants, not wall-clock readings: a daylight-saving change or a zone
    // change moves neither. A stored time after `now` (the clock was set back)
    // counts as now, so the wait never exceeds TIME_DELAY_SPIN. Integer
    // division truncates toward zero; 64-bit ticks cannot make an infinite span.
    const std::int64_t seconds = (now.ToUniversalTime() - lastFreeSpin.ToUniversalTime()).count() / 10'000'000;
    // Clamped while still 64-bit, so a very long span cannot wrap to a small or negative number
    // when narrowed. The largest elapsed value gives 7200 - 2147483647 = -2147476447, which still
    // means ready.
    const auto elapsed =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<std::int32_t>::max()));
    // Wrapping 32-bit subtraction, done unsigned to stay defined.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ConstantsTarnwick::TIME_DELAY_SPIN) -
                                     static_cast<std::uint32_t>(elapsed));
}

int DataManagerTarnwick::TimeSpinLeft() const { return SecondsUntilFreeSpin(TimeSpineFree(), DateTime::UtcNow()); }

bool DataManagerTarnwick::CanVibrate() const { return PlayerPrefsExtension::GetBool(Keys::CAN_VIBRATE, true); }
void DataManagerTarnwick::SetCanVibrate(bool value) { PlayerPrefsExtension::SetBool(Keys::CAN_VIBRATE, value); }
// The isfinite test is needed because std::clamp would hand a NaN back unchanged. A stored 9 reads
// as 5, while NaN or infinity reads as the default 1.
float DataManagerTarnwick::MouseSensitivity() const {
    const float v = engine::PlayerPrefs::GetFloat(Keys::MOUSE_SENSITIVITY, kDefaultMouseSensitivity);
    // A damaged value (not a number, out of range) reads as the nearest sound one.
    return std::isfinite(v) ? std::clamp(v, kMinMouseSensitivity, kMaxMouseSensitivity) : kDefaultMouseSensitivity;
}
void DataManagerTarnwick::SetMouseSensitivity(float value) {
    if (!std::isfinite(value)) value = kDefaultMouseSensitivity;
    engine::PlayerPrefs::SetFloat(Keys::MOUSE_SENSITIVITY, std::clamp(value, kMinMouseSensitivity, kMaxMouseSensitivity));
}
bool DataManagerTarnwick::MouseInvertY() const { return PlayerPrefsExtension::GetBool(Keys::MOUSE_INVERT_Y, false); }
void DataManagerTarnwick::SetMouseInvertY(bool value) { PlayerPrefsExtension::SetBool(Keys::MOUSE_INVERT_Y, value); }

std::string DataManagerTarnwick::CurrentRewardSkinID() const {
    return PlayerPrefs::GetString(Keys::CURRENT_REWARD_SKIN_ID, "");
}
void DataManagerTarnwick::SetCurrentRewardSkinID(const std::string& value) {
    PlayerPrefs::SetString(Keys::CURRENT_REWARD_SKIN_ID, value);
}

// The store holds only an ID without a type, so all lists are searched in order and the first
// match wins. Null when no target is stored or no loaded list has it.
std::shared_ptr<ShopDataTarnwick> DataManagerTarnwick::CurrentSkinRewardData() const {
    const std::string id = CurrentRewardSkinID();
    if (id.empty()) return nullptr;
    for (const auto& list : shopDatas)
        for (const auto& item : list->datas)
            if (item->ID == id) return item;
    return nullptr;
}

int DataManagerTarnwick::SkinRewardProgress() const { return PlayerPrefs::GetInt(Keys::SKIN_REWARD_PROGRESS, 0); }
void DataManagerTarnwick::SetSkinRewardProgress(int value) { PlayerPrefs::SetInt(Keys::SKIN_REWARD_PROGRESS, value); }

// ---- shop items ----

std::string DataManagerTarnwick::ItemKey(const std::string& prefix, const ShopDataTarnwick& data) {
    // The type name keeps items of different types apart when they share an ID. Changing any of
    // the three parts orphans the flags and counts already stored.
    return prefix + ToString(data.Type) + data.ID;
}

bool DataManagerTarnwick::IsUnLockSkin(const ShopDataTarnwick& data) const {
    return isHack || PlayerPrefsExtension::GetBool(ItemKey(Keys::IS_UNLOCK_SKIN, data), false);
}

// Writes the flag before equipping, so a listener of OnChangeSkin already finds the item unlocked.
void DataManagerTarnwick::UnLockSkin(const std::shared_ptr<ShopDataTarnwick>& data) {
    if (!data) return;
    PlayerPrefsExtension::SetBool(ItemKey(Keys::IS_UNLOCK_SKIN, *data), true);
    Equip(data, true);
}

// Both kinds of equipping overwrite the stored selection; only a permanent one also moves curSkin,
// which is what ResetCurrentSkin returns to after a trial. During OnChangeSkin the stored ID is
// already the new one, but curSkin is still the previous item.
void DataManagerTarnwick::Equip(const std::shared_ptr<ShopDataTarnwick>& data, bool isPermanent) {
    if (!data) return;
    PlayerPrefs::SetString(Keys::SELECTED_SKIN + ToString(data->Type), data->ID);
    OnChangeSkin.Invoke();
    if (isPermanent) curSkin = data;
}

// Ends a trial by equipping the last permanent item again, which raises OnChangeSkin once more.
// Does nothing while curSkin is null.
void DataManagerTarnwick::ResetCurrentSkin() {
    if (curSkin) Equip(curSkin, true);
}

std::string DataManagerTarnwick::SelectedEquipmentID(InventoryType type) const {
    return PlayerPrefs::GetString(Keys::SELECTED_SKIN + ToString(type), defaultSkin ? defaultSkin->ID : "");
}

// Looks for the selected ID only in the list of the given type; null when that list is absent or
// lacks the ID.
std::shared_ptr<ShopDataTarnwick> DataManagerTarnwick::CurrentInventory(InventoryType type) const {
    const auto list = GetListShopData(type);
    if (!list) return nullptr;
    const std::string id = SelectedEquipmentID(type);
    for (const auto& item : list->datas)
        if (item->ID == id) return item;
    return nullptr;
}

// Counts one more view and unlocks at the threshold: with NumWatch 3 and 2 stored, the count
// becomes 3 and the item is unlocked and equipped. The count stops at the largest int, as adding
// one there would overflow.
void DataManagerTarnwick::WatchSkin(const std::shared_ptr<ShopDataTarnwick>& data) {
    if (!data) return;
    // The stored count is outside input: a damaged or edited store may hold the largest int.
    const int stored = NumWatchSkin(*data);
    const int count = stored < std::numeric_limits<int>::max() ? stored + 1 : stored;
    PlayerPrefs::SetInt(ItemKey(Keys::NUM_WATCH_SKIN, *data), count);
    if (count >= data->NumWatch) UnLockSkin(data);
}

int DataManagerTarnwick::NumWatchSkin(const ShopDataTarnwick& data) const {
    return PlayerPrefs::GetInt(ItemKey(Keys::NUM_WATCH_SKIN, data), 0);
}

std::string DataManagerTarnwick::GetDefaultSkinID(InventoryType skinType) const {
    return skinType == InventoryType::Skin && defaultSkin ? defaultSkin->ID : "";
}

// ---- catalog ----

std::shared_ptr<ListShopDataTarnwick> DataManagerTarnwick::GetListShopData(InventoryType skinType) const {
    for (const auto& list : shopDatas)
        if (list->Type == skinType) return list;
    return nullptr;
}

std::shared_ptr<WeaponDataTarnwick> DataManagerTarnwick::GetWeaponData(int id) const {
    if (!listWeaponData || id < 0 || id >= static_cast<int>(listWeaponData->listWeapon.size())) return nullptr;
    return listWeaponData->listWeapon[static_cast<std::size_t>(id)];
}

std::shared_ptr<WeaponDataTarnwick> DataManagerTarnwick::GetRandomWeaponData(bool isBot) const {
    if (!listWeaponData) return nullptr;
    if (!isBot) return PickUniform(listWeaponData->listWeapon);
    // Bots draw from a filtered copy, so each usable weapon has the same chance however many
    // others the list has; null when none is usable.
    std::vector<std::shared_ptr<WeaponDataTarnwick>> usable;
    for (const auto& w : listWeaponData->listWeapon)
        if (w->BotCanUse) usable.push_back(w);
    return PickUniform(usable);
}

std::shared_ptr<BoosterDataTarnwick> DataManagerTarnwick::GetRandomBoosterData() const {
    return listBoosterData ? PickUniform(listBoosterData->listBooster) : nullptr;
}

std::shared_ptr<CharacterDataTarnwick> DataManagerTarnwick::GetSeekerCharacterData(int id) const {
    if (id < 0 || id >= static_cast<int>(ghostCharacterDatas.size())) return nullptr;
    return ghostCharacterDatas[static_cast<std::size_t>(id)];
}

std::shared_ptr<CharacterDataTarnwick> DataManagerTarnwick::GetRandomSeekerCharacterData() const {
    return PickUniform(ghostCharacterDatas);
}

std::shared_ptr<ShopDataTarnwick> DataManagerTarnwick::RandomOfKind(InventoryType type) const {
    const auto list = GetListShopData(type);
    return list ? PickUniform(list->datas) : nullptr;
}

// The draw yields the base type; the cast gives null if the item is not really a skin. Hats and
// pets below work the same way.
std::shared_ptr<SkinDataTarnwick> DataManagerTarnwick::GetRandomSkinData() const {
    return std::dynamic_pointer_cast<SkinDataTarnwick>(RandomOfKind(InventoryType::Skin));
}
std::shared_ptr<HatDataTarnwick> DataManagerTarnwick::GetRandomHatData() const {
    return std::dynamic_pointer_cast<HatDataTarnwick>(RandomOfKind(InventoryType::Hat));
}
std::shared_ptr<PetDataTarnwick> DataManagerTarnwick::GetRandomPetData() const {
    return std::dynamic_pointer_cast<PetDataTarnwick>(RandomOfKind(InventoryType::Pet));
}

// With minIndex 2, a pool of 5 gives index 2, 3 or 4, and a pool of 2 gives null.
std::shared_ptr<ShopDataTarnwick> DataManagerTarnwick::Pick(const std::vector<std::shared_ptr<ShopDataTarnwick>>& pool,
                                                            int minIndex) {
    if (static_cast<int>(pool.size()) <= minIndex) return nullptr;
    return pool[static_cast<std::size_t>(engine::Random::Range(minIndex, static_cast<int>(pool.size())))];
}

// Stores the ID only when something was drawn, so an empty pool leaves the earlier reward target
// in place.
std::shared_ptr<ShopDataTarnwick> DataManagerTarnwick::PickAndRemember(
    const std::vector<std::shared_ptr<ShopDataTarnwick>>& pool, int minIndex) {
    auto item = Pick(pool, minIndex);
    if (item) SetCurrentRewardSkinID(item->ID);
    return item;
}

namespace {
// Adds to out without clearing it, which lets a caller pool several lists. Under isHack every item
// counts as unlocked, so nothing is added and the locked draws return null.
void AppendLocked(const DataManagerTarnwick& store, const std::shared_ptr<ListShopDataTarnwick>& list,
                  std::vector<std::shared_ptr<ShopDataTarnwick>>& out) {
    if (!list) return;
    for (const auto& item : list->datas)
        if (!store.IsUnLockSkin(*item)) out.push_back(item);
}
}  // namespace

std::shared_ptr<ShopDataTarnwick> DataManagerTarnwick::GetRandomSkinLocked() {
    std::vector<std::shared_ptr<ShopDataTarnwick>> locked;
    AppendLocked(*this, GetListShopData(InventoryType::Skin), locked);
    return PickAndRemember(locked, 0);
}

// Draws the kind first: 0 to 14 is a hat, 15 to 99 a skin. The two skipped items are the first two
// still locked, not the first two of the list, so with 3 locked only the third can come. A kind
// with too few locked items gives null; the other kind is not tried.
std::shared_ptr<ShopDataTarnwick> DataManagerTarnwick::GetRandomBestPrizeLocked() {
    const int d = engine::Random::Range(0, 100);
    const InventoryType kind = d < kBestPrizeHatPercent ? InventoryType::Hat : InventoryType::Skin;
    std::vector<std::shared_ptr<ShopDataTarnwick>> locked;
    AppendLocked(*this, GetListShopData(kind), locked);
    // At least one item beyond the skipped ones, else nothing. Not remembered:
    // the win screen's skin target stays, with the wins already counted towards it.
    return Pick(locked, kBestPrizeSkippedItems);
}

// Pools all lists before drawing, so the chance is per item, not per list: 8 locked hats and 2
// locked skins give a hat 80% of the time.
std::shared_ptr<ShopDataTarnwick> DataManagerTarnwick::GetRandomSkinLockedAll() {
    std::vector<std::shared_ptr<ShopDataTarnwick>> locked;
    for (const auto& list : shopDatas) AppendLocked(*this, list, locked);
    return PickAndRemember(locked, 0);
}

// ---- start-up ----

void DataManagerTarnwick::Start() {
    if (isHack) {
        if (TurnOffAds) TurnOffAds();
        defaultCoin = kDeveloperCoins;
    }
    // On a first run this marks the default skin as owned and equips it. Later runs find the flag
    // and leave the player's selection alone; under isHack the check is already true, so nothing
    // is written.
    if (defaultSkin && !IsUnLockSkin(*defaultSkin)) UnLockSkin(defaultSkin);
    StartCoroutine(LoadData());
}

// Waits for each request before starting the next, so the loaded records keep the order of names;
// a failed one is logged and left out. folder and names are held by reference across the waits, so
// they must outlive the coroutine, as the members passed by LoadData do.
template <class T>
engine::Coroutine DataManagerTarnwick::LoadEach(const std::string& folder, const std::vector<std::string>& names,
                                               std::vector<std::shared_ptr<T>>& into) {
    // The wait captures a raw pointer (the frame's local keeps the request):
    // g++ 12 destroys a co_await temporary's captures twice.
    std::shared_ptr<engine::ResourceRequest<T>> request;
    for (std::size_t i = 0; i < names.size(); ++i) {
        request = engine::Resources::LoadAsync<T>(folder + names[i]);
        co_await engine::WaitUntil{[r = request.get()] { return r->isDone(); }};
        if (auto asset = request->asset())
            into.push_back(std::move(asset));
        else
            engine::Debug::LogError("Catalog asset {}{} could not be loaded", folder, names[i]);
    }
}

// The flag is set after both passes, even if some assets failed: it says that loading is over, not
// that every record is there.
engine::Coroutine DataManagerTarnwick::LoadData() {
    co_await LoadEach<CharacterDataTarnwick>(ghostModelDataPath, listGhostModelDataResourcesName, ghostCharacterDatas);
    co_await LoadEach<ListShopDataTarnwick>(shopDataResourcesName, shopDatasResourcesName, shopDatas);
    IsDataLoaded = true;
}
