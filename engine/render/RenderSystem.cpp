/*
 * Runs RenderNow from a render-phase hook, refilling the same packet each time and skipping the
 * build when the backend wants no frames.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Engine.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/RenderBackend.h"

namespace engine {

RenderSystem::RenderSystem(Engine& engine, RenderBackend& backend) : engine_(engine), backend_(backend) {
    hook_ = engine_.AddHook(FramePhase::Render, [this] { RenderNow(); });
}

// The hook captures this, so it must not outlast the object.
RenderSystem::~RenderSystem() { engine_.RemoveHook(hook_); }

void RenderSystem::RenderNow() {
    if (!backend_.wantsFrames()) return;
    DrawListBuilder::BuildFrame(frame_);
    backend_.Render(frame_);
}

}  // namespace engine
