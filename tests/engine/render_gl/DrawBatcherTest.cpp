/*
 * Plans lists of boxes with DrawBatcher and checks which items are merged, where each batch stands
 * and what its combined vertices and indices hold. No GL call is made: Plan() is judged by its
 * steps and buffers alone.
 */
#include "engine/render_gl/DrawBatcher.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Material.h"

using namespace engine;

namespace {

// Owns the mesh and materials that the items point to, so it must outlive the use of those items.
// Every item gets its own material, so merging has to go by equal state, not by the same pointer.
struct Scene {
    std::shared_ptr<Mesh> box = Mesh::Box();
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<DrawItem> items;

    Material& Add(glm::vec3 at, glm::vec4 colour = glm::vec4(1.0f)) {
        auto m = std::make_shared<Material>("Part");
        m->SetColor(colour);
        materials.push_back(m);
        DrawItem item;
        item.mesh = box.get();
        item.material = m.get();
        item.localToWorld = glm::translate(glm::mat4(1.0f), at);
        items.push_back(item);
        return *m;
    }
};

TEST(DrawBatcherTest, SameStateItemsBecomeOneBatchAtTheFirstMembersPlace) {
    Scene s;
    s.Add({0, 0, 0}, {1, 0, 0, 1});
    // Changed after the item was added, which works because the item points to the material.
    s.Add({5, 0, 0}).SetFloat("_Cull", 0);
    s.Add({0, 2, 0}, {0, 0, 1, 1});
    DrawBatcher b;
    b.Plan(s.items);
    ASSERT_EQ(b.steps().size(), 2u);
    EXPECT_TRUE(b.steps()[0].batched);
    // Items 0 and 2 merge at place 0, ahead of item 1.
    EXPECT_EQ(b.steps()[0].item, 0);
    EXPECT_EQ(b.steps()[0].members, 2);
    EXPECT_FALSE(b.steps()[1].batched) << "another cull mode is another state";
    EXPECT_EQ(b.steps()[1].item, 1);
    const std::size_t n = s.box->vertices().size();
    ASSERT_EQ(b.vertices().size(), 2 * n);
    EXPECT_EQ(b.steps()[0].indexCount, 2 * s.box->indices().size());
    // Second member: moved to world space, tinted, its indices past the first's vertices.
    EXPECT_FLOAT_EQ(b.vertices()[n].position.y, s.box->vertices()[0].position.y + 2);
    EXPECT_EQ(b.vertices()[n].color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(b.vertices()[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(b.indices()[s.box->indices().size()], s.box->indices()[0] + n);
}

TEST(DrawBatcherTest, BlendingDepthlessAndOtherQueueItemsAreNotMerged) {
    Scene s;
    s.Add({0, 0, 0});
    s.Add({1, 0, 0}).SetFloat("_ZWrite", 0);
    Material& add = s.Add({2, 0, 0});
    add.SetFloat("_DstBlend", static_cast<float>(BlendFactor::One));
    s.Add({3, 0, 0});
    // Set on the item itself; its material is still like the first one's.
    s.items.back().queue = 2450;
    DrawBatcher b;
    b.Plan(s.items);
    ASSERT_EQ(b.steps().size(), 4u);
    for (const auto& step : b.steps()) EXPECT_FALSE(step.batched);
    EXPECT_TRUE(b.vertices().empty());
}

TEST(DrawBatcherTest, ABatchClosesAtItsVertexLimit) {
    Scene s;
    for (int i = 0; i < 5; ++i) s.Add({static_cast<float>(i), 0, 0});
    // Room for two boxes, so five items split into 2, 2 and a single one drawn unbatched.
    DrawBatcher b(2 * s.box->vertices().size());
    b.Plan(s.items);
    ASSERT_EQ(b.steps().size(), 3u);
    EXPECT_EQ(b.steps()[0].members, 2);
    EXPECT_EQ(b.steps()[1].members, 2);
    EXPECT_EQ(b.steps()[1].item, 2);
    EXPECT_FALSE(b.steps()[2].batched);
    EXPECT_EQ(b.steps()[2].item, 4);
}

}  // namespace
