// The store under faults of the file and of the system around it: only a
// damaged file is ever set aside; every other fault leaves the file as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <thread>
#include <map>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "tests/engine/storage/StoreFileFixture.h"

using engine::KeyValueStore;
using engine::SqliteKeyValueStore;
using engine::StoreFault;

namespace {

// What every case stores first; the filler spreads the values over several pages.
std::map<std::string, KeyValueStore::Value> StoredValues() {
    std::map<std::string, KeyValueStore::Value> v{{"Coin", 777}, {"name", std::string("Mira")}, {"volume", 0.25f}};
    for (int i = 0; i < 60; ++i) v["filler" + std::to_string(i)] = std::string(80, static_cast<char>('a' + i % 26));
    return v;
}

void WriteStore(const std::string& path) {
    auto s = SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(s);
    for (const auto& [k, v] : StoredValues()) s->Set(k, v);
    ASSERT_TRUE(s->Commit());
}

std::string Bytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

bool HoldsStoredValues(const KeyValueStore& s) {
    for (const auto& [k, v] : StoredValues())
        if (!s.Find(k) || *s.Find(k) != v) return false;
    return true;
}

std::vector<std::string> FilesStartingWith(const std::filesystem::path& dir, const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path().string());
    return found;
}

// What the store's opening showed in a child process.
struct Seen {
    std::string skipped;  // non-empty: the fault could not be made, and why
    int fault = -1;
    std::string reason;
    bool valuesRead = false;  // every stored value read back unchanged
    bool committed = false;   // a change reached the file
    int errorLines = 0;       // error lines while opening and committing twice
};

// Opens `path` with OpenOrRecover in a child process after `fault` (in the
// child; returns why it cannot be made, or "") and reports what it saw. The
// child keeps its fault (limits, mounts) to itself.
Seen OpenInChild(const std::string& path, const std::function<std::string()>& fault) {
    int fds[2];
    if (pipe(fds) != 0) return Seen{"pipe failed", -1, "", false, false, 0};
    const pid_t child = fork();
    if (child < 0) return Seen{"fork failed", -1, "", false, false, 0};
    if (child == 0) {
        close(fds[0]);
        std::ostringstream out;
        const std::string skip = fault ? fault() : "";
        if (!skip.empty()) {
            out << "S\n" << skip;
        } else {
            engine::Debug::Capture log;
            engine::StoreOpening opening = SqliteKeyValueStore::OpenOrRecover(path);
            const bool read = HoldsStoredValues(*opening.store);
            opening.store->Set("Coin", 778);
            const bool first = opening.store->Commit();
            const bool second = opening.store->Commit();
            int errors = 0;
            for (const auto& line : log.lines()) errors += line.type == engine::LogType::Error;
            out << "R\n"
                << static_cast<int>(opening.fault) << "\n"
                << read << "\n"
                << (first || second) << "\n"
                << errors << "\n"
                << opening.reason;
        }
        const std::string text = out.str();
        if (write(fds[1], text.data(), text.size()) < 0) _exit(2);
        _exit(0);
    }
    close(fds[1]);
    std::string text;
    char buf[512];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return Seen{"", -2, "child failed: " + text, false, false, 0};
    std::istringstream in(text);
    std::string kind;
    std::getline(in, kind);
    Seen seen;
    if (kind == "S") {
        std::getline(in, seen.skipped);
        return seen;
    }
    in >> seen.fault >> seen.valuesRead >> seen.committed >> seen.errorLines;
    in.ignore(1);
    std::getline(in, seen.reason, '\0');
    return seen;
}

// A second process that holds the store until it is ended.
class Holder {
public:
    explicit Holder(const std::string& path) {
        int ready[2];
        if (pipe(ready) != 0 || pipe(release_) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            close(release_[1]);
            auto opening = SqliteKeyValueStore::OpenOrRecover(path);
            const char ok = opening.fault == StoreFault::None ? 'y' : 'n';
            if (write(ready[1], &ok, 1) != 1) _exit(2);
            char c;
            while (read(release_[0], &c, 1) > 0) {
            }
            _exit(0);
        }
        close(ready[1]);
        close(release_[0]);
        char ok = 0;
        holding_ = read(ready[0], &ok, 1) == 1 && ok == 'y';
        close(ready[0]);
    }
    ~Holder() { End(SIGTERM); }
    // Ends the holder as a crash would (SIGKILL) or as a request (SIGTERM).
    void End(int signal) {
        if (pid_ <= 0) return;
        kill(pid_, signal);
        close(release_[1]);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    bool holding() const { return holding_; }

private:
    pid_t pid_ = -1;
    int release_[2] = {-1, -1};
    bool holding_ = false;
};

std::string LimitFileSize(rlim_t bytes) {
    // A write past the limit then fails with EFBIG instead of killing the process.
    signal(SIGXFSZ, SIG_IGN);
    rlimit r{};
    getrlimit(RLIMIT_FSIZE, &r);
    r.rlim_cur = bytes;
    return setrlimit(RLIMIT_FSIZE, &r) == 0 ? "" : std::string("setrlimit: ") + std::strerror(errno);
}

// A read-only bind mount of the folder in a mount namespace of the child's
// own; it binds root as well, which ignores permission bits.
std::string MountReadOnly(const std::string& dir) {
    if (unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        return std::string("mount: ") + std::strerror(errno);
    return "";
}

// The file system's immutable flag (chattr +i), which binds root too.
bool SetImmutable(const std::string& path, bool on) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return ok;
}

using StoreFaultsTest = StoreFileFixture;

// The case's folder and the store file in it.
struct Paths {
    std::filesystem::path dir;
    std::string path;
};

struct FaultCase {
    const char* label;
    // In the parent, after the store is written: damages or surrounds it; returns the path to open.
    std::function<std::string(const Paths& f, std::vector<std::function<void()>>& undo)> prepare;
    // In the child, just before the opening.
    std::function<std::string(const Paths& f)> inChild;
    StoreFault expected;
    bool valuesRead;          // the stored values were read back
    const char* reasonHas;    // a fragment of the one-line reason ("" for none)
};

TEST_F(StoreFaultsTest, OnlyADamagedFileIsSetAsideAndNothingStoredIsLostOtherwise) {
    auto asIs = [](const Paths& f, auto&) { return f.path; };
    const FaultCase cases[] = {
        {"sound_file", asIs, nullptr, StoreFault::None, true, ""},
        {"locked_by_another_process",
         [](const Paths& f, auto& undo) {
             auto holder = std::make_shared<Holder>(f.path);
             EXPECT_TRUE(holder->holding());
             undo.push_back([holder] { holder->End(SIGTERM); });
             return f.path;
         },
         nullptr, StoreFault::Locked, false, "another running copy holds"},
        {"holder_crashed_before",
         [](const Paths& f, auto&) {
             Holder holder(f.path);
             EXPECT_TRUE(holder.holding());
             holder.End(SIGKILL);
             return f.path;
         },
         nullptr, StoreFault::None, true, ""},
        {"locked_by_a_connection",
         [](const Paths& f, auto& undo) {
             sqlite3* db = nullptr;
             sqlite3_open(f.path.c_str(), &db);
             EXPECT_EQ(sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; SELECT count(*) FROM prefs;", nullptr,
                                    nullptr, nullptr),
                       SQLITE_OK);
             undo.push_back([db] { sqlite3_close(db); });
             return f.path;
         },
         nullptr, StoreFault::Locked, false, "another process holds the store"},
        {"disk_full", asIs, [](const Paths&) { return LimitFileSize(4096); }, StoreFault::DiskFull, true,
         "the disk is full"},
        {"read_only_folder", asIs, [](const Paths& f) { return MountReadOnly(f.dir.string()); },
         StoreFault::ReadOnly, true, "cannot be written"},
        {"wal_cannot_be_opened",
         [](const Paths& f, auto&) {
             std::filesystem::create_directory(f.path + "-wal");
             return f.path;
         },
         nullptr, StoreFault::Unavailable, true, "cannot be used"},
        {"path_too_long",
         [](const Paths& f, auto&) {
             std::filesystem::path deep = f.dir;
             while (deep.string().size() <= SqliteKeyValueStore::kMaxPathBytes) deep /= std::string(120, 'd');
             std::filesystem::create_directories(deep);
             std::filesystem::copy_file(f.path, deep / "prefs.db");
             return (deep / "prefs.db").string();
         },
         nullptr, StoreFault::PathTooLong, false, "SQLite accepts at most 504"},
        {"path_at_the_limit",
         [](const Paths& f, auto&) {
             // Folders of up to 120 bytes, then a file name that makes the full path exactly the limit.
             std::filesystem::path deep = f.dir;
             while (deep.string().size() + 1 + 120 + 1 + 20 < SqliteKeyValueStore::kMaxPathBytes)
                 deep /= std::string(120, 'd');
             const std::size_t nameBytes = SqliteKeyValueStore::kMaxPathBytes - deep.string().size() - 1;
             std::filesystem::create_directories(deep);
             const auto file = deep / std::string(nameBytes, 'p');
             std::filesystem::copy_file(f.path, file);
             EXPECT_EQ(file.string().size(), SqliteKeyValueStore::kMaxPathBytes);
             return file.string();
         },
         nullptr, StoreFault::None, true, ""},
        {"not_a_database",
         [](const Paths& f, auto&) {
             std::ofstream(f.path, std::ios::trunc) << "this is not a database at all, just text long enough to "
                                                       "look like a header of one";
             return f.path;
         },
         nullptr, StoreFault::Damaged, false, "not a database"},
        {"pages_overwritten",
         [](const Paths& f, auto&) {
             std::fstream file(f.path, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(4096 + 8);
             const std::string junk(2000, '\x5a');
             file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
             return f.path;
         },
         nullptr, StoreFault::Damaged, false, "the file is damaged"},
        {"free_page_count_wrong",
         [](const Paths& f, auto&) {
             // The header's count of free pages (offset 36, big-endian) says 5; there are none.
             std::fstream file(f.path, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(36);
             file.write("\0\0\0\5", 4);
             return f.path;
         },
         nullptr, StoreFault::Damaged, false, "integrity check failed"},
        {"cut_short_by_one_byte",
         [](const Paths& f, auto&) {
             std::filesystem::resize_file(f.path, std::filesystem::file_size(f.path) - 1);
             return f.path;
         },
         nullptr, StoreFault::Damaged, false, "bytes long"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        WriteStore(path);
        std::vector<std::function<void()>> undo;
        const Paths paths{dir, path};
        const std::string opened = c.prepare(paths, undo);
        const std::string before = Bytes(opened);

        std::function<std::string()> inChild;
        if (c.inChild) inChild = [&] { return c.inChild(paths); };
        Seen seen = OpenInChild(opened, inChild);
        if (!seen.skipped.empty() && c.expected == StoreFault::ReadOnly) {
            // No mount namespace here: the immutable flag on the folder and the file instead.
            if (SetImmutable(dir.string(), true) && SetImmutable(path, true)) {
                undo.push_back([this] {
                    SetImmutable(path, false);
                    SetImmutable(dir.string(), false);
                });
                seen = OpenInChild(opened, nullptr);
            } else {
                SetImmutable(dir.string(), false);
                std::cout << "[  SKIPPED ] " << c.label << ": no read-only folder can be made here (" << seen.skipped
                          << "; the immutable flag is not supported either)\n";
                continue;
            }
        }
        for (auto it = undo.rbegin(); it != undo.rend(); ++it) (*it)();
        ASSERT_TRUE(seen.skipped.empty()) << seen.skipped;
        ASSERT_NE(seen.fault, -2) << seen.reason;

        EXPECT_EQ(seen.fault, static_cast<int>(c.expected)) << engine::ToString(static_cast<StoreFault>(seen.fault))
                                                            << ": " << seen.reason;
        EXPECT_EQ(seen.valuesRead, c.valuesRead);
        EXPECT_NE(seen.reason.find(c.reasonHas), std::string::npos) << seen.reason;
        EXPECT_EQ(seen.reason.find('\n'), std::string::npos) << "one line: " << seen.reason;
        EXPECT_EQ(seen.reason.find("***"), std::string::npos) << seen.reason;
        EXPECT_EQ(seen.reason.find("integrity check failed") != std::string::npos,
                  std::string(c.reasonHas) == "integrity check failed")
            << seen.reason;

        const auto aside = FilesStartingWith(std::filesystem::path(opened).parent_path(), "prefs.db.corrupt-");
        if (c.expected == StoreFault::Damaged) {
            // The damaged file is kept as it was, beside a fresh store that works.
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(Bytes(aside[0]), before);
            EXPECT_TRUE(seen.committed);
            EXPECT_EQ(seen.errorLines, 1);
            continue;
        }
        EXPECT_TRUE(aside.empty());
        if (c.expected == StoreFault::None) {
            EXPECT_TRUE(seen.committed);
            EXPECT_EQ(seen.errorLines, 0);
            auto after = SqliteKeyValueStore::Open(opened);
            ASSERT_TRUE(after);
            EXPECT_EQ(*after->Find("Coin"), KeyValueStore::Value(778));
            continue;
        }
        // A fault outside the file: the file is untouched and still holds every value.
        EXPECT_FALSE(seen.committed && c.expected != StoreFault::Locked && c.expected != StoreFault::PathTooLong);
        EXPECT_EQ(Bytes(opened), before);
        if (c.expected != StoreFault::Locked) {
            EXPECT_EQ(seen.errorLines, 1) << "said once";
        }
        if (c.expected != StoreFault::PathTooLong) {
            std::filesystem::remove_all(path + "-wal");
            auto after = SqliteKeyValueStore::Open(opened);
            ASSERT_TRUE(after);
            EXPECT_TRUE(HoldsStoredValues(*after));
        }
    }
}

// A disk that fills while the game plays: the commit fails with a reason,
// the change waits in memory and reaches the file once there is room again.
TEST_F(StoreFaultsTest, AFullDiskKeepsTheChangesAndTheNextCommitAfterItWritesThem) {
    WriteStore(path);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::Debug::Capture log;
        auto opening = SqliteKeyValueStore::OpenOrRecover(path);
        if (opening.fault != StoreFault::None) _exit(10);
        if (!LimitFileSize(std::filesystem::file_size(path) + 40'000).empty()) _exit(11);
        opening.store->Set("big", std::string(200'000, 'b'));
        opening.store->Set("Coin", 900);
        if (opening.store->Commit() || opening.store->Commit()) _exit(12);
        if (log.Count("the disk is full") != 1) {
            for (const auto& line : log.lines()) std::cerr << line.text << "\n";
            _exit(13);
        }
        if (!LimitFileSize(RLIM_INFINITY).empty()) _exit(14);
        if (!opening.store->Commit()) _exit(15);
        if (!log.Contains("progress is being saved")) _exit(16);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "step that failed: " << WEXITSTATUS(status);
    auto s = SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(s);
    EXPECT_EQ(*s->Find("Coin"), KeyValueStore::Value(900));
    EXPECT_EQ(std::get<std::string>(*s->Find("big")).size(), 200'000u);
}

// A read-only store picks writing up again once its file can be written.
TEST_F(StoreFaultsTest, AStoreThatCouldOnlyReadWritesOnceTheFolderIsWritableAgain) {
    WriteStore(path);
    if (!SetImmutable(dir.string(), true) || !SetImmutable(path, true)) {
        SetImmutable(dir.string(), false);
        GTEST_SKIP() << "the immutable flag is not supported on " << dir;
    }
    auto opening = SqliteKeyValueStore::OpenOrRecover(path);
    SetImmutable(path, false);
    SetImmutable(dir.string(), false);
    ASSERT_EQ(opening.fault, StoreFault::ReadOnly) << opening.reason;
    EXPECT_EQ(*opening.store->Find("Coin"), KeyValueStore::Value(777));
    opening.store->Set("Coin", 800);
    // Within the reopen interval the store does not try the file again.
    EXPECT_FALSE(opening.store->Commit());
    std::this_thread::sleep_for(SqliteKeyValueStore::kReopenInterval);
    EXPECT_TRUE(opening.store->Commit());
    opening.store.reset();
    EXPECT_EQ(*SqliteKeyValueStore::Open(path)->Find("Coin"), KeyValueStore::Value(800));
}

}  // namespace
