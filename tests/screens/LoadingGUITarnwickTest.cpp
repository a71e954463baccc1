#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataManagerTarnwick.h"
#include "data/PictureLibraryTarnwick.h"
#include "engine/render/Texture2D.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "screens/AppManagerTarnwick.h"
#include "screens/framework/GUIController.h"
#include "screens/LoadingGUITarnwick.h"
#include "tests/support/TestWorld.h"

namespace {

// The app start as the main scene builds it: a progress store (with nothing
// to load, so the test decides when its data is in), the screen manager
// recording every screen asked for, the loading screen and the app manager.
// One TestWorld each: a table's cases each start the app afresh.
struct AppStart {
    void Build(int keys = 0, bool devKeys = false) {
        engine::Screen::SetResolution(1280, 720);
        data = world.NewObject("DataManagerTarnwick")->AddComponent<DataManagerTarnwick>();
        data->SetKey(keys);
        events = world.NewObject("EventSystem")->AddComponent<engine::EventSystem>();
        auto* screens = world.NewObject("GUIController")->AddComponent<FerroExtension::GUI::GUIController>();
        screens->OnShowRequested.Add([this](const std::string& name) {
            asked.push_back(name);
            askedAt.push_back(engine::Time::unscaledTime());
        });
        loading = LoadingGUITarnwick::Create();
        app = world.NewObject("AppManagerTarnwick")->AddComponent<AppManagerTarnwick>();
        app->devKeys = devKeys;
        world.Step();
        data->IsDataLoaded = false;  // the catalog is "still loading" until a test says otherwise
        engine::Canvas::UpdateAllLayouts();
    }
    bool CentreTakesTouches() const { return events->IsPointOverUI({640, 360}); }

    testing_support::TestWorld world;
    engine::InputSystem input{&world.engine()};
    DataManagerTarnwick* data = nullptr;
    engine::EventSystem* events = nullptr;
    LoadingGUITarnwick* loading = nullptr;
    AppManagerTarnwick* app = nullptr;
    std::vector<std::string> asked;
    std::vector<float> askedAt;
};

TEST(AppStart, WithTheDataInAfterOneSecondTheFirstScreenOpensAfterThree) {
    AppStart t;
    t.Build();
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    t.world.Advance(1.0);
    t.data->IsDataLoaded = true;
    t.world.Advance(1.9);
    EXPECT_TRUE(t.asked.empty());
    t.world.Advance(0.2);
    ASSERT_EQ(t.asked, std::vector<std::string>{"HomeGUI"});
    EXPECT_NEAR(t.askedAt[0], 3.0f, 2.5f / 60);
}

TEST(AppStart, TheFullBarWaitsForTheData) {
    AppStart t;
    t.Build();
    t.world.Advance(3.2);
    EXPECT_TRUE(t.loading->IsBarFull());
    EXPECT_FLOAT_EQ(t.loading->loadingProgress->fillAmount(), 1.0f);
    t.world.Advance(4.0);
    EXPECT_TRUE(t.asked.empty());
    EXPECT_FALSE(t.loading->IsFinished());
    for (engine::Graphic* g : t.loading->images) EXPECT_FLOAT_EQ(g->alpha(), 1.0f);
    t.data->IsDataLoaded = true;
    t.world.Step(2);
    EXPECT_EQ(t.asked, std::vector<std::string>{"HomeGUI"});
    EXPECT_TRUE(t.loading->IsFinished());
}

TEST(AppStart, TheBarFillsOnRealTimeWhileTheGameIsPaused) {
    AppStart t;
    t.Build();
    t.data->IsDataLoaded = true;
    engine::Time::SetTimeScale(0);
    t.world.Advance(1.5);
    EXPECT_NEAR(t.loading->loadingProgress->fillAmount(), 0.5f, 0.03f);  // in-out sine: half way at half time
    t.world.Advance(1.6);
    EXPECT_FLOAT_EQ(t.loading->loadingProgress->fillAmount(), 1.0f);
    EXPECT_EQ(t.asked, std::vector<std::string>{"HomeGUI"});
    t.world.Advance(0.6);
    for (engine::Graphic* g : t.loading->images) EXPECT_NEAR(g->alpha(), 0.0f, 1e-4f);  // the fade runs paused too
}

TEST(AppStart, ThreeKeysOrMoreOpenThePrizeBoxInstead) {
    const struct {
        int keys;
        const char* screen;
    } cases[] = {{0, "HomeGUI"}, {2, "HomeGUI"}, {3, "PrizeGUI"}, {7, "PrizeGUI"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        AppStart t;
        t.Build(c.keys);
        t.data->IsDataLoaded = true;
        t.world.Advance(3.1);
        EXPECT_EQ(t.asked, std::vector<std::string>{c.screen});
    }
}

TEST(AppStart, TheLoadingScreenNeverTakesTheTouchesOfTheScreensBelow) {
    AppStart t;
    t.Build();
    EXPECT_FALSE(t.CentreTakesTouches());
    t.data->IsDataLoaded = true;
    t.world.Advance(4.0);
    EXPECT_FALSE(t.CentreTakesTouches());
    EXPECT_TRUE(t.loading->gameObject()->activeInHierarchy());  // it stays, transparent
    for (engine::Graphic* g : t.loading->images) EXPECT_FALSE(g->raycastTarget);
}

TEST(AppStart, TheKeyCOpensThePrizeBoxOnlyWithDeveloperKeys) {
    for (bool dev : {false, true}) {
        SCOPED_TRACE(dev);
        AppStart t;
        t.Build(0, dev);
        t.input.InjectKey(engine::KeyCode::C, true);
        t.world.Step();
        t.input.InjectKey(engine::KeyCode::C, false);
        t.world.Step();
        EXPECT_EQ(t.asked, dev ? std::vector<std::string>{"PrizeGUI"} : std::vector<std::string>{});
    }
}

}  // namespace

namespace {
// The model pictures the screens will show are drawn while the loading screen
// runs: listed once the catalog is in (the names come from it), then one per
// frame, each once, and then the cache answers without drawing again.
TEST(AppStart, ModelPicturesAreDrawnOnePerFrameOnceTheCatalogIsIn) {
    AppStart t;
    std::vector<std::string> drawn;
    PictureLibraryTarnwick::SetModelPictures(
        {[](const std::string& name) { return name.rfind("pic_", 0) == 0; },
         [&drawn](const std::string& name) {
             drawn.push_back(name);
             return std::make_shared<engine::Texture2D>(4, 4);
         },
         [] { return std::vector<std::string>{"pic_a", "pic_b", "pic_c"}; }});
    t.Build();  // the test store's catalog is in during this first frame: the names are listed
    EXPECT_TRUE(t.loading->picturesListed());
    EXPECT_TRUE(drawn.empty()) << "drawn in the frame the names were listed";
    EXPECT_EQ(t.loading->picturesPending(), 3u);
    t.world.Step(1);
    EXPECT_EQ(drawn, std::vector<std::string>{"pic_a"});
    t.world.Step(5);
    EXPECT_EQ(drawn, (std::vector<std::string>{"pic_a", "pic_b", "pic_c"}));
    EXPECT_EQ(t.loading->picturesPending(), 0u);
    PictureLibraryTarnwick::Texture("pic_b");
    EXPECT_EQ(drawn.size(), 3u) << "a warmed picture was drawn again";
    PictureLibraryTarnwick::SetModelPictures({});
}
}  // namespace

namespace {
// Faded out, the loading screen's canvas leaves layout, drawing and hit tests
// (it would cost every later frame), but not before its fade has run.
TEST(AppStart, TheFadedLoadingCanvasDropsOutOfEveryFrame) {
    AppStart t;
    t.Build();
    t.data->IsDataLoaded = true;
    t.world.Advance(3.1);
    ASSERT_TRUE(t.loading->IsFinished());
    auto* canvas = t.loading->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->enabled()) << "gone before its fade ran";
    t.world.Advance(t.loading->timeFade + 0.1);
    EXPECT_FALSE(canvas->enabled());
    for (engine::Graphic* g : t.loading->images) EXPECT_FLOAT_EQ(g->alpha(), 0.0f);
}
}  // namespace
