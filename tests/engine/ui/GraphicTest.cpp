#include <gtest/gtest.h>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSoftwareRasterizer.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

float MeshArea(const UiMesh& m) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const glm::vec2 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                        c = m.vertices[m.indices[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    }
    return area;
}

struct FillCase {
    const char* name;
    Image::FillMethod method;
    float amount;
};

class ImageFill : public UiTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, CoversTheFilledShareOfTheRectangle) {
    const FillCase c = GetParam();
    auto* img = Rect("img", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 60})
                    ->gameObject()->AddComponent<Image>();
    img->SetType(Image::Type::Filled);
    img->SetFillMethod(c.method);
    img->SetFillAmount(c.amount);
    // A square, so quarter turns of the radial sweep cover quarter areas.
    EXPECT_NEAR(MeshArea(img->mesh()), 3600 * c.amount, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Methods, ImageFill,
    ::testing::Values(FillCase{"HorizontalEmpty", Image::FillMethod::Horizontal, 0},
                      FillCase{"HorizontalPart", Image::FillMethod::Horizontal, 0.3f},
                      FillCase{"VerticalFull", Image::FillMethod::Vertical, 1},
                      FillCase{"RadialQuarter", Image::FillMethod::Radial360, 0.25f},
                      FillCase{"RadialThreeQuarters", Image::FillMethod::Radial360, 0.75f},
                      FillCase{"RadialFull", Image::FillMethod::Radial360, 1}),
    [](const ::testing::TestParamInfo<FillCase>& i) { return std::string(i.param.name); });

TEST_F(UiTest, NativeSizeAndSlicedBordersFollowTheSprite) {
    auto* img = Rect("img", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10})
                    ->gameObject()->AddComponent<Image>();
    img->SetSprite(SpriteFactory::RoundedRect(64, 48, 12));
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->size(), glm::vec2(64, 48));
    img->SetType(Image::Type::Sliced);
    img->rectTransform()->SetSizeDelta({300, 100});
    EXPECT_EQ(img->mesh().indices.size(), 9u * 6u);  // nine quads
    EXPECT_NEAR(MeshArea(img->mesh()), 30000, 0.5f);
}

TEST_F(UiTest, DrawListBatchesByTextureAndClip) {
    auto sprite = SpriteFactory::Circle(16);
    for (int i = 0; i < 3; ++i)
        Rect("dot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {i * 20.0f, 0}, {10, 10})
            ->gameObject()->AddComponent<Image>()->SetSprite(sprite);
    Rect("plain", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})->gameObject()->AddComponent<Image>();
    UiDrawList list;
    Canvas::BuildDrawList(list);
    ASSERT_EQ(list.batches.size(), 2u);
    EXPECT_EQ(list.batches[0].texture, sprite->texture().get());
    EXPECT_EQ(list.batches[0].indexCount, 18u);
    EXPECT_EQ(list.batches[1].texture, nullptr);
    EXPECT_EQ(list.vertices.size(), 16u);
}

// Glyph coverage of a string laid out in a wide label.
class TextTest : public UiTest {
protected:
    Text* Label(const std::string& s) {
        auto* t = Rect("label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 60})
                      ->gameObject()->AddComponent<Text>();
        t->SetText(s);
        t->SetFontSize(24);
        return t;
    }
};

TEST_F(TextTest, ChineseComesFromTheCjkFaceAndLatinFromDejaVu) {
    FontLibrary& lib = FontLibrary::Default();
    ASSERT_TRUE(lib.ok()) << lib.error();
    for (char32_t cp : std::u32string(U"击败全部后获胜领取")) EXPECT_EQ(lib.FaceFor(cp), FontLibrary::Cjk);
    for (char32_t cp : std::u32string(U"{0}/Ag")) EXPECT_EQ(lib.FaceFor(cp), FontLibrary::Latin);
    EXPECT_EQ(lib.FaceFor(SpriteFactory::IconCodepoint(SpriteFactory::Icon::Star)), FontLibrary::Icons);

    // Each screen text lays out a glyph quad per visible character.
    const std::pair<const char*, int> texts[] = {{"击败全部后获胜", 7}, {"领取 {0}", 5}, {"最高级", 3},
                                                 {"获得 {0}/{1}", 9}, {"暂停", 2}, {"设置", 2}};
    for (const auto& [s, glyphs] : texts) {
        Text* t = Label(s);
        EXPECT_EQ(t->visibleGlyphCount(), glyphs) << s;
        t->gameObject()->SetActive(false);
    }
}

TEST_F(TextTest, GlyphsLandInTheAtlasWithCoverage) {
    FontLibrary& lib = FontLibrary::Default();
    for (char32_t cp : std::u32string(U"击领A")) {
        const FontLibrary::Glyph* g = lib.GetGlyph(cp, 40);
        ASSERT_NE(g, nullptr);
        ASSERT_GT(g->width, 0);
        int covered = 0;
        const auto& atlas = *lib.atlas();
        for (int y = 0; y < g->height; ++y)
            for (int x = 0; x < g->width; ++x)
                covered += atlas.GetPixel(static_cast<int>(g->u0 * atlas.width()) + x,
                                          static_cast<int>(g->v0 * atlas.height()) + y).a > 0.5f;
        EXPECT_GT(covered, 20) << static_cast<std::uint32_t>(cp);
    }
}

TEST_F(TextTest, AGlyphAtlasThatStartsOverMidTextLaysTheTextOutAfresh) {
    // A small atlas: the first text nearly fills it, the second fills it half-way through.
    FontLibrary small(FontLibrary::DefaultPaths(), 128);
    ASSERT_TRUE(small.ok()) << small.error();
    Text* first = Label("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    first->SetFontLibrary(&small);
    ASSERT_EQ(first->visibleGlyphCount(), 26);
    Text* second = Label("abcdefghijklmnopqrstuvwxyz");
    second->SetFontLibrary(&small);
    const std::uint64_t generation = small.atlasGeneration();
    // The layout that met the full atlas leaves its mesh to the next ask, which finds every glyph.
    second->mesh();
    EXPECT_GT(small.atlasGeneration(), generation) << "the atlas never started over: the case tests nothing";
    EXPECT_EQ(second->visibleGlyphCount(), 26);
    EXPECT_GT(second->preferredWidth(), 0.0f);
}

TEST_F(TextTest, AlignmentWrappingAndOutline) {
    Text* t = Label("领取 100");
    EXPECT_EQ(t->visibleGlyphCount(), 5);  // the space has no coverage
    t->SetAlignment(TextAnchor::MiddleRight);
    const UiMesh& right = t->mesh();
    float maxX = -1e9f;
    for (auto& v : right.vertices) maxX = std::max(maxX, v.position.x);
    EXPECT_NEAR(maxX, 300, 3);  // right edge of a 600-wide label centred on its pivot
    t->rectTransform()->SetSizeDelta({60, 200});
    t->SetText("击败全部后获胜");
    float minY = 1e9f, maxY = -1e9f;
    for (auto& v : t->mesh().vertices) {
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    EXPECT_GT(maxY - minY, 48);  // wrapped onto several lines
    t->gameObject()->AddComponent<Outline>();
    UiDrawList list;
    Canvas::BuildDrawList(list);
    EXPECT_EQ(list.vertices.size(), 5u * 4u * 7u);  // four outline copies and the text
}

TEST(FontLibraryErrors, AMissingFontIsReportedByPath) {
    FontLibrary lib({FontLibrary::kLatinPath, "/nonexistent/NoSuchFont.ttf"});
    EXPECT_FALSE(lib.ok());
    EXPECT_NE(lib.error().find("/nonexistent/NoSuchFont.ttf"), std::string::npos);
    EXPECT_EQ(lib.FaceFor(U'A'), -1);
}

TEST_F(UiTest, SoftwareRasterizerHonoursColourAndClip) {
    Rect("red", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {50, 50})->gameObject()->AddComponent<Image>()->SetColor({1, 0, 0, 1});
    UiDrawList list;
    Canvas::BuildDrawList(list);
    Texture2D target(200, 200);
    UiSoftwareRasterizer::Draw(list, target);
    EXPECT_EQ(target.GetPixel(50, 50), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(target.GetPixel(150, 150).a, 0);
}

}  // namespace

// Best fit: a label too small for its text at the set size is laid out smaller (never below the smallest
// size), until every glyph lies in its rectangle; one that fits keeps its size; without it the text spills.
float TallestGlyph(Text& t) {
    float tallest = 0;
    const auto& v = t.mesh().vertices;
    for (std::size_t q = 0; q + 3 < v.size(); q += 4) {
        float lo = 1e9f, hi = -1e9f;
        for (std::size_t k = q; k < q + 4; ++k) {
            lo = std::min(lo, v[k].position.y);
            hi = std::max(hi, v[k].position.y);
        }
        tallest = std::max(tallest, hi - lo);
    }
    return tallest;
}

TEST_F(TextTest, BestFitShrinksAnOverlongTextIntoItsRectangle) {
    struct Case {
        const char* text;
        glm::vec2 size;
        int minSize;
        bool inside;  // every glyph inside the rectangle afterwards
        bool shrunk;  // laid out smaller than 24
    };
    const Case cases[] = {
        {"Drag on the right to look", {140, 30}, 12, true, true},   // one line too wide, two lines too tall
        {"Claim", {140, 30}, 12, true, false},                      // fits as it is
        {"Drag on the right to look", {140, 30}, 0, false, false},  // no best fit: it wraps out of the top
        {"Drag on the right to look", {40, 20}, 20, false, true},   // stops at the smallest size allowed
        {"Vibrate: On", {130, 60}, 12, true, true},                // one line at 80% rather than two at full size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " min " + std::to_string(c.minSize));
        Text* t = Label(c.text);
        t->rectTransform()->SetSizeDelta(c.size);
        t->minFontSize = c.minSize;
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (auto& v : t->mesh().vertices) {
            minX = std::min(minX, v.position.x);
            maxX = std::max(maxX, v.position.x);
            minY = std::min(minY, v.position.y);
            maxY = std::max(maxY, v.position.y);
        }
        const glm::vec2 half = c.size * 0.5f;
        const bool inside = minX >= -half.x - 1 && maxX <= half.x + 1 && minY >= -half.y - 1 && maxY <= half.y + 1;
        EXPECT_EQ(inside, c.inside) << minX << ".." << maxX << " x " << minY << ".." << maxY;
        // A shrunk label's tallest glyph is shorter than in a label wide enough for the text.
        EXPECT_EQ(TallestGlyph(*t) < TallestGlyph(*Label(c.text)) - 1, c.shrunk);
        EXPECT_EQ(t->fontSize(), 24) << "the set size stays; only the layout shrinks";
        t->gameObject()->SetActive(false);
    }
}
