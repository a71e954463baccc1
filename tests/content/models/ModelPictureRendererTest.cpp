/*
 * Tests for the pictures rendered from models, as the picture library hands them out by name. The
 * names come from the shipped records, loaded through Resources, and from the renderer's own item
 * table. The tests read the pixels of the resulting textures to judge framing, transparency and
 * difference. They also compare the library's kept texture with a direct render, and check what
 * names without a model get.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/models/ModelKitTarnwick.h"
#include "content/models/ModelPictureRendererTarnwick.h"
#include "data/CatalogLoaderTarnwick.h"
#include "data/CatalogManifestTarnwick.h"
#include "data/PictureLibraryTarnwick.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture2D.h"
#include "tests/support/TestWorld.h"

namespace {

using Renderer = ModelPictureRendererTarnwick;

// Registers the catalog, the pictures and the model templates before each test: record names are
// read from the first, looked up in the second and drawn from the third.
class ModelPictureTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        CatalogLoaderTarnwick::Register(TARNWICK_CONTENT_DIR);
        PictureLibraryTarnwick::RegisterAll();
        ModelKitTarnwick::RegisterAll();
    }

    // Every picture name the shipped records use, plus the fixed item pictures.
    static std::vector<std::string> RecordPictures() {
        using M = CatalogManifestTarnwick;
        std::vector<std::string> names;
        // The ghosts are listed by bare name, so their folder is put in front; the two hider
        // entries are used as they stand.
        std::vector<std::string> characters{M::HiderPlayer, M::HiderBot};
        for (const auto& g : M::Ghosts) characters.push_back("Data/ModelData/Ghost/" + g);
        for (const auto& path : characters) {
            auto c = engine::Resources::Load<CharacterDataTarnwick>(path);
            // EXPECT with a continue, not ASSERT, because ASSERT returns without a value and this
            // function has to return the names. A missing record is reported and the others are
            // still read.
            EXPECT_NE(c, nullptr) << path;
            if (!c) continue;
            names.push_back(c->FullBodyAvatar);
            names.push_back(c->DefaultAvatar);
        }
        auto weapons = engine::Resources::Load<ListWeaponDataTarnwick>(M::Weapons);
        EXPECT_NE(weapons, nullptr);
        if (weapons)
            for (const auto& w : weapons->listWeapon) names.push_back(w->Avatar);
        for (const auto& list : M::ShopLists) {
            auto shop = engine::Resources::Load<ListShopDataTarnwick>("Data/" + list);
            EXPECT_NE(shop, nullptr) << list;
            if (shop)
                for (const auto& item : shop->datas) names.push_back(item->Avatar);
        }
        for (const auto& item : Renderer::kItemPictures) names.emplace_back(item.name);
        return names;
    }

    static float Alpha(const engine::Texture2D& t, int x, int y) { return t.GetPixel(x, y).a; }
};

TEST_F(ModelPictureTest, EveryRecordPictureIsARenderCentredOnATransparentFrame) {
    const auto names = RecordPictures();
    // The item table alone would make the list non-empty, so it must be longer than that table to
    // prove that some record was read.
    ASSERT_GT(names.size(), std::size(Renderer::kItemPictures)) << "no record read";
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(PictureLibraryTarnwick::IsModelPicture(name));
        auto t = PictureLibraryTarnwick::Texture(name);
        ASSERT_NE(t, nullptr);
        ASSERT_GT(t->width(), 0);
        ASSERT_GT(t->height(), 0);
        const int w = t->width(), h = t->height();
        // The four corners must be fully transparent, with no trace of a background.
        for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) EXPECT_EQ(Alpha(*t, x, y), 0.0f);
        // Opaque pixels: enough of them, clear of the frame's edges, their box centred in it.
        int opaque = 0, left = w, right = -1, bottom = h, top = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Counts only pixels that are practically solid, so faint edge pixels do not widen
                // the box. The box starts inside out, and the first solid pixel sets all four
                // sides.
                if (Alpha(*t, x, y) < 0.99f) continue;
                ++opaque;
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
            }
        // More than one pixel in 25 must be solid: over 400 in a frame of 100 by 100. Stopping
        // here also keeps the box checks from running on a box that was never set.
        ASSERT_GT(opaque, w * h / 25) << "hardly anything drawn";
        // A solid pixel in the outermost row or column suggests the model goes on beyond the
        // frame.
        EXPECT_TRUE(left > 0 && bottom > 0 && right < w - 1 && top < h - 1) << "cut by the frame";
        // The middle of the box may be off by 6 percent of the frame: for a width of 100, anywhere
        // from 44 to 56.
        EXPECT_NEAR((left + right) / 2.0, w / 2.0, w * 0.06);
        EXPECT_NEAR((bottom + top) / 2.0, h / 2.0, h * 0.06);
    }
}

TEST_F(ModelPictureTest, PicturesOfDifferentThingsDiffer) {
    // Each group: pictures that would look the same if a face, a skin or a hat were lost.
    const std::vector<std::vector<std::string>> groups = {
        {"face_pumpkin", "face_wraith", "face_slime", "face_stalker", "face_hider"},
        {"full_pumpkin", "full_wraith", "full_slime", "full_stalker", "full_hider"},
        {"icon_s01", "icon_s02", "icon_s04", "icon_s06", "icon_s11", "icon_s12"},
        {"icon_h01", "icon_h02", "icon_h03", "icon_h08", "icon_h09"},
        {"icon_p01", "icon_p02", "icon_p03", "icon_p04"},
        {"icon_pan", "icon_pistol", "icon_bow", "icon_rifle", "icon_sword"},
        {"icon_coin", "icon_key", "icon_speed", "icon_invisible", "icon_prizebox"},
    };
    // Compares each pair within a group once, so five names make ten comparisons. Pictures from
    // different groups are not compared.
    for (const auto& group : groups)
        for (std::size_t i = 0; i < group.size(); ++i)
            for (std::size_t j = i + 1; j < group.size(); ++j) {
                auto a = PictureLibraryTarnwick::Texture(group[i]), b = PictureLibraryTarnwick::Texture(group[j]);
                ASSERT_NE(a, nullptr) << group[i];
                ASSERT_NE(b, nullptr) << group[j];
                // Compares the raw pixels, so a single differing one is enough to pass.
                EXPECT_NE(a->data(), b->data()) << group[i] << " and " << group[j];
            }
}

TEST_F(ModelPictureTest, RendersAreMadeOnceAndTheSameEveryTime) {
    auto first = PictureLibraryTarnwick::Texture("face_wraith");
    ASSERT_NE(first, nullptr);
    // Same pointer: the library keeps the texture it made, and Texture and Get hand out the same
    // one.
    EXPECT_EQ(PictureLibraryTarnwick::Texture("face_wraith"), first);
    EXPECT_EQ(PictureLibraryTarnwick::Get("face_wraith"), first);
    EXPECT_EQ(first->name(), "face_wraith");
    // Calling the renderer directly goes round the kept texture, so this is a second, separate
    // render. Equal pixels then show that nothing left over from the first one changed the result.
    auto again = Renderer::Render("face_wraith");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first);
    EXPECT_EQ(again->data(), first->data()) << "a render depends on nothing but the model";
}

TEST_F(ModelPictureTest, NamesOfNoModelKeepTheirProceduralPicturesOrNone) {
    // Skin names are not model pictures, so the library must give the same pixels as its
    // procedural Make.
    for (const char* name : {"tex_s07", "tex_s03"}) {
        EXPECT_FALSE(PictureLibraryTarnwick::IsModelPicture(name)) << name;
        auto t = PictureLibraryTarnwick::Get(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_EQ(t->data(), PictureLibraryTarnwick::Make(name)->data()) << name;
    }
    // An unknown name is refused by all three calls, with Get giving null rather than a
    // substitute. SkinTexturesTarnwick, by contrast, answers an unknown skin with a texture.
    EXPECT_FALSE(PictureLibraryTarnwick::IsModelPicture("icon_nothing"));
    EXPECT_FALSE(PictureLibraryTarnwick::Has("icon_nothing"));
    EXPECT_EQ(PictureLibraryTarnwick::Get("icon_nothing"), nullptr);
    EXPECT_TRUE(PictureLibraryTarnwick::Has("icon_s05"));
    // A name whose template is missing falls back to the procedural picture.
    EXPECT_EQ(Renderer::Render({Renderer::Kind::Item, "NoSuchModel", {}, {}}, "icon_pan"), nullptr);
}

// Icons and full bodies have different frame sizes, and their content must suit them: a tall
// figure in one, a round cut-out in the other.
TEST_F(ModelPictureTest, PortraitsAndFullBodiesKeepTheirFrames) {
    auto face = PictureLibraryTarnwick::Texture("face_hider");
    auto body = PictureLibraryTarnwick::Texture("full_hider");
    ASSERT_NE(face, nullptr);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(face->width(), Renderer::kIconSize);
    EXPECT_EQ(face->height(), Renderer::kIconSize);
    EXPECT_EQ(body->width(), Renderer::kFullBodyWidth);
    EXPECT_EQ(body->height(), Renderer::kFullBodyHeight);
    // A full body is tall: its opaque rows span far more than its opaque columns.
    int top = -1, bottom = body->height(), left = body->width(), right = -1;
    for (int y = 0; y < body->height(); ++y)
        for (int x = 0; x < body->width(); ++x)
            if (body->GetPixel(x, y).a > 0.5f) {
                top = std::max(top, y);
                bottom = std::min(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // If the figure spans 40 columns, it must span more than 80 rows.
    EXPECT_GT(top - bottom, 2 * (right - left));
    // A portrait is cut round: the shoulders reach the circle's bottom, beside which the frame is empty.
    const int n = face->width();
    // Row 8 lies just above the bottom edge. In a frame of 200, a circle touching the edges spans
    // about columns 61 to 139 there, so column 100 is inside it and column 40 is outside.
    EXPECT_GT(face->GetPixel(n / 2, 8).a, 0.9f) << "the shoulders";
    EXPECT_EQ(face->GetPixel(n / 5, 8).a, 0.0f) << "outside the circle";
}

}  // namespace
