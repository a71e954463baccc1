#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/PictureLibraryTarnwick.h"
#include "engine/render/Texture2D.h"
#include "tests/support/TestWorld.h"

namespace {

// The library with a model pictures hook of the test's own: what it answers
// for the hook's names, and what it falls back to.
class PictureLibraryHookTest : public testing_support::WorldTest {
protected:
    void SetUp() override { PictureLibraryTarnwick::RegisterAll(); }
    int renders = 0;

    void Hook(std::function<std::shared_ptr<engine::Texture2D>(const std::string&)> render) {
        PictureLibraryTarnwick::SetModelPictures(
            {[](const std::string& n) { return n == "icon_pan" || n == "icon_made_up"; },
             [this, render](const std::string& n) {
                 ++renders;
                 return render(n);
             }});
    }
    static std::shared_ptr<engine::Texture2D> Drawn(const std::string& n) {
        return std::make_shared<engine::Texture2D>(8, 8, n);
    }
};

TEST_F(PictureLibraryHookTest, HookedNamesAreRenderedOnceAndKeptTheRestStayProcedural) {
    Hook(Drawn);
    auto pan = PictureLibraryTarnwick::Get("icon_pan");
    ASSERT_NE(pan, nullptr);
    EXPECT_EQ(pan->width(), 8) << "the hook's render, not the procedural swatch";
    EXPECT_EQ(PictureLibraryTarnwick::Texture("icon_pan"), pan);
    EXPECT_EQ(renders, 1);
    // A name only the hook knows is a picture too; one neither knows is none.
    EXPECT_TRUE(PictureLibraryTarnwick::Has("icon_made_up"));
    EXPECT_NE(PictureLibraryTarnwick::Get("icon_made_up"), nullptr);
    EXPECT_FALSE(PictureLibraryTarnwick::Has("icon_nothing"));
    EXPECT_EQ(PictureLibraryTarnwick::Get("icon_nothing"), nullptr);
    EXPECT_EQ(PictureLibraryTarnwick::Get("tex_s02")->width(), 64) << "a skin texture stays procedural";
    // A new hook forgets the old renders; no hook, no renders.
    Hook(Drawn);
    EXPECT_NE(PictureLibraryTarnwick::Get("icon_pan"), pan);
    PictureLibraryTarnwick::SetModelPictures({});
    EXPECT_EQ(PictureLibraryTarnwick::Get("icon_pan")->width(), 64);
    EXPECT_FALSE(PictureLibraryTarnwick::IsModelPicture("icon_pan"));
}

TEST_F(PictureLibraryHookTest, AFailedRenderFallsBackAndIsNotTriedAgain) {
    Hook([](const std::string&) { return nullptr; });
    auto pan = PictureLibraryTarnwick::Get("icon_pan");
    ASSERT_NE(pan, nullptr);
    EXPECT_EQ(pan->width(), 64) << "the procedural picture";
    PictureLibraryTarnwick::Get("icon_pan");
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(PictureLibraryTarnwick::Get("icon_made_up"), nullptr) << "nothing to fall back to";
}

TEST_F(PictureLibraryHookTest, ARenderThatAsksForItsOwnPictureGetsTheProceduralOne) {
    // As a record whose picture is also a texture its model wears would.
    std::shared_ptr<engine::Texture2D> inner;
    Hook([&inner](const std::string& n) {
        inner = PictureLibraryTarnwick::Texture(n);
        return Drawn(n);
    });
    auto pan = PictureLibraryTarnwick::Texture("icon_pan");
    ASSERT_NE(pan, nullptr);
    EXPECT_EQ(pan->width(), 8);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->width(), 64);
    EXPECT_EQ(renders, 1);
}

}  // namespace
