/*
 * Registers the shipped levels and builds the demo in the world's engine before a test, and shuts
 * that engine down afterwards; a failed assertion in SetUp skips the test's body but not TearDown.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/demo/DemoTarnwick.h"
#include "content/LevelScenesTarnwick.h"
#include "tests/support/TestWorld.h"

// A headless test world holding the show-case of the first shipped level.
class DemoLevelWorldTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        std::vector<LevelProblemTarnwick> problems;
        ASSERT_GT(LevelScenesTarnwick::Register(LevelScenesTarnwick::DefaultDirectory(), problems), 0);
        std::string why;
        ASSERT_TRUE(DemoTarnwick::Build(world.engine(), 1, why)) << why;
    }
    void TearDown() override { world.engine().Shutdown(); }
};
