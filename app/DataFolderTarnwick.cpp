/*
 * Settles the data folder in two steps: FromProcess gathers the candidate values, then Choose
 * decides from those values alone, without reading the environment or the disk. A variable passed
 * over for being relative leaves a note, and the error is set only when no candidate remains.
 */
#include "app/DataFolderTarnwick.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
std::optional<std::string> Env(const char* name) {
    const char* v = std::getenv(name);
    if (!v) return std::nullopt;
    return std::string(v);
}

bool Usable(const std::optional<std::string>& v) { return v && !v->empty() && fs::path(*v).is_absolute(); }

void NoteRelative(const char* name, const std::optional<std::string>& v, std::vector<std::string>& notes) {
    if (v && !v->empty() && !fs::path(*v).is_absolute())
        notes.push_back(std::string(name) + " is not an absolute path (\"" + *v + "\"): ignored");
}
}  // namespace

DataFolderTarnwick::Choice DataFolderTarnwick::Choose(const Inputs& in) {
    Choice c;
    if (!in.given.empty()) {
        // Taken as given: it may be relative, and no "tarnwick" is appended.
        c.folder = in.given;
        return c;
    }
    if (Usable(in.xdgDataHome)) {
        c.folder = (fs::path(*in.xdgDataHome) / "tarnwick").string();
        return c;
    }
    // Reached only when the variable was unusable; "data" leaves a note, while unset or empty
    // stays silent.
    NoteRelative("XDG_DATA_HOME", in.xdgDataHome, c.notes);
    std::optional<std::string> home;
    if (Usable(in.home)) {
        home = in.home;
    } else {
        NoteRelative("HOME", in.home, c.notes);
        if (Usable(in.passwdHome)) home = in.passwdHome;
    }
    if (!home) {
        c.error = "no folder for the stored progress: XDG_DATA_HOME and HOME are unset or not absolute paths, and "
                  "the password database gives no home folder; pass --data-dir DIR";
        return c;
    }
    c.folder = (fs::path(*home) / ".local" / "share" / "tarnwick").string();
    return c;
}

std::optional<std::string> DataFolderTarnwick::PasswdHome(unsigned uid) {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no size, hence the fallback of 1024 bytes.
    std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 1024, '\0');
    for (;;) {
        passwd entry{};
        passwd* found = nullptr;
        const int err = ::getpwuid_r(static_cast<uid_t>(uid), &entry, buffer.data(), buffer.size(), &found);
        // ERANGE means the entry did not fit: the buffer doubles and the lookup repeats. From 1024
        // bytes that is at most ten doublings, to 1048576; a further ERANGE ends in nullopt.
        if (err == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (err != 0 || !found || !found->pw_dir || !*found->pw_dir) return std::nullopt;
        // Copied because pw_dir points into buffer, which is gone after the return.
        return std::string(found->pw_dir);
    }
}

DataFolderTarnwick::Inputs DataFolderTarnwick::FromProcess(const std::string& given) {
    Inputs in;
    in.given = given;
    in.xdgDataHome = Env("XDG_DATA_HOME");
    in.home = Env("HOME");
    if (!Usable(in.home)) in.passwdHome = PasswdHome(::getuid());
    return in;
}
