#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "engine/core/Application.h"
#include "services/StoreLinkTarnwick.h"

namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The rate and settings screens' store link, the software centre's metadata and the desktop menu's entry
// all name one package: a software centre opening the link finds the game it came from.
TEST(StoreIdentity, TheStoreLinkTheMetadataAndTheDesktopEntryNameOnePackage) {
    const std::string id = engine::Application::kDefaultIdentifier;
    EXPECT_EQ(StoreLinkTarnwick::DefaultStorePage(), std::string(StoreLinkTarnwick::kStorePagePrefix) + id);

    const std::string metainfo = Read(TARNWICK_METAINFO_FILE);
    ASSERT_FALSE(metainfo.empty()) << TARNWICK_METAINFO_FILE;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(metainfo, m, std::regex("<id>([^<]*)</id>")));
    EXPECT_EQ(m[1].str(), id);
    EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">" + id + ".desktop</launchable>"), std::string::npos);
    EXPECT_EQ(std::filesystem::path(TARNWICK_METAINFO_FILE).filename().string(), id + ".metainfo.xml");

    const std::string desktop = Read(TARNWICK_DESKTOP_FILE);
    ASSERT_FALSE(desktop.empty()) << TARNWICK_DESKTOP_FILE;
    EXPECT_NE(desktop.find("\nIcon=" + id + "\n"), std::string::npos);
    EXPECT_EQ(std::filesystem::path(TARNWICK_DESKTOP_FILE).filename().string(), id + ".desktop");
}

}  // namespace
