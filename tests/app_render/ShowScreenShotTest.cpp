// Every screen the game ships, opened by the game itself over a level in play
// (--show-screen) and pictured off-screen through the GL backend: the layout
// file beside the picture keeps the layout rules, and every text's glyphs show
// pixels of the text's colour in the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "screens/ScreenTemplatesTarnwick.h"
#include "tests/support/ScreenLayoutCheck.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScreenLayoutCheck;

struct Size {
    int width, height;
};
const Size kSizes[] = {{1280, 720}, {2340, 1080}};
// Frames: the level loads in a few, then every opening slide settles well inside a second.
constexpr int kFrames = 75;

std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// RGBA rows, bottom row first (the layout's y runs up from the bottom).
struct Shot {
    int width = 0, height = 0;
    std::vector<std::uint8_t> px;
    bool Load(const std::string& path) {
        int channels = 0;
        stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
        if (!data) return false;
        px.resize(static_cast<std::size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y)
            std::copy_n(data + static_cast<std::size_t>(height - 1 - y) * width * 4, width * 4,
                        px.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * width * 4));
        stbi_image_free(data);
        return true;
    }
    // Pixels inside the rectangle within `tolerance` (0..255 per channel) of the colour.
    int CountNear(const glm::vec4& rect, const glm::vec4& colour, int tolerance) const {
        int n = 0;
        const int x0 = std::max(0, static_cast<int>(std::floor(rect.x))), y0 = std::max(0, static_cast<int>(std::floor(rect.y)));
        const int x1 = std::min(width, static_cast<int>(std::ceil(rect.x + rect.z)));
        const int y1 = std::min(height, static_cast<int>(std::ceil(rect.y + rect.w)));
        const int want[3] = {static_cast<int>(colour.r * 255 + 0.5f), static_cast<int>(colour.g * 255 + 0.5f),
                             static_cast<int>(colour.b * 255 + 0.5f)};
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * width + x) * 4];
                bool near = true;
                for (int k = 0; k < 3; ++k) near &= std::abs(p[k] - want[k]) <= tolerance;
                n += near;
            }
        return n;
    }
};

class ShowScreenShotTest : public testing::TestWithParam<std::tuple<std::string, Size>> {};

TEST_P(ShowScreenShotTest, LayoutKeepsTheRulesAndTextsShowTheirColour) {
    const auto& [name, size] = GetParam();
    const std::string label = name + "_" + std::to_string(size.width) + "x" + std::to_string(size.height);
    const fs::path dir = fs::path(TARNWICK_SHOT_OUTPUT_DIR) / "show-screen" / label;
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path png = dir / (label + ".png");
    const fs::path layout = png.string() + ".layout.json";
    const fs::path log = dir / "run.log";
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2 "
        "XDG_DATA_HOME='" + (dir / "xdg").string() + "' '" + std::string(TARNWICK_GAME_BINARY) + "' --show-screen '" +
        name + "' --window " + std::to_string(size.width) + "x" + std::to_string(size.height) + " --frames " +
        std::to_string(kFrames) + " --seed 3 --data-dir '" + (dir / "data").string() + "' --screenshot '" +
        png.string() + "' > '" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_EQ(status, 0) << command << "\n" << Read(log);

    std::vector<ScreenLayoutCheck::Widget> widgets;
    glm::vec2 screen;
    float unit = 0;
    std::string why;
    ASSERT_TRUE(ScreenLayoutCheck::FromJson(Read(layout), widgets, screen, unit, why)) << layout << ": " << why;
    EXPECT_EQ(screen, glm::vec2(size.width, size.height));
    const auto problems = ScreenLayoutCheck::Check(widgets, screen, unit);
    EXPECT_TRUE(problems.empty()) << name << " at " << size.width << "x" << size.height << ":\n"
                                  << ScreenLayoutCheck::Describe(problems);

    Shot shot;
    ASSERT_TRUE(shot.Load(png.string())) << png;
    ASSERT_EQ(shot.width, size.width);
    ASSERT_EQ(shot.height, size.height);
    for (const auto& w : widgets) {
        // Only what is drawn plainly: a faded or see-through text may rightly blend into what lies behind.
        if (w.kind != ScreenLayoutCheck::Kind::Text || !w.hasGlyphs || w.alpha < 0.95f || w.colour.a < 0.95f) continue;
        const glm::vec4 shown = w.Shown(w.glyphs);  // a mask may hide it (a pager's other pages)
        if (shown.z < 1.0f || shown.w < 1.0f) continue;
        EXPECT_GE(shot.CountNear(shown, w.colour, 40), 3)
            << w.path << " (\"" << w.text << "\") shows no pixel of its colour in " << png;
    }
}

std::string Label(const testing::TestParamInfo<std::tuple<std::string, Size>>& info) {
    const auto& [name, size] = info.param;
    return name + "_" + std::to_string(size.width) + "x" + std::to_string(size.height);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ShowScreenShotTest,
                         testing::Combine(testing::ValuesIn(ScreenTemplatesTarnwick::Names()), testing::ValuesIn(kSizes)),
                         Label);

}  // namespace
