/*
 * Checks that SqliteKeyValueStore keeps committed values, replaces a damaged file, falls back to
 * memory and commits at the right moments of a frame, a pause and a quit. Most tests write through
 * one store and judge by another opened on the same path, since only the file shows what was
 * persisted. OpenOrRecover is used where the file or its place is bad and a working store must
 * still come back. The last test kills a writing process and compares the file with the frames it
 * reported through a pipe.
 */
#include "engine/storage/SqliteKeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <fstream>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/StoreAutoCommit.h"
#include "tests/engine/storage/StoreFileFixture.h"

using engine::KeyValueStore;
using engine::PlayerPrefs;
using engine::SqliteKeyValueStore;

namespace {

using SqliteStoreTest = StoreFileFixture;

int FilesStartingWith(const std::filesystem::path& dir, const std::string& prefix) {
    int n = 0;
    // rfind with position 0 matches only at the start of the name: "prefs.db.corrupt-1" counts for
    // "prefs.db.corrupt-", "old-prefs.db.corrupt-1" does not.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0) ++n;
    return n;
}

TEST_F(SqliteStoreTest, ReopeningKeepsEveryCommittedValueAndDropsUncommittedOnes) {
    {
        auto s = SqliteKeyValueStore::Open(path);
        ASSERT_TRUE(s);
        s->Set("int", INT_MAX);
        s->Set("neg", INT_MIN);
        s->Set("float", FLT_MIN);
        s->Set("text", std::string("\xe9\x87\x91\xe5\xb8\x81 coins"));
        // The explicit length 3 keeps the zero byte; built from the pointer alone, the string
        // would end after "a".
        s->Set("nul", std::string("a\0b", 3));
        s->Set("gone", 1);
        ASSERT_TRUE(s->Commit());
        // "gone" is already in the file, so this commit has to remove it there, not just drop a
        // pending change.
        s->Delete("gone");
        ASSERT_TRUE(s->Commit());
        // The block ends without a commit, so closing the store must not write this value.
        s->Set("uncommitted", 5);
    }
    auto s = SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->size(), 5u);
    // Value is a variant, so equality covers the stored type as well as the number.
    EXPECT_EQ(*s->Find("int"), KeyValueStore::Value(INT_MAX));
    EXPECT_EQ(*s->Find("neg"), KeyValueStore::Value(INT_MIN));
    EXPECT_EQ(*s->Find("float"), KeyValueStore::Value(FLT_MIN));
    EXPECT_EQ(*s->Find("text"), KeyValueStore::Value(std::string("\xe9\x87\x91\xe5\xb8\x81 coins")));
    EXPECT_EQ(*s->Find("nul"), KeyValueStore::Value(std::string("a\0b", 3)));
    EXPECT_FALSE(s->Has("gone"));
    EXPECT_FALSE(s->Has("uncommitted"));
}

TEST_F(SqliteStoreTest, DeleteAllIsPersisted) {
    {
        auto s = SqliteKeyValueStore::Open(path);
        s->Set("a", 1);
        s->Commit();
        // The clearing and the new key share one commit, which must apply them in this order or
        // lose "b".
        s->DeleteAll();
        s->Set("b", 2);
        s->Commit();
    }
    auto s = SqliteKeyValueStore::Open(path);
    EXPECT_FALSE(s->Has("a"));
    EXPECT_TRUE(s->Has("b"));
}

// Each writes a damaged file at the path.
struct Damage {
    const char* label;
    std::function<void(const std::string& path)> apply;
};

TEST_F(SqliteStoreTest, ADamagedFileIsMovedAsideAndAFreshStoreStarts) {
    const Damage cases[] = {
        {"not_a_database", [](const std::string& p) { std::ofstream(p) << "this is not a database at all, "
                                                                             "just text long enough to look like a header"; }},
        {"pages_overwritten",
         [](const std::string& p) {
             {
                 auto s = SqliteKeyValueStore::Open(p);
                 // 400 values of 100 bytes make at least 40,000 bytes, so the junk written to
                 // bytes 4196 to 7195 lands inside the file.
                 for (int i = 0; i < 400; ++i) s->Set("key" + std::to_string(i), std::string(100, 'x'));
                 s->Commit();
             }
             // Opening for both reading and writing keeps the contents; writing alone would
             // truncate the file.
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(4096 + 100);
             const std::string junk(3000, '\x5a');
             f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A file set aside by the previous case would otherwise spoil the count of exactly one
        // below.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        world.log().Clear();
        c.apply(path);

        auto opening = SqliteKeyValueStore::OpenOrRecover(path);
        auto& store = opening.store;
        ASSERT_TRUE(store);
        EXPECT_EQ(opening.fault, engine::StoreFault::Damaged);
        // Tells a fresh store on file from the memory fallback.
        EXPECT_NE(dynamic_cast<SqliteKeyValueStore*>(store.get()), nullptr);
        EXPECT_EQ(store->size(), 0u);
        EXPECT_TRUE(world.log().Contains("moved it to " + path + ".corrupt-"));
        EXPECT_EQ(world.log().lines().at(0).type, engine::LogType::Error);
        EXPECT_EQ(FilesStartingWith(dir, "prefs.db.corrupt-"), 1);
        // The fresh store works and persists.
        store->Set("after", 1);
        EXPECT_TRUE(store->Commit());
        // Closes the store, so that the next check reads from the file alone.
        store.reset();
        EXPECT_TRUE(SqliteKeyValueStore::Open(path)->Has("after"));
    }
}

TEST_F(SqliteStoreTest, AnUnusablePlaceFallsBackToMemoryWithoutCrashing) {
    // SQLite creates a missing file but not a missing folder.
    const std::string unusable = (dir / "missing-folder" / "prefs.db").string();
    auto store = SqliteKeyValueStore::OpenOrRecover(unusable).store;
    ASSERT_TRUE(store);
    EXPECT_NE(dynamic_cast<engine::MemoryKeyValueStore*>(store.get()), nullptr);
    EXPECT_TRUE(world.log().Contains("kept in memory only"));
    store->Set("k", 1);
    // The memory store reports success although nothing reaches a file, so callers need no special
    // case.
    EXPECT_TRUE(store->Commit());
}

TEST_F(SqliteStoreTest, TheFrameEndPauseAndQuitCommit) {
    KeyValueStore::Install(SqliteKeyValueStore::Open(path));
    auto reader = [&] { return SqliteKeyValueStore::Open(path); };

    PlayerPrefs::SetInt("frame", 1);
    // Before the frame ends the change exists only in the installed store, which a second store on
    // the file cannot see.
    EXPECT_FALSE(reader()->Has("frame"));
    world.Step();
    EXPECT_EQ(*reader()->Find("frame"), KeyValueStore::Value(1));

    PlayerPrefs::SetInt("paused", 1);
    // No frame is stepped here or before the quit check, so each event has to commit by itself.
    world.engine().application().SetPaused(true);
    EXPECT_TRUE(reader()->Has("paused"));

    PlayerPrefs::SetInt("quit", 1);
    world.engine().application().RequestQuit();
    EXPECT_TRUE(reader()->Has("quit"));
}

// A child process runs frames that each change many keys and is killed with
// SIGKILL at an arbitrary point; every frame it reported finished must be in
// the file, and the file must hold exactly one frame's state (no torn frame).
TEST_F(SqliteStoreTest, AKilledProcessKeepsEveryFinishedFrame) {
    constexpr int kKeys = 50;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        // The child builds its own engine and store after the fork, because an SQLite connection
        // must not be carried across one.
        engine::Engine eng;
        KeyValueStore::Install(SqliteKeyValueStore::Open(path));
        engine::StoreAutoCommit commit(eng);
        for (int frame = 1; frame < 1000000; ++frame) {
            PlayerPrefs::SetInt("frame", frame);
            PlayerPrefs::SetInt("key" + std::to_string(frame % kKeys), frame);
            PlayerPrefs::SetString("text", std::to_string(frame));
            eng.Frame();
            // The number is sent after Frame() returns, so a reported frame has already been
            // through its commit.
            if (write(fds[1], &frame, sizeof frame) != sizeof frame) break;
        }
        // _exit skips the test runner's cleanup, which belongs to the parent.
        _exit(0);
    }
    // With the parent's write end open, read would never see the end of the pipe if the child died
    // early.
    close(fds[1]);
    int reported = 0, got = 0;
    while (reported < 300 && read(fds[0], &got, sizeof got) == sizeof got) reported = got;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    // Confirms that the signal ended the child, not its own _exit.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(reported, 300);

    auto s = SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(s);
    const int frame = std::get<int>(*s->Find("frame"));
    // The child may have committed more frames before the signal than the parent read.
    EXPECT_GE(frame, reported);
    EXPECT_EQ(std::get<std::string>(*s->Find("text")), std::to_string(frame));
    for (int k = 0; k < kKeys; ++k) {
        // With frame 312 and k 20, 292 % 50 is 42, so the last write was frame 270, and 270 % 50
        // is 20. As frame is at least 300 and the step back at most 49, every key has been
        // written.
        const int last = frame - ((frame - k) % kKeys + kKeys) % kKeys;  // the last frame <= frame that wrote key k
        ASSERT_TRUE(s->Has("key" + std::to_string(k))) << k;
        EXPECT_EQ(std::get<int>(*s->Find("key" + std::to_string(k))), last) << k;
    }
}

}  // namespace
