/*
 * Checks that PlayerPrefs behaves the same over a memory store and an SQLite file. Its static
 * calls act on the currently installed store, so SetUp chooses the backing by installing one, and
 * each parameterised test runs once per backing. A last test removes the store and expects writes
 * to vanish and reads to give the defaults.
 */
#include "engine/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "tests/engine/storage/StoreFileFixture.h"

using engine::KeyValueStore;
using engine::PlayerPrefs;

namespace {

enum class Backing { Memory, Sqlite };

class PlayerPrefsTest : public StoreFileFixture, public ::testing::WithParamInterface<Backing> {
protected:
    void SetUp() override {
        if (GetParam() == Backing::Sqlite) KeyValueStore::Install(engine::SqliteKeyValueStore::Open(path));
        // A fatal failure in SetUp keeps the test body from running without a store.
        ASSERT_NE(KeyValueStore::Current(), nullptr);
    }
};

// What one key reads as with each getter after one write.
struct TypeCase {
    const char* label;
    std::function<void()> write;
    int asInt;
    float asFloat;
    std::string asString;
};

TEST_P(PlayerPrefsTest, AValueReadsOnlyAsTheTypeItWasWrittenWith) {
    // The defaults passed below (-9, -1.5 and "dflt") differ from every written value, so a
    // mismatch of type shows. In "retyped" the float replaces the int: GetInt gives -9, not 3, and
    // GetFloat gives 3.0. The string "7" is likewise not converted to a number.
    const TypeCase cases[] = {
        {"int", [] { PlayerPrefs::SetInt("k", 7); }, 7, -1.5f, "dflt"},
        {"int_min", [] { PlayerPrefs::SetInt("k", INT_MIN); }, INT_MIN, -1.5f, "dflt"},
        {"float", [] { PlayerPrefs::SetFloat("k", 0.25f); }, -9, 0.25f, "dflt"},
        {"string", [] { PlayerPrefs::SetString("k", "7"); }, -9, -1.5f, "7"},
        {"empty_string", [] { PlayerPrefs::SetString("k", ""); }, -9, -1.5f, ""},
        {"retyped", [] { PlayerPrefs::SetInt("k", 3); PlayerPrefs::SetFloat("k", 3.0f); }, -9, 3.0f, "dflt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // All cases share the key "k"; clearing it makes HasKey prove this case's own write.
        PlayerPrefs::DeleteAll();
        c.write();
        EXPECT_TRUE(PlayerPrefs::HasKey("k"));
        EXPECT_EQ(PlayerPrefs::GetInt("k", -9), c.asInt);
        EXPECT_EQ(PlayerPrefs::GetFloat("k", -1.5f), c.asFloat);
        EXPECT_EQ(PlayerPrefs::GetString("k", "dflt"), c.asString);
    }
}

TEST_P(PlayerPrefsTest, AbsentKeysGiveTheDefaults) {
    EXPECT_FALSE(PlayerPrefs::HasKey("none"));
    EXPECT_EQ(PlayerPrefs::GetInt("none"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("none", 42), 42);
    EXPECT_EQ(PlayerPrefs::GetFloat("none"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("none"), "");
    EXPECT_EQ(PlayerPrefs::GetString("none", "x"), "x");
}

TEST_P(PlayerPrefsTest, DeleteKeyAndDeleteAllForgetValues) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "two");
    // Saving first makes the deletions act on committed values, not just on pending ones.
    PlayerPrefs::Save();
    PlayerPrefs::DeleteKey("a");
    // Deleting an absent key must do nothing, and leave "b" alone.
    PlayerPrefs::DeleteKey("never-there");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetString("b"), "two");
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    // A key written again after DeleteAll in the same frame survives the commit.
    PlayerPrefs::SetInt("c", 3);
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::GetInt("c"), 3);
    EXPECT_FALSE(KeyValueStore::Current()->HasPendingChanges());
}

// The lambda's text ends the test's name, as in
// Backings/PlayerPrefsTest.AbsentKeysGiveTheDefaults/Memory.
INSTANTIATE_TEST_SUITE_P(Backings, PlayerPrefsTest, ::testing::Values(Backing::Memory, Backing::Sqlite),
                         [](const auto& info) { return info.param == Backing::Memory ? "Memory" : "Sqlite"; });

using PlayerPrefsWithoutStoreTest = testing_support::WorldTest;

TEST_F(PlayerPrefsWithoutStoreTest, EveryCallIsSafeAndReadsDefaults) {
    KeyValueStore::Uninstall();
    PlayerPrefs::SetInt("k", 1);
    PlayerPrefs::SetFloat("k", 1);
    PlayerPrefs::SetString("k", "1");
    PlayerPrefs::DeleteKey("k");
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    // A whole frame must also pass without a store.
    world.Step();
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    // A default of 5 rather than the 1 written above shows that the write was dropped.
    EXPECT_EQ(PlayerPrefs::GetInt("k", 5), 5);
    EXPECT_EQ(PlayerPrefs::GetFloat("k", 5.5f), 5.5f);
    EXPECT_EQ(PlayerPrefs::GetString("k", "five"), "five");
}

}  // namespace
