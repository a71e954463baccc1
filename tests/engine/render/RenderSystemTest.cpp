// The render system hands every frame's packet to its backend, unless the
// backend wants none (a headless game), which then costs no draw lists.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/TestWorld.h"

namespace {

class RenderSystemTest : public testing_support::WorldTest {};

TEST_F(RenderSystemTest, PacketsGoToABackendThatWantsThemAndNoneAreBuiltForOneThatDoesNot) {
    world.NewObject("Camera")->AddComponent<engine::Camera>();
    for (bool wants : {true, false}) {
        SCOPED_TRACE(wants ? "wants frames" : "wants none");
        engine::NullRenderBackend backend(wants);
        engine::RenderSystem render(world.engine(), backend);
        world.Step(3);
        EXPECT_EQ(backend.framesRendered(), wants ? 3 : 0);
        EXPECT_EQ(backend.lastPassCount(), wants ? 1u : 0u);
    }
}

}  // namespace
