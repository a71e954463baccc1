#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

using namespace engine;

TEST(Material, DefaultsAreAnOpaqueSurface) {
    Material m;
    EXPECT_EQ(m.GetFloat("_Surface"), 0);
    EXPECT_EQ(m.GetInt("_SrcBlend"), static_cast<int>(BlendFactor::One));
    EXPECT_EQ(m.GetInt("_DstBlend"), static_cast<int>(BlendFactor::Zero));
    EXPECT_EQ(m.GetFloat("_ZWrite"), 1);
    EXPECT_EQ(m.rawRenderQueue(), -1);
    EXPECT_EQ(m.renderQueue(), Material::kOpaqueQueue);
    EXPECT_EQ(m.color(), glm::vec4(1.0f));
    EXPECT_EQ(m.mainTexture(), nullptr);
}

TEST(Material, QueueFollowsSurfaceUnlessSet) {
    struct Case {
        float surface;
        int queue;
        int resolved;
        bool transparent;
    } cases[] = {{0, -1, 2000, false}, {1, -1, 3000, true}, {1, 2000, 2000, false}, {0, 3000, 3000, true},
                 {0, 2500, 2500, false}, {0, 2501, 2501, true}};
    for (const auto& c : cases) {
        Material m;
        m.SetFloat("_Surface", c.surface);
        m.SetRenderQueue(c.queue);
        EXPECT_EQ(m.renderQueue(), c.resolved) << c.surface << " " << c.queue;
        EXPECT_EQ(m.isTransparentQueue(), c.transparent) << c.surface << " " << c.queue;
    }
}

TEST(Material, KeywordsTexturesAndVersion) {
    Material m;
    auto v = m.version();
    m.EnableKeyword("_ALPHAPREMULTIPLY_ON");
    EXPECT_TRUE(m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
    EXPECT_FALSE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
    m.DisableKeyword("_ALPHAPREMULTIPLY_ON");
    EXPECT_FALSE(m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
    auto t = std::make_shared<Texture2D>(2, 2);
    m.SetTexture("_BaseMap", t);
    EXPECT_EQ(m.mainTexture(), t);
    EXPECT_GT(m.version(), v);
    EXPECT_FALSE(m.HasProperty("_NoSuch"));
    EXPECT_EQ(m.GetFloat("_NoSuch"), 0);
}
