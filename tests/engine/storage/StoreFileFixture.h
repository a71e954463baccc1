/*
 * Gives a test its own store path in the temporary folder, named after the process and the test so
 * that runs side by side don't collide.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/TestWorld.h"

// A test world plus an empty folder of its own for store files.
class StoreFileFixture : public testing_support::WorldTest {
protected:
    StoreFileFixture() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Parameterised tests have slashes in their names, which would turn the one folder into
        // nested ones.
        for (char& c : name)
            if (c == '/') c = '_';
        dir = std::filesystem::path(::testing::TempDir()) / ("tarnwick_store_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // Only the folder exists at this point, not the file.
        path = (dir / "prefs.db").string();
    }
    ~StoreFileFixture() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    std::string path;
};
