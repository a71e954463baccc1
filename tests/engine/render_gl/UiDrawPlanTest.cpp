/*
 * Checks, without a GL context, how a UI draw list is planned into draw steps: which runs need no
 * texture sampling, which merge, which are dropped, and what is cut away under opaque quads. Tests
 * describe rectangles, turn them into a draw list and plan it for a fixed target size. They then
 * compare the steps' flags and index ranges, or add up the area of the triangles that remain.
 */
#include "engine/render_gl/UiDrawPlan.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

// The target size given to the planner; a quad that starts at x = 320 lies wholly beyond it.
constexpr int kWidth = 320, kHeight = 180;

// A 16 x 16 white texture with a transparent one-texel rim: its texels 1..14
// are opaque white.
std::shared_ptr<Texture2D> RimmedWhite() {
    auto t = std::make_shared<Texture2D>(16, 16, "rimmed");
    t->Fill({1, 1, 1, 1});
    // The rim stays white and only its alpha is 0, so alpha alone is what makes it unfit for a
    // solid draw. Corners are written twice with the same value.
    for (int i = 0; i < 16; ++i) {
        t->SetPixel(i, 0, {1, 1, 1, 0});
        t->SetPixel(i, 15, {1, 1, 1, 0});
        t->SetPixel(0, i, {1, 1, 1, 0});
        t->SetPixel(15, i, {1, 1, 1, 0});
    }
    return t;
}

// One rectangle of one texture and colour. The texture is not owned, so it has to outlive the
// planning. The default alpha of 0.9 keeps a quad from hiding others; a test that wants an
// occluder sets alpha 1.
struct Quad {
    const Texture2D* texture;
    glm::vec2 min, max;      // pixels
    glm::vec2 uvMin, uvMax;  // texture coordinates
    bool clipped = false;
    glm::vec4 clip{0};
    glm::vec4 colour{0.3f, 0.5f, 0.7f, 0.9f};
};

UiDrawList ListOf(const std::vector<Quad>& quads) {
    UiDrawList list;
    for (const Quad& q : quads) {
        // The base for this quad's four vertex numbers, so Begin has to come before the vertices
        // are added.
        const std::uint32_t b = list.Begin(q.texture, q.clipped, q.clip);
        const glm::vec4 c = q.colour;
        list.AddVertex({{q.min.x, q.min.y}, {q.uvMin.x, q.uvMin.y}, c});
        list.AddVertex({{q.max.x, q.min.y}, {q.uvMax.x, q.uvMin.y}, c});
        list.AddVertex({{q.max.x, q.max.y}, {q.uvMax.x, q.uvMax.y}, c});
        list.AddVertex({{q.min.x, q.max.y}, {q.uvMin.x, q.uvMax.y}, c});
        // Two triangles make six indices, so quad n of a list holds indices 6n to 6n + 5. The
        // ranges expected below are counted this way.
        list.AddTriangle(b, b + 1, b + 2);
        list.AddTriangle(b, b + 2, b + 3);
    }
    return list;
}

// One texel of `t` at texel coordinates x..x+1 (u = x / 16).
glm::vec2 Uv(float x, float y) { return {x / 16.0f, y / 16.0f}; }

TEST(UiDrawPlanTest, QuadsSampleOnlyWhereATexelIsNotOpaqueWhite) {
    // Linear filtering mixes neighbouring texels: at u = 1/16 it blends rim texel 0 with texel 1,
    // while at 3/16 it blends 2 with 3, both opaque white. That is why the cases below tell a
    // start at 1 from a start at 3.
    auto rim = RimmedWhite();
    auto red = std::make_shared<Texture2D>(4, 4, "red");
    red->Fill({1, 0, 0, 1});
    auto repeat = RimmedWhite();
    // When repeating, texel coordinate 18 wraps round to 2, so a quad from 3 to 18 crosses rim
    // texels 15 and 0.
    repeat->wrapMode = WrapMode::Repeat;
    // Opaque white all over, so nothing but its size can keep it from counting as solid.
    auto big = std::make_shared<Texture2D>(1024, 1024, "atlas");
    big->Fill({1, 1, 1, 1});
    RenderTexture target(8, 8);
    const struct Case {
        std::string what;
        const Texture2D* texture;
        glm::vec2 uvMin, uvMax;
        bool solid;
    } cases[] = {
        {"no texture: the white stand-in", nullptr, {0, 0}, {1, 1}, true},
        {"the centre, two texels clear of the rim", rim.get(), Uv(3, 3), Uv(13, 13), true},
        {"at the rim's edge: the filter blends the rim in", rim.get(), Uv(1, 3), Uv(13, 13), false},
        {"the whole texture, rim and all", rim.get(), {0, 0}, {1, 1}, false},
        {"opaque but not white: its colour multiplies", red.get(), {0.3f, 0.3f}, {0.6f, 0.6f}, false},
        {"repeated, wholly inside", repeat.get(), Uv(3, 3), Uv(13, 13), true},
        {"repeated past the edge wraps onto the rim", repeat.get(), Uv(3, 3), Uv(18, 13), false},
        {"a render texture: its pixels are on the GPU", target.texture().get(), {0.4f, 0.4f}, {0.6f, 0.6f}, false},
        {"a texture too large to read", big.get(), {0.4f, 0.4f}, {0.6f, 0.6f}, false},
    };
    for (const Case& c : cases) {
        UiDrawList list = ListOf({{c.texture, {10, 10}, {60, 40}, c.uvMin, c.uvMax}});
        UiDrawPlan plan;
        const auto& steps = plan.Plan(list, kWidth, kHeight);
        // One quad gives one step whether solid or not; the assert also guards the reads of
        // steps[0] below.
        ASSERT_EQ(steps.size(), 1u) << c.what;
        EXPECT_EQ(steps[0].solid, c.solid) << c.what;
        EXPECT_EQ(steps[0].indexCount, 6u) << c.what;
    }
}

TEST(UiDrawPlanTest, RunsKeepTheirOrderMergeWhenSolidAndDropWhenHidden) {
    auto rim = RimmedWhite();
    auto picture = std::make_shared<Texture2D>(4, 4, "picture");
    const Quad centre{rim.get(), {10, 10}, {60, 40}, Uv(3, 3), Uv(13, 13)};
    // Covers texels 13 to 16 and so includes the rim: it has to be sampled, though it shares its
    // texture with the solid centre.
    const Quad edge{rim.get(), {60, 10}, {62, 40}, Uv(13, 3), Uv(16, 13)};
    const Quad plain{nullptr, {70, 10}, {90, 40}, {0, 0}, {1, 1}};
    const Quad photo{picture.get(), {10, 50}, {40, 80}, {0, 0}, {1, 1}};
    const glm::vec4 page(0, 0, 100, 100);
    Quad hidden = plain;  // on the scroller's next page, outside its clip
    // Moves the picture to x 210..240, clear of the clip, which ends at 100.
    hidden.min = photo.min + glm::vec2(200, 0), hidden.max = photo.max + glm::vec2(200, 0);
    hidden.clipped = true, hidden.clip = page;
    Quad shown = photo;
    shown.clipped = true, shown.clip = page;
    Quad offTarget = photo;
    offTarget.min.x = kWidth, offTarget.max.x = kWidth + 20;
    struct Step {
        bool solid;
        std::uint32_t firstIndex, indexCount;
    };
    // Solid neighbours merge because their index ranges touch: 0..5 and 6..11 become one step of
    // 12. A dropped run in the middle leaves 0..5 and 12..17, and a single range over both would
    // draw the hidden quad as well.
    const struct Case {
        std::string what;
        std::vector<Quad> quads;
        std::vector<Step> steps;
    } cases[] = {
        {"a solid centre between textured edges: three runs in order", {edge, centre, edge},
         {{false, 0, 6}, {true, 6, 6}, {false, 12, 6}}},
        {"solid runs of different textures become one draw", {centre, plain}, {{true, 0, 12}}},
        {"a textured run between them keeps them apart", {centre, photo, plain},
         {{true, 0, 6}, {false, 6, 6}, {true, 12, 6}}},
        {"a clipped run outside its clip is left out", {photo, hidden, shown}, {{false, 0, 6}, {false, 12, 6}}},
        {"another clip is another draw", {photo, shown}, {{false, 0, 6}, {false, 6, 6}}},
        {"a run beyond the target is left out, and its neighbours stay apart", {plain, offTarget, plain},
         {{true, 0, 6}, {true, 12, 6}}},
    };
    for (const Case& c : cases) {
        UiDrawList list = ListOf(c.quads);
        UiDrawPlan plan;
        const auto& steps = plan.Plan(list, kWidth, kHeight);
        // Has to stop the test on a mismatch, since the loop below uses one index for both lists.
        ASSERT_EQ(steps.size(), c.steps.size()) << c.what;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            EXPECT_EQ(steps[i].solid, c.steps[i].solid) << c.what << ", step " << i;
            EXPECT_EQ(steps[i].firstIndex, c.steps[i].firstIndex) << c.what << ", step " << i;
            EXPECT_EQ(steps[i].indexCount, c.steps[i].indexCount) << c.what << ", step " << i;
        }
    }
}

TEST(UiDrawPlanTest, AChangedTextureIsReadAgain) {
    auto rim = RimmedWhite();
    UiDrawList list = ListOf({{rim.get(), {10, 10}, {60, 40}, Uv(3, 3), Uv(13, 13)}});
    // The same plan serves both calls, so an answer remembered from the first would be wrong in
    // the second.
    UiDrawPlan plan;
    EXPECT_TRUE(plan.Plan(list, kWidth, kHeight)[0].solid);
    // Texel 8 lies in the middle of the sampled range 3..13. MarkChanged then tells the plan that
    // the pixels it has read are out of date.
    rim->SetPixel(8, 8, {1, 1, 1, 0.5f});
    rim->MarkChanged();
    EXPECT_FALSE(plan.Plan(list, kWidth, kHeight)[0].solid) << "a texel under the centre is no longer opaque";
}

// A solid panel under a later opaque quad is drawn as the bands around it;
// one under a translucent quad, or hidden by less than the cut's worth, whole.
TEST(UiDrawPlanTest, WhatALaterOpaqueQuadHidesIsNotDrawn) {
    Quad panel{nullptr, {0, 0}, {200, 100}, {0, 0}, {1, 1}};
    Quad opaque{nullptr, {50, 20}, {150, 80}, {0, 0}, {1, 1}};
    opaque.colour = {0.2f, 0.2f, 0.2f, 1};
    Quad glass = opaque;
    glass.colour.a = 0.5f;
    Quad sliver = opaque;
    // Overlaps the panel only from x = 195 to 200: 5 x 60 = 300 of its 20000 pixels. It still
    // counts as an occluder, but the panel is left whole.
    sliver.min = {195, 20}, sliver.max = {205, 80};
    auto picture = std::make_shared<Texture2D>(4, 4, "picture");
    const Quad between{picture.get(), {0, 0}, {10, 10}, {0, 0}, {1, 1}};  // keeps the two solid runs apart
    // Cutting the middle quad out leaves 20000 - 6000 = 14000 pixels of the panel.
    const struct Case {
        std::string what;
        Quad over;
        std::size_t occluders;
        float panelArea;  // what is left of the panel
    } cases[] = {
        {"opaque over the middle: four bands", opaque, 1, 200 * 100 - 100 * 60},
        {"translucent: the panel shows through", glass, 0, 200 * 100},
        {"opaque over a sliver: not worth a cut", sliver, 1, 200 * 100},
    };
    for (const Case& c : cases) {
        UiDrawList list = ListOf({panel, between, c.over});
        UiDrawPlan plan;
        const auto& steps = plan.Plan(list, 320, 180);
        EXPECT_EQ(plan.occluders().size(), c.occluders) << c.what;
        float area = 0;
        for (const auto& step : steps) {
            if (step.texture || step.opaque) continue;  // the picture and the occluder
            for (std::uint32_t i = step.firstIndex; i < step.firstIndex + step.indexCount; i += 3) {
                glm::vec2 p[3];
                for (int k = 0; k < 3; ++k) {
                    // Numbers below the list's vertex count mean the list's own vertices; higher
                    // ones go on into those the plan added for its cuts. With three quads, 12
                    // vertices, index 13 is extra vertex 1.
                    const std::uint32_t v = plan.indices()[i + k];
                    p[k] = v < list.vertices.size() ? list.vertices[v].position
                                                    : plan.extraVertices()[v - list.vertices.size()].position;
                }
                // Half the cross product of two edges is the triangle's area; abs makes the
                // winding irrelevant.
                area += std::abs((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y)) / 2;
            }
        }
        if (c.over.colour.a < 1) area -= 100 * 60;  // the glass itself is a solid run too
        EXPECT_FLOAT_EQ(area, c.panelArea) << c.what;
    }
}

}  // namespace
