#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderScene.h"
#include "engine/render/SkyRegion.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class SkyRegionTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        RenderScene::SetScreenSize(1280, 720);
        camera = world.NewObject("Camera")->AddComponent<Camera>();
        camera->transform().SetPosition({0, 5, 0});
    }
    glm::mat4 Inverse() const { return glm::inverse(camera->projectionMatrix() * camera->worldToCameraMatrix()); }

    static bool Inside(const std::vector<glm::vec2>& polygon, glm::vec2 p) {
        // Convex and in order: p is on the same side of every edge.
        int sign = 0;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const glm::vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
            const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            if (std::abs(cross) < 1e-5f) continue;
            const int s = cross > 0 ? 1 : -1;
            if (sign != 0 && s != sign) return false;
            sign = s;
        }
        return true;
    }
    static float Area(const std::vector<glm::vec2>& polygon) {
        float twice = 0;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const glm::vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
            twice += a.x * b.y - b.x * a.y;
        }
        return std::abs(twice) / 2;
    }

    Camera* camera = nullptr;
};

// Whatever the view, a point of the viewport is in the polygon exactly when
// the view through it looks at or above the horizon.
TEST_F(SkyRegionTest, PolygonIsWhereTheViewLooksAboveTheHorizon) {
    struct Case {
        glm::vec3 euler;  // pitch (down is positive), yaw, roll in degrees
        bool ortho;
        float area;  // of the 2 x 2 viewport; negative: not checked
    };
    const float pitched = 2.0f * (1.0f - std::tan(glm::radians(20.0f)) / std::tan(glm::radians(30.0f)));
    const Case cases[] = {
        {{0, 0, 0}, false, 2.0f},        // level: the top half
        {{20, 35, 0}, false, pitched},   // looking down a little: the horizon is high on the screen
        {{-20, 0, 0}, false, -1},        // looking up a little
        {{10, 0, 30}, false, -1},        // rolled: a slanted horizon
        {{90, 0, 0}, false, 0.0f},       // straight down: land only
        {{-90, 0, 0}, false, 4.0f},      // straight up: sky only
        {{60, 0, 0}, true, 0.0f},        // orthographic, looking down
        {{-30, 0, 0}, true, 4.0f},       // orthographic, looking up
    };
    for (const Case& c : cases) {
        camera->transform().SetEulerAngles(c.euler);
        camera->orthographic = c.ortho;
        const glm::mat4 inv = Inverse();
        const auto polygon = SkyAboveHorizon(inv);
        SCOPED_TRACE(testing::Message() << "pitch " << c.euler.x << " roll " << c.euler.z << (c.ortho ? " ortho" : ""));
        EXPECT_TRUE(polygon.empty() || (polygon.size() >= 3 && polygon.size() <= 5)) << polygon.size();
        if (c.area >= 0) {
            EXPECT_NEAR(Area(polygon), c.area, 1e-3f);
        }
        int wrong = 0;
        for (int i = 0; i <= 20; ++i)
            for (int j = 0; j <= 20; ++j) {
                const glm::vec2 p(-1.0f + i * 0.1f, -1.0f + j * 0.1f);
                const float h = ViewHeightAt(inv, p);
                if (std::abs(h) < 1e-3f) continue;  // on the horizon itself
                wrong += (h > 0) != (!polygon.empty() && Inside(polygon, p));
            }
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
