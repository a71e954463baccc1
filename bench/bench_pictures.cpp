// The screens' pictures of the model kit's models: rendering every picture a
// shipped record names (and the pick-up pictures) from scratch, as the first
// look at the shop, the role reveal and the HUD would; and one of each frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/models/ModelKitTarnwick.h"
#include "content/models/ModelPictureRendererTarnwick.h"
#include "data/CatalogLoaderTarnwick.h"
#include "data/CatalogManifestTarnwick.h"
#include "data/PictureLibraryTarnwick.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture2D.h"

namespace {

// Gathers the names by loading the records through Resources, so a Stage must exist before the
// call. A record that fails to load is passed over silently and only shortens the list. Repeats
// are kept: a weapon and a shop item with the same Avatar give two entries, and that picture is
// then rendered twice per pass.
std::vector<std::string> RecordPictures() {
    using M = CatalogManifestTarnwick;
    std::vector<std::string> names;
    // The two hider constants are used as whole resource paths, while the ghost entries are bare
    // names that need their folder put in front.
    std::vector<std::string> characters{M::HiderPlayer, M::HiderBot};
    for (const auto& g : M::Ghosts) characters.push_back("Data/ModelData/Ghost/" + g);
    for (const auto& path : characters)
        if (auto c = engine::Resources::Load<CharacterDataTarnwick>(path)) {
            names.push_back(c->FullBodyAvatar);
            names.push_back(c->DefaultAvatar);
        }
    if (auto weapons = engine::Resources::Load<ListWeaponDataTarnwick>(M::Weapons))
        for (const auto& w : weapons->listWeapon) names.push_back(w->Avatar);
    for (const auto& list : M::ShopLists)
        if (auto shop = engine::Resources::Load<ListShopDataTarnwick>("Data/" + list))
            for (const auto& item : shop->datas) names.push_back(item->Avatar);
    // The pick-up pictures come from the renderer's own table, so they are in the list whatever
    // records load.
    for (const auto& item : ModelPictureRendererTarnwick::kItemPictures) names.emplace_back(item.name);
    return names;
}

// The engine is a member, so it is constructed before the registrations in the constructor body
// run and lives as long as the benchmark that holds the Stage.
struct Stage {
    engine::Engine engine;
    Stage() {
        CatalogLoaderTarnwick::Register(CatalogLoaderTarnwick::ResolveContentRoot(""));
        PictureLibraryTarnwick::RegisterAll();
        ModelKitTarnwick::RegisterAll();
    }
};

void BM_RenderEveryRecordPicture(benchmark::State& state) {
    Stage stage;
    const std::vector<std::string> names = RecordPictures();
    // The templates are built once, as the game does before any picture is asked for.
    for (const auto& n : names) benchmark::DoNotOptimize(ModelPictureRendererTarnwick::Render(n));
    // One iteration is a pass over the whole list, so the reported time is for all the pictures
    // together; divide it by the "pictures" counter for the mean cost of one.
    for (auto _ : state)
        for (const auto& n : names) {
            auto t = ModelPictureRendererTarnwick::Render(n);
            if (!t) state.SkipWithError(("no picture for " + n).c_str());
            benchmark::DoNotOptimize(t);
        }
    state.counters["pictures"] = static_cast<double>(names.size());
}
BENCHMARK(BM_RenderEveryRecordPicture)->Unit(benchmark::kMillisecond);

// Times a single picture by name. The render before the loop keeps the one-time building of
// templates out of the measurement.
void BM_RenderOnePicture(benchmark::State& state, const std::string& name) {
    Stage stage;
    benchmark::DoNotOptimize(ModelPictureRendererTarnwick::Render(name));
    for (auto _ : state) benchmark::DoNotOptimize(ModelPictureRendererTarnwick::Render(name));
}
// The second argument becomes part of the benchmark's name, so one kind can be picked with
// --benchmark_filter=full_body.
BENCHMARK_CAPTURE(BM_RenderOnePicture, full_body, std::string("full_hider"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderOnePicture, face, std::string("face_pumpkin"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderOnePicture, skin, std::string("icon_s06"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderOnePicture, weapon, std::string("icon_rifle"))->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
