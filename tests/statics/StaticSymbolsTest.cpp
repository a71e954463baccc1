// Every static with mutable storage in the game's libraries is known: read the
// symbol tables of the built libraries (objdump -t -C) and compare their .bss
// and .data objects with known_statics.txt (its header says the format). A new
// static that is not listed fails with its name; so does a listed one that is
// gone (in a debug build: an optimised one may fold never-written statics away). Symbols of third-party headers compiled into our files are skipped by
// their names' prefixes (kThirdParty below).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kThirdParty[] = {
    "std::",      "__gnu_cxx::", "__cxxabiv1::", "__pstl::", "CLI::",   "fmt::",     "nlohmann::", "spdlog::",
    "glm::",      "testing::",   "DW.ref.",      "guard variable for ", "typeinfo ", "vtable ",   "VTT ",
    "__asan",     "___asan",     "__odr_asan",   "__sancov", "__ubsan", ".L",        "stbi",       "btInfinityMask",
    "btQuaternion::",
};

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

std::string Trim(std::string s) {
    const auto b = s.find_first_not_of(" \t");
    const auto e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Key of one static: "File.cpp: name" for internal linkage (one per file), the name otherwise.
struct Found {
    std::set<std::string> keys;
    std::map<std::string, std::string> where;  // key -> library member, for the failure message
};

// Lines of `objdump -t`: "<addr> <7 flag chars> <section>\t<size> <name>"; archive members
// start with "<member>:     file format ...".
void Scan(const std::string& library, Found& out) {
    const std::string cmd = std::string(TARNWICK_OBJDUMP) + " -t -C '" + library + "' 2>/dev/null";
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr) << cmd;
    std::string member;
    char buf[8192];
    int lines = 0;
    while (std::fgets(buf, sizeof buf, pipe)) {
        std::string line(buf);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        ++lines;
        if (const auto at = line.find(":     file format"); at != std::string::npos) {
            member = line.substr(0, at);
            if (member.size() > 2 && member.compare(member.size() - 2, 2, ".o") == 0) member.resize(member.size() - 2);
            continue;
        }
        if (line.size() < 26 || line[16] != ' ' || line[23] != 'O') continue;
        const auto tab = line.find('\t', 25);
        if (tab == std::string::npos) continue;
        const std::string section = line.substr(25, tab - 25);
        const bool writable = (StartsWith(section, ".bss") || StartsWith(section, ".data") ||
                               StartsWith(section, ".tbss") || StartsWith(section, ".tdata")) &&
                              !StartsWith(section, ".data.rel.ro");
        if (!writable) continue;
        const auto space = line.find(' ', tab);
        if (space == std::string::npos) continue;
        std::string name = line.substr(space + 1);
        if (StartsWith(name, ".hidden ")) name = name.substr(8);
        bool foreign = false;
        for (const char* p : kThirdParty) foreign = foreign || StartsWith(name, p);
        if (foreign) continue;
        // The id a reset was registered with: set once, and the reset itself is what matters.
        if (name.size() >= 7 && name.compare(name.size() - 6, 6, "esetId") == 0 &&
            (name[name.size() - 7] == 'r' || name[name.size() - 7] == 'R'))
            continue;
        const bool local = line[17] == 'l';
        const std::string key = local ? member + ": " + name : name;
        out.keys.insert(key);
        out.where.emplace(key, member);
    }
    const int status = pclose(pipe);
    ASSERT_EQ(status, 0) << cmd << " failed";
    ASSERT_GT(lines, 0) << "no symbols read from " << library;
}

struct Known {
    std::map<std::string, std::string> kinds;  // key -> kind
    std::vector<std::string> errors;
};

Known ReadKnown(const std::string& path) {
    Known k;
    std::ifstream in(path);
    if (!in) {
        k.errors.push_back("cannot read " + path);
        return k;
    }
    const std::set<std::string> kinds = {"reset", "const", "counter", "cache", "process"};
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (Trim(line).empty() || Trim(line)[0] == '#') continue;
        const auto a = line.find(" | ");
        const auto b = a == std::string::npos ? a : line.find(" | ", a + 3);
        if (b == std::string::npos) {
            k.errors.push_back("line " + std::to_string(n) + ": want \"kind | symbol | why\": " + line);
            continue;
        }
        const std::string kind = Trim(line.substr(0, a)), key = Trim(line.substr(a + 3, b - a - 3)),
                          why = Trim(line.substr(b + 3));
        if (!kinds.count(kind)) k.errors.push_back("line " + std::to_string(n) + ": unknown kind '" + kind + "'");
        if (why.empty()) k.errors.push_back("line " + std::to_string(n) + ": no reason given for " + key);
        if (!k.kinds.emplace(key, kind).second) k.errors.push_back("line " + std::to_string(n) + ": listed twice: " + key);
    }
    return k;
}

std::vector<std::string> Libraries() {
    std::vector<std::string> out;
    std::ifstream in(TARNWICK_STATICS_LIBRARIES);
    std::string line;
    while (std::getline(in, line))
        if (!Trim(line).empty()) out.push_back(Trim(line));
    return out;
}

}  // namespace

TEST(StaticSymbolsTest, EveryMutableStaticIsRegisteredOrExplained) {
    const std::vector<std::string> libraries = Libraries();
    ASSERT_FALSE(libraries.empty()) << "no libraries listed in " << TARNWICK_STATICS_LIBRARIES;
    Found found;
    for (const std::string& lib : libraries) {
        Scan(lib, found);
        if (HasFatalFailure()) return;
    }
    const Known known = ReadKnown(TARNWICK_KNOWN_STATICS);
    for (const std::string& e : known.errors) ADD_FAILURE() << TARNWICK_KNOWN_STATICS << ": " << e;

    std::ostringstream missing, stale;
    for (const std::string& key : found.keys)
        if (!known.kinds.count(key)) missing << "\n  reset | " << key << " | <how it is reset, or why it need not be>";
    for (const auto& [key, kind] : known.kinds)
        if (!found.keys.count(key)) stale << "\n  " << key;
    EXPECT_TRUE(missing.str().empty())
        << "mutable statics not in known_statics.txt: register each with engine::Statics (or explain it) and "
           "add its line:"
        << missing.str();
#ifndef NDEBUG
    EXPECT_TRUE(stale.str().empty()) << "known_statics.txt lists statics no library has any more; remove:"
                                     << stale.str();
#else
    // An optimised build folds statics that are never written (constant pointers,
    // values read only at their own initialisation) away: only the debug build
    // can tell that a line is stale.
#endif
}

TEST(StaticSymbolsTest, TheScanSeesAKnownStatic) {
    // Guards the scan itself: the registry's own table must be found, or the
    // test above would pass on an empty symbol list.
    Found found;
    for (const std::string& lib : Libraries()) Scan(lib, found);
    EXPECT_EQ(found.keys.count("Statics.cpp: engine::(anonymous namespace)::table()::t"), 1u);
}
