#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>

#include "app/demo/DemoTarnwick.h"
#include "content/LevelScenesTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/OffscreenGl.h"
#include "tests/support/TestWorld.h"

using namespace testing_support;
using engine::GameObject;

namespace {

constexpr int kWidth = 320, kHeight = 180;
constexpr int kScanLayer = 10;
// How long the show runs before the pictures: characters have left their spawn points.
constexpr int kWarmFrames = 90;
// The level dressing's surface colours in level 1 ("House").
const glm::vec3 kFloorColour{0.80f, 0.74f, 0.62f};
const glm::vec3 kWallColour{0.93f, 0.90f, 0.84f};
// Half extents of the house's inside; its outer walls stand just beyond, 0.4 m thick, 3 m tall.
constexpr float kHalfX = 8.0f, kHalfZ = 6.0f, kWallThickness = 0.4f;

// The show-case of level 1 after a moment of its show. Between pictures the
// world is not stepped: every picture of one test shows the same moment, so
// pictures with a character hidden or changed tell which pixels are its own.
class DemoLevelGlShotTest : public testing_support::WorldTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        std::string why;
        if (!gl.Open(GetParam(), kWidth, kHeight, why)) GTEST_SKIP() << why;
        std::vector<LevelProblemTarnwick> problems;
        ASSERT_GT(LevelScenesTarnwick::Register(LevelScenesTarnwick::DefaultDirectory(), problems), 0);
        ASSERT_TRUE(DemoTarnwick::Build(world.engine(), 1, why)) << why;
        world.Step(kWarmFrames);  // no renderer yet: the show runs headless until the pictures

        GameObject* camObj = GameObject::Find("Main Camera");
        ASSERT_NE(camObj, nullptr);
        camera = camObj->GetComponent<engine::Camera>();
        // The pictures use set-ups placed by the test, not the director's blend.
        if (auto* brain = camObj->GetComponent<engine::CameraBrain>()) brain->SetEnabled(false);
        GameObject* scanObj = GameObject::Find("Scan Camera");
        ASSERT_NE(scanObj, nullptr);
        scanCamera = scanObj->GetComponent<engine::Camera>();
        for (GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects()) {
            const std::string& n = root->name();
            if (n.size() < 7 || n.compare(n.size() - 7, 7, " walker") != 0) continue;
            for (engine::Renderer* r : root->GetComponentsInChildren<engine::Renderer>()) {
                if (r->gameObject()->layer() == kScanLayer) scanned = root;
                for (engine::Material* m : r->materials())
                    if (m->isTransparentQueue()) ghost = root;
            }
            if (n == "SeekerPumpkinFullBody walker") pumpkin = root;
        }
        system = std::make_unique<engine::RenderSystem>(world.engine(), *gl.backend);
    }
    void TearDown() override {
        system.reset();
        world.engine().Shutdown();
        gl.Close();
    }

    Picture Shot(glm::vec3 from, glm::vec3 at, float fov = 60) {
        camera->transform().SetPosition(from);
        camera->transform().LookAt(at);
        camera->fieldOfView = fov;
        system->RenderNow();
        return gl.Read();
    }
    // Looking down at a character from above its head, steeply enough that no 3 m wall comes between.
    Picture ShotFromAbove(GameObject* who) {
        const glm::vec3 p = who->transform().position();
        return Shot(p + glm::vec3(0, 5.5f, -1.5f), p + glm::vec3(0, 0.8f, 0), 40);
    }
    std::string Name(const char* what) const { return std::string("demo_level1_") + what + (GetParam() ? "_gles.png" : "_gl.png"); }

    // The lit colour of a surface with this normal, as the surface shader computes it.
    static Rgb Lit(glm::vec3 colour, glm::vec3 normal) {
        const auto& rs = engine::RenderSettings::Current();
        glm::vec3 light = glm::mix(rs.ambientGround, rs.ambientSky, normal.y * 0.5f + 0.5f);
        if (const engine::Light* sun = engine::Light::main()) {
            const glm::vec3 toLight = -sun->transform().forward();
            light += std::max(glm::dot(normal, toLight), 0.0f) * sun->color * sun->intensity;
        }
        const glm::vec3 c = glm::clamp(colour * light, 0.0f, 1.0f) * 255.0f;
        return {static_cast<int>(std::lround(c.r)), static_cast<int>(std::lround(c.g)), static_cast<int>(std::lround(c.b))};
    }
    // Pixels where two pictures of the same moment differ: what the one change drew.
    static std::vector<std::pair<int, int>> Changed(const Picture& a, const Picture& b, int threshold) {
        std::vector<std::pair<int, int>> out;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                if (Difference(a.At(x, y), b.At(x, y)) > threshold) out.emplace_back(x, y);
        return out;
    }

    OffscreenGl gl;
    std::unique_ptr<engine::RenderSystem> system;
    engine::Camera* camera = nullptr;
    engine::Camera* scanCamera = nullptr;
    GameObject* ghost = nullptr;
    GameObject* scanned = nullptr;
    GameObject* pumpkin = nullptr;
};

TEST_P(DemoLevelGlShotTest, SkyAboveTheWallsAndLitFloorInside) {
    // From a corner of the house, just below the wall tops, across to the far corner.
    const Picture shot = Shot({-7.4f, 2.8f, -5.4f}, {6, 0, 4});
    shot.Write(Name("across"));

    // The top rows: the level's gradient sky, pixel for pixel, as the sky shader computes it.
    const auto& rs = engine::RenderSettings::Current();
    int skyWrong = 0, skyChecked = 0;
    for (int y = kHeight - 8; y < kHeight; y += 2)
        for (int x = 0; x < kWidth; x += 4) {
            glm::vec3 origin, dir;
            camera->ScreenPointToRay({x + 0.5f, y + 0.5f}, origin, dir);
            const float h = glm::normalize(dir).y;
            ASSERT_GT(h, 0.05f) << "the top rows look up";
            const glm::vec3 c = glm::mix(rs.skyHorizon, rs.skyTop, std::sqrt(h)) * 255.0f;
            ++skyChecked;
            skyWrong += !Near(shot.At(x, y), {int(std::lround(c.r)), int(std::lround(c.g)), int(std::lround(c.b))}, 6);
        }
    EXPECT_EQ(skyWrong, 0) << "of " << skyChecked << " sky pixels";

    // The floor on the camera's side of the middle wall, with the walkers and
    // pets hidden (they may stand on any point): most points show the floor's
    // colour lit by the sun (the rug, a crate and the pick-ups cover about a third).
    std::vector<GameObject*> movers;
    for (GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects()) {
        const std::string& n = root->name();
        if (n.find(" walker") != std::string::npos || n.find(" follower") != std::string::npos) movers.push_back(root);
    }
    ASSERT_GE(movers.size(), 12u);
    for (GameObject* g : movers) g->SetActive(false);
    const Picture still = Shot({-7.4f, 2.8f, -5.4f}, {6, 0, 4});
    for (GameObject* g : movers) g->SetActive(true);
    const Rgb floorLit = Lit(kFloorColour, {0, 1, 0});
    const Rgb floorUnlit = Lit(kFloorColour, {0, -1, 0});
    ASSERT_GT(floorLit.r + floorLit.g + floorLit.b, floorUnlit.r + floorUnlit.g + floorUnlit.b + 90) << "the sun adds light";
    int seen = 0, floorLike = 0;
    for (float x = -7.0f; x <= -1.0f; x += 1.0f)
        for (float z = -5.0f; z <= 5.0f; z += 1.0f) {
            const glm::vec3 s = camera->WorldToScreenPoint({x, 0, z});
            if (s.z <= 0 || !shot.Inside(int(s.x), int(s.y))) continue;
            ++seen;
            floorLike += Near(still.At(int(s.x), int(s.y)), floorLit, 10);
        }
    ASSERT_GT(seen, 20);
    EXPECT_GT(floorLike, seen * 6 / 10) << floorLike << " of " << seen << " floor points show the lit floor";
}

TEST_P(DemoLevelGlShotTest, CharactersInTheirColoursSeeThroughAndScanned) {
    ASSERT_NE(pumpkin, nullptr);
    ASSERT_NE(ghost, nullptr);
    ASSERT_NE(scanned, nullptr);

    {   // The pumpkin seeker: what it draws is mostly its orange.
        const Picture with = ShotFromAbove(pumpkin);
        with.Write(Name("pumpkin"));
        pumpkin->SetActive(false);
        const Picture without = ShotFromAbove(pumpkin);
        pumpkin->SetActive(true);
        int orange = 0;
        const auto own = Changed(with, without, 40);
        for (auto [x, y] : own) {
            const Rgb p = with.At(x, y);
            orange += p.r > 140 && p.g > p.r * 4 / 10 && p.g < p.r * 8 / 10 && p.b < p.r * 3 / 10;
        }
        EXPECT_GT(own.size(), 150u) << "the pumpkin seeker is in view";
        EXPECT_GT(orange, static_cast<int>(own.size()) / 3) << orange << " orange of " << own.size() << " pixels";
    }

    {   // The see-through character: 30 % of its own (opaque) look over what is behind it.
        const Picture blended = ShotFromAbove(ghost);
        blended.Write(Name("see_through"));
        ghost->SetActive(false);
        const Picture behind = ShotFromAbove(ghost);
        ghost->SetActive(true);
        for (engine::Renderer* r : ghost->GetComponentsInChildren<engine::Renderer>())
            for (engine::Material* m : r->materials()) {
                m->SetFloat("_Surface", 0);
                m->SetColor({1, 1, 1, 1});
                m->SetFloat("_DstBlend", 0);
                m->SetFloat("_ZWrite", 1);
                m->DisableKeyword("_ALPHAPREMULTIPLY_ON");
                m->SetRenderQueue(-1);
            }
        const Picture opaque = ShotFromAbove(ghost);
        opaque.Write(Name("see_through_opaque"));
        // Pixels where its opaque look stands out from the background.
        const auto own = Changed(opaque, behind, 60);
        ASSERT_GT(own.size(), 100u) << "the see-through character is in view";
        int single = 0, between = 0, likeOpaque = 0;
        auto within = [](int v, int a, int b) { return v >= std::min(a, b) - 8 && v <= std::max(a, b) + 8; };
        for (auto [x, y] : own) {
            const Rgb o = opaque.At(x, y), b = behind.At(x, y), got = blended.At(x, y);
            const Rgb mix{(3 * o.r + 7 * b.r) / 10, (3 * o.g + 7 * b.g) / 10, (3 * o.b + 7 * b.b) / 10};
            single += Near(got, mix, 14);
            between += within(got.r, o.r, b.r) && within(got.g, o.g, b.g) && within(got.b, o.b, b.b) &&
                       Difference(got, o) >= 30 && Difference(got, b) >= 10;
            likeOpaque += Difference(got, o) < 30;
        }
        // Its parts overlap (sleeves over the body, the hat over the head), so
        // many pixels blend more than once: each is still between its own look
        // and the background, and a good share are the single 30 % blend.
        const int total = static_cast<int>(own.size());
        EXPECT_GT(between, total * 8 / 10) << between << " of " << total << " between its colour and the background";
        EXPECT_GT(single, total / 3) << single << " of " << total << " the single blend";
        EXPECT_LT(likeOpaque, total / 10) << "drawn opaque instead";
    }

    {   // The scanned seeker seen from outside the house, through the outer wall nearest to it.
        const glm::vec3 p = scanned->transform().position();
        const float gaps[] = {kHalfX - p.x, kHalfX + p.x, kHalfZ - p.z, kHalfZ + p.z};
        const glm::vec3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
        const int side = static_cast<int>(std::min_element(std::begin(gaps), std::end(gaps)) - std::begin(gaps));
        const glm::vec3 n = normals[side];
        glm::vec3 from = p + n * (gaps[side] + kWallThickness + 3.0f);
        from.y = 1.2f;
        auto shoot = [&] { return Shot(from, p + glm::vec3(0, 1.0f, 0), 40); };
        const Picture scan = shoot();
        scan.Write(Name("scanned"));
        scanCamera->SetEnabled(false);
        const Picture unscanned = shoot();
        scanCamera->SetEnabled(true);
        scanned->SetActive(false);
        const Picture gone = shoot();
        scanned->SetActive(true);
        const auto own = Changed(scan, gone, 40);
        ASSERT_GT(own.size(), 60u) << "the scanned seeker shows";
        const Rgb wall = Lit(kWallColour, n);
        int hidden = 0, onWall = 0;
        for (auto [x, y] : own) {
            hidden += Difference(unscanned.At(x, y), gone.At(x, y)) <= 12;
            onWall += Near(gone.At(x, y), wall, 10);
        }
        // Without the scan camera the wall hides it; with it, it is drawn where the wall is.
        EXPECT_GT(hidden, static_cast<int>(own.size()) * 95 / 100) << hidden << " of " << own.size();
        EXPECT_GT(onWall, static_cast<int>(own.size()) * 8 / 10) << onWall << " of " << own.size();
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, DemoLevelGlShotTest, testing::Values(false, true), BackendName);

}  // namespace
