// The content check draws the mini-map each level record names, and only those it can.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "content/ContentCheckTarnwick.h"
#include "content/LevelMiniMapPictureTarnwick.h"
#include "content/LevelScenesTarnwick.h"
#include "content/models/ModelKitTarnwick.h"
#include "data/CatalogLoaderTarnwick.h"
#include "data/CatalogManifestTarnwick.h"
#include "data/ListLevelDataTarnwick.h"
#include "data/PictureLibraryTarnwick.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture2D.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

// Registers the model kit before each test and, if the test asked for a copy of the content to
// break, removes that copy afterwards.
class LevelMiniMapContentCheckTest : public testing_support::WorldTest {
protected:
    void SetUp() override { ModelKitTarnwick::RegisterAll(); }
    void TearDown() override {
        // The error-code form keeps a failed removal from throwing out of the teardown. An empty
        // path means Copy() was not called, so there is nothing to delete.
        std::error_code ec;
        if (!copy.empty()) fs::remove_all(copy, ec);
    }
    // A copy of the shipped content to break.
    fs::path Copy() {
        copy = fs::temp_directory_path() / ("tarnwick-minimap-" + std::to_string(::getpid()));
        // A folder left behind under the same process id would make the copy below fail, because
        // fs::copy without an overwrite option treats a file that already exists as an error.
        fs::remove_all(copy);
        fs::copy(CatalogLoaderTarnwick::ResolveContentRoot(""), copy, fs::copy_options::recursive);
        return copy;
    }
    fs::path copy;
};

TEST_F(LevelMiniMapContentCheckTest, EveryShippedRecordsPictureIsItsLevelsPlan) {
    const auto result = ContentCheckTarnwick::Run(CatalogLoaderTarnwick::ResolveContentRoot(""), false);
    for (const auto& e : result.errors) ADD_FAILURE() << e.ToString();
    const auto records = engine::Resources::Load<ListLevelDataTarnwick>(CatalogManifestTarnwick::Levels);
    ASSERT_NE(records, nullptr);
    for (const auto& r : records->Datas) {
        auto picture = PictureLibraryTarnwick::Get(r.MiniMapImage);
        ASSERT_NE(picture, nullptr) << r.MiniMapImage;
        EXPECT_EQ(picture->width(), LevelMiniMapPictureTarnwick::kPixels) << r.MiniMapImage;
        EXPECT_EQ(PictureLibraryTarnwick::Make(r.MiniMapImage), nullptr) << r.MiniMapImage << " is drawn procedurally too";
    }
}

TEST_F(LevelMiniMapContentCheckTest, ARecordWhoseLevelFileIsGoneHasNoPictureAndTheCheckSaysSo) {
    const fs::path root = Copy();
    // The last file goes: every other keeps its build index.
    const auto files = LevelScenesTarnwick::Files((root / "levels").string());
    ASSERT_FALSE(files.empty());
    // Build indexes start at 1 and follow the file order, so the last file's index equals the
    // number of files: with eight files it is scene 8.
    const int gone = static_cast<int>(files.size());
    fs::remove(files.back());
    const auto result = ContentCheckTarnwick::Run(root, false);
    const auto records = engine::Resources::Load<ListLevelDataTarnwick>(CatalogManifestTarnwick::Levels);
    ASSERT_NE(records, nullptr);
    // Each flag starts true and is cleared by a record that breaks its rule, so the loop goes
    // through all the records before the two checks report.
    bool missing = true, kept = true;
    for (std::size_t i = 0; i < records->Datas.size(); ++i) {
        const auto& r = records->Datas[i];
        const std::string field = "Datas[" + std::to_string(i) + "].MiniMapImage";
        bool reported = false;
        for (const auto& e : result.errors) reported |= e.field == field;
        // A record of the removed level must be both reported and without a picture; a record of
        // another level must be unreported and still have its picture.
        if (r.SceneId == gone) missing &= reported && !PictureLibraryTarnwick::Has(r.MiniMapImage);
        else kept &= !reported && PictureLibraryTarnwick::Has(r.MiniMapImage);
    }
    EXPECT_TRUE(missing) << "the last level's records name a picture nobody drew";
    EXPECT_TRUE(kept) << "the other levels keep their pictures";
}

}  // namespace
