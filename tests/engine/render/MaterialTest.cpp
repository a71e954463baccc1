/*
 * Checks a material at two levels: the named properties and keywords that callers write, and the
 * packed MaterialState derived from them for drawing. The first tests cover defaults, how the
 * render queue is resolved, and how properties are read back. The later ones write through the
 * public setters and look only at state(), so a setter that forgets to update the packed form
 * fails here. The last test also checks that a copied material starts equal and then changes
 * independently.
 */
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
    // -1 means that no queue was set; renderQueue() then derives one from the surface.
    EXPECT_EQ(m.rawRenderQueue(), -1);
    EXPECT_EQ(m.renderQueue(), Material::kOpaqueQueue);
    EXPECT_EQ(m.color(), glm::vec4(1.0f));
    EXPECT_EQ(m.mainTexture(), nullptr);
}

TEST(Material, QueueFollowsSurfaceUnlessSet) {
    // A queue of -1 follows the surface: 0 gives 2000 and 1 gives 3000. Any other value wins over
    // it, so surface 1 with queue 2000 counts as opaque. The last two rows fix the border: 2500 is
    // still opaque, 2501 is transparent.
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
    // Taken before the first write; the check further down only asks that the number has grown by
    // then, not by how much.
    auto v = m.version();
    m.EnableKeyword("_ALPHAPREMULTIPLY_ON");
    EXPECT_TRUE(m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
    EXPECT_FALSE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
    m.DisableKeyword("_ALPHAPREMULTIPLY_ON");
    EXPECT_FALSE(m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
    // A keyword is on or off: enabled twice, one disable turns it off.
    m.EnableKeyword("_ALPHATEST_ON");
    m.EnableKeyword("_ALPHATEST_ON");
    m.DisableKeyword("_ALPHATEST_ON");
    EXPECT_FALSE(m.IsKeywordEnabled("_ALPHATEST_ON"));
    // A property written again keeps one value, the last.
    m.SetFloat("_Glow", 1.0f);
    m.SetFloat("_Glow", 3.0f);
    EXPECT_EQ(m.GetFloat("_Glow"), 3.0f);
    EXPECT_TRUE(m.HasProperty("_Glow"));
    auto t = std::make_shared<Texture2D>(2, 2);
    m.SetTexture("_BaseMap", t);
    // The main texture is the "_BaseMap" property, so writing it by name must show here.
    EXPECT_EQ(m.mainTexture(), t);
    EXPECT_GT(m.version(), v);
    EXPECT_FALSE(m.HasProperty("_NoSuch"));
    // A missing property reads as 0, the same as one set to 0; only HasProperty() tells them
    // apart.
    EXPECT_EQ(m.GetFloat("_NoSuch"), 0);
}

// Drawing reads only the packed state: every write must show in it at once.
TEST(Material, PackedStateFollowsEveryWrite) {
    auto texture = std::make_shared<Texture2D>(2, 2);
    struct Case {
        const char* what;
        // Plain function pointers are enough because the lambdas capture nothing; that is why the
        // texture is handed to both. The auto parameters take their types from these signatures.
        void (*write)(Material&, const std::shared_ptr<Texture2D>&);
        bool (*holds)(const MaterialState&, const Texture2D*);
    };
    const Case cases[] = {
        {"depth writes off", [](Material& m, const auto&) { m.SetFloat("_ZWrite", 0); },
         [](const MaterialState& s, const Texture2D*) { return !s.depthWrite; }},
        {"both sides drawn", [](Material& m, const auto&) { m.SetInt("_Cull", 0); },
         [](const MaterialState& s, const Texture2D*) { return !s.cull; }},
        {"straight alpha blending",
         [](Material& m, const auto&) {
             // The factors are two separate writes, so the state must be right after the second
             // one, whatever it held in between.
             m.SetFloat("_SrcBlend", static_cast<float>(BlendFactor::SrcAlpha));
             m.SetFloat("_DstBlend", static_cast<float>(BlendFactor::OneMinusSrcAlpha));
         },
         [](const MaterialState& s, const Texture2D*) {
             return s.blend && s.srcBlend == BlendFactor::SrcAlpha && s.dstBlend == BlendFactor::OneMinusSrcAlpha;
         }},
        {"an unknown blend factor reads as One, so nothing blends", [](Material& m, const auto&) { m.SetFloat("_SrcBlend", 42); },
         [](const MaterialState& s, const Texture2D*) { return !s.blend && s.srcBlend == BlendFactor::One; }},
        {"alpha test keyword and cutoff",
         [](Material& m, const auto&) {
             m.EnableKeyword("_ALPHATEST_ON");
             // Differs from the default of 0.5, so a cutoff that was never copied into the state
             // would be noticed.
             m.SetFloat("_Cutoff", 0.25f);
         },
         [](const MaterialState& s, const Texture2D*) { return s.variant == MaterialState::kAlphaTest && s.cutoff == 0.25f; }},
        {"both variant keywords",
         [](Material& m, const auto&) {
             // Each keyword sets its own bit, and the variant must hold both; enabling the second
             // must not replace the first.
             m.EnableKeyword("_ALPHATEST_ON");
             m.EnableKeyword("_ALPHAPREMULTIPLY_ON");
         },
         [](const MaterialState& s, const Texture2D*) { return s.variant == (MaterialState::kAlphaTest | MaterialState::kPremultiply); }},
        {"a keyword switched off again",
         [](Material& m, const auto&) {
             m.EnableKeyword("_ALPHAPREMULTIPLY_ON");
             m.DisableKeyword("_ALPHAPREMULTIPLY_ON");
         },
         [](const MaterialState& s, const Texture2D*) { return s.variant == 0; }},
        {"unlit", [](Material& m, const auto&) { m.SetShading(Shading::Unlit); },
         [](const MaterialState& s, const Texture2D*) { return !s.lit; }},
        {"colour", [](Material& m, const auto&) { m.SetColor({0.5f, 0.25f, 1, 0.3f}); },
         [](const MaterialState& s, const Texture2D*) { return s.baseColor == glm::vec4(0.5f, 0.25f, 1, 0.3f); }},
        {"transparent surface takes its queue", [](Material& m, const auto&) { m.SetFloat("_Surface", 1); },
         [](const MaterialState& s, const Texture2D*) { return s.queue == Material::kTransparentQueue && s.transparentQueue; }},
        {"a set queue wins over the surface",
         [](Material& m, const auto&) {
             // The surface asks for 3000, but the queue set next wins, and since 2450 is not above
             // 2500 the material counts as opaque again.
             m.SetFloat("_Surface", 1);
             m.SetRenderQueue(2450);
         },
         [](const MaterialState& s, const Texture2D*) { return s.queue == 2450 && !s.transparentQueue; }},
        {"base map", [](Material& m, const auto& t) { m.SetMainTexture(t); },
         [](const MaterialState& s, const Texture2D* t) { return s.baseMap == t; }},
        {"base map taken away",
         [](Material& m, const auto& t) {
             // Sets a texture first, so that the null has something to clear; on a new material
             // the check would pass without any write.
             m.SetMainTexture(t);
             m.SetMainTexture(nullptr);
         },
         [](const MaterialState& s, const Texture2D*) { return s.baseMap == nullptr; }},
    };
    for (const Case& c : cases) {
        // A new material for each case, so no write carries over into the next.
        Material m;
        c.write(m, texture);
        EXPECT_TRUE(c.holds(m.state(), texture.get())) << c.what;
    }
}

TEST(Material, PackedStateOfDefaultsSpritesAndCopies) {
    // Stored by value, because the temporary material is gone at the end of this statement.
    const MaterialState plain = Material().state();
    EXPECT_EQ(plain.variant, 0);
    EXPECT_FALSE(plain.blend);
    EXPECT_TRUE(plain.depthWrite);
    EXPECT_TRUE(plain.cull);
    EXPECT_TRUE(plain.lit);
    EXPECT_EQ(plain.queue, Material::kOpaqueQueue);
    EXPECT_EQ(plain.cutoff, 0.5f);

    // Sprites blend, so they leave depth unwritten, and they show both sides, so a flipped one
    // does not vanish.
    const MaterialState sprite = Material::UnlitTransparent("Sprite")->state();
    EXPECT_TRUE(sprite.blend);
    EXPECT_FALSE(sprite.depthWrite);
    EXPECT_FALSE(sprite.cull);
    EXPECT_FALSE(sprite.lit);
    EXPECT_TRUE(sprite.transparentQueue);

    // A renderer's own copy starts as the shared one and then goes its own way.
    Material shared;
    // A colour other than the default, so that the equality below shows the values were copied and
    // not merely defaulted.
    shared.SetColor({1, 0, 0, 1});
    Material own(shared);
    EXPECT_EQ(own.state(), shared.state());
    // Written to the copy only; depth writes must stay on in the shared material.
    own.SetFloat("_ZWrite", 0);
    EXPECT_FALSE(own.state().depthWrite);
    EXPECT_TRUE(shared.state().depthWrite);
}
