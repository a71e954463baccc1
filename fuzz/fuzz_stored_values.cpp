// libFuzzer target: the stored values the progress store reads back. A damaged
// or hostile store file can hold any type under any key and any text where a
// date is expected; every read must answer without crashing.
//
// Input: the text read as the stored free-spin date first, then a few
// (key, type, value) entries written into an in-memory store, then the reads.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "data/DataManagerTarnwick.h"
#include "data/PlayerPrefsKeysTarnwick.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/JsonDateTime.h"
#include "foundation/PlayerPrefsExtension.h"

using FerroExtension::Common::DateTime;
using FerroExtension::Common::JsonDateTime;
using Keys = PlayerPrefsKeysTarnwick;

namespace {

// What the inputs share: the engine, the manager under test, the nine shop items and the pool of
// keys an input may write to. The engine is the first member, so it is constructed before the rest
// is filled in. store is a plain pointer; the component belongs to its game object.
struct World {
    engine::Engine engine;
    DataManagerTarnwick* store = nullptr;
    std::vector<std::shared_ptr<ShopDataTarnwick>> items;
    std::vector<std::string> keys;
};

// Makes an item of the concrete type T, so that the shop lists hold real skins, pets and hats
// behind their common base pointer.
template <class T>
std::shared_ptr<T> Item(InventoryType type, const std::string& id, int numWatch) {
    auto item = std::make_shared<T>();
    item->Type = type;
    item->ID = id;
    item->NumWatch = numWatch;
    return item;
}

// Builds the world on the first call and returns the same one afterwards. It is held by a plain
// static pointer and not deleted, so no destructor of it runs at exit.
World& TheWorld() {
    static World* world = [] {
        auto* w = new World();
        engine::Debug::SetEnabled(false);  // a damaged date logs a line per read
        // Installed before the manager is created, so that anything read or written during its
        // creation already meets the in-memory store.
        engine::KeyValueStore::Install(std::make_unique<engine::MemoryKeyValueStore>());
        w->store = engine::GameObject::Create("DataManager")->AddComponent<DataManagerTarnwick>();
        const InventoryType kinds[] = {InventoryType::Hat, InventoryType::Skin, InventoryType::Pet};
        for (InventoryType kind : kinds) {
            auto list = std::make_shared<ListShopDataTarnwick>();
            list->Type = kind;
            for (int i = 1; i <= 3; ++i) {
                // The first letter of the kind's name and a number: a name starting with H gives
                // H1, H2 and H3. i also becomes NumWatch, so each list has the values 1, 2 and 3.
                const std::string id = ToString(kind).substr(0, 1) + std::to_string(i);
                std::shared_ptr<ShopDataTarnwick> item;
                if (kind == InventoryType::Skin)
                    item = Item<SkinDataTarnwick>(kind, id, i);
                else if (kind == InventoryType::Pet)
                    item = Item<PetDataTarnwick>(kind, id, i);
                else
                    item = Item<HatDataTarnwick>(kind, id, i);
                list->datas.push_back(item);
                w->items.push_back(item);
                // The keys are built by the manager's own ItemKey, so an entry written under one
                // of them lands where the manager looks for that item.
                w->keys.push_back(DataManagerTarnwick::ItemKey(Keys::IS_UNLOCK_SKIN, *item));
                w->keys.push_back(DataManagerTarnwick::ItemKey(Keys::NUM_WATCH_SKIN, *item));
            }
            w->store->shopDatas.push_back(list);
            w->keys.push_back(Keys::SELECTED_SKIN + ToString(kind));
        }
        // Index 1 is the skin list because kinds puts Skin second; with another order the cast
        // would be applied to an item of another kind.
        w->store->defaultSkin = std::dynamic_pointer_cast<SkinDataTarnwick>(w->store->shopDatas[1]->datas[0]);
        w->store->levelDatas = std::make_shared<ListLevelDataTarnwick>();
        // Three default entries make a short table, so a stored level index easily falls past its
        // end.
        w->store->levelDatas->Datas.resize(3);
        // With these ten the pool has 31 keys: each of the three kinds added two per item and one
        // for its selection.
        for (const std::string* k : {&Keys::CURRENT_LEVEL, &Keys::FREE_SPIN_TIME_KEY, &Keys::SPIN_COUNT,
                                     &Keys::CAN_VIBRATE, &Keys::CURRENT_REWARD_SKIN_ID, &Keys::SKIN_REWARD_PROGRESS,
                                     &Keys::COIN, &Keys::KEY, &Keys::MoveSpeedLevelKey, &Keys::AttackSpeedLevelKey})
            w->keys.push_back(*k);
        return w;
    }();
    return *world;
}

// Runs the conversions on a date and passes it to SecondsUntilFreeSpin in both positions, so an
// extreme date meets the calculation from either side. The results are dropped; what counts is
// that the calls return.
void ReadDate(const DateTime& d) {
    (void)d.ToLocalTime();
    (void)d.ToUniversalTime();
    (void)d.Date();
    (void)d.TimeOfDay();
    (void)DataManagerTarnwick::SecondsUntilFreeSpin(d, DateTime::Now());
    (void)DataManagerTarnwick::SecondsUntilFreeSpin(DateTime::Now(), d);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& w = TheWorld();
    FuzzedDataProvider in(data, size);
    engine::KeyValueStore& kv = *engine::KeyValueStore::Current();
    // The world outlives an input, so the values of the previous one are removed first; otherwise
    // a failure could depend on inputs that ran earlier.
    kv.DeleteAll();

    // The date parser on its own: what it accepts must survive packing again.
    const std::string dateText = in.ConsumeRandomLengthString(256);
    if (auto packed = JsonDateTime::FromJson(dateText)) {
        // Compares the values, not the texts, since ToJson may write an accepted date differently
        // from how it came in. abort makes libFuzzer report the input as a failure.
        const auto again = JsonDateTime::FromJson(packed->ToJson());
        if (!again || again->value != packed->value) std::abort();
        const DateTime d = *packed;
        ReadDate(d);
        (void)JsonDateTime(d).ToJson();
    }
    // Stored whether or not the parser accepted it, so TimeSpineFree below also meets refused
    // text. An entry in the next loop may overwrite it.
    kv.Set(Keys::FREE_SPIN_TIME_KEY, dateText);

    // Any type under any key.
    const int entries = in.ConsumeIntegralInRange(0, 8);
    // Once its bytes run out the provider answers with the smallest value of a range, so without
    // the second condition the remaining rounds would all write an int under keys[0].
    for (int i = 0; i < entries && in.remaining_bytes() > 0; ++i) {
        // Both ends of the range are included, hence size() - 1; TheWorld has filled the pool, so
        // that does not wrap. A key drawn twice keeps the later value.
        const std::string& key = w.keys[in.ConsumeIntegralInRange<std::size_t>(0, w.keys.size() - 1)];
        switch (in.ConsumeIntegralInRange(0, 2)) {
            case 0:
                kv.Set(key, in.ConsumeIntegral<int>());
                break;
            case 1:
                kv.Set(key, in.ConsumeFloatingPoint<float>());
                break;
            default:
                kv.Set(key, in.ConsumeRandomLengthString(64));
                break;
        }
    }

    DataManagerTarnwick& s = *w.store;
    (void)s.Coin();
    (void)s.Key();
    (void)s.MoveSpeedLevel();
    (void)s.AttackSpeedLevel();
    (void)s.CurrentLevel();
    if (!s.CurrentLevelData()) std::abort();  // a stored index past the table reads the last level
    (void)s.CanShowFull();
    // The date here comes from dateText or from an entry that replaced it, of whatever type.
    ReadDate(s.TimeSpineFree());
    (void)s.TimeSpinLeft();
    (void)s.SpinCount();
    (void)s.CanVibrate();
    (void)s.CurrentRewardSkinID();
    (void)s.CurrentSkinRewardData();
    (void)s.SkinRewardProgress();
    for (InventoryType kind : {InventoryType::Hat, InventoryType::Skin, InventoryType::Pet}) {
        (void)s.SelectedEquipmentID(kind);
        (void)s.CurrentInventory(kind);
        (void)s.GetDefaultSkinID(kind);
    }
    // All nine items are read before WatchSkin is called, so these reads see the values as the
    // input left them.
    for (const auto& item : w.items) {
        (void)s.IsUnLockSkin(*item);
        (void)s.NumWatchSkin(*item);
    }
    // One ad watched for an item whose stored count may be anything.
    s.WatchSkin(w.items[in.ConsumeIntegralInRange<std::size_t>(0, w.items.size() - 1)]);
    (void)s.GetRandomSkinLocked();
    (void)s.GetRandomBestPrizeLocked();
    (void)s.GetRandomSkinLockedAll();
    // 0 lets libFuzzer keep the input in its corpus, also when the date was refused.
    return 0;
}
