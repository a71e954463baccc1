// Every prop the shipped level files name has a model, and the model stays
// within the prop's box: what a player sees is what stops them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "content/LevelFileTarnwick.h"
#include "content/LevelScenesTarnwick.h"
#include "content/models/LevelPropModelsTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/TestWorld.h"

namespace {

constexpr float kSlack = 0.01f;      // metres: rounding of the primitives
constexpr float kAboveTop = 0.3f;    // metres a till or a flower may rise above the box

class LevelPropModelsTest : public testing_support::WorldTest {};

TEST_F(LevelPropModelsTest, EveryShippedPropHasAModelInsideItsBox) {
    std::set<std::pair<std::string, std::string>> seen;  // (name, size) once each
    int props = 0;
    for (const std::string& file : LevelScenesTarnwick::Files(LevelScenesTarnwick::DefaultDirectory())) {
        std::vector<LevelProblemTarnwick> problems;
        const auto level = LevelFileTarnwick::Load(file, problems);
        ASSERT_TRUE(level) << file;
        for (std::size_t i = 0; i < level->props.size(); ++i) {
            const auto& p = level->props[i];
            const glm::vec3 s = p.block.size;
            const std::string where = std::filesystem::path(file).filename().string() + " props[" + std::to_string(i) + "] " + p.name;
            if (!seen.insert({p.name, std::to_string(s.x) + "," + std::to_string(s.y) + "," + std::to_string(s.z)}).second) continue;
            ++props;
            engine::GameObject* g = world.NewObject("Prop");
            ASSERT_TRUE(LevelPropModelsTarnwick::Build(g, p.name, s)) << where << ": no model by that name";
            const auto renderers = g->GetComponentsInChildren<engine::MeshRenderer>(true);
            EXPECT_FALSE(renderers.empty()) << where;
            // Every vertex of every part, in the prop's own frame (its box centred on the origin).
            glm::vec3 lo(1e9f), hi(-1e9f);
            const glm::mat4 toProp = glm::inverse(g->transform().localToWorldMatrix());
            for (const engine::MeshRenderer* r : renderers) {
                ASSERT_NE(r->mesh(), nullptr) << where;
                const glm::mat4 m = toProp * r->transform().localToWorldMatrix();
                for (const auto& v : r->mesh()->vertices()) {
                    const glm::vec3 q(m * glm::vec4(v.position, 1.0f));
                    lo = glm::min(lo, q);
                    hi = glm::max(hi, q);
                }
            }
            const glm::vec3 half = s * 0.5f;
            EXPECT_GE(lo.x, -half.x - kSlack) << where;
            EXPECT_LE(hi.x, half.x + kSlack) << where;
            EXPECT_GE(lo.z, -half.z - kSlack) << where;
            EXPECT_LE(hi.z, half.z + kSlack) << where;
            EXPECT_GE(lo.y, -half.y - kSlack) << where << ": reaches below the floor";
            EXPECT_LE(hi.y, half.y + kAboveTop) << where;
            engine::DestroyImmediate(g);
        }
    }
    EXPECT_GT(props, 0) << "the shipped levels have furniture";
    EXPECT_FALSE(LevelPropModelsTarnwick::Build(world.NewObject("Unknown"), "NoSuchProp", glm::vec3(1)));
}

}  // namespace
